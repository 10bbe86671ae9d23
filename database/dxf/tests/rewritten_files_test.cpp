// Drawings read from a DXF file of another program and written again: their
// handles, their polylines' sequences, their blocks over repeated cycles and
// the colours of the blocks' entities.

#include "database/dxf/tests/written_lines.h"
#include "kernel/support/list_walk.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using dxftest::Lines;
using dxftest::pairs;
using dxftest::section;

// As another program writes it: table records with small handles, which the
// import renumbers; a block of entities of colours 7, BYBLOCK, 1 and none;
// sub-entities whose handles the file gives as it likes (a VERTEX and an
// ATTRIB with the handle of a LINE); LWPOLYLINEs with widths and bulges,
// plain, and with widths only.
const std::string kDrawing =
    section("HEADER", pairs({"9", "$ACADVER", "1", "AC1015", "9", "$HANDSEED", "1", "400"})) +
    section(
        "TABLES",
        pairs({"0",  "TABLE",      "2",  "LTYPE",  "5",  "5",       "70", "1",     "0",  "LTYPE",
               "5",  "14",         "2",  "DASHED", "70", "0",       "3",  "- -",   "72", "65",
               "73", "2",          "40", "0.75",   "49", "0.5",     "49", "-0.25", "0",  "ENDTAB",
               "0",  "TABLE",      "2",  "STYLE",  "5",  "3",       "70", "2",     "0",  "STYLE",
               "5",  "11",         "2",  "ROMANS", "70", "0",       "40", "0",     "41", "1",
               "3",  "romans.shx", "0",  "STYLE",  "5",  "12",      "2",  "NOTES", "70", "0",
               "40", "0",          "41", "1",      "3",  "txt.shx", "0",  "ENDTAB"})) +
    section("BLOCKS", pairs({"0",  "BLOCK",   "5",  "1F",     "8",  "0",    "2",  "*MODEL_SPACE",
                             "70", "0",       "10", "0",      "20", "0",    "30", "0",
                             "0",  "ENDBLK",  "5",  "20",     "8",  "0",    "0",  "BLOCK",
                             "5",  "1B",      "67", "1",      "8",  "0",    "2",  "*PAPER_SPACE",
                             "70", "0",       "10", "0",      "20", "0",    "30", "0",
                             "0",  "ENDBLK",  "5",  "1C",     "67", "1",    "8",  "0",
                             "0",  "BLOCK",   "5",  "30",     "8",  "0",    "2",  "ROOM",
                             "70", "2",       "10", "0",      "20", "0",    "30", "0",
                             "0",  "LINE",    "5",  "31",     "8",  "0",    "62", "7",
                             "11", "1",       "0",  "CIRCLE", "5",  "32",   "8",  "0",
                             "62", "0",       "40", "1",      "0",  "ARC",  "5",  "33",
                             "8",  "0",       "62", "1",      "40", "1",    "51", "90",
                             "0",  "LINE",    "5",  "34",     "8",  "0",    "21", "1",
                             "0",  "ATTDEF",  "5",  "35",     "8",  "0",    "40", "1",
                             "1",  "Kitchen", "3",  "Room?",  "2",  "NAME", "70", "0",
                             "0",  "ENDBLK",  "5",  "36",     "8",  "0"})) +
    section("ENTITIES",
            pairs({"0",  "LINE",       "5",  "C8",         "8",  "0",          "11", "3",
                   "0",  "POLYLINE",   "5",  "C9",         "8",  "0",          "66", "1",
                   "70", "0",          "0",  "VERTEX",     "5",  "C8",         "8",  "0",
                   "10", "0",          "20", "0",          "0",  "VERTEX",     "5",  "CA",
                   "8",  "0",          "10", "4",          "20", "0",          "0",  "SEQEND",
                   "5",  "CB",         "8",  "0",          "0",  "LWPOLYLINE", "5",  "CC",
                   "8",  "0",          "90", "3",          "70", "1",          "10", "0",
                   "20", "0",          "40", "0.25",       "41", "0.75",       "42", "0.5",
                   "10", "5",          "20", "0",          "10", "5",          "20", "4",
                   "0",  "LWPOLYLINE", "5",  "CD",         "8",  "0",          "90", "2",
                   "70", "0",          "10", "0",          "20", "1",          "10", "3",
                   "20", "1",          "0",  "LWPOLYLINE", "5",  "CE",         "8",  "0",
                   "90", "2",          "70", "0",          "43", "0.2",        "10", "0",
                   "20", "2",          "10", "3",          "20", "2",          "0",  "INSERT",
                   "5",  "CF",         "8",  "0",          "66", "1",          "2",  "ROOM",
                   "10", "1",          "20", "1",          "0",  "ATTRIB",     "5",  "C8",
                   "8",  "0",          "10", "1",          "20", "1",          "40", "1",
                   "1",  "Kitchen",    "2",  "NAME",       "70", "0",          "0",  "SEQEND",
                   "5",  "D0",         "8",  "0"})) +
    pairs({"0", "EOF"});

struct RewrittenImport {
  explicit RewrittenImport(const std::string& text) : dxf(text) {
    result = kv_dxfi_load_dxf_file(dxf.get(), drawing.db);
  }
  // The file the drawing is written as, with the version word.
  std::string written(int32_t word) const {
    return dxftest::writtenFile(drawing.context, word, drawing.folder);
  }
  dxftest::Drawing drawing;
  dxftest::OpenDxf dxf;
  int32_t result = -1;
};

// Each pair of a written file: its code without the blanks, and its value.
std::vector<std::pair<std::string, std::string>> pairsOf(const Lines& all) {
  std::vector<std::pair<std::string, std::string>> found;
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    std::string code = all[i];
    code.erase(0, code.find_first_not_of(' '));
    found.emplace_back(code, all[i + 1]);
  }
  return found;
}

TEST(DxfRewrittenFiles, EveryHandleIsDistinctAndBelowTheSeed) {
  const RewrittenImport imported(kDrawing);
  ASSERT_EQ(imported.result, DXF_LOADED);
  for (int32_t word : {13, 14}) {
    const Lines all = dxftest::lines(imported.written(word));
    const Lines seed = dxftest::variable(all, "$HANDSEED");
    ASSERT_EQ(seed.size(), 2u) << word;
    const unsigned long limit = std::stoul(seed[1], nullptr, 16);
    std::map<std::string, int> seen;
    // After the HEADER, whose seed is a group 5 too; a dimension style record
    // gives its handle in group 105 and a block name in its group 5.
    std::string record;
    bool header = true;
    for (const auto& [code, value] : pairsOf(all)) {
      if (code == "0") record = value;
      header = header && value != "ENDSEC";
      if (header || code != (record == "DIMSTYLE" ? "105" : "5")) continue;
      EXPECT_EQ(++seen[value], 1) << word << ": handle " << value << " written again";
      EXPECT_LT(std::stoul(value, nullptr, 16), limit) << word << ": handle " << value;
    }
    EXPECT_GT(seen.size(), 30u) << word;
  }
}

// Readers that trust group 66 look for the vertices only where it says 1.
TEST(DxfRewrittenFiles, PolylinesWrittenWithVerticesSaySo) {
  const RewrittenImport imported(kDrawing);
  ASSERT_EQ(imported.result, DXF_LOADED);
  for (int32_t word : {12, 13, 14}) {
    const auto all = pairsOf(dxftest::lines(imported.written(word)));
    int polylines = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] != std::pair<std::string, std::string>{"0", "POLYLINE"}) continue;
      ++polylines;
      std::string follows = "none";
      size_t j = i + 1;
      for (; j < all.size() && all[j].first != "0"; ++j)
        if (all[j].first == "66") follows = all[j].second;
      ASSERT_LT(j, all.size());
      EXPECT_EQ(all[j].second, "VERTEX") << word << ": polyline " << polylines;
      EXPECT_EQ(follows, " 1") << word << ": polyline " << polylines;
    }
    EXPECT_EQ(polylines, 4) << word;
  }
}

// Each cycle reads the file the last one wrote.
TEST(DxfRewrittenFiles, R14CyclesHoldEachBlockOnce) {
  std::string text = kDrawing;
  std::vector<std::vector<std::string>> cycles;
  for (int cycle = 0; cycle < 5; ++cycle) {
    const RewrittenImport imported(text);
    ASSERT_EQ(imported.result, DXF_LOADED) << cycle;
    text = imported.written(14);
    const auto all = pairsOf(dxftest::lines(text));
    std::vector<std::string> names;
    for (size_t i = 0; i + 1 < all.size(); ++i)
      if (all[i] == std::pair<std::string, std::string>{"0", "BLOCK"})
        for (size_t j = i + 1; j < all.size() && all[j].first != "0"; ++j)
          if (all[j].first == "2") names.push_back(all[j].second);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << cycle << ": a block name written twice";
    cycles.push_back(names);
  }
  for (int cycle = 1; cycle < 5; ++cycle) EXPECT_EQ(cycles[cycle], cycles[0]) << cycle;
  EXPECT_EQ(cycles[0], (std::vector<std::string>{"*MODEL_SPACE", "*PAPER_SPACE", "ROOM"}));
}

std::vector<int32_t> blockColours(const data_area* db, const char* name) {
  std::vector<int32_t> colours;
  for (list_item* b : vorn::items(db->blocks)) {
    const auto* block = static_cast<const block_ent*>(b->data);
    if (std::string(block->name) != name || !block->entities) continue;
    for (list_item* e : vorn::items(block->entities))
      colours.push_back(static_cast<const entity*>(e->data)->color);
  }
  return colours;
}

// Black and white come back as they went, inside blocks as in the ENTITIES
// section, whatever the version.
TEST(DxfRewrittenFiles, BlockEntitiesKeepTheirColours) {
  const RewrittenImport imported(kDrawing);
  ASSERT_EQ(imported.result, DXF_LOADED);
  const std::vector<int32_t> read = blockColours(imported.drawing.db, "ROOM");
  ASSERT_EQ(read.size(), 5u);
  for (int32_t word : {12, 13, 14}) {
    const RewrittenImport again(imported.written(word));
    ASSERT_EQ(again.result, DXF_LOADED) << word;
    EXPECT_EQ(blockColours(again.drawing.db, "ROOM"), read) << word;
  }
}

}  // namespace
