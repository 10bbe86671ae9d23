// The index of a table's names answers as a walk of the list does, whatever is
// done to the list: records added through the table updates or appended to
// the list directly, records of one name twice, records removed through the
// updates or unlinked directly, the list emptied, and records renamed in place
// through their setters or otherwise with the change noted.

#include "database/drawing/name_index.h"
#include "database/entities/list_walk.h"
#include "database/tables/renamed_records.h"
#include "database/tests/database_fixture.h"

#include <random>
#include <string>

namespace {

using NameIndexes = DatabaseTest;

constexpr int kNames = 12;

std::string nameOf(int n) { return "LAYER" + std::to_string(n); }

layer_tbl* layerAt(const list_hdr* list, size_t position) {
  list_item* item = list->head;
  for (size_t i = 0; i < position; ++i) item = item->next;
  return static_cast<layer_tbl*>(item->data);
}

TEST_F(NameIndexes, AnswerAsAWalkOfTheListThroughEveryChange) {
  std::mt19937 random(20261225);
  list_hdr* list = db->layer_list;
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 3000; ++step) {
    const std::string name = nameOf(pick(kNames));
    switch (pick(8)) {
      case 0:
      case 1: {
        layer_tbl* layer = kv_create_layer_tbl(name.c_str());
        if (kv_update_layer_table(db, UPDATE_ADD, layer) == 0) kv_purge_layer_tbl(layer);
        break;
      }
      case 2:
        // Appended past the updates, a second record of a name among them.
        ll_add_list_item(list, LL_TAIL, kv_create_layer_tbl(name.c_str()), TABLE_LAYER);
        break;
      case 3: {
        layer_tbl* gone = kv_create_layer_tbl(name.c_str());
        kv_update_layer_table(db, UPDATE_REMOVE, gone);
        kv_purge_layer_tbl(gone);
        break;
      }
      case 4:
        if (list->count > 1) {
          const size_t at = static_cast<size_t>(pick(list->count - 1)) + 1;
          list_item* item = list->head;
          for (size_t i = 0; i < at; ++i) item = item->next;
          kv_purge_layer_tbl(static_cast<layer_tbl*>(kv::unlinkItem(list, item)));
        }
        break;
      case 5:
        if (list->count > 0)
          kv_set_layer_name(layerAt(list, static_cast<size_t>(pick(list->count))), name.c_str());
        break;
      case 6:
        if (list->count > 0) {
          layer_tbl* layer = layerAt(list, static_cast<size_t>(pick(list->count)));
          kv_set_layer_tbl(name.c_str(), layer->flags, layer->color, layer->linetype, layer);
        }
        break;
      default:
        if (pick(20) == 0) {
          while (list->head) kv_purge_layer_tbl(static_cast<layer_tbl*>(ll_pop_list(list)));
        } else if (list->count > 0) {
          layer_tbl* layer = layerAt(list, static_cast<size_t>(pick(list->count)));
          kv_strcpy(layer->name, sizeof layer->name, name.c_str());
          kv::noteRenamedRecords();
        }
    }
    for (int n = 0; n <= kNames; ++n) {
      const std::string sought = nameOf(n);
      ASSERT_EQ(kv::findNamed<layer_tbl>(*db, list, sought.c_str()),
                kv::findByName<layer_tbl>(list, sought.c_str()))
          << "step " << step << ", " << sought;
    }
  }
}

// Many records of each name appended past the updates, the index growing many
// times under them, and the first of each name renamed away now and then: the
// record found is always the first of its name in the list.
TEST_F(NameIndexes, FindTheFirstOfANameThroughEveryGrowth) {
  std::mt19937 random(140);
  list_hdr* list = db->layer_list;
  for (int step = 0; step < 3000; ++step) {
    const std::string name = nameOf(static_cast<int>(random() % 40));
    ll_add_list_item(list, LL_TAIL, kv_create_layer_tbl(name.c_str()), TABLE_LAYER);
    if (step % 500 == 499)
      kv_set_layer_name(kv::findNamed<layer_tbl>(*db, list, name.c_str()), "RENAMED");
    ASSERT_EQ(kv::findNamed<layer_tbl>(*db, list, name.c_str()),
              kv::findByName<layer_tbl>(list, name.c_str()))
        << "step " << step << ", " << name;
  }
  for (int n = 0; n < 40; ++n)
    EXPECT_EQ(kv::findNamed<layer_tbl>(*db, list, nameOf(n).c_str()),
              kv::findByName<layer_tbl>(list, nameOf(n).c_str()))
        << nameOf(n);
}

// Adding a layer the table holds is refused, and an entity marks the layer
// and line type it names as used, as the walk found them.
TEST_F(NameIndexes, TableUpdatesAndEntitiesFindTheRecordsTheyName) {
  for (const char* name : {"WALLS", "DOORS", "WINDOWS"}) {
    ASSERT_GT(kv_update_layer_table(db, UPDATE_ADD, kv_create_layer_tbl(name)), 0);
    layer_tbl* again = kv_create_layer_tbl(name);
    EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, again), 0) << name;
    kv_purge_layer_tbl(again);
  }
  ll_add_list_item(db->layer_list, LL_TAIL, kv_create_layer_tbl("ROOF"), TABLE_LAYER);
  for (const char* layer : {"DOORS", "ROOF"})
    ASSERT_GT(kv_update_entity_list(db, UPDATE_ADD, line(0, layer)), 0);
  std::vector<std::string> used;
  for (const list_item* item : vorn::items(db->layer_list)) {
    const auto* layer = static_cast<const layer_tbl*>(item->data);
    if (layer->flags & 64) used.emplace_back(layer->name);
  }
  EXPECT_EQ(used, (std::vector<std::string>{"DOORS", "ROOF"}));
  layer_tbl* roof = kv_create_layer_tbl("ROOF");
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, roof), 0);
  kv_purge_layer_tbl(roof);
}

}  // namespace
