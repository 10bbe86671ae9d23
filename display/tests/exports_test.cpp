// The tool library binds kvview by ordinal: the export list must hold every
// display name once, in the engine's sort order.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> exportList() {
  std::ifstream in(VORN_SOURCE_DIR "/display/kvview.exports");
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) names.push_back(name);
  return names;
}

// Underscore below digits below letters, letters by code, a prefix first.
int rank(char c) {
  if (c == '_') return 0;
  if (c >= '0' && c <= '9') return 1 + (c - '0');
  return 100 + static_cast<unsigned char>(c);
}

bool before(const std::string& a, const std::string& b) {
  return std::ranges::lexicographical_compare(
      a, b, [](char x, char y) { return rank(x) < rank(y); });
}

std::set<std::string> namesIn(const char* path) {
  std::ifstream in(path);
  std::set<std::string> names;
  for (std::string name; std::getline(in, name);) names.insert(name);
  return names;
}

TEST(KvviewExports, ListHoldsEveryNameOnceInOrder) {
  const auto names = exportList();
  ASSERT_EQ(names.size(), 333u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (std::size_t i = 1; i < names.size(); ++i)
    EXPECT_TRUE(before(names[i - 1], names[i])) << names[i - 1] << " / " << names[i];
  for (const auto& name : names)
    EXPECT_TRUE(name.starts_with("kv_") || name.starts_with("g_")) << name;
  // Mixed case sorts by character code: capitals before small letters.
  EXPECT_EQ(std::ranges::find(names, "kv_AddDrawList") - names.begin() + 1, 21);
  EXPECT_EQ(names.front(), "g_create_pen");
}

TEST(KvviewExports, NoNameOfTheKernelOrTheDatabase) {
  const auto kernel = namesIn(VORN_SOURCE_DIR "/kernel/kvgeom.exports");
  const auto database = namesIn(VORN_SOURCE_DIR "/database/kvbase.exports");
  ASSERT_FALSE(kernel.empty());
  ASSERT_FALSE(database.empty());
  for (const auto& name : exportList()) {
    EXPECT_FALSE(kernel.contains(name)) << name;
    EXPECT_FALSE(database.contains(name)) << name;
  }
}

}  // namespace
