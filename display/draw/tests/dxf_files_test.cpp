// DXF files drawn on a new context as the files mean them: every layer, and
// a layer switched off kept hidden; solids and traces filled; wide
// light-weight polylines filled as polylines are; ellipses under a downward
// extrusion where the file puts them; splines along their curves.

#include "display/kvdraw.h"
#include "display/tests/drawing_fixture.h"

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// Group pairs given as code, value, ...
std::string groups(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

std::string section(const char* name, const std::string& body) {
  return groups({"0", "SECTION", "2", name}) + body + groups({"0", "ENDSEC"});
}

std::string layerTable(const std::string& layers) {
  return section("TABLES", groups({"0", "TABLE", "2", "LAYER"}) + layers + groups({"0", "ENDTAB"}));
}

std::string layer(const std::string& name, const std::string& colour) {
  return "0\nLAYER\n2\n" + name + "\n70\n0\n62\n" + colour + "\n6\nCONTINUOUS\n";
}

// A line across the window at the height, on the layer.
std::string line(const char* layer_name, const char* y) {
  return groups({"0", "LINE", "8", layer_name, "10", "1", "20", y, "11", "11", "21", y});
}

class DxfFileTest : public DrawingTest {
 protected:
  // The file of the sections drawn with kv_draw_dxf_file: its result.
  int32_t drawFile(const std::string& sections) {
    const std::string path = folder_.filePath("drawing.dxf").toStdString();
    std::ofstream(path) << sections << groups({"0", "EOF"});
    return kv_draw_dxf_file(context_, path.c_str());
  }

  bool inkedAt(double x, double y) const { return inked(device(x, y).x, device(x, y).y); }

 private:
  QTemporaryDir folder_;
};

TEST_F(DxfFileTest, EveryLayerIsDrawnAndALayerSwitchedOffStaysHidden) {
  const std::string lines = line("0", "2") + line("WALLS", "4") + line("HIDDEN", "6");
  ASSERT_EQ(drawFile(layerTable(layer("WALLS", "5") + layer("HIDDEN", "-3")) +
                     section("ENTITIES", lines)),
            0);
  EXPECT_TRUE(inkedAt(6, 2));
  EXPECT_TRUE(inkedAt(6, 4));
  EXPECT_FALSE(inkedAt(6, 6));
}

// A layer beyond the context's slots is not drawn, and the result says so.
TEST_F(DxfFileTest, LayersBeyondTheSlotsAreReported) {
  std::string layers;
  for (int i = 0; i < KV_LAYER_SLOTS + 10; ++i) layers += layer("L" + std::to_string(i), "1");
  EXPECT_EQ(drawFile(layerTable(layers) + section("ENTITIES", line("L1", "2"))), 4);
  EXPECT_TRUE(inkedAt(6, 2));
}

TEST_F(DxfFileTest, SolidsAndTracesAreFilledWhileFillmodeIsOn) {
  ASSERT_EQ(drawFile(section("HEADER", groups({"9", "$FILLMODE", "70", "1"})) +
                     section("ENTITIES",
                             groups({"0", "SOLID", "10", "1",  "20", "1",  "11", "4",  "21",
                                     "1", "12",    "1",  "22", "4",  "13", "4",  "23", "4",
                                     "0", "TRACE", "10", "6",  "20", "1",  "11", "9",  "21",
                                     "1", "12",    "6",  "22", "4",  "13", "9",  "23", "4"}))),
            0);
  EXPECT_TRUE(inkedAt(2.5, 2.5));
  EXPECT_TRUE(inkedAt(7.5, 2.5));
}

// A band 1 wide along y = 2 and the same band as a POLYLINE along y = 6:
// both filled across their width.
TEST_F(DxfFileTest, AWideLightWeightPolylineIsFilledAsThePolylineIs) {
  ASSERT_EQ(
      drawFile(section(
          "ENTITIES",
          groups({"0",  "LWPOLYLINE", "90",  "2",   "43",  "1.0",    "10",       "1",     "20",
                  "2",  "10",         "11",  "20",  "2",   "0",      "POLYLINE", "66",    "1",
                  "10", "0",          "20",  "0",   "0",   "VERTEX", "10",       "1",     "20",
                  "6",  "40",         "1.0", "41",  "1.0", "0",      "VERTEX",   "10",    "11",
                  "20", "6",          "40",  "1.0", "41",  "1.0",    "0",        "SEQEND"}))),
      0);
  for (const double y : {2.0, 6.0}) {
    EXPECT_TRUE(inkedAt(6, y + 0.3)) << y;
    EXPECT_TRUE(inkedAt(6, y - 0.3)) << y;
  }
}

// Centre and axis are world coordinates; the downward extrusion turns the
// sweep clockwise, so the half from parameter 0 to pi lies below the axis
// (ezdxf: the point at pi / 2 is (9, 3.5)).
TEST_F(DxfFileTest, AnEllipseUnderADownwardExtrusionStaysWhereTheFilePutsIt) {
  ASSERT_EQ(drawFile(section("ENTITIES", groups({"0",   "ELLIPSE",
                                                 "10",  "3",
                                                 "20",  "4.5",
                                                 "30",  "0",
                                                 "11",  "2",
                                                 "21",  "0",
                                                 "31",  "0",
                                                 "210", "0",
                                                 "220", "0",
                                                 "230", "-1",
                                                 "40",  "0.5",
                                                 "41",  "0",
                                                 "42",  "6.283185307179586",
                                                 "0",   "ELLIPSE",
                                                 "10",  "9",
                                                 "20",  "4.5",
                                                 "30",  "0",
                                                 "11",  "2",
                                                 "21",  "0",
                                                 "31",  "0",
                                                 "210", "0",
                                                 "220", "0",
                                                 "230", "-1",
                                                 "40",  "0.5",
                                                 "41",  "0",
                                                 "42",  "3.141592653589793"}))),
            0);
  for (const auto& [x, y] : {std::pair{5.0, 4.5}, {1.0, 4.5}, {3.0, 5.5}, {3.0, 3.5}})
    EXPECT_TRUE(inkedAt(x, y)) << x << " " << y;
  EXPECT_FALSE(inkedAt(3, 4.5));
  EXPECT_TRUE(inkedAt(9, 3.5));
  EXPECT_FALSE(inkedAt(9, 5.5));
}

// A cubic Bezier arch: through (6, 6.25) at its middle, clear of its control
// polygon's top edge at y = 8 and of its left leg at x = 1.
TEST_F(DxfFileTest, ASplineIsDrawnAlongItsCurve) {
  ASSERT_EQ(
      drawFile(section("ENTITIES",
                       groups({"0",  "SPLINE", "70", "8",  "71", "3",  "72", "8",  "73", "4",  "74",
                               "0",  "40",     "0",  "40", "0",  "40", "0",  "40", "0",  "40", "1",
                               "40", "1",      "40", "1",  "40", "1",  "10", "1",  "20", "1",  "30",
                               "0",  "10",     "1",  "20", "8",  "30", "0",  "10", "11", "20", "8",
                               "30", "0",      "10", "11", "20", "1",  "30", "0"}))),
      0);
  EXPECT_TRUE(inkedAt(6, 6.25));
  EXPECT_FALSE(inkedAt(6, 8));
  EXPECT_FALSE(inkedAt(1, 4.5));
}

}  // namespace
