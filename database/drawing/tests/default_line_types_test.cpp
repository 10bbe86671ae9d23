// The standard line types every drawing of the program carries.

#include "database/entities/list_walk.h"
#include "database/tests/database_fixture.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class DefaultLineTypes : public DatabaseTest {};

struct StandardPattern {
  const char* name;
  const char* description;
  std::vector<double> dashes;
  double length;
};

// The patterns after "CONTINUOUS", in the order they are made.
const StandardPattern standardPatterns[] = {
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

TEST_F(DefaultLineTypes, EveryPatternOnceWithItsDashes) {
  const int32_t before = db->ltype_list->count;
  EXPECT_EQ(kv_create_default_line_types(db), 24);
  for (const StandardPattern& pattern : standardPatterns) {
    const list_hdr* list = db->ltype_list;
    ltype_tbl* found = nullptr;
    int matches = 0;
    for (list_item* item : vorn::items(list))
      if (std::string(static_cast<ltype_tbl*>(item->data)->name) == pattern.name) {
        found = static_cast<ltype_tbl*>(item->data);
        ++matches;
      }
    ASSERT_NE(found, nullptr) << pattern.name;
    EXPECT_EQ(matches, 1) << pattern.name;
    EXPECT_STREQ(found->description, pattern.description);
    EXPECT_EQ(found->dash_count, static_cast<int32_t>(pattern.dashes.size())) << pattern.name;
    EXPECT_DOUBLE_EQ(found->pattern_length, pattern.length) << pattern.name;
    for (std::size_t i = 0; i < pattern.dashes.size(); ++i)
      EXPECT_EQ(found->elements[i].dash_length, pattern.dashes[i]) << pattern.name << " " << i;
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

// The standard line types made as the table's add makes them, one name search of the
// whole table each, the cursor set to the head before each add.
void addedOneByOne(data_area* database) {
  const auto add = [&](ltype_tbl* record) {
    if (database->ltype_list) ll_set_list_currpntr(database->ltype_list, LL_HEAD);
    if (kv_update_ltype_table(database, UPDATE_ADD, record) == 0) kv_purge_ltype_tbl(record);
  };
  add(kv_create_ltype_tbl("CONTINUOUS"));
  for (const StandardPattern& pattern : standardPatterns) {
    ltype_tbl* record = kv_create_ltype_tbl(pattern.name);
    kv_strcpy(record->description, sizeof record->description, pattern.description);
    record->dash_count = static_cast<int32_t>(pattern.dashes.size());
    record->pattern_length = pattern.length;
    for (std::size_t i = 0; i < pattern.dashes.size(); ++i)
      record->elements[i].dash_length = pattern.dashes[i];
    add(record);
  }
}

// A line type of the name with a description of its own, unless the drawing has one.
void holdLineType(data_area* database, const char* name) {
  ltype_tbl* record = kv_create_ltype_tbl(name);
  kv_strcpy(record->description, sizeof record->description, "held before");
  if (kv_update_ltype_table(database, UPDATE_ADD, record) == 0) kv_purge_ltype_tbl(record);
}

struct PurgeDrawing {
  void operator()(data_area* database) const { kv_purge_data_area(database); }
};

// The table's records byte for byte with their handles, their order, the cursor, the
// handle index's entries and the next handle.
void expectSameLineTypes(data_area* made, data_area* added, const char* held) {
  ASSERT_EQ(made->ltype_list == nullptr, added->ltype_list == nullptr) << held;
  EXPECT_EQ(made->header->handseed, added->header->handseed) << held;
  if (!made->ltype_list) return;
  ASSERT_EQ(made->ltype_list->count, added->ltype_list->count) << held;
  list_item* item = made->ltype_list->head;
  for (list_item* other : vorn::items(added->ltype_list)) {
    ASSERT_NE(item, nullptr) << held;
    auto* record = static_cast<ltype_tbl*>(item->data);
    const auto* expected = static_cast<const ltype_tbl*>(other->data);
    EXPECT_EQ(std::memcmp(record, expected, sizeof(ltype_tbl)), 0)
        << held << ": " << expected->name;
    EXPECT_EQ(item == made->ltype_list->current, other == added->ltype_list->current)
        << held << ": " << expected->name;
    int32_t type = 0;
    EXPECT_EQ(kv_update_object_list(made, HANDLE_LOOK_UP, record->handle, nullptr, &type), record)
        << held << ": " << expected->name;
    item = item->next;
  }
}

// Drawings holding none, some or all of the standard names, or names that differ from
// them only in case, or no table at all: the one walk over the table leaves what an add
// of each name leaves.
TEST_F(DefaultLineTypes, LeaveWhatTheTablesAddLeaves) {
  const std::vector<std::vector<const char*>> cases = {
      {},
      {"DASHED", "HIDDEN2"},
      {"dashed", "Hidden"},
      {"BYBLOCK"},
      {"CONTINUOUS", "BORDER", "ZIGZAG"},
  };
  for (const std::vector<const char*>& names : cases) {
    const std::string held = names.empty() ? "none" : names.front();
    const std::unique_ptr<data_area, PurgeDrawing> made(kv_create_data_area());
    const std::unique_ptr<data_area, PurgeDrawing> added(kv_create_data_area());
    for (const char* name : names) {
      holdLineType(made.get(), name);
      holdLineType(added.get(), name);
    }
    EXPECT_EQ(kv_create_default_line_types(made.get()), 24);
    addedOneByOne(added.get());
    expectSameLineTypes(made.get(), added.get(), held.c_str());
    // Made again, every name is held.
    kv_create_default_line_types(made.get());
    addedOneByOne(added.get());
    expectSameLineTypes(made.get(), added.get(), held.c_str());
  }
  const std::unique_ptr<data_area, PurgeDrawing> made(kv_create_data_area());
  const std::unique_ptr<data_area, PurgeDrawing> added(kv_create_data_area());
  kv_purge_tables(std::exchange(made->ltype_list, nullptr));
  kv_purge_tables(std::exchange(added->ltype_list, nullptr));
  EXPECT_EQ(kv_create_default_line_types(made.get()), 24);
  addedOneByOne(added.get());
  expectSameLineTypes(made.get(), added.get(), "no table");
}

}  // namespace
