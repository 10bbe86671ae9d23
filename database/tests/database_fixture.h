#pragma once
// A new drawing database for each test, freed afterwards, and line entities
// to fill it with.

#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A LINE entity from (x, 0, 0) to (x, 1, 0) on the given layer and line type.
inline entity* line(double x, const char* layer = "0", const char* line_style = "BYLAYER") {
  entity* e = kv_create_entity();
  line_ent* geometry = kv_create_line_ent();
  geometry->start = {x, 0.0, 0.0};
  geometry->end = {x, 1.0, 0.0};
  kv_set_entity_geometry(e, ENTITY_LINE, geometry);
  kv_set_entity_layer(e, layer);
  kv_set_entity_line_style(e, line_style);
  return e;
}

// A material record of the given name and number.
inline material_tbl* material(const char* name, int32_t id) {
  material_tbl* m = kv_create_material_tbl();
  kv_strcpy(m->name, sizeof m->name, name);
  m->material_id = id;
  return m;
}

inline double startX(const entity* e) { return static_cast<line_ent*>(e->geometry)->start.x; }

struct EntityDeleter {
  void operator()(entity* e) const { kv_purge_entity(e); }
};
using EntityPtr = std::unique_ptr<entity, EntityDeleter>;

// Extended data with a real, an integer and a string, and an item of a foreign
// datatype whose data the library must neither copy nor free.
inline list_hdr* extendedData(int32_t* foreign_data) {
  list_hdr* list = ll_create_list();
  double* real = kv_create_rnumber();
  *real = 2.5;
  int32_t* integer = kv_create_inumber();
  *integer = 7;
  char* text = kv_create_char_array(4);
  kv_strcpy(text, 5, "note");
  ll_add_list_item(list, LL_TAIL, real, LL_RNUMBER);
  ll_add_list_item(list, LL_TAIL, integer, LL_INUMBER);
  ll_add_list_item(list, LL_TAIL, text, LL_STRING);
  ll_add_list_item(list, LL_TAIL, foreign_data, 0);
  return list;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(db, nullptr); }
  void TearDown() override { kv_purge_data_area(db); }

  // The x of every line in the entity list, in list order.
  std::vector<double> lines() const {
    std::vector<double> xs;
    for (list_item* item : vorn::items(db->entities))
      xs.push_back(startX(static_cast<entity*>(item->data)));
    return xs;
  }

  template <class Record>
  static std::vector<std::string> names(const list_hdr* list) {
    std::vector<std::string> result;
    for (list_item* item : vorn::items(list))
      result.emplace_back(static_cast<Record*>(item->data)->name);
    return result;
  }

  void* indexed(uint32_t handle, int32_t* type) {
    return kv_update_object_list(db, HANDLE_LOOK_UP, handle, nullptr, type);
  }

  data_area* db = kv_create_data_area();
};

// A database seen through a screen context.
class ScreenDatabaseTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NE(context, nullptr);
    context->drawing = db;
  }
  void TearDown() override {
    kv_purge_scrn_glb(context);
    DatabaseTest::TearDown();
  }

  scrn_glb* context = kv_create_scrn_glb();
};
