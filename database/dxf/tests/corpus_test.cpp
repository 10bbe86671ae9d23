// Every DXF file of the installed symbol library and patterns imports cleanly into a new
// database. The files are imported once for this test and the ezdxf oracle.

#include "database/dxf/tests/imported_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DxfCorpus, EveryLibraryFileImports) {
  if (!std::filesystem::is_directory(dxftest::kLibrary))
    GTEST_SKIP() << "librecad-data is not installed";
  const auto& imports = dxftest::libraryImports();
  for (const auto& [path, imported] : imports) {
    ASSERT_TRUE(imported.result.has_value()) << path;
    EXPECT_EQ(*imported.result, 0) << path;
    EXPECT_GT(imported.layers, 0) << path;
  }
  EXPECT_EQ(imports.size(), 1335u);
}

}  // namespace
