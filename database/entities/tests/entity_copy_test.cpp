// Independent copies of entities and their type records.

#include "database/kventcopy.h"
#include "database/tests/database_fixture.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// extendedData hangs four items on the source, one of them pointing at the caller's int32_t. The
// copy leaves that item out and comes back with three.
TEST(EntityCopy, CommonFieldsExtendedDataAndTypeRecordAreCopied) {
  int32_t foreign = 0;
  EntityPtr source(line(4.0, "WALLS"));
  kv_set_entity_extdata(source.get(), extendedData(&foreign));
  source->handle = 77;
  source->penwidth = 3;
  source->end_width = 0.5;

  EntityPtr copy(kv_copy_ent(source.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->handle, 77u);
  EXPECT_STREQ(copy->layer, "WALLS");
  EXPECT_EQ(copy->penwidth, 3);
  EXPECT_EQ(copy->end_width, 0.5);
  // A different address would also pass for an empty record, so the start point is read through
  // the copy as well.
  ASSERT_NE(copy->geometry, source->geometry);
  EXPECT_EQ(startX(copy.get()), 4.0);
  ASSERT_NE(copy->extdata, nullptr);
  ASSERT_EQ(copy->extdata->count, 3);
  // The getters below read the list's current item, so the cursor is moved to the tail first.
  ll_set_list_currpntr(copy->extdata, LL_TAIL);
  EXPECT_STREQ(static_cast<char*>(kv_get_entity_extdata(copy->extdata)), "note");
  EXPECT_EQ(kv_get_ext_entity_type(copy->extdata), LL_STRING);
  // The drawing lists are neither carried over nor made anew. Unlike an entity from
  // kv_create_entity, a copy has null in every slot, and code that draws it has to allow for that.
  for (const list_hdr* list : copy->drawing_list) EXPECT_EQ(list, nullptr);

  // A new entity has type 0 and no geometry, so there is no record to copy and the answer is null
  // rather than a bare entity.
  EntityPtr untyped(kv_create_entity());
  EXPECT_EQ(kv_copy_ent(untyped.get()), nullptr);
}

// Makes a vertex entity whose y is twice its x, so 3.0 gives the point {3, 6, 0} and comparing y
// alone tells the vertices apart. The caller hands the bare pointer to a list that then owns it.
entity* vertex(double x) {
  entity* e = kv_create_entity();
  vertex_ent* geometry = kv_create_vertex_ent();
  geometry->pnt = {x, 2.0 * x, 0.0};
  kv_set_entity_geometry(e, ENTITY_VERTEX, geometry);
  return e;
}

TEST(EntityCopy, PolylineVerticesAreCopiedOneByOne) {
  EntityPtr source(kv_create_entity());
  polyline_ent* outline = kv_create_polyline_ent();
  // A new polyline has a null vertex list, so the list must be made before anything is added to
  // it.
  outline->vertices = ll_create_list();
  for (double x : {1.0, 2.0, 3.0})
    ll_add_list_item(outline->vertices, LL_TAIL, vertex(x), ENTITY_VERTEX);
  // A compact vertex keeps its own kind in the copy.
  entity* arc_vertex = kv_create_entity();
  auto* arc = static_cast<polyarc_geom*>(kv_create_vertex_geom(ENTITY_POLYARC));
  arc->bulge = 0.5;
  kv_set_entity_geometry(arc_vertex, ENTITY_POLYARC, arc);
  ll_add_list_item(outline->vertices, LL_TAIL, arc_vertex, ENTITY_POLYARC);
  // From here the source entity owns the outline, its list and all four vertices. The test goes on
  // reading through outline only while source lives.
  kv_set_entity_geometry(source.get(), ENTITY_POLYLINE, outline);

  EntityPtr copy(kv_copy_ent(source.get()));
  ASSERT_NE(copy, nullptr);
  const auto* copied = static_cast<polyline_ent*>(copy->geometry);
  ASSERT_NE(copied->vertices, outline->vertices);
  ASSERT_EQ(ll_get_list_count(copied->vertices), 4);
  const list_item* from = outline->vertices->head;
  // Both lists are walked in step and the walk stops before the tail. The first three items hold
  // vertex_ent records, while the tail holds a polyarc_geom, which the cast to vertex_ent below
  // would misread.
  for (const list_item* item = copied->vertices->head; item != copied->vertices->tail;
       item = item->next, from = from->next) {
    const auto* v = static_cast<entity*>(item->data);
    EXPECT_NE(v, from->data);
    EXPECT_NE(v->geometry, static_cast<entity*>(from->data)->geometry);
    EXPECT_EQ(static_cast<vertex_ent*>(v->geometry)->pnt.y,
              static_cast<vertex_ent*>(static_cast<entity*>(from->data)->geometry)->pnt.y);
  }
  // The kind is kept on the list item too, and it has to agree with the geometry behind it, since
  // readers choose their cast by it.
  EXPECT_EQ(copied->vertices->tail->datatype, ENTITY_POLYARC);
  const auto* last_vertex = static_cast<entity*>(copied->vertices->tail->data);
  EXPECT_EQ(static_cast<polyarc_geom*>(last_vertex->geometry)->bulge, 0.5);
  // Freeing the copy must leave the source list whole. Shared items would be gone by now, and
  // source would free them a second time at the end of the test.
  copy.reset();
  EXPECT_EQ(ll_get_list_count(outline->vertices), 4);
}

// A point polyline keeps its vertices in one array record on the list instead of one entity for
// each vertex.
TEST(EntityCopy, PointVertexArraysAreCopied) {
  polyline_ent* outline = kv_create_polyline_ent();
  outline->flags = 256;
  outline->vertices = ll_create_list();
  // The array has room for four points but only two count as used, and the copy has to bring over
  // the count as well as the points.
  pvertex_ent* points = kv_create_pvertex_ent(4);
  points->count = 2;
  points->points[1] = {5, 6, 7};
  ll_add_list_item(outline->vertices, LL_TAIL, points, DATATYPE_PVERTEX);
  // The record is copied without an entity around it, so no EntityPtr frees it and both records
  // are purged by hand below.
  polyline_ent* copy = kv_copy_polyline_ent(outline);
  ASSERT_NE(copy, nullptr);
  auto* copied = static_cast<pvertex_ent*>(copy->vertices->head->data);
  EXPECT_NE(copied, points);
  EXPECT_EQ(copied->count, 2);
  EXPECT_EQ(copied->points[1].z, 7.0);
  kv_purge_polyline_ent(copy);
  kv_purge_polyline_ent(outline);
}

TEST(EntityCopy, TextsAndAttributesOwnTheirStrings) {
  text_ent* text = kv_create_text_ent();
  text->text = kv_create_char_array(5);
  // kv_create_char_array(5) leaves room for five characters and a terminator. kv_strcpy takes the
  // full size, 6, and cuts LIVING to LIVIN.
  kv_strcpy(text->text, 6, "LIVING");
  text_ent* copy = kv_copy_text_ent(text);
  // Writing into the copy shows whether the characters are shared: if they were, the source would
  // now read GIVIN.
  copy->text[0] = 'G';
  EXPECT_STREQ(text->text, "LIVIN");
  kv_purge_text_ent(copy);
  kv_purge_text_ent(text);

  EntityPtr insert(kv_create_entity());
  insert_ent* reference = kv_create_insert_ent();
  reference->attribs_follow = 1;
  reference->attribs = ll_create_list();
  for (const char* tag : {"ROOM", "AREA"}) {
    entity* attribute = kv_create_entity();
    attrib_ent* record = kv_create_attrib_ent();
    record->tag = kv_create_char_array(4);
    kv_strcpy(record->tag, 5, tag);
    kv_set_entity_geometry(attribute, ENTITY_ATTRIB, record);
    ll_add_list_item(reference->attribs, LL_TAIL, attribute, ENTITY_ATTRIB);
  }
  kv_set_entity_geometry(insert.get(), ENTITY_INSERT, reference);
  EntityPtr copy_entity(kv_copy_ent(insert.get()));
  ASSERT_NE(copy_entity, nullptr);
  const auto* copied = static_cast<insert_ent*>(copy_entity->geometry);
  // The flag and the attributes agree, so that a drawing file written from
  // the copy carries the attributes its count promises.
  EXPECT_EQ(copied->attribs_follow, 1);
  ASSERT_EQ(ll_get_list_count(copied->attribs), 2);
  auto attributeOf = [](const list_item* item) {
    return static_cast<attrib_ent*>(static_cast<entity*>(item->data)->geometry);
  };
  const attrib_ent* last = attributeOf(copied->attribs->tail);
  EXPECT_STREQ(last->tag, "AREA");
  // Equal text is not enough. The tags must lie at different addresses, or purging both inserts
  // would free one string twice.
  EXPECT_NE(last->tag, attributeOf(reference->attribs->tail)->tag);
}

TEST(EntityCopy, ListsInsideRecordsAreCopied) {
  spline_ent* spline = kv_create_spline_ent();
  for (double knot : {0.0, 1.0}) {
    double* value = kv_create_rnumber();
    *value = knot;
    ll_add_list_item(&spline->knots, LL_TAIL, value, LL_RNUMBER);
  }
  pnt_3d* control = kv_create_pnt_3d();
  control->y = 4.0;
  ll_add_list_item(&spline->ctrl, LL_TAIL, control, LL_PNT_3D);
  spline_ent* copy = kv_copy_spline_ent(spline);
  ASSERT_EQ(copy->knots.count, 2);
  // The list headers are part of the spline record and so differ by address in any case. Only the
  // nodes and the data behind them can show sharing.
  EXPECT_NE(copy->knots.head, spline->knots.head);
  EXPECT_EQ(*static_cast<double*>(copy->knots.tail->data), 1.0);
  EXPECT_EQ(static_cast<pnt_3d*>(copy->ctrl.head->data)->y, 4.0);
  EXPECT_NE(copy->ctrl.head->data, control);
  // A list that was empty in the source stays empty.
  EXPECT_EQ(copy->weights.count, 0);
  kv_purge_spline_ent(copy);
  kv_purge_spline_ent(spline);

  leader_ent* leader = kv_create_leader_ent();
  // verts is a plain array without a length of its own. nverts is the only record of its size, so
  // the two must be set together.
  leader->nverts = 2;
  leader->verts = kv_create_pnt_3d_array(2);
  leader->verts[1] = {1, 1, 0};
  leader_ent* leader_copy = kv_copy_leader_ent(leader);
  EXPECT_NE(leader_copy->verts, leader->verts);
  EXPECT_EQ(leader_copy->verts[1].x, 1.0);
  // Each leader owns an MTEXT record from its creation on, so the copy must end up with one of its
  // own.
  EXPECT_NE(leader_copy->mtext, leader->mtext);
  kv_purge_leader_ent(leader_copy);
  kv_purge_leader_ent(leader);
}

// Callers must expect null for an entity that is itself valid but of a type without a copy. A null
// source is accepted too and gives null.
TEST(EntityCopy, TypesWithoutACopyGiveNull) {
  EntityPtr hatch(kv_create_entity());
  kv_set_entity_geometry(hatch.get(), ENTITY_HATCH, kv_create_hatch_ent("SOLID"));
  EXPECT_EQ(kv_copy_ent(hatch.get()), nullptr);
  EntityPtr image(kv_create_entity());
  kv_set_entity_geometry(image.get(), ENTITY_IMAGE, kv_create_image_ent());
  EXPECT_EQ(kv_copy_ent(image.get()), nullptr);
  EXPECT_EQ(kv_copy_ent(nullptr), nullptr);
  EXPECT_EQ(kv_copy_line_ent(nullptr), nullptr);
}

}  // namespace

namespace {

// strlen leaves out the terminator that strcpy writes, so this relies on kv_create_char_array
// giving one byte more than it is asked for.
char* text(const char* value) {
  char* copy = kv_create_char_array(static_cast<int32_t>(std::strlen(value)));
  std::strcpy(copy, value);
  return copy;
}

void addPoint(list_hdr* list, double x) {
  pnt_3d* point = kv_create_pnt_3d();
  point->x = x;
  ll_add_list_item(list, LL_TAIL, point, LL_PNT_3D);
}

void addReal(list_hdr* list, double value) {
  double* cell = kv_create_rnumber();
  *cell = value;
  ll_add_list_item(list, LL_TAIL, cell, LL_RNUMBER);
}

// Wraps a record in a new entity, which from then on owns the record. The caller owns the entity.
entity* typed(int32_t type, void* geometry) {
  entity* e = kv_create_entity();
  kv_set_entity_geometry(e, type, geometry);
  return e;
}

entity* attribute(const char* tag) {
  attrib_ent* record = kv_create_attrib_ent();
  record->tag = text(tag);
  record->value = text("12.5");
  return typed(ENTITY_ATTRIB, record);
}

// One entity of every type with a copy, each owning whatever its type can own.
std::vector<entity*> entitiesOfEveryCopiedType() {
  using Create = void* (*)();
  // The creators return different pointer types, so their addresses do not fit one function
  // pointer type. Each lambda without captures converts the result to void* and itself to Create.
  const std::pair<int32_t, Create> flat[] = {
      {ENTITY_POINT, []() -> void* { return kv_create_pnt_ent(); }},
      {ENTITY_LINE, []() -> void* { return kv_create_line_ent(); }},
      {ENTITY_CIRCLE, []() -> void* { return kv_create_circle_ent(); }},
      {ENTITY_ARC, []() -> void* { return kv_create_arc_ent(); }},
      {ENTITY_TRACE, []() -> void* { return kv_create_trace_ent(); }},
      {ENTITY_SOLID, []() -> void* { return kv_create_solid_ent(); }},
      {ENTITY_SHAPE, []() -> void* { return kv_create_shape_ent(); }},
      {ENTITY_VERTEX, []() -> void* { return kv_create_vertex_ent(); }},
      {ENTITY_3DFACE, []() -> void* { return kv_create_3dface_ent(); }},
      {ENTITY_RAY, []() -> void* { return kv_create_ray_ent(); }},
      {ENTITY_XLINE, []() -> void* { return kv_create_xline_ent(); }},
      {ENTITY_ELLIPSE, []() -> void* { return kv_create_ellipse_ent(); }},
  };
  // The vector holds bare pointers and frees nothing, so whoever calls this has to purge every
  // entity in it.
  std::vector<entity*> all;
  for (const auto& [type, create] : flat) all.push_back(typed(type, create()));

  text_ent* label = kv_create_text_ent();
  label->text = text("GARAGE");
  all.push_back(typed(ENTITY_TEXT, label));

  attdef_ent* definition = kv_create_attdef_ent();
  definition->value = text("0");
  definition->prompt = text("Area?");
  definition->tag = text("AREA");
  all.push_back(typed(ENTITY_ATTDEF, definition));
  all.push_back(attribute("ROOM"));

  polyline_ent* outline = kv_create_polyline_ent();
  outline->vertices = ll_create_list();
  for (double x : {0.0, 4.0}) {
    vertex_ent* corner = kv_create_vertex_ent();
    corner->pnt.x = x;
    entity* vertex = typed(ENTITY_VERTEX, corner);
    // The vertices carry extended data of their own, so that the copy is tested one level below
    // the polyline entity as well.
    kv_set_entity_extdata(vertex, ll_create_list());
    addReal(vertex->extdata, x);
    ll_add_list_item(outline->vertices, LL_TAIL, vertex, ENTITY_VERTEX);
  }
  all.push_back(typed(ENTITY_POLYLINE, outline));

  polyline_ent* cloud = kv_create_polyline_ent();
  cloud->flags = POLYLINE_POINT_ARRAY;
  cloud->vertices = ll_create_list();
  pvertex_ent* points = kv_create_pvertex_ent(2);
  points->count = 2;
  ll_add_list_item(cloud->vertices, LL_TAIL, points, DATATYPE_PVERTEX);
  all.push_back(typed(ENTITY_POLYLINE, cloud));

  dim_ent* dimension = kv_create_dim_ent();
  dimension->text = text("10'");
  all.push_back(typed(ENTITY_DIMENSION, dimension));

  insert_ent* icon = kv_create_insert_ent();
  icon->attribs_follow = 1;
  icon->attribs = ll_create_list();
  ll_add_list_item(icon->attribs, LL_TAIL, attribute("A"), ENTITY_ATTRIB);
  all.push_back(typed(ENTITY_INSERT, icon));

  leader_ent* leader = kv_create_leader_ent();
  leader->nverts = 2;
  leader->verts = kv_create_pnt_3d_array(2);
  // The piece hangs on the MTEXT record that came with the leader, three levels below the entity.
  ll_add_list_item(&leader->mtext->pieces, LL_TAIL, text("note"), LL_STRING);
  leader->values = ll_create_list();
  addReal(leader->values, 1.0);
  all.push_back(typed(ENTITY_LEADER, leader));

  mline_ent* mline = kv_create_mline_ent();
  ll_add_list_item(&mline->vertices, LL_TAIL, kv_create_mlvert(), 0);
  all.push_back(typed(ENTITY_MLINE, mline));

  mtext_ent* paragraph = kv_create_mtext_ent();
  ll_add_list_item(&paragraph->pieces, LL_TAIL, text("first"), LL_STRING);
  all.push_back(typed(ENTITY_MTEXT, paragraph));

  spline_ent* spline = kv_create_spline_ent();
  addReal(&spline->knots, 0.0);
  addReal(&spline->weights, 1.0);
  addPoint(&spline->ctrl, 2.0);
  addPoint(&spline->fit, 3.0);
  all.push_back(typed(ENTITY_SPLINE, spline));

  // Extended data without the foreign item, whose data is a local here.
  int32_t unused = 0;
  for (entity* e : all) {
    kv_set_entity_extdata(e, extendedData(&unused));
    // Of the four items the last points at unused, which dies when this function returns. Dropping
    // it leaves the three items that the test below counts.
    ll_delete_list_item(e->extdata, LL_TAIL, LL_HEAD);
  }
  return all;
}

// Whatever the copy shares with its source would be read after it was freed,
// or freed twice; the sanitizer stops the run at either.
TEST(EntityCopy, CopiesOutliveTheirSourcesAndSourcesTheirCopies) {
  // Both members of a pair are freed in each round, so the entities are built anew for the second
  // order.
  for (const bool free_source_first : {true, false}) {
    for (entity* source : entitiesOfEveryCopiedType()) {
      SCOPED_TRACE(::testing::Message() << "type " << source->entity_type);
      entity* copy = kv_copy_ent(source);
      ASSERT_NE(copy, nullptr);
      EXPECT_NE(copy->geometry, source->geometry);
      entity* kept = free_source_first ? copy : source;
      kv_purge_entity(free_source_first ? source : copy);
      // Copying the survivor reads all that a copy takes from it, so a block that went with the
      // other entity is touched here. The purge after it then finds blocks freed twice.
      EntityPtr again(kv_copy_ent(kept));
      EXPECT_NE(again, nullptr);
      EXPECT_EQ(again->extdata->count, 3);
      kv_purge_entity(kept);
    }
  }
}

// The flag of the copy follows the attributes really copied: a source with flag 1 and an empty
// list gives 0.
TEST(EntityCopy, AnInsertWithoutAttributesSaysSo) {
  insert_ent* icon = kv_create_insert_ent();
  icon->attribs_follow = 1;
  icon->attribs = ll_create_list();
  insert_ent* copy = kv_copy_insert_ent(icon);
  EXPECT_EQ(copy->attribs_follow, 0);
  kv_purge_insert_ent(copy);
  kv_purge_insert_ent(icon);
}

TEST(EntityCopy, SourceListsAreLeftAtTheirHead) {
  EntityPtr source(line(1.0));
  int32_t unused = 0;
  kv_set_entity_extdata(source.get(), extendedData(&unused));
  // The cursor is set away from the head first, since otherwise the check could pass without the
  // copy touching it. Copying moves the source's cursor, so a caller that is walking such a list
  // loses its place.
  source->extdata->current = source->extdata->tail;
  EntityPtr copy(kv_copy_ent(source.get()));
  EXPECT_EQ(source->extdata->current, source->extdata->head);
}

}  // namespace
