// The display and tool libraries bind kvbase by ordinal, so the position of
// every name in the export list is part of the interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> exportList() {
  std::ifstream in(VORN_SOURCE_DIR "/database/kvbase.exports");
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) names.push_back(name);
  return names;
}

TEST(KvbaseExports, ListHoldsEveryOrdinalOnce) {
  const auto names = exportList();
  ASSERT_EQ(names.size(), 973u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const auto& name : names) {
    EXPECT_TRUE(name.starts_with("kv_")) << name;
    EXPECT_TRUE(std::ranges::all_of(name, [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    })) << name;
  }
}

// The order is the interface's own, not a sort: these pairs stand against the
// alphabet.
TEST(KvbaseExports, FixedOrdinals) {
  const auto names = exportList();
  struct Case {
    const char* name;
    std::size_t ordinal;
  };
  const Case cases[] = {
      {"kv_add_block_entlist_item", 1}, {"kv_clear_drawing_list", 9},
      {"kv_construct_ang_dim", 16},     {"kv_construct_ang3p_dim", 17},
      {"kv_create_data_area", 95},      {"kv_get_hex_handle", 340},
      {"kv_update_entity_list", 923},   {"kv_write_kvstore", 964},
      {"kv_write_kvsg", 965},           {"kv_write_vport_tbl", 971},
      {"kv_get_sys_degree_inc", 972},   {"kv_set_sys_degree_inc", 973},
  };
  for (const auto& c : cases) {
    const auto it = std::ranges::find(names, c.name);
    ASSERT_NE(it, names.end()) << c.name;
    EXPECT_EQ(static_cast<std::size_t>(it - names.begin()) + 1, c.ordinal) << c.name;
  }
}

}  // namespace
