// Every DXF file of the installed symbol library and patterns imports cleanly into a new
// database. One test walks them all, so the suite pays the start-up once.

#include "database/kvdxf.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The symbol library and the hatch patterns.
constexpr const char* kLibrary = "/usr/share/librecad";

TEST(DxfCorpus, EveryLibraryFileImports) {
  if (!std::filesystem::is_directory(kLibrary)) GTEST_SKIP() << "librecad-data is not installed";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kLibrary)) {
    if (entry.path().extension() != ".dxf") continue;
    ++files;
    FILE* file = kv_dxf_open(entry.path().c_str(), 0);
    ASSERT_NE(file, nullptr) << entry.path();
    data_area* database = kv_create_data_area();
    EXPECT_EQ(kv_dxfi_load_dxf_file(file, database), 0) << entry.path();
    EXPECT_GT(ll_get_list_count(kv_get_data_list(database, TABLE_LAYER)), 0) << entry.path();
    kv_purge_data_area(database);
    kv_dxf_close(file);
  }
  EXPECT_EQ(files, 1335);
}

}  // namespace
