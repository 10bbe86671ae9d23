// DXF files drawn on a new context as the files mean them: every layer, and
// a layer switched off kept hidden; solids and traces filled; wide
// light-weight polylines filled as polylines are; ellipses, texts and inserts
// under a downward extrusion where the file puts them; splines along their
// curves; arcs closing a turn drawn round; the extents whole on the device
// after a zoom to them, without construction lines; an empty section read
// without a word.

#include "display/kvdraw.h"
#include "display/kvzoom.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"

#include "database/kvdxf.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"
#include "kernel/support/list_walk.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

  // The inked pixels of the world rectangle.
  int inkIn(double x1, double y1, double x2, double y2) const {
    int count = 0;
    for (LONG y = device(x1, y2).y; y <= device(x1, y1).y; ++y)
      for (LONG x = device(x1, y1).x; x <= device(x2, y1).x; ++x)
        count += x >= 0 && x < 400 && y >= 0 && y < 300 && inked(x, y);
    return count;
  }

 private:
  const InstalledData installed_data_;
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

// Texts and inserts whose extrusion is (0, 0, -1) stand at the mirror image of
// their entity coordinates: each is given at x -6 to be seen at world x 6, written
// or drawn towards smaller x from there.
TEST_F(DxfFileTest, TextsAndInsertsUnderADownwardExtrusionStandWhereTheFilePutsThem) {
  const std::string down = groups({"210", "0", "220", "0", "230", "-1"});
  const struct {
    const char* what;
    std::string entity;
    double x1, y1, x2, y2;
  } cases[] = {
      {"TEXT", groups({"0", "TEXT", "10", "-6", "20", "1", "30", "0", "40", "1", "1", "HH"}) + down,
       4, 0.9, 6.1, 2.1},
      {"INSERT", groups({"0", "INSERT", "2", "BAR", "10", "-6", "20", "4.5", "30", "0"}) + down,
       4.1, 4.4, 5.9, 4.6},
      {"ATTRIB",
       groups({"0",  "INSERT", "2", "BAR",    "66", "1",   "10", "0", "20", "-20",
               "30", "0",      "0", "ATTRIB", "10", "-6",  "20", "7", "30", "0",
               "40", "1",      "1", "HH",     "2",  "TAG", "70", "0"}) +
           down + groups({"0", "SEQEND"}),
       4, 6.9, 6.1, 8.1},
  };
  std::string entities;
  for (const auto& c : cases) entities += c.entity;
  ASSERT_EQ(drawFile(section("BLOCKS",
                             groups({"0",  "BLOCK", "2",  "BAR", "70", "0",    "10", "0",
                                     "20", "0",     "30", "0",   "0",  "LINE", "10", "0",
                                     "20", "0",     "11", "2",   "21", "0",    "0",  "ENDBLK"})) +
                     section("ENTITIES", entities)),
            0);
  for (const auto& c : cases) EXPECT_GT(inkIn(c.x1, c.y1, c.x2, c.y2), 10) << c.what;
}

// An arc whose end angle is a hair below its start angle goes round the whole
// circle, as some programs write a full circle.
TEST_F(DxfFileTest, AnArcEndingAHairBeforeItsStartGoesRound) {
  ASSERT_EQ(drawFile(section("ENTITIES", groups({"0", "ARC", "10", "6", "20", "4.5", "30", "0",
                                                 "40", "3", "50", "270", "51", "269.9999943"}))),
            0);
  for (const auto& [x, y] : {std::pair{9.0, 4.5}, {6.0, 7.5}, {3.0, 4.5}, {6.0, 1.5}})
    EXPECT_TRUE(inkedAt(x, y)) << x << " " << y;
}

// A lone rectangle of the window's proportions, zoomed to its extents, shows
// all four sides.
TEST_F(DxfFileTest, ZoomToExtentsShowsEveryEdgeOfTheDrawing) {
  ASSERT_EQ(
      drawFile(section("ENTITIES", groups({"0",  "LWPOLYLINE", "90", "4", "70", "1", "10", "1",
                                           "20", "1",          "10", "5", "20", "1", "10", "5",
                                           "20", "4",          "10", "1", "20", "4"}))),
      0);
  kv_compute_drawing_extents(context_);
  kv_zoom_vport_extents(context_, 0);
  kv_redraw_it(context_);
  std::vector<int> columns(400), rows(300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (inked(x, y)) ++columns[x], ++rows[y];
  const auto sides = [](const std::vector<int>& counts, int least) {
    return std::count_if(counts.begin(), counts.end(), [least](int n) { return n >= least; });
  };
  EXPECT_EQ(sides(columns, 250), 2);
  EXPECT_EQ(sides(rows, 350), 2);
}

// Rays and construction lines add nothing to the extents: a drawing holding
// both gives the extents of its other entities.
TEST_F(DxfFileTest, ConstructionLinesStayOutOfTheExtents) {
  FILE* file = kv_dxf_open(VORN_SOURCE_DIR "/database/dxf/tests/data/drawing_r13.dxf", 0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(kv_dxfi_load_dxf_file(file, drawing_), DXF_LOADED);
  kv_dxf_close(file);
  kv_assign_layer(context_, "KV_ALL");
  const rect_3d whole = kv_compute_drawing_extents(context_);
  int construction = 0;
  for (const list_item* item : vorn::items(drawing_->entities)) {
    auto* record = static_cast<entity*>(item->data);
    if (record->entity_type != ENTITY_RAY && record->entity_type != ENTITY_XLINE) continue;
    record->visible = 1;
    ++construction;
  }
  ASSERT_EQ(construction, 2);
  const rect_3d others = kv_compute_drawing_extents(context_);
  EXPECT_EQ(whole.x1, others.x1);
  EXPECT_EQ(whole.y1, others.y1);
  EXPECT_EQ(whole.x2, others.x2);
  EXPECT_EQ(whole.y2, others.y2);
}

TEST_F(DxfFileTest, AnEmptyEntitiesSectionIsReadWithoutAMessage) {
  // The engine's messages, which the reader shows.
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  win::clearRecordedMessageBoxes();
  drawFile(section("ENTITIES", ""));
  EXPECT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
}

}  // namespace
