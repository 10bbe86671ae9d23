// The engine settings file: which lines count, and the paths made from them.

#include "display/kvtext.h"
#include "display/text/tests/scratch_folder.h"

#include "database/kvscreen.h"
#include "platform/win/path_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

std::optional<std::string> textDirIn(const std::string& content) {
  ScratchFolder folder;
  folder.write("KVCAD.INI", content);
  std::FILE* file = std::fopen("KVCAD.INI", "r");
  char buffer[255] = "untouched";
  const int32_t found = kv_read_ini_value(file, buffer);
  std::fclose(file);
  if (!found) return std::nullopt;
  return std::string(buffer);
}

TEST(EngineIni, OnlyKeysAfterTheSectionCountAndTheLastWins) {
  struct Case {
    const char* content;
    std::optional<std::string> value;
  } cases[] = {
      {"TEXTDIR=before\n[KVCAD]\nTEXTDIR=after\n", "after"},
      {"[KVCAD]\nTEXTDIR=one\nTEXTDIR=two\n", "two"},
      {"TEXTDIR=before\n", std::nullopt},
      {"[KVCAD]\n[OTHER]\nTEXTDIR=kept\n", "kept"},
      {"[KVCAD]\ntextdir=lower\n", std::nullopt},
      {"[KVCAD]\nTEXTDIR=  blanks kept in front \t \r\n", "  blanks kept in front \t"},
      {"[KVCAD]\nTEXTDIR=   \n", ""},
      {"[KVCAD]\nTEXTDIR=x\n TEXTDIR=indented\n", "x"},
      // The key and no line end: not longer than the key.
      {"[KVCAD]\nTEXTDIR=x\nTEXTDIR=", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(textDirIn(c.content), c.value) << c.content;
}

// A shape file of one empty shape named "S".
std::string oneShape() {
  std::string bytes(56, '\0');
  bytes[4] = 'S';
  bytes[36] = 1;  // above
  return bytes;
}

TEST(EngineIni, SymbolDirectoryMakesTheShapePath) {
  ScratchFolder folder;
  win::setCurrentDriveRoot(folder.path().string());
  folder.write("a.shx", oneShape());
  folder.write("sym/a.shx", oneShape());
  scrn_glb* context = kv_create_scrn_glb();
  struct Case {
    const char* ini;
    const char* path;
  } cases[] = {
      // A line end alone gives an empty folder: a backslash and the name.
      {"SYMBOLDIR=early\n[KVCAD]\nSYMBOLDIR=\n", "\\a.shx"},
      // The key as the last line, without a line end, does not count.
      {"[KVCAD]\nSYMBOLDIR=\\sym\nSYMBOLDIR=", "\\sym\\a.shx"},
      {"[KVCAD]\nTEXTDIR=\\fonts\n", "a.shx"},
  };
  for (const auto& c : cases) {
    folder.write("KVCAD.INI", c.ini);
    kv_strcpy(context->shape_file, sizeof context->shape_file, "");
    EXPECT_EQ(kv_load_shape_file(context, "a.shx"), 0) << c.ini;
    EXPECT_STREQ(context->shape_file, c.path);
    EXPECT_STREQ(context->symbol_names[0], "S");
  }
  EXPECT_EQ(kv_load_shape_file(context, "missing.shx"), 1);
  EXPECT_STREQ(context->shape_file, "a.shx");
  EXPECT_EQ(kv_load_shape_file(context, nullptr), 1);
  EXPECT_EQ(kv_load_shape_file(nullptr, "a.shx"), 1);
  kv_purge_scrn_glb(context);
  win::setCurrentDriveRoot("");
}

}  // namespace
