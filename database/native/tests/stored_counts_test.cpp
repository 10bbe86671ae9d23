// Every count in the file equals the items written after it, so an entity
// that holds what the file does not store cannot swallow the next entity;
// an item of extended data of an unknown kind is passed over whole.

#include "database/native/tests/store_fixture.h"

namespace {

int32_t wordAt(const Bytes& bytes, std::size_t at) {
  int32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// The entity followed by a LINE; both must come back.
void expectFollowedByLine(entity* e, std::size_t count_at, int32_t count) {
  const Bytes bytes = written([&](FILE* s) {
    kv_write_entity(s, e);
    entity* line = lineEntity(1);
    kv_write_entity(s, line);
    kv_purge_entity(line);
  });
  EXPECT_EQ(wordAt(bytes, count_at), count);
  FILE* stream = streamOf(bytes);
  for (const int32_t type : {e->entity_type, int32_t{ENTITY_LINE}}) {
    std::fseek(stream, 8, SEEK_CUR);
    entity* read = kv_read_entity(stream);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->entity_type, type);
    kv_purge_entity(read);
  }
  EXPECT_EQ(std::fgetc(stream), EOF);
  std::fclose(stream);
  kv_purge_entity(e);
}

constexpr std::size_t kFormStart = 8 + 220;

TEST(StoredCounts, InsertWhoseAttributesDoNotFollow) {
  insert_ent* insert = kv_create_insert_ent();
  insert->attribs = ll_create_list();
  ll_add_list_item(insert->attribs, LL_TAIL, entityOf(ENTITY_ATTRIB, 0, kv_create_attrib_ent()),
                   ENTITY_ATTRIB);
  expectFollowedByLine(entityOf(ENTITY_INSERT, 2, insert), kFormStart, 0);
}

TEST(StoredCounts, PolylineWithAnEmptyPointArray) {
  const pnt_3d points[2] = {{0, 0, 0}, {1, 1, 0}};
  polyline_ent* polyline = kv_create_polyline_ent();
  polyline->flags = POLYLINE_POINT_ARRAY;
  polyline->vertices = ll_create_list();
  pvertex_ent* full = kv_create_pvertex_ent(2);
  kv_set_pvertex_ent(0, points, 2, full);
  ll_add_list_item(polyline->vertices, LL_TAIL, kv_create_pvertex_ent(4), DATATYPE_PVERTEX);
  ll_add_list_item(polyline->vertices, LL_TAIL, full, DATATYPE_PVERTEX);
  expectFollowedByLine(entityOf(ENTITY_POLYLINE, 2, polyline), kFormStart + 68, 1);
}

list_hdr* mixedExtdata() {
  list_hdr* extdata = ll_create_list();
  int32_t* integer = kv_create_inumber();
  ll_add_list_item(extdata, LL_TAIL, integer, LL_INUMBER);
  // Data of another kind, which the list does not own, is not stored.
  static pnt_3d foreign{};
  ll_add_list_item(extdata, LL_TAIL, &foreign, 51);
  return extdata;
}

TEST(StoredCounts, ExtendedDataOfOtherKinds) {
  expectFollowedByLine(lineEntity(2, mixedExtdata()), 8 + 212, 1);
}

TEST(StoredCounts, ViewportKeepsNoExtendedData) {
  expectFollowedByLine(entityOf(ENTITY_VIEWPORT, 2, nullptr, mixedExtdata()), 8 + 212, 0);
}

TEST(StoredCounts, UnknownExtendedDataItemIsPassedOver) {
  entity* line = lineEntity(2);
  Bytes bytes = written([&](FILE* s) { kv_write_entity(s, line); });
  kv_purge_entity(line);
  const int32_t two = 2;
  std::memcpy(bytes.data() + 8 + 212, &two, 4);
  const Bytes items = {99, 0, 0, 0, 3, 0, 0, 0, 'x', 'y', 'z',  // an unknown kind
                       82, 0, 0, 0, 4, 0, 0, 0, 7,   0,   0,   0};
  bytes.insert(bytes.end(), items.begin(), items.end());
  FILE* stream = streamOf(bytes);
  std::fseek(stream, 8, SEEK_SET);
  entity* read = kv_read_entity(stream);
  std::fclose(stream);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(ll_get_list_count(read->extdata), 1);
  EXPECT_EQ(*static_cast<int32_t*>(read->extdata->head->data), 7);
  kv_purge_entity(read);
}

}  // namespace
