// The standard line types every drawing of the program carries.

#include "database/entities/list_walk.h"
#include "database/tests/database_fixture.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DefaultLineTypes : public DatabaseTest {};

TEST_F(DefaultLineTypes, EveryPatternOnceWithItsDashes) {
  const int32_t before = db->ltype_list->count;
  EXPECT_EQ(kv_create_default_line_types(db), 24);
  struct Row {
    const char* name;
    const char* description;
    std::vector<double> dashes;
    double length;
  };
  const Row rows[] = {
      {"BORDER", "Border", {0.5, -0.25, 0.5, -0.25, 0, -0.25}, 1.75},
      {"BORDER2", "Border 2", {0.25, -0.125, 0.25, -0.125, 0, -0.125}, 0.875},
      {"BORDERX2", "Border X2", {1.0, -0.5, 1.0, -0.5, 0, -0.5}, 3.5},
      {"CENTER", "Center", {1.25, -0.25, 0.25, -0.25}, 2.0},
      {"CENTER2", "Center 2", {0.75, -0.125, 0.125, -0.125}, 1.125},
      {"CENTERX2", "Center X2", {2.5, -0.5, 0.5, -0.5}, 4.0},
      {"DASHDOT", "DashDot", {0.5, -0.25, 0, -0.25}, 1.0},
      {"DASHDOT2", "DashDot 2", {0.25, -0.125, 0, -0.125}, 0.5},
      {"DASHDOTX2", "DashDot X2", {1.0, -0.5, 0, -0.5}, 2.0},
      {"DASHED", "Dashed", {0.5, -0.25}, 0.75},
      {"DASHED2", "Dashed 2", {0.25, -0.125}, 0.375},
      {"DASHEDX2", "Dashed X2", {1.0, -0.5}, 1.5},
      {"DOT", "Dot", {0, -0.25}, 0.25},
      {"DOT2", "Dot 2", {0, -0.125}, 0.125},
      {"DOTX2", "Dot X2", {0, -0.5}, 0.5},
      {"HIDDEN", "Hidden", {0.25, -0.125}, 0.375},
      {"HIDDEN2", "Hidden 2", {0.125, -0.0625}, 0.1875},
      {"HIDDENX2", "Hidden X2", {0.5, -0.25}, 0.75},
      {"PHANTOM", "Phantom", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}, 2.5},
      {"PHANTOM2", "Phantom 2", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}, 1.25},
      {"PHANTOMX2", "Phantom X2", {2.5, -0.5, 0.5, -0.5, 0.5, -0.5}, 5.0},
      {"BYLAYER", "Line defined by layer", {}, 0.0},
      {"BYBLOCK", "Line defined by block", {}, 0.0},
  };
  for (const Row& row : rows) {
    const list_hdr* list = db->ltype_list;
    ltype_tbl* found = nullptr;
    int matches = 0;
    for (list_item* item : vorn::items(list))
      if (std::string(static_cast<ltype_tbl*>(item->data)->name) == row.name) {
        found = static_cast<ltype_tbl*>(item->data);
        ++matches;
      }
    ASSERT_NE(found, nullptr) << row.name;
    EXPECT_EQ(matches, 1) << row.name;
    EXPECT_STREQ(found->description, row.description);
    EXPECT_EQ(found->dash_count, static_cast<int32_t>(row.dashes.size())) << row.name;
    EXPECT_DOUBLE_EQ(found->pattern_length, row.length) << row.name;
    for (std::size_t i = 0; i < row.dashes.size(); ++i)
      EXPECT_EQ(found->elements[i].dash_length, row.dashes[i]) << row.name << " " << i;
    EXPECT_EQ(found->flags, 64);
    EXPECT_EQ(found->alignment, 65);
  }
  const int32_t after = db->ltype_list->count;
  EXPECT_GE(after - before, 23);
  EXPECT_EQ(kv_create_default_line_types(db), 24);
  EXPECT_EQ(db->ltype_list->count, after);
  EXPECT_EQ(kv_create_default_line_types(nullptr), 0);

  // The line-type reader reports the entries without a pattern as the solid line.
  ltype_tbl* bylayer = kv::findByName<ltype_tbl>(db->ltype_list, "BYLAYER");
  char name[32], description[48];
  int32_t flags, alignment, count;
  double length, dashes[12];
  kv_get_ltype_tbl(name, &flags, description, &alignment, &count, &length, dashes, bylayer);
  EXPECT_STREQ(name, "CONTINUOUS");
  EXPECT_STREQ(description, "Solid Line");
}

}  // namespace
