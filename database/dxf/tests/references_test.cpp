// Drawings referenced by blocks, found through the Windows path mapping.

#include "database/dxf/tests/dxf_fixture.h"
#include "platform/win/path_map.h"
#include "kernel/support/list_walk.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using dxftest::pairs;
using dxftest::section;

// A drawing of one block that references the path and holds a LINE of its
// own, and an INSERT of that block with a LINE beside it.
std::string referencing(const char* block, const char* path) {
  // The LINE inside the block lies on layer OWN and the one beside the INSERT on layer 0, so a
  // test can tell which of them it finds. The 70 of 4 marks the block as a reference to the
  // drawing named in group 1.
  return section("BLOCKS", pairs({"0", "BLOCK", "2", block, "1", path, "70", "4", "0", "LINE", "8",
                                  "OWN", "11", "1", "0", "ENDBLK"})) +
         section("ENTITIES",
                 pairs({"0", "INSERT", "8", "0", "2", block, "0", "LINE", "8", "0", "11", "2"})) +
         pairs({"0", "EOF"});
}

// Names are compared exactly, so callers give them in capitals as the import stores them. The
// result is null when there is no such block; otherwise it belongs to the database and must not be
// used after the purge.
const block_ent* blockNamed(data_area* database, const char* name) {
  list_hdr* blocks = kv_get_data_list(database, TABLE_BLOCKS);
  for (list_item* item : vorn::items(blocks))
    if (std::strcmp(static_cast<block_ent*>(item->data)->name, name) == 0)
      return static_cast<block_ent*>(item->data);
  return nullptr;
}

// The comparison is exact here too: PLAN|Walls would not find the layer stored as PLAN|WALLS.
bool hasLayer(data_area* database, const char* name) {
  list_hdr* layers = kv_get_data_list(database, TABLE_LAYER);
  for (list_item* item : vorn::items(layers))
    if (std::strcmp(static_cast<layer_tbl*>(item->data)->name, name) == 0) return true;
  return false;
}

class DxfReference : public ::testing::Test {
 protected:
  void SetUp() override {
    // The drive mapping is kept outside the fixture, so TearDown has to clear it, or later tests
    // would still resolve C: into this test's folder.
    win::setDriveRoot('C', folder_.path());
    // The folder is in small letters while the tests ask for C:\DWG, so finding a file also
    // depends on the mapping ignoring case.
    std::filesystem::create_directory(folder_.path() + "/dwg");
  }
  void TearDown() override { win::clearDriveRoots(); }
  dxftest::Folder folder_;
};

TEST_F(DxfReference, FoundInTheBlockFolderThroughThePathMapping) {
  folder_.write("dwg/plan.dxf",
                section("TABLES", pairs({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "0", "62",
                                         "1", "0", "LAYER", "2", "Walls", "0", "ENDTAB"})) +
                    section("ENTITIES", pairs({"0", "LINE", "8", "0", "11", "5", "0", "LINE", "8",
                                               "Walls", "11", "7"})) +
                    pairs({"0", "EOF"}));
  data_area* database = kv_create_data_area();
  // The block names PLAN.DXF without a folder, so this directory has to be set before the load for
  // the file to be found.
  kv_strcpy(database->header->block_file_dir, 128, "C:\\DWG");
  dxftest::OpenDxf dxf(section("BLOCKS", pairs({"0", "BLOCK", "2", "PLAN", "1", "PLAN.DXF", "70",
                                                "4", "0", "ENDBLK"})) +
                       pairs({"0", "EOF"}));
  EXPECT_EQ(kv_dxfi_load_dxf_file(dxf.get(), database), DXF_LOADED);
  // Names from the referenced drawing get the block's name and a bar before them and go to
  // capitals, and layer 0 is no exception.
  EXPECT_TRUE(hasLayer(database, "PLAN|0"));
  EXPECT_TRUE(hasLayer(database, "PLAN|WALLS"));
  auto* block = static_cast<block_ent*>(kv_get_data_list(database, TABLE_BLOCKS)->head->data);
  EXPECT_STREQ(block->name, "PLAN");
  // 48 is 32 + 16: the block is marked as dependent on another file and as loaded from it. The
  // source gave only 4.
  EXPECT_EQ(block->flags & 48, 48);
  // The block has no entities of its own here, so both come from the model of plan.dxf, in its
  // order.
  ASSERT_EQ(ll_get_list_count(block->entities), 2);
  EXPECT_STREQ(static_cast<entity*>(block->entities->head->data)->layer, "PLAN|0");
  EXPECT_STREQ(static_cast<entity*>(block->entities->tail->data)->layer, "PLAN|WALLS");
  kv_purge_data_area(database);
}

// The reference's name before them makes names of the referenced drawing longer than a
// record keeps; those alike in their first 31 characters stay apart, and each entity
// keeps the layer of its own colour.
TEST_F(DxfReference, PrefixedNamesAlikeIn31CharactersStayApart) {
  // Each name has 30 characters, and PLAN| makes it 35. The two differ only in the last one, so
  // cutting them at 31 would leave PLAN|EXTERIOR_WALLS_OF_GROUND_F for both.
  const char* first = "EXTERIOR_WALLS_OF_GROUND_FLO_A";
  const char* second = "EXTERIOR_WALLS_OF_GROUND_FLO_B";
  folder_.write(
      "dwg/plan.dxf",
      section("TABLES", pairs({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", first, "62", "1", "0",
                               "LAYER", "2", second, "62", "2", "0", "ENDTAB"})) +
          section("ENTITIES", pairs({"0", "LINE", "8", first, "11", "5", "0", "LINE", "8", second,
                                     "11", "7"})) +
          pairs({"0", "EOF"}));
  data_area* database = kv_create_data_area();
  kv_strcpy(database->header->block_file_dir, 128, "C:\\DWG");
  dxftest::OpenDxf dxf(section("BLOCKS", pairs({"0", "BLOCK", "2", "PLAN", "1", "PLAN.DXF", "70",
                                                "4", "0", "ENDBLK"})) +
                       pairs({"0", "EOF"}));
  EXPECT_EQ(kv_dxfi_load_dxf_file(dxf.get(), database), DXF_LOADED);
  const block_ent* block = blockNamed(database, "PLAN");
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(ll_get_list_count(block->entities), 2);
  std::vector<int32_t> colours;
  for (const list_item* item : vorn::items(block->entities)) {
    const char* layer = static_cast<const entity*>(item->data)->layer;
    // Only the start is compared, as the test does not fix how the shortened names are told apart.
    EXPECT_TRUE(std::string_view(layer).starts_with("PLAN|EXTERIOR_WALLS")) << layer;
    // The search does not stop at the first match, so two layers stored under one name would add
    // extra colours, and a layer shared by both entities would give its own colour twice. Either
    // way the list would not be 1, 2.
    for (const list_item* l : vorn::items(kv_get_data_list(database, TABLE_LAYER)))
      if (std::strcmp(static_cast<const layer_tbl*>(l->data)->name, layer) == 0)
        colours.push_back(static_cast<const layer_tbl*>(l->data)->color);
  }
  EXPECT_EQ(colours, (std::vector<int32_t>{1, 2}));
  kv_purge_data_area(database);
}

TEST_F(DxfReference, MissingFileGivesItsResult) {
  data_area* database = kv_create_data_area();
  kv_strcpy(database->header->block_file_dir, 128, "C:\\DWG");
  dxftest::OpenDxf dxf(
      section("BLOCKS", pairs({"0", "BLOCK", "2", "GONE", "1", "GONE.DXF", "0", "ENDBLK"})) +
      pairs({"0", "EOF"}));
  // The main file itself can be read, so the result has to name the missing reference; the
  // database still has to be purged by the caller.
  EXPECT_EQ(kv_dxfi_load_dxf_file(dxf.get(), database), DXF_XREF_ENTITIES_MISSING);
  kv_purge_data_area(database);
}

// A file that leads back to itself, directly or through another, is read
// once: the referencing block holds its entities, and the blocks it brings
// keep their references marked and not loaded.
TEST_F(DxfReference, LeadingBackToItselfIsReadOnce) {
  // The files are written to dwg/ and the first is opened directly, while the others are reached
  // only through a block's path.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;  // in dwg/, the first imported
    bool from_the_files_folder;
    const char* block;
    const char* brought;  // the block the referenced file brings
  };
  const Case cases[] = {
      {"itself",
       {{"self.dxf", referencing("SELF", "C:\\DWG\\SELF.DXF")}},
       false,
       "SELF",
       "SELF|SELF"},
      {"itself, by a name in the working folder",
       {{"self.dxf", referencing("SELF", "SELF.DXF")}},
       true,
       "SELF",
       "SELF|SELF"},
      {"a pair",
       {{"a.dxf", referencing("B", "C:\\DWG\\B.DXF")},
        {"b.dxf", referencing("A", "C:\\DWG\\A.DXF")}},
       false,
       "B",
       "B|A"},
  };
  // The working folder belongs to the whole process, so it is put back after each import, before
  // the next case runs.
  const std::string before = std::filesystem::current_path();
  for (const Case& c : cases) {
    for (const auto& [name, text] : c.files) folder_.write(std::string("dwg/") + name, text);
    // block_file_dir is not set in this test, so the bare name SELF.DXF can be found only from the
    // working folder.
    if (c.from_the_files_folder) std::filesystem::current_path(folder_.path() + "/dwg");
    // The file is opened by its real path but refers to itself as C:\DWG\SELF.DXF, so the import
    // has to see that both lead to the same file.
    FILE* file = kv_dxf_open((folder_.path() + "/dwg/" + c.files[0].first).c_str(), 0);
    data_area* database = kv_create_data_area();
    EXPECT_EQ(kv_dxfi_load_dxf_file(file, database), DXF_LOADED) << c.what;
    kv_dxf_close(file);
    std::filesystem::current_path(before);
    const block_ent* block = blockNamed(database, c.block);
    ASSERT_NE(block, nullptr) << c.what;
    EXPECT_EQ(block->flags & 48, 48) << c.what;
    // The referenced file's INSERT and LINE, then the block's own LINE.
    EXPECT_EQ(ll_get_list_count(block->entities), 3) << c.what;
    const block_ent* brought = blockNamed(database, c.brought);
    ASSERT_NE(brought, nullptr) << c.what;
    // Of the two bits only 16 is set: the block is known to depend on another file, but 32 is
    // missing because that file was not read again.
    EXPECT_EQ(brought->flags & 48, 16) << c.what;
    // The block's own LINE is all it holds; entities of the file it refers to would raise the
    // count.
    ASSERT_EQ(ll_get_list_count(brought->entities), 1) << c.what;
    EXPECT_STREQ(static_cast<entity*>(brought->entities->head->data)->layer, "OWN") << c.what;
    // In the pair, a.dxf gives B and b.dxf brings B|A. Following the way back to a.dxf would bring
    // a third block, so a count of two shows that it ended there.
    EXPECT_EQ(ll_get_list_count(kv_get_data_list(database, TABLE_BLOCKS)), 2) << c.what;
    kv_purge_data_area(database);
  }
}

}  // namespace
