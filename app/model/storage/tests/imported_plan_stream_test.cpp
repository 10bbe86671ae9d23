// The stream of a sketch that opened a DXF plan of many layers, blocks and entities, with
// areas drawn over it: byte for byte what the sketch file's writer has always written.

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/model/raw_deflate.h"
#include "app/model/sketch_page.h"
#include "app/model/storage/tests/sketch_file_fixture.h"

namespace {

constexpr int kLayers = 24;
constexpr int kRooms = 300;

// Layers in every state a plan gives them (on, off, frozen, locked, in colours and line
// types of their own), some of them named by no entity; nested blocks, one that no
// insert names; rooms of outlines with a bow, walls with a height, doors, columns, names
// justified to an alignment point, and inserts, each kind spread over the layers.
std::string planDxf() {
  std::ostringstream dxf;
  dxf << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" << kLayers << "\n";
  for (int layer = 0; layer < kLayers; ++layer)
    dxf << "0\nLAYER\n2\nLAYER_" << layer << "\n70\n"
        << (layer % 5 == 1   ? 1
            : layer % 5 == 2 ? 4
                             : 0)
        << "\n62\n"
        << (layer % 7 == 3 ? -(layer + 1) : layer + 1) << "\n6\n"
        << (layer % 4 == 0 ? "DASHED" : "CONTINUOUS") << "\n";
  dxf << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n"
      << "0\nBLOCK\n8\n0\n2\nDOOR\n70\n0\n10\n0\n20\n0\n"
      << "0\nLINE\n8\nLAYER_3\n10\n0\n20\n0\n11\n0\n21\n9\n"
      << "0\nARC\n8\nLAYER_4\n10\n0\n20\n0\n40\n9\n50\n0\n51\n90\n0\nENDBLK\n"
      << "0\nBLOCK\n8\n0\n2\nWINDOW_WITH_DOOR\n70\n0\n10\n1\n20\n2\n"
      << "0\nLINE\n8\nLAYER_5\n10\n0\n20\n0\n11\n12\n21\n0\n"
      << "0\nINSERT\n8\nLAYER_6\n2\nDOOR\n10\n3\n20\n0\n0\nENDBLK\n"
      << "0\nBLOCK\n8\n0\n2\nUNUSED\n70\n0\n10\n0\n20\n0\n"
      << "0\nCIRCLE\n8\nLAYER_7\n10\n0\n20\n0\n40\n3\n0\nENDBLK\n0\nENDSEC\n"
      << "0\nSECTION\n2\nENTITIES\n";
  // Every kind goes round the layers at a pace of its own; the last few layers stay unnamed.
  const auto layer = [](int room, int kind) { return (room * (kind + 1) + kind) % (kLayers - 4); };
  for (int room = 0; room < kRooms; ++room) {
    const int x = (room % 20) * 120, y = (room / 20) * 120;
    dxf << "0\nLWPOLYLINE\n8\nLAYER_" << layer(room, 0) << "\n90\n4\n70\n1\n"
        << "10\n"
        << x << "\n20\n"
        << y << "\n42\n"
        << (room % 3 == 0 ? 0.25 : 0) << "\n"
        << "10\n"
        << x + 96 << "\n20\n"
        << y << "\n10\n"
        << x + 96 << "\n20\n"
        << y + 72 << "\n10\n"
        << x << "\n20\n"
        << y + 72 << "\n"
        << "0\nLINE\n8\nLAYER_" << layer(room, 1) << "\n10\n"
        << x + 60 << "\n20\n"
        << y << "\n30\n"
        << (room % 4 == 0 ? 96 : 0) << "\n11\n"
        << x + 60 << "\n21\n"
        << y + 48 << "\n31\n0\n"
        << "0\nARC\n8\nLAYER_" << layer(room, 2) << "\n10\n"
        << x + 60 << "\n20\n"
        << y + 48 << "\n40\n10.8\n50\n"
        << room % 360 << "\n51\n90\n"
        << "0\nCIRCLE\n8\nLAYER_" << layer(room, 3) << "\n10\n"
        << x + 90 << "\n20\n"
        << y + 66 << "\n40\n2.4\n"
        << "0\nTEXT\n8\nLAYER_" << layer(room, 4) << "\n10\n"
        << x + 12 << "\n20\n"
        << y + 24 << "\n40\n7.2\n1\nRoom " << room << "\n72\n"
        << room % 3 << "\n11\n"
        << x + 48 << "\n21\n"
        << y + 24 << "\n";
    if (room % 10 == 0)
      dxf << "0\nINSERT\n8\nLAYER_" << layer(room, 5) << "\n2\n"
          << (room % 20 == 0 ? "WINDOW_WITH_DOOR" : "DOOR") << "\n10\n"
          << x + 24 << "\n20\n"
          << y << "\n50\n"
          << room % 180 << "\n";
  }
  dxf << "0\nENDSEC\n0\nEOF\n";
  return dxf.str();
}

class ImportedPlanStreamTest : public SketchFileTest {
 protected:
  // The plan opened on the page, as a window opened for a DXF file opens it, with two
  // labelled areas and a text drawn over it.
  void openPlan() {
    const std::filesystem::path dxf = folder / "plan.dxf";
    std::ofstream(dxf) << planDxf();
    vorn::ImportDxfDrawing(*page, dxf.string());
    square(0, 0)->SizeLabel = addText(page, "100 sf");
    vorn::TDrawableArea* garage = square(20, 0, "GAR");
    garage->NameLabel = addText(page, "Garage");
    addText(page, "North");
  }

  std::vector<std::uint8_t> content() {
    vstream::MemoryStream stream;
    vorn::SaveSketchToStream(instance(), stream);
    return stream.bytes();
  }
};

// The golden figures are the stream's length and CRC-32 as the writer has always written
// this plan.
TEST_F(ImportedPlanStreamTest, AnImportedPlanIsWrittenAsItAlwaysWas) {
  openPlan();
  const std::vector<std::uint8_t> bytes = content();
  EXPECT_EQ(bytes.size(), 391077u);
  EXPECT_EQ(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())), 555265036u);
  // Read back, the sketch writes the same stream again.
  const std::filesystem::path path = folder / "plan.vn2";
  writeBytes(path, vorn::DeflateRaw(bytes));
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  EXPECT_EQ(content(), bytes);
}

}  // namespace
