// Drawings referenced by blocks, found through the Windows path mapping.

#include "database/dxf/tests/dxf_fixture.h"
#include "platform/win/path_map.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using dxftest::pairs;

std::string section(const char* name, const std::string& body) {
  return pairs({"0", "SECTION", "2", name}) + body + pairs({"0", "ENDSEC"});
}

bool hasLayer(data_area* database, const char* name) {
  list_hdr* layers = kv_get_data_list(database, TABLE_LAYER);
  for (list_item* item = layers->head; item; item = item == layers->tail ? nullptr : item->next)
    if (std::strcmp(static_cast<layer_tbl*>(item->data)->name, name) == 0) return true;
  return false;
}

class DxfReference : public ::testing::Test {
 protected:
  void SetUp() override {
    win::setDriveRoot('C', folder_.path());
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
  kv_strcpy(database->header->block_file_dir, 128, "C:\\DWG");
  dxftest::OpenDxf dxf(section("BLOCKS", pairs({"0", "BLOCK", "2", "PLAN", "1", "PLAN.DXF", "70",
                                                "4", "0", "ENDBLK"})) +
                       pairs({"0", "EOF"}));
  EXPECT_EQ(kv_dxfi_load_dxf_file(dxf.get(), database), DXF_LOADED);
  EXPECT_TRUE(hasLayer(database, "PLAN|0"));
  EXPECT_TRUE(hasLayer(database, "PLAN|WALLS"));
  auto* block = static_cast<block_ent*>(kv_get_data_list(database, TABLE_BLOCKS)->head->data);
  EXPECT_STREQ(block->name, "PLAN");
  EXPECT_EQ(block->flags & 48, 48);
  ASSERT_EQ(ll_get_list_count(block->entities), 2);
  EXPECT_STREQ(static_cast<entity*>(block->entities->head->data)->layer, "PLAN|0");
  EXPECT_STREQ(static_cast<entity*>(block->entities->tail->data)->layer, "PLAN|WALLS");
  kv_purge_data_area(database);
}

TEST_F(DxfReference, MissingFileGivesItsResult) {
  data_area* database = kv_create_data_area();
  kv_strcpy(database->header->block_file_dir, 128, "C:\\DWG");
  dxftest::OpenDxf dxf(section("BLOCKS", pairs({"0", "BLOCK", "2", "GONE", "1", "GONE.DXF", "0",
                                                "ENDBLK"})) +
                       pairs({"0", "EOF"}));
  EXPECT_EQ(kv_dxfi_load_dxf_file(dxf.get(), database), DXF_XREF_ENTITIES_MISSING);
  kv_purge_data_area(database);
}

}  // namespace
