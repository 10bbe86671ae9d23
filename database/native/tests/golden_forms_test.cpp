// The writers against pieces encoded independently from the file's record
// tables (tests/data/make_golden.py), and each piece read back.

#include "database/native/tests/store_fixture.h"

namespace {

// Lets the entities built and read in these tests be freed when an assertion ends a test early.
struct EntityDeleter {
  void operator()(entity* e) const { kv_purge_entity(e); }
};
using EntityPtr = std::unique_ptr<entity, EntityDeleter>;

// Writes the entity, compares with the golden piece and reads it back.
EntityPtr throughGolden(const entity* e, const char* piece) {
  const Bytes bytes = written([&](FILE* s) { EXPECT_EQ(kv_write_entity(s, e), 1); });
  EXPECT_EQ(bytes, golden(piece)) << piece;
  FILE* stream = streamOf(bytes);
  // Steps over the entity's tag of two 32-bit words, which kv_read_entity expects to be consumed
  // already.
  std::fseek(stream, 8, SEEK_SET);
  EntityPtr read(kv_read_entity(stream));
  EXPECT_EQ(std::fgetc(stream), EOF) << "the whole piece is read";
  std::fclose(stream);
  // An ASSERT cannot be used in a function that returns a value. The null is reported here, and
  // the callers stop on it with their own ASSERT_NE.
  EXPECT_NE(read, nullptr);
  if (read) {
    EXPECT_EQ(read->entity_type, e->entity_type);
    EXPECT_EQ(read->handle, e->handle);
    // These fixed values must be present in any entity passed in, so a test that builds one
    // without the fixture's helpers has to set them too.
    EXPECT_STREQ(read->layer, "WALLS");
    EXPECT_STREQ(read->line_style, "DASHED");
    EXPECT_EQ(read->reserved, 9);
    EXPECT_EQ(read->bdry[5], 6.0);
  }
  return read;
}

TEST(GoldenForms, IdentificationRecord) {
  EXPECT_EQ(written([](FILE* s) { EXPECT_EQ(kv_write_version_control(s), 1); }),
            golden("identification.bin"));
  FILE* stream = streamOf(golden("identification.bin"));
  // The stream is read from its first byte, with no tag skipped, unlike in the other tests.
  EXPECT_EQ(kv_read_version_control(stream), 60);
  std::fclose(stream);
}

TEST(GoldenForms, Layer) {
  layer_tbl* layer = kv_create_layer_tbl("WALLS");
  // The handle is part of the stored form, so it must have the value the golden piece was encoded
  // with.
  layer->handle = 0x2A;
  kv_set_layer_tbl("WALLS", 64, 5, "DASHED", layer);
  EXPECT_EQ(written([&](FILE* s) { EXPECT_EQ(kv_write_layer_tbl(s, layer), 1); }),
            golden("layer.bin"));
  kv_purge_layer_tbl(layer);
}

// Covers the one table record whose length varies, and the fields that are left out of its form.
TEST(GoldenForms, ViewportWithThreeFrozenLayers) {
  vport_tbl* vport = kv_create_vport_tbl("PLAN");
  vport->handle = 77;  // not stored
  vport->frozen_layers = ll_create_list();
  for (const char* name : {"A", "B", "C"})
    ll_add_list_item(vport->frozen_layers, LL_TAIL, stringOf(name), 106);
  const Bytes bytes = written([&](FILE* s) { EXPECT_EQ(kv_write_vport_tbl(s, vport), 1); });
  // The tag, the form and three names make 8 + 1156 + 108 = 1272 bytes.
  EXPECT_EQ(bytes.size(), 8u + 1156 + 3 * 36);
  EXPECT_EQ(bytes, golden("vport_frozen_layers.bin"));

  FILE* stream = streamOf(bytes);
  std::fseek(stream, 8, SEEK_SET);
  vport_tbl* read = kv_read_vport_tbl(stream);
  std::fclose(stream);
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->name, "PLAN");
  // The 77 set above must not come back, which proves that the handle is not in the file.
  EXPECT_EQ(read->handle, 0u);
  // This test never sets grid_kind, so the value comes from the creation of the viewport and has
  // to survive the round trip.
  EXPECT_EQ(read->grid_kind, 9000);
  ASSERT_EQ(ll_get_list_count(read->frozen_layers), 3);
  // The last name must be at the tail, which shows that reading keeps the order of the list.
  EXPECT_STREQ(static_cast<char*>(read->frozen_layers->tail->data), "C");
  EXPECT_EQ(read->frozen_layers->head->datatype, 106);
  EXPECT_EQ(read->ucs_matrix[15], 1.0);
  kv_purge_vport_tbl(read);
  kv_purge_vport_tbl(vport);
}

TEST(GoldenForms, Line) {
  EntityPtr line(lineEntity(0x51));
  EntityPtr read = throughGolden(line.get(), "line.bin");
  ASSERT_NE(read, nullptr);
  // The common fields are checked in throughGolden, so each test adds only what is particular to
  // its geometry.
  EXPECT_EQ(static_cast<line_ent*>(read->geometry)->end.y, 6.0);
}

TEST(GoldenForms, TextOfThreeCharacters) {
  text_ent* text = kv_create_text_ent();
  text->insertpnt = {1, 2, 0};
  text->height = 0.2;
  text->scalefactor = 1.0;
  kv_strcpy(text->name, sizeof text->name, "STANDARD");
  // The text is a string outside the fixed part of the record, so reading it back whole also tests
  // its stored length.
  text->text = stringOf("abc");
  EntityPtr e(entityOf(ENTITY_TEXT, 0x52, text));
  EntityPtr read = throughGolden(e.get(), "text.bin");
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(static_cast<text_ent*>(read->geometry)->text, "abc");
}

// One item of each kind, a real, an integer and a string, shows that every value comes back with
// its own datatype and in its place.
TEST(GoldenForms, ExtendedData) {
  list_hdr* extdata = ll_create_list();
  double* real = kv_create_rnumber();
  *real = 2.5;
  int32_t* integer = kv_create_inumber();
  *integer = 7;
  ll_add_list_item(extdata, LL_TAIL, real, LL_RNUMBER);
  ll_add_list_item(extdata, LL_TAIL, integer, LL_INUMBER);
  ll_add_list_item(extdata, LL_TAIL, stringOf("ab"), LL_STRING);
  EntityPtr e(lineEntity(0x53, extdata));
  EntityPtr read = throughGolden(e.get(), "line_extdata.bin");
  ASSERT_NE(read, nullptr);
  list_hdr* items = read->extdata;
  ASSERT_EQ(ll_get_list_count(items), 3);
  // The reader has to leave the list's current item at the head, not at the item it added last.
  EXPECT_EQ(items->current, items->head);
  EXPECT_EQ(*static_cast<double*>(items->head->data), 2.5);
  EXPECT_EQ(items->head->next->datatype, LL_INUMBER);
  EXPECT_STREQ(static_cast<char*>(items->tail->data), "ab");
}

// Returns a plain pointer because the attribute goes into the insert's list and belongs to the
// insert from then on. Both attributes in the test share the handle 0x55.
entity* attribute(const char* value, const char* tag) {
  attrib_ent* a = kv_create_attrib_ent();
  a->insertpnt = {1, 1, 0};
  a->height = 0.2;
  a->value = stringOf(value);
  a->tag = stringOf(tag);
  kv_strcpy(a->style, sizeof a->style, "STANDARD");
  return entityOf(ENTITY_ATTRIB, 0x55, a);
}

TEST(GoldenForms, InsertWithTwoAttributes) {
  insert_ent* insert = kv_create_insert_ent();
  kv_strcpy(insert->name, sizeof insert->name, "DOOR");
  insert->insertpnt = {10, 20, 0};
  insert->attribs_follow = 1;
  insert->attribs = ll_create_list();
  ll_add_list_item(insert->attribs, LL_TAIL, attribute("3 FT", "WIDTH"), ENTITY_ATTRIB);
  ll_add_list_item(insert->attribs, LL_TAIL, attribute("OAK", "KIND"), ENTITY_ATTRIB);
  EntityPtr e(entityOf(ENTITY_INSERT, 0x54, insert));
  // The check for the end of the stream in throughGolden covers the nested attributes too: a
  // reader that stopped after the insert would leave bytes behind.
  EntityPtr read = throughGolden(e.get(), "insert_attributes.bin");
  ASSERT_NE(read, nullptr);
  const auto* back = static_cast<insert_ent*>(read->geometry);
  EXPECT_EQ(back->attribs_follow, 1);
  ASSERT_EQ(ll_get_list_count(back->attribs), 2);
  // The list holds entities, so the attribute is reached in two steps: from the item's data to the
  // entity, and from there to its geometry.
  const auto* oak =
      static_cast<attrib_ent*>(static_cast<entity*>(back->attribs->tail->data)->geometry);
  EXPECT_STREQ(oak->value, "OAK");
  EXPECT_STREQ(oak->tag, "KIND");
}

TEST(GoldenForms, PointPolyline) {
  const pnt_3d points[3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  pvertex_ent* array = kv_create_pvertex_ent(3);
  kv_set_pvertex_ent(0, points, 3, array);
  polyline_ent* polyline = kv_create_polyline_ent();
  polyline->vertices_follow = 1;
  polyline->flags = POLYLINE_POINT_ARRAY;
  polyline->vertices = ll_create_list();
  // The whole array is a single list item. That is why the list read back must have a count of 1,
  // while the array inside it has a count of 3.
  ll_add_list_item(polyline->vertices, LL_TAIL, array, DATATYPE_PVERTEX);
  EntityPtr e(entityOf(ENTITY_POLYLINE, 0x56, polyline));
  EntityPtr read = throughGolden(e.get(), "point_polyline.bin");
  ASSERT_NE(read, nullptr);
  const list_hdr* vertices = static_cast<polyline_ent*>(read->geometry)->vertices;
  ASSERT_EQ(ll_get_list_count(vertices), 1);
  const auto* back = static_cast<pvertex_ent*>(vertices->head->data);
  ASSERT_EQ(back->count, 3);
  EXPECT_EQ(back->points[2].y, 3.0);
}

TEST(GoldenForms, ScreenSectionOfNewContext) {
  data_area* db = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = db;
  // The slots point at records the database owns. The context holds no copies of them.
  context->layer_slot[0] = kv::findByName<layer_tbl>(db->layer_list, "0");
  context->layer_slot[1] = context->layer_slot[0];  // beyond the count: not stored
  context->layer_count = 1;
  context->vport_slot[0] = kv::findByName<vport_tbl>(db->vport_list, "0");
  ASSERT_NE(context->layer_slot[0], nullptr);
  ASSERT_NE(context->vport_slot[0], nullptr);
  const Bytes bytes = written([&](FILE* s) { EXPECT_EQ(kv_write_kvsg(s, context), 1); });
  EXPECT_EQ(bytes, golden("screen_new_context.bin"));

  scrn_glb* fresh = kv_create_scrn_glb();
  FILE* stream = streamOf(bytes);
  std::fseek(stream, 8, SEEK_SET);
  // The database is passed so that the stored slots can be turned into pointers again. Since it is
  // the same one, the checks below can compare addresses.
  EXPECT_EQ(kv_read_kvsg(stream, fresh, db), 1);
  std::fclose(stream);
  EXPECT_EQ(fresh->layer_slot[0], context->layer_slot[0]);
  // The second slot was filled before writing but lies beyond layer_count, so it has to come back
  // empty.
  EXPECT_EQ(fresh->layer_slot[1], nullptr);
  EXPECT_EQ(fresh->vport_slot[0], context->vport_slot[0]);
  EXPECT_EQ(fresh->layer_count, 1);
  EXPECT_STREQ(fresh->font_path, "\\KVCAD98\\KVFONT\\KVCAD.INI");
  kv_purge_scrn_glb(fresh);
  kv_purge_scrn_glb(context);
  // The database goes last, because the slots of both contexts point into it.
  kv_purge_data_area(db);
}

// A new database: the header between its tags, then the table records in the
// file's order, the icon inserts' tag and the closing tag.
TEST(GoldenForms, NewDatabaseHeaderAndTables) {
  data_area* db = kv_create_data_area();
  const Bytes bytes = written([&](FILE* s) {
    EXPECT_EQ(kv_write_header_tbl(s, db->header), 1);
    // The two writers report success differently: the header returns 1 and the tables return 0.
    EXPECT_EQ(kv_write_tables(s, db), 0);
  });
  auto word = [&](std::size_t at) {
    int32_t value;
    // Copying the bytes avoids reading an int32_t through a pointer to bytes that may not be
    // aligned for one.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
  };
  ASSERT_GT(bytes.size(), 2264u);
  EXPECT_EQ(word(0), KVSTORE_HEADER);
  EXPECT_EQ(word(8 + KV_HEADER_FORM_SIZE), KVSTORE_END);
  // The header's tag and its closing tag take eight bytes each, so the tables section starts 16
  // bytes after the size of the header form.
  std::size_t at = 16 + KV_HEADER_FORM_SIZE;
  EXPECT_EQ(word(at), KVSTORE_TABLES);
  at += 8;
  std::vector<int32_t> order;
  while (word(at) != TABLE_UCSICON) {
    const int32_t code = word(at);
    // Records of one table follow one another and are noted once. A table whose records were split
    // up would appear twice and fail the comparison below.
    if (order.empty() || order.back() != code) order.push_back(code);
    std::size_t size = static_cast<std::size_t>(word(at + 4));
    // A viewport's tag does not give its length on disk. It is found from the frozen-layer count,
    // which lies 1152 bytes into the form, after the 8 bytes of the tag.
    if (code == TABLE_VPORT) size = 1156 + 36 * static_cast<std::size_t>(word(at + 8 + 1152));
    at += 8 + size;
    // Stops the walk if a wrong size carries it past the end, before another word is read from
    // there.
    ASSERT_LT(at, bytes.size());
  }
  // The file's order of the tables, less those a new database leaves empty.
  std::vector<int32_t> expected;
  const std::pair<int32_t, list_hdr*> tables[] = {
      {TABLE_APPID, db->appid_list}, {TABLE_DIMSTYLE, db->dimstyle_list},
      {TABLE_STYLE, db->style_list}, {DATATYPE_MATERIAL, db->material_list},
      {TABLE_VIEW, db->view_list},   {TABLE_VPORT, db->vport_list},
      {TABLE_UCS, db->ucs_list},     {TABLE_LTYPE, db->ltype_list},
      {TABLE_LAYER, db->layer_list}};
  // An empty table leaves no trace in the file, as tables have no tag of their own, only their
  // records do.
  for (const auto& [code, list] : tables)
    if (ll_get_list_count(list) > 0) expected.push_back(code);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(order.front(), TABLE_DIMSTYLE);
  EXPECT_EQ(order.back(), TABLE_LAYER);
  EXPECT_EQ(word(at + 4), ll_get_list_count(db->ucsicon_list));
  // The closing tag follows the icon tag directly, so this also requires that a new database has
  // no icon inserts.
  EXPECT_EQ(word(at + 8), KVSTORE_END);
  EXPECT_EQ(word(at + 12), 0);
  // The two tags of eight bytes each are the last thing in the section, and nothing may come after
  // them.
  EXPECT_EQ(bytes.size(), at + 16);
  kv_purge_data_area(db);
}

}  // namespace
