// A whole drawing saved, read into a fresh database and context, and saved
// again: the same records, the same slots, the same bytes but for the block
// handles and the handle seed that reading blocks renews.

#include "database/kvblock.h"
#include "database/native/tests/sample_drawing.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kv_write_kvstore((folder / "plan.kvs").c_str(), original.context), 1);
    ASSERT_EQ(kv_read_kvstore((folder / "plan.kvs").c_str(), fresh, context), KVSTORE_READ);
  }
  void TearDown() override {
    kv_purge_scrn_glb(context);
    kv_purge_data_area(fresh);
  }

  TempFolder folder;
  SampleDrawing original;
  data_area* fresh = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
};

TEST_F(RoundTrip, SectionsWriteTheSameBytes) {
  data_area* db = original.db;
  EXPECT_EQ(written([&](FILE* s) { kv_write_tables(s, fresh); }),
            written([&](FILE* s) { kv_write_tables(s, db); }));
  EXPECT_EQ(written([&](FILE* s) { kv_write_entities(s, fresh); }),
            written([&](FILE* s) { kv_write_entities(s, db); }));
  EXPECT_EQ(written([&](FILE* s) { kv_write_kvsg(s, context); }),
            written([&](FILE* s) { kv_write_kvsg(s, original.context); }));

  // The header differs in the seed alone.
  header renewed = *fresh->header;
  renewed.handseed = db->header->handseed;
  EXPECT_EQ(written([&](FILE* s) { kv_write_header_tbl(s, &renewed); }),
            written([&](FILE* s) { kv_write_header_tbl(s, db->header); }));
  EXPECT_GT(fresh->header->handseed, db->header->handseed);

  // Blocks differ in their handles alone.
  ASSERT_EQ(ll_get_list_count(fresh->blocks), ll_get_list_count(db->blocks));
  for (list_item *a = fresh->blocks->head, *b = db->blocks->head; a && b;
       a = vorn::nextItem(fresh->blocks, a), b = vorn::nextItem(db->blocks, b)) {
    block_ent copy = *static_cast<block_ent*>(a->data);
    const auto* block = static_cast<const block_ent*>(b->data);
    EXPECT_NE(copy.handle, block->handle);
    copy.handle = block->handle;
    EXPECT_EQ(written([&](FILE* s) { kv_write_block_entity(s, &copy); }),
              written([&](FILE* s) { kv_write_block_entity(s, block); }))
        << block->name;
  }
}

TEST_F(RoundTrip, RecordsComeBackFieldByField) {
  EXPECT_EQ(context->drawing, fresh);
  EXPECT_EQ(ll_get_list_count(fresh->entities), ll_get_list_count(original.db->entities));
  EXPECT_EQ(ll_get_list_count(fresh->layer_list), ll_get_list_count(original.db->layer_list));
  EXPECT_EQ(ll_get_list_count(fresh->ucsicon_list), 1);

  auto* brick = kv::findByName<material_tbl>(fresh->material_list, "BRICK");
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(std::string(brick->description, sizeof brick->description), std::string(128, 'x'));
  EXPECT_EQ(brick->red, 0.75f);

  // The slots point at the fresh database's records of the same names.
  EXPECT_EQ(context->layer_slot[1], kv::findByName<layer_tbl>(fresh->layer_list, "WALLS"));
  EXPECT_EQ(context->line_style_slot[3], kv::findByName<ltype_tbl>(fresh->ltype_list, "DASHED"));
  EXPECT_EQ(context->material_slot[0], brick);
  EXPECT_EQ(context->vport_slot[7], kv::findByName<vport_tbl>(fresh->vport_list, "PLAN"));
  EXPECT_EQ(context->current_layer_slot, 1);
  EXPECT_STREQ(context->ucsicon_block, "ROOM");

  const auto* room = kv::findByName<block_ent>(fresh->blocks, "ROOM");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->basepnt.z, 3.0);
  const auto* insert = static_cast<entity*>(room->entities->head->data);
  const auto* attributes = static_cast<insert_ent*>(insert->geometry)->attribs;
  ASSERT_EQ(ll_get_list_count(attributes), 1);
  EXPECT_EQ(kv::findByName<block_ent>(fresh->blocks, "EMPTY")->entities, nullptr);
}

// Reading into a drawing whose slots point at the records a file replaces
// (icon insertion): the slots follow the records that replace them.
TEST_F(RoundTrip, SlotsNeverPointAtReplacedRecords) {
  layer_tbl* before = kv::findByName<layer_tbl>(fresh->layer_list, "WALLS");
  const int32_t layers = ll_get_list_count(fresh->layer_list);
  scrn_glb* other = kv_create_scrn_glb();
  other->drawing = fresh;
  ASSERT_EQ(kv_read_kvstore((folder / "plan.kvs").c_str(), fresh, context), KVSTORE_READ);
  layer_tbl* after = kv::findByName<layer_tbl>(fresh->layer_list, "WALLS");
  EXPECT_NE(after, before);
  EXPECT_EQ(context->layer_slot[1], after);
  EXPECT_EQ(ll_get_list_count(fresh->layer_list), layers);
  EXPECT_EQ(ll_get_list_count(fresh->ucsicon_list), 2);
  EXPECT_EQ(ll_get_list_count(fresh->entities), 2 * ll_get_list_count(original.db->entities));
  kv_purge_scrn_glb(other);
}

// Writes the entity alone, frees it and reads back what was written.
entity* storedAndRead(entity* record) {
  const Bytes bytes = written([&](FILE* s) { kv_write_entity(s, record); });
  kv_purge_entity(record);
  FILE* stream = streamOf(bytes);
  std::fseek(stream, 8, SEEK_SET);
  entity* read = kv_read_entity(stream);
  std::fclose(stream);
  return read;
}

TEST(StoredForms, CompactVerticesComeBackAsVertices) {
  SampleDrawing sample;
  const pnt_3d at{3, 4, 0};
  entity* polyline = kv_construct_polyline(sample.db, 0, &at, 1);
  auto* record = static_cast<polyline_ent*>(polyline->geometry);
  ll_add_list_item(record->vertices, LL_TAIL, kv_construct_polyarc(sample.db, &at, 90, 0),
                   ENTITY_POLYARC);
  ll_add_list_item(record->vertices, LL_TAIL, kv_construct_polyface(sample.db, 1, 2, 3, 4),
                   ENTITY_POLYFACE);
  entity* read = storedAndRead(polyline);
  ASSERT_NE(read, nullptr);
  const list_hdr* vertices = static_cast<polyline_ent*>(read->geometry)->vertices;
  ASSERT_EQ(ll_get_list_count(vertices), 3);
  const auto* arc =
      static_cast<vertex_ent*>(static_cast<entity*>(vertices->head->next->data)->geometry);
  EXPECT_EQ(arc->pnt.y, 4.0);
  EXPECT_NEAR(arc->bulge, std::tan(M_PI / 8), 1e-9);
  const auto* face = static_cast<vertex_ent*>(static_cast<entity*>(vertices->tail->data)->geometry);
  EXPECT_EQ(face->index4, 4);
  kv_purge_entity(read);
}

// Every handle of the drawing's blocks, entities (with vertices and attributes), UCS
// icon inserts and layers; 0 is no handle.
void collectHandles(const list_hdr* list, std::vector<uint32_t>& handles) {
  for (const list_item* item : vorn::items(list)) {
    if (!item->data || item->datatype == DATATYPE_PVERTEX) continue;
    if (item->datatype == TABLE_BLOCK) {
      const auto* block = static_cast<const block_ent*>(item->data);
      handles.push_back(block->handle);
      collectHandles(block->entities, handles);
      continue;
    }
    const auto* record = static_cast<const entity*>(item->data);
    handles.push_back(record->handle);
    if (record->entity_type == ENTITY_POLYLINE && record->geometry)
      collectHandles(static_cast<const polyline_ent*>(record->geometry)->vertices, handles);
    if (record->entity_type == ENTITY_INSERT && record->geometry)
      collectHandles(static_cast<const insert_ent*>(record->geometry)->attribs, handles);
  }
}

// Entities that repeat one another's handle, or hold the seed that reading gives the
// first block, read back with every handle distinct and below the seed.
TEST(StoredHandles, ReadHandlesAreDistinctAndBelowTheSeed) {
  TempFolder folder;
  SampleDrawing original;
  const uint32_t seed = original.db->header->handseed;
  // Adding gives an entity a handle of the drawing: the file's are set afterwards.
  for (const uint32_t handle : {seed, seed + 40, 3u, 3u}) {
    entity* line = lineEntity(0);
    addEntity(original.db, line);
    line->handle = handle;
  }
  ASSERT_EQ(kv_write_kvstore((folder / "icon.kvs").c_str(), original.context), 1);
  data_area* fresh = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
  ASSERT_EQ(kv_read_kvstore((folder / "icon.kvs").c_str(), fresh, context), KVSTORE_READ);
  std::vector<uint32_t> handles;
  collectHandles(fresh->blocks, handles);
  collectHandles(fresh->entities, handles);
  collectHandles(fresh->ucsicon_list, handles);
  const list_hdr* layers = fresh->layer_list;
  for (const list_item* item : vorn::items(layers))
    handles.push_back(static_cast<const layer_tbl*>(item->data)->handle);
  std::erase(handles, 0u);
  ASSERT_GT(handles.size(), 10u);
  for (uint32_t handle : handles) EXPECT_LT(handle, fresh->header->handseed);
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
  int32_t type = 0;
  const block_ent* door = kv_find_block(fresh, "DOOR");
  EXPECT_EQ(kv_update_object_list(fresh, HANDLE_LOOK_UP, door->handle, nullptr, &type), door);
  kv_purge_scrn_glb(context);
  kv_purge_data_area(fresh);
}

// Types without a form come back as their common record alone; a code the
// file holds no type under does not come back at all.
TEST(StoredForms, TypesWithoutAFormAndCodesWithoutAType) {
  struct Case {
    int32_t type;
    void* (*create)();
    bool comes_back, with_record;
  };
  const Case cases[] = {
      {ENTITY_POINT, []() -> void* { return kv_create_pnt_ent(); }, true, true},
      {ENTITY_ELLIPSE, []() -> void* { return kv_create_ellipse_ent(); }, true, true},
      {ENTITY_SPLINE, []() -> void* { return kv_create_spline_ent(); }, true, false},
      {ENTITY_MTEXT, []() -> void* { return kv_create_mtext_ent(); }, true, false},
      {38, []() -> void* { return nullptr; }, false, false},
      {99, []() -> void* { return nullptr; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    entity* record = kv_create_entity();
    kv_set_entity_geometry(record, c.type, c.create());
    record->handle = 12;
    entity* read = storedAndRead(record);
    ASSERT_EQ(read != nullptr, c.comes_back);
    if (!read) continue;
    EXPECT_EQ(read->entity_type, c.type);
    EXPECT_EQ(read->handle, 12);
    EXPECT_EQ(read->geometry != nullptr, c.with_record);
    kv_purge_entity(read);
  }
}

// The program's own boxes have no form in the file: they are kept as their
// common record and extended data, as the other formless types are.
TEST(StoredForms, BoxesComeBackAsTheirCommonRecord) {
  entity* box = kv_create_entity();
  box->entity_type = ENTITY_BOX;
  box->handle = 77;
  box->color = 5;
  kv_set_entity_layer(box, "WALLS");
  box->extdata = ll_create_list();
  int32_t* number = kv_create_inumber();
  *number = 12;
  ll_add_list_item(box->extdata, LL_TAIL, number, LL_INUMBER);
  entity* read = storedAndRead(box);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->entity_type, ENTITY_BOX);
  EXPECT_EQ(read->handle, 77);
  EXPECT_EQ(read->color, 5);
  EXPECT_STREQ(read->layer, "WALLS");
  EXPECT_EQ(read->geometry, nullptr);
  ASSERT_EQ(ll_get_list_count(read->extdata), 1);
  EXPECT_EQ(*static_cast<int32_t*>(read->extdata->head->data), 12);
  kv_purge_entity(read);
}

}  // namespace
