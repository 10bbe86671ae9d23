// Importers bind the engine libraries by ordinal, so each export list's order
// is part of its interface. One row a library: its list, how many names it
// holds, the prefixes its names take, how its names are sorted and the
// ordinals that stand fixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namesIn(const std::string& list) {
  std::ifstream in(VORN_SOURCE_DIR "/" + list);
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) names.push_back(name);
  return names;
}

// The underscore ranks below every digit, every digit below every letter, and
// letters by their character codes.
int rank(char c) {
  if (c == '_') return 0;
  if (c >= '0' && c <= '9') return 1 + (c - '0');
  return 100 + static_cast<unsigned char>(c);
}

bool before(const std::string& a, const std::string& b) {
  return std::ranges::lexicographical_compare(a, b,
                                              [](char x, char y) { return rank(x) < rank(y); });
}

enum class Order {
  kOwn,          // the interface's own order, not a sort
  kWhole,        // the whole list in rank order
  kWithinPrefix  // rank order among the names of one prefix, the prefixes in the row's order
};

struct Ordinal {
  const char* name;
  std::size_t ordinal;
};

struct ExportList {
  const char* library;
  const char* list;
  std::size_t count;
  std::vector<std::string> prefixes;
  Order order;
  std::vector<Ordinal> fixed;
};

const std::vector<ExportList>& engineLists() {
  static const std::vector<ExportList> lists = {
      {"kvgeom",
       "kernel/kvgeom.exports",
       906,
       {"ll_", "kv_"},
       Order::kWithinPrefix,
       {{"ll_add_inumber", 1},
        {"ll_set_list_currpntr", 32},
        {"kv_abscissa", 33},
        {"kv_arc_3pnts", 47},
        {"kv_arc_end_pnts", 48},
        {"kv_arc_ttr", 58},
        {"kv_arcangle", 59},
        {"kv_circle_arc_3d", 135},
        {"kv_circle_arc2d", 136},
        {"kv_write_file", 906}}},
      {"kvbase",
       "database/kvbase.exports",
       973,
       {"kv_"},
       Order::kOwn,
       {{"kv_add_block_entlist_item", 1},
        {"kv_clear_drawing_list", 9},
        {"kv_construct_ang_dim", 16},
        {"kv_construct_ang3p_dim", 17},
        {"kv_create_data_area", 95},
        {"kv_get_hex_handle", 340},
        {"kv_update_entity_list", 923},
        {"kv_write_kvstore", 964},
        {"kv_write_kvsg", 965},
        {"kv_write_vport_tbl", 971},
        {"kv_get_sys_degree_inc", 972},
        {"kv_set_sys_degree_inc", 973}}},
      {"kvview",
       "display/kvview.exports",
       333,
       {"g_", "kv_"},
       Order::kWhole,
       {{"g_create_pen", 1}, {"kv_AddDrawList", 21}}},
      {"kvtools",
       "tools/kvtools.exports",
       6,
       {"kv_"},
       Order::kWhole,
       {{"kv_draw_tool", 1},
        {"kv_get_osnap_properties", 2},
        {"kv_osnap_entity", 3},
        {"kv_pick_tool", 4},
        {"kv_print_preview", 5},
        {"kv_set_osnap_properties", 6}}},
  };
  return lists;
}

std::size_t prefixOf(const ExportList& row, const std::string& name) {
  const auto it =
      std::ranges::find_if(row.prefixes, [&](const std::string& p) { return name.starts_with(p); });
  return static_cast<std::size_t>(it - row.prefixes.begin());
}

class EngineExports : public ::testing::TestWithParam<ExportList> {};

TEST_P(EngineExports, ListHoldsEveryNameOnceInItsOrder) {
  const ExportList& row = GetParam();
  const auto names = namesIn(row.list);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.size(), row.count);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& name = names[i];
    ASSERT_LT(prefixOf(row, name), row.prefixes.size()) << "line " << i + 1 << ": " << name;
    ASSERT_TRUE(std::ranges::all_of(name, [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    })) << name;
    if (i == 0 || row.order == Order::kOwn) continue;
    const auto& previous = names[i - 1];
    if (row.order == Order::kWithinPrefix && prefixOf(row, previous) != prefixOf(row, name)) {
      EXPECT_LT(prefixOf(row, previous), prefixOf(row, name)) << previous << " before " << name;
      continue;
    }
    EXPECT_TRUE(before(previous, name)) << previous << " before " << name;
  }
}

TEST_P(EngineExports, FixedOrdinals) {
  const ExportList& row = GetParam();
  const auto names = namesIn(row.list);
  for (const auto& fixed : row.fixed) {
    const auto it = std::ranges::find(names, fixed.name);
    ASSERT_NE(it, names.end()) << fixed.name;
    EXPECT_EQ(static_cast<std::size_t>(it - names.begin()) + 1, fixed.ordinal) << fixed.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, EngineExports, ::testing::ValuesIn(engineLists()),
                         [](const auto& info) { return std::string(info.param.library); });

// The display library adds names of its own: none of the kernel's or the
// database's (those two share a few, as their interfaces do).
TEST(EngineExportLists, DisplayNamesAreItsOwn) {
  std::set<std::string> below;
  for (const char* list : {"kernel/kvgeom.exports", "database/kvbase.exports"})
    for (const auto& name : namesIn(list)) below.insert(name);
  ASSERT_FALSE(below.empty());
  for (const auto& name : namesIn("display/kvview.exports"))
    EXPECT_FALSE(below.contains(name)) << name;
}

TEST(EngineExportLists, RankPutsUnderscoreBeforeDigitsBeforeLetters) {
  EXPECT_TRUE(before("kv_arc_3pnts", "kv_arc_end_pnts"));
  EXPECT_TRUE(before("kv_arc_ttr", "kv_arcangle"));
  EXPECT_TRUE(before("kv_circle_arc_3d", "kv_circle_arc2d"));
  EXPECT_TRUE(before("kv_arcpnts_3dA", "kv_arcpnts_3da"));
  EXPECT_TRUE(before("kv_arc", "kv_arc_2d"));
  EXPECT_FALSE(before("kv_arc2d", "kv_arc_2d"));
}

}  // namespace
