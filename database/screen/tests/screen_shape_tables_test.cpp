// A screen context frees the font and symbol shapes loaded into it.

#include "database/kvscreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A shape file of one definition: code 65, name "A", opcodes 1 (four bytes) and 15.
std::string writeShapeFile() {
  std::vector<char> bytes = {0, 0, 65, 0, 'A'};
  bytes.resize(4 + 32 + 10, 0);
  bytes.push_back(2);  // count
  bytes.push_back(0);
  bytes.resize(bytes.size() + 8, 0);  // factor
  for (char b : {1, 0, 1, 2, 3, 4, 15, 0}) bytes.push_back(b);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("screen_shapes_" + std::to_string(::getpid()) + ".shx"))
                               .string();
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The leak check of the test build fails this test when anything loaded stays.
TEST(ScreenShapeTables, PurgeFreesLoadedFontAndSymbolTables) {
  const std::string path = writeShapeFile();
  scrn_glb* context = kv_create_scrn_glb();
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(kv_get_shape_table(path.c_str(), context->font_shapes, context->font_names, 0), 0);
  ASSERT_EQ(kv_get_shape_table(path.c_str(), context->symbol_shapes, context->symbol_names, 0), 0);
  EXPECT_STREQ(context->font_names[65], "A");
  EXPECT_EQ(ll_get_list_count(context->symbol_shapes[65]), 3);
  EXPECT_EQ(kv_purge_scrn_glb(context), 0);
  std::filesystem::remove(path);
}

}  // namespace
