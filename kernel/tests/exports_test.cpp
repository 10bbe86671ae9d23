// The importers of kvgeom bind by ordinal, so the order of the export list is
// part of the interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Lines are kept in file order, so index i holds the name of ordinal i + 1. A file that does not
// open gives an empty list, on which both tests that read it stop at an assertion.
std::vector<std::string> exportList() {
  std::ifstream in(VORN_SOURCE_DIR "/kernel/kvgeom.exports");
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) names.push_back(name);
  return names;
}

// The underscore ranks below every digit, every digit below every letter, and
// letters by their character codes.
int rank(char c) {
  if (c == '_') return 0;
  if (c >= '0' && c <= '9') return 1 + (c - '0');
  // The offset keeps letters above the 10 that '9' gets, and the cast keeps codes above 127 from
  // turning negative.
  return 100 + static_cast<unsigned char>(c);
}

// Strict order: equal names give false, so a line repeated by its neighbour fails the order test;
// a proper prefix comes first.
bool before(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return rank(x) < rank(y); });
}

TEST(KvgeomExports, ListLinesAreNamesInOrdinalOrder) {
  auto names = exportList();
  ASSERT_FALSE(names.empty());
  std::size_t lists = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& name = names[i];
    ASSERT_TRUE(name.starts_with("ll_") || name.starts_with("kv_")) << "line " << i + 1;
    ASSERT_TRUE(std::ranges::all_of(name, [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    })) << name;
    if (name.starts_with("ll_")) {
      // The count of ll_ names so far equals i only while no kv_ name has come before.
      EXPECT_EQ(lists, i) << name << " follows a kv_ name";
      ++lists;
    }
    // Neighbours are compared only within one prefix, because the ll_ names stand before the kv_
    // names although l ranks above k.
    if (i > 0 && names[i - 1].starts_with(name.substr(0, 3))) {
      EXPECT_TRUE(before(names[i - 1], name)) << names[i - 1] << " before " << name;
    }
  }
  EXPECT_EQ(lists, 32u);
}

TEST(KvgeomExports, FixedOrdinals) {
  auto names = exportList();
  struct Case { const char* name; std::size_t ordinal; };
  const Case cases[] = {
      {"ll_add_inumber", 1},   {"ll_set_list_currpntr", 32}, {"kv_abscissa", 33},
      {"kv_arc_3pnts", 47},    {"kv_arc_end_pnts", 48},      {"kv_arc_ttr", 58},
      {"kv_arcangle", 59},     {"kv_circle_arc_3d", 135},    {"kv_circle_arc2d", 136},
  };
  for (const auto& c : cases) {
    auto it = std::ranges::find(names, c.name);
    ASSERT_NE(it, names.end()) << c.name;
    // The index is zero-based: kv_abscissa, right after the 32 ll_ names, sits at index 32 and has
    // ordinal 33.
    EXPECT_EQ(static_cast<std::size_t>(it - names.begin()) + 1, c.ordinal) << c.name;
  }
  EXPECT_EQ(names.back(), "kv_write_file");
}

TEST(KvgeomExports, RankPutsUnderscoreBeforeDigitsBeforeLetters) {
  EXPECT_TRUE(before("kv_arc_3pnts", "kv_arc_end_pnts"));
  // The names part at the seventh character, where the underscore ranks 0 and the letter a ranks
  // 100 + 97 = 197.
  EXPECT_TRUE(before("kv_arc_ttr", "kv_arcangle"));
  EXPECT_TRUE(before("kv_circle_arc_3d", "kv_circle_arc2d"));
  EXPECT_TRUE(before("kv_arcpnts_3dA", "kv_arcpnts_3da"));
  EXPECT_TRUE(before("kv_arc", "kv_arc_2d"));
  EXPECT_FALSE(before("kv_arc2d", "kv_arc_2d"));
}

}  // namespace
