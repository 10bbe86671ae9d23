// Hosts bind kvtools by ordinal: the list holds the six exports in their
// fixed order and nothing else.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(KvtoolsExports, SixNamesInOrdinalOrder) {
  std::ifstream in(VORN_SOURCE_DIR "/tools/kvtools.exports");
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) names.push_back(name);
  const std::vector<std::string> expected = {
      "kv_draw_tool",     "kv_get_osnap_properties", "kv_osnap_entity",
      "kv_pick_tool",     "kv_print_preview",        "kv_set_osnap_properties"};
  EXPECT_EQ(names, expected);
}

}  // namespace
