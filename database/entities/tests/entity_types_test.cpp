// The entity type records: their defaults, their reset in place, and what their
// purge functions free. The tests run under LeakSanitizer, so a purge that
// leaves an owned block behind fails the run, and one that frees what it does
// not own fails under AddressSanitizer.

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "platform/gdi/objects.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The kinds of vertex entity a polyline's vertex list may hold.
constexpr int32_t kVertexKinds[] = {ENTITY_VERTEX, ENTITY_POLYARC, ENTITY_WIDE_VERTEX,
                                    ENTITY_PNT_VERTEX, ENTITY_POLYFACE};

// Gives a heap string for a record to own. strlen leaves out the terminator, so
// kv_create_char_array must allocate one byte beyond the length it is given.
char* copyText(const char* text) {
  char* copy = kv_create_char_array(static_cast<int32_t>(std::strlen(text)));
  std::strcpy(copy, text);
  return copy;
}

// List items hold pointers, so each number needs a heap cell of its own that the list can free.
double* realCell(double value) {
  double* cell = kv_create_rnumber();
  *cell = value;
  return cell;
}

pnt_3d* pointCell(double x, double y, double z) {
  pnt_3d* point = kv_create_pnt_3d();
  kv_set_pnt_3d(x, y, z, point);
  return point;
}

// Extended data of every kind the entity owns: a real, an integer and a string.
list_hdr* ownerExtendedData() {
  // The three blocks are of different sizes and allocated one by one, so a purge that frees only
  // the nodes or the header leaves something for LeakSanitizer to find.
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, realCell(2.5), LL_RNUMBER);
  ll_add_list_item(list, LL_TAIL, kv_create_inumber(), LL_INUMBER);
  ll_add_list_item(list, LL_TAIL, copyText("owner"), LL_STRING);
  return list;
}

// The fields are written directly instead of through the setters. That loses nothing, because a
// new entity holds neither geometry nor extended data that would have to be freed first.
entity* entityWith(int32_t type, void* geometry) {
  entity* record = kv_create_entity();
  record->entity_type = type;
  record->geometry = geometry;
  record->extdata = ownerExtendedData();
  return record;
}

// How one record kind is made, reset and freed, seen through untyped pointers.
struct RecordKind {
  // Shown by SCOPED_TRACE, as all kinds run through the same assertions and a failure would not
  // tell which one it was.
  const char* name;
  // The full size of the type that create returns, used for both the filler and the comparison.
  std::size_t size;
  std::function<void*()> create;
  // Must accept null as well as a record filled with garbage.
  std::function<void(void*)> init;
  std::function<void(void*)> purge;
};

// The routines are bound by reference so that each is called directly: some
// exported init names share a routine whose parameter is another record type.
template <auto& Create, auto& Init, auto& Purge>
RecordKind kind(const char* name) {
  using T = std::remove_pointer_t<decltype(Create())>;
  // T comes from the creator and not from the init function, so a shared init that clears a
  // smaller record is still measured against the whole of T. The if constexpr is needed because a
  // void result cannot be compared with 0 and that branch must not be compiled.
  return {name, sizeof(T), [] { return static_cast<void*>(Create()); },
          [](void* record) {
            // Init functions that answer must answer 0.
            if constexpr (std::is_void_v<decltype(Init(static_cast<T*>(record)))>)
              Init(static_cast<T*>(record));
            else
              EXPECT_EQ(Init(static_cast<T*>(record)), 0);
          },
          [](void* record) { Purge(static_cast<T*>(record)); }};
}

std::vector<RecordKind> recordKinds() {
  // Two entries are written out by hand: kv_purge_block answers a value worth checking, which kind
  // would drop, and kv_create_hatch_ent needs an argument. The leader is left to its own test,
  // because its init allocates an MTEXT record and two leaders never match byte for byte.
  return {
      kind<kv_create_pnt_ent, kv_init_pnt_ent, kv_purge_pnt_ent>("POINT"),
      kind<kv_create_line_ent, kv_init_line_ent, kv_purge_line_ent>("LINE"),
      kind<kv_create_3dline_ent, kv_init_line_ent, kv_purge_3dline_ent>("3DLINE"),
      kind<kv_create_arc_ent, kv_init_arc_ent, kv_purge_arc_ent>("ARC"),
      kind<kv_create_circle_ent, kv_init_circle_ent, kv_purge_circle_ent>("CIRCLE"),
      kind<kv_create_ellipse_ent, kv_init_ellipse_ent, kv_purge_ellipse_ent>("ELLIPSE"),
      kind<kv_create_ray_ent, kv_init_ray_ent, kv_purge_ray_ent>("RAY"),
      kind<kv_create_xline_ent, kv_init_xline_ent, kv_purge_xline_ent>("XLINE"),
      kind<kv_create_3dface_ent, kv_init_3dface_ent, kv_purge_3dface_ent>("3DFACE"),
      kind<kv_create_solid_ent, kv_init_solid_ent, kv_purge_solid_ent>("SOLID"),
      kind<kv_create_trace_ent, kv_init_trace_ent, kv_purge_trace_ent>("TRACE"),
      kind<kv_create_polyline_ent, kv_init_polyline_ent, kv_purge_polyline_ent>("POLYLINE"),
      kind<kv_create_vertex_ent, kv_init_vertex_ent, kv_purge_vertex_ent>("VERTEX"),
      kind<kv_create_text_ent, kv_init_text_ent, kv_purge_text_ent>("TEXT"),
      kind<kv_create_mtext_ent, kv_init_mtext_ent, kv_purge_mtext_ent>("MTEXT"),
      kind<kv_create_tolerance_ent, kv_init_tolerance_ent, kv_purge_tolerance_ent>("TOLERANCE"),
      kind<kv_create_shape_ent, kv_init_shape_ent, kv_purge_shape_ent>("SHAPE"),
      kind<kv_create_attdef_ent, kv_init_attdef_ent, kv_purge_attdef_ent>("ATTDEF"),
      kind<kv_create_attrib_ent, kv_init_attrib_ent, kv_purge_attrib_ent>("ATTRIB"),
      kind<kv_create_insert_ent, kv_init_insert_ent, kv_purge_insert_ent>("INSERT"),
      kind<kv_create_dim_ent, kv_init_dim_ent, kv_purge_dim_ent>("DIMENSION"),
      kind<kv_create_fill_pattern, kv_init_fill_pattern, kv_purge_fill_pattern>("fill pattern"),
      kind<kv_create_arc_path, kv_init_arc_path, kv_purge_arc_path>("arc path"),
      kind<kv_create_ellipse_path, kv_init_ellipse_path, kv_purge_ellipse_path>("ellipse path"),
      kind<kv_create_spline_path, kv_init_spline_path, kv_purge_spline_path>("spline path"),
      kind<kv_create_mline_ent, kv_init_mline_ent, kv_purge_mline_ent>("MLINE"),
      kind<kv_create_spline_ent, kv_init_spline_ent, kv_purge_spline_ent>("SPLINE"),
      kind<kv_create_image_ent, kv_init_image_ent, kv_purge_image_ent>("IMAGE"),
      kind<kv_create_viewport_ent, kv_init_viewport_ent, kv_purge_viewport_ent>("VIEWPORT"),
      {"block definition", sizeof(block_ent),
       [] { return static_cast<void*>(kv_create_block_ent()); },
       [](void* record) { EXPECT_EQ(kv_init_block_ent(static_cast<block_ent*>(record)), 0); },
       [](void* record) { EXPECT_EQ(kv_purge_block(static_cast<block_ent*>(record)), 0); }},
      {"HATCH", sizeof(hatch_ent), [] { return static_cast<void*>(kv_create_hatch_ent(nullptr)); },
       [](void* record) { EXPECT_EQ(kv_init_hatch_ent(static_cast<hatch_ent*>(record)), 0); },
       [](void* record) { kv_purge_hatch_ent(static_cast<hatch_ent*>(record)); }},
  };
}

// Every byte of a reset record equals a new one: a reset that misses part of a
// record (a shared routine serving a larger record) leaves the filler behind.
TEST(EntityTypes, InitResetsEveryByteToWhatCreateGives) {
  for (const RecordKind& record : recordKinds()) {
    SCOPED_TRACE(record.name);
    void* fresh = record.create();
    // This one is made by create only to get a heap block of the right size that purge can free
    // later.
    void* reset = record.create();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(reset, nullptr);
    // The filler also overwrites the pointers. Init therefore must not free what it finds in a
    // record, and a caller that resets a record in use has to release its blocks beforehand.
    std::memset(reset, 0xAB, record.size);
    record.init(reset);
    // The comparison takes in padding and pointers too. It can hold only while a new record of
    // these kinds points to no block of its own.
    EXPECT_EQ(std::memcmp(fresh, reset, record.size), 0);
    record.purge(fresh);
    // Purging the reset record shows that init left pointers which purge can handle, and not only
    // values that compare equal.
    record.purge(reset);
    // For the kinds whose init answers, the wrapper also expects 0 for null.
    record.init(nullptr);
  }
}

TEST(EntityTypes, NewRecordsCarryTheirDefaults) {
  text_ent* text = kv_create_text_ent();
  EXPECT_EQ(text->scalefactor, 1.0);
  EXPECT_STREQ(text->name, "STANDARD");
  EXPECT_EQ(text->text, nullptr);
  kv_purge_text_ent(text);

  shape_ent* shape = kv_create_shape_ent();
  // A new shape has a scale of 1 but a size of 0, so the size must be set before the record
  // describes anything visible.
  EXPECT_EQ(shape->xscale, 1.0);
  EXPECT_EQ(shape->size, 0.0);
  kv_purge_shape_ent(shape);

  insert_ent* insert = kv_create_insert_ent();
  EXPECT_EQ(insert->xscale, 1.0);
  EXPECT_EQ(insert->yscale, 1.0);
  EXPECT_EQ(insert->zscale, 1.0);
  // One column and one row mean a single insertion, so an insert that is no array needs no further
  // setting.
  EXPECT_EQ(insert->columns, 1);
  EXPECT_EQ(insert->rows, 1);
  // No attribute list comes with the record. Code that adds attributes has to make the list first,
  // and code that reads them has to allow for null.
  EXPECT_EQ(insert->attribs, nullptr);
  kv_purge_insert_ent(insert);

  attdef_ent* attdef = kv_create_attdef_ent();
  attrib_ent* attrib = kv_create_attrib_ent();
  EXPECT_EQ(attdef->scalefactor, 1.0);
  EXPECT_EQ(attrib->scalefactor, 1.0);
  kv_purge_attdef_ent(attdef);
  kv_purge_attrib_ent(attrib);

  image_ent* image = kv_create_image_ent();
  EXPECT_EQ(image->brightness, 50);
  EXPECT_EQ(image->contrast, 50);
  EXPECT_EQ(image->fade, 0);
  EXPECT_EQ(image->disp_prop, 1);
  EXPECT_EQ(image->clip, nullptr);
  kv_purge_image_ent(image);

  polyline_ent* polyline = kv_create_polyline_ent();
  EXPECT_EQ(polyline->vertices, nullptr);
  EXPECT_EQ(polyline->flags, 0);
  kv_purge_polyline_ent(polyline);

  const std::string longName(40, 'H');
  hatch_ent* hatch = kv_create_hatch_ent(longName.c_str());
  // Of the 40 letters 31 are kept. Building a string from the field also depends on the terminator
  // being there, since it reads up to the first zero byte.
  EXPECT_EQ(std::string(hatch->name), longName.substr(0, 31));
  kv_purge_hatch_ent(hatch);
}

TEST(EntityTypes, LeaderComesWithItsOwnMtextAndReset) {
  leader_ent* leader = kv_create_leader_ent();
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(leader->mtext, nullptr);
  EXPECT_EQ(leader->mtext->pieces.count, 0);

  // A reset leader is cleared and given a fresh MTEXT record.
  leader_ent cleared;
  // With garbage in the mtext pointer the reset can only overwrite it, not free it. Resetting a
  // live leader without purging its MTEXT first would therefore lose that record.
  std::memset(&cleared, 0xAB, sizeof cleared);
  kv_init_leader_ent(&cleared);
  ASSERT_NE(cleared.mtext, nullptr);
  EXPECT_EQ(cleared.nverts, 0);
  EXPECT_EQ(cleared.verts, nullptr);
  EXPECT_EQ(cleared.values, nullptr);
  EXPECT_EQ(cleared.mtext->height, 0.0);
  // Only the MTEXT is purged, because cleared lies on the stack and kv_purge_leader_ent would free
  // the leader itself.
  kv_purge_mtext_ent(cleared.mtext);

  kv_init_leader_ent(nullptr);
  kv_purge_leader_ent(leader);
}

TEST(EntityTypes, VertexGeometriesByKind) {
  // The recorded messages outlive a single test, so they are cleared for the check at the end to
  // speak of this test alone.
  win::clearRecordedMessageBoxes();
  for (int32_t kind : kVertexKinds) {
    SCOPED_TRACE(kind);
    // Every one of these geometries begins with a 32-bit word that is 0 when new, so one loop can
    // check them all through an int32_t pointer.
    auto* record = static_cast<int32_t*>(kv_create_vertex_geom(kind));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record[0], 0);
    record[0] = 256;
    kv_init_vertex_geom(record, kind);
    EXPECT_EQ(record[0], 0);
    kv_purge_vertex_geom(record, kind);
  }
  // Unknown kinds: nothing is made, reset or freed, and nothing is reported.
  EXPECT_EQ(kv_create_vertex_geom(45), nullptr);
  // The record lies on the stack, so a purge that frees it for an unknown kind fails at once.
  wide_vertex_geom wide{};
  wide.flags = 4;
  kv_init_vertex_geom(&wide, 13);
  EXPECT_EQ(wide.flags, 4);
  kv_purge_vertex_geom(&wide, 13);  // would be a bad free if taken for a vertex
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

TEST(EntityTypes, PointVertexArrayHoldsItsCapacity) {
  pvertex_ent* array = kv_create_pvertex_ent(3);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->count, 0);
  EXPECT_EQ(array->flags, 0);
  ASSERT_NE(array->points, nullptr);
  // Index 2 is the last of three, so an array allocated too small is caught here. The count stays
  // 0, as capacity and points in use are kept apart.
  array->points[2] = {1.0, 2.0, 3.0};
  kv_purge_pvertex_ent(array);

  win::clearRecordedMessageBoxes();
  // A negative capacity gives null and reports exactly one message, whereas an unknown vertex kind
  // gives null in silence.
  EXPECT_EQ(kv_create_pvertex_ent(-1), nullptr);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
}

TEST(EntityTypes, PolylinePurgeFreesEveryKindOfVertex) {
  polyline_ent* polyline = kv_create_polyline_ent();
  polyline->vertices = ll_create_list();
  for (int32_t kind : kVertexKinds)
    ll_add_list_item(polyline->vertices, LL_TAIL, entityWith(kind, kv_create_vertex_geom(kind)),
                     kind);
  // This single call has to free the list header, the nodes, the five entities, their geometries
  // of different kinds and their extended data.
  kv_purge_polyline_ent(polyline);

  // A point polyline, purged by what its list holds even after its flags word
  // lost bit 256.
  polyline_ent* points = kv_create_polyline_ent();
  points->flags = 256;
  points->vertices = ll_create_list();
  ll_add_list_item(points->vertices, LL_TAIL, kv_create_pvertex_ent(4), DATATYPE_PVERTEX);
  // The flags no longer say that the list holds a point array. A purge that trusted them would
  // treat the pvertex_ent as an entity, so the choice has to rest on the item's datatype.
  points->flags = 0;
  kv_purge_polyline_ent(points);

  kv_purge_polyline_ent(nullptr);
}

TEST(EntityTypes, TextRecordsFreeTheirCharacters) {
  text_ent* text = kv_create_text_ent();
  text->text = copyText("LIVING");
  kv_purge_text_ent(text);

  mtext_ent* mtext = kv_create_mtext_ent();
  ll_add_list_item(&mtext->pieces, LL_TAIL, copyText("first "), LL_STRING);
  ll_add_list_item(&mtext->pieces, LL_TAIL, copyText("second"), LL_STRING);
  kv_purge_mtext_ent(mtext);

  tolerance_ent* tolerance = kv_create_tolerance_ent();
  // tolerance->values is a pointer to a separate list, so its header must be freed too, unlike the
  // pieces of an MTEXT, whose header is part of the record.
  tolerance->values = ownerExtendedData();
  kv_purge_tolerance_ent(tolerance);

  dim_ent* dimension = kv_create_dim_ent();
  dimension->text = copyText("12.35");
  kv_purge_dim_ent(dimension);

  kv_purge_text_ent(nullptr);
  kv_purge_mtext_ent(nullptr);
  kv_purge_tolerance_ent(nullptr);
  kv_purge_dim_ent(nullptr);
}

TEST(EntityTypes, AttributesAndInsertsFreeTheirStringsAndEntities) {
  attdef_ent* attdef = kv_create_attdef_ent();
  attdef->value = copyText("1");
  attdef->prompt = copyText("Number of rooms");
  attdef->tag = copyText("ROOMS");
  kv_purge_attdef_ent(attdef);

  insert_ent* insert = kv_create_insert_ent();
  // The caller makes the list, but the insert owns it once it is attached, along with the
  // attribute entities and their strings.
  insert->attribs = ll_create_list();
  for (const char* tag : {"ROOMS", "BATHS"}) {
    attrib_ent* attrib = kv_create_attrib_ent();
    attrib->tag = copyText(tag);
    attrib->value = copyText("2");
    ll_add_list_item(insert->attribs, LL_TAIL, entityWith(ENTITY_ATTRIB, attrib), ENTITY_ATTRIB);
  }
  kv_purge_insert_ent(insert);

  kv_purge_attribute_list(nullptr);
  kv_purge_insert_ent(nullptr);
  kv_purge_attdef_ent(nullptr);
  kv_purge_attrib_ent(nullptr);
}

TEST(EntityTypes, BlockPurgeFreesItsEntities) {
  list_hdr* blocks = ll_create_list();
  for (int i = 0; i < 2; ++i) {
    block_ent* block = kv_create_block_ent();
    // A new block has no entity list, which is why the empty block further down is purged without
    // one.
    block->entities = ll_create_list();
    ll_add_list_item(block->entities, LL_TAIL, entityWith(ENTITY_LINE, kv_create_line_ent()),
                     ENTITY_LINE);
    ll_add_list_item(blocks, LL_TAIL, block, 9);
  }
  // The list header comes from ll_create_list and is not freed anywhere else here, so this call
  // must release it together with the blocks and their entities.
  EXPECT_EQ(kv_purge_block_list(blocks), 0);

  block_ent* empty = kv_create_block_ent();
  EXPECT_EQ(kv_purge_block(empty), 0);
  EXPECT_EQ(kv_purge_block(nullptr), 0);
  EXPECT_EQ(kv_purge_block_list(nullptr), 0);
}

// Builds an edge with something in three of its lists. Four knots, one control point and one
// weight make no usable curve, but they are enough to test the freeing. The control points are 2D
// here, while a spline entity holds 3D ones.
spline_path* splineEdge() {
  spline_path* spline = kv_create_spline_path();
  for (double knot : {0.0, 0.0, 1.0, 1.0})
    ll_add_list_item(&spline->knots, LL_TAIL, realCell(knot), LL_RNUMBER);
  ll_add_list_item(&spline->ctrl, LL_TAIL, kv_create_pnt_2d(), LL_PNT_2D);
  ll_add_list_item(&spline->weights, LL_TAIL, realCell(1.0), LL_RNUMBER);
  return spline;
}

TEST(EntityTypes, HatchPurgeFreesPatternsPathsEdgesAndSeeds) {
  hatch_ent* hatch = kv_create_hatch_ent("ANSI31");
  ll_add_list_item(&hatch->lines, LL_TAIL, kv_create_fill_pattern(), 0);
  ll_add_list_item(&hatch->lines, LL_TAIL, kv_create_fill_pattern(), 0);

  // Boundary paths are made by the DXF reader as zeroed heap blocks.
  auto* polylinePath = static_cast<boundary_path*>(std::calloc(1, sizeof(boundary_path)));
  // The list headers inside a zeroed path are valid empty lists, so items can be added without any
  // init call.
  for (int i = 0; i < 3; ++i)
    ll_add_list_item(&polylinePath->vertices, LL_TAIL, pointCell(i, i, 0.0), LL_PNT_3D);
  ll_add_list_item(&polylinePath->sources, LL_TAIL, kv_create_handle(), LL_RNUMBER);
  ll_add_list_item(&hatch->paths, LL_TAIL, polylinePath, 0);

  auto* edgePath = static_cast<boundary_path*>(std::calloc(1, sizeof(boundary_path)));
  // The four edges share one list and differ only by datatype. A line edge is a single block, but
  // a spline edge owns lists that have to be freed before it, so a wrong datatype would leak or
  // free the wrong things.
  ll_add_list_item(&edgePath->edges, LL_TAIL, kv_create_line_2d(), DATATYPE_LINE_EDGE);
  ll_add_list_item(&edgePath->edges, LL_TAIL, kv_create_arc_path(), DATATYPE_ARC_PATH);
  ll_add_list_item(&edgePath->edges, LL_TAIL, kv_create_ellipse_path(), DATATYPE_ELLIPSE_PATH);
  ll_add_list_item(&edgePath->edges, LL_TAIL, splineEdge(), DATATYPE_SPLINE_PATH);
  ll_add_list_item(&hatch->paths, LL_TAIL, edgePath, 0);

  ll_add_list_item(&hatch->seeds, LL_TAIL, kv_create_pnt_2d(), LL_PNT_2D);
  kv_purge_hatch_ent(hatch);

  kv_purge_hatch_ent(nullptr);
  kv_purge_boundary_path(nullptr);
  kv_purge_spline_path(nullptr);
}

TEST(EntityTypes, FillPatternDataLeavesAnEmptyUsableHeader) {
  // The header is a local, so the purge may free the nodes and patterns but must leave the header
  // itself alone.
  list_hdr lines{};
  ll_add_list_item(&lines, LL_TAIL, kv_create_fill_pattern(), 0);
  ll_add_list_item(&lines, LL_TAIL, kv_create_fill_pattern(), 0);
  kv_purge_fill_pattern_data(&lines);
  // Count and pointers are all back to empty, so the owner of the header can fill it again without
  // touching freed nodes.
  EXPECT_EQ(lines.count, 0);
  EXPECT_EQ(lines.head, nullptr);
  EXPECT_EQ(lines.current, nullptr);
  kv_purge_fill_pattern_data(nullptr);
}

TEST(EntityTypes, CurvesFreeWhatTheyOwn) {
  mline_ent* mline = kv_create_mline_ent();
  ll_add_list_item(&mline->vertices, LL_TAIL, kv_create_mlvert(), 0);
  ll_add_list_item(&mline->vertices, LL_TAIL, kv_create_mlvert(), 0);
  kv_purge_mline_ent(mline);

  leader_ent* leader = kv_create_leader_ent();
  leader->nverts = 3;
  // The vertices are one array block, freed in one go, while the values and the MTEXT pieces are
  // lists with a block for each item.
  leader->verts = kv_create_pnt_3d_array(3);
  leader->values = ownerExtendedData();
  ll_add_list_item(&leader->mtext->pieces, LL_TAIL, copyText("NOTE"), LL_STRING);
  kv_purge_leader_ent(leader);

  spline_ent* spline = kv_create_spline_ent();
  ll_add_list_item(&spline->knots, LL_TAIL, realCell(0.0), LL_RNUMBER);
  ll_add_list_item(&spline->weights, LL_TAIL, realCell(1.0), LL_RNUMBER);
  ll_add_list_item(&spline->ctrl, LL_TAIL, pointCell(1, 2, 3), LL_PNT_3D);
  ll_add_list_item(&spline->fit, LL_TAIL, pointCell(4, 5, 6), LL_PNT_3D);
  kv_purge_spline_ent(spline);

  kv_purge_mline_ent(nullptr);
  kv_purge_leader_ent(nullptr);
  kv_purge_spline_ent(nullptr);
}

TEST(EntityTypes, ImageAndViewportFreeTheirListsAndBlocks) {
  image_ent* image = kv_create_image_ent();
  image->clip = ll_create_list();
  for (int i = 0; i < 4; ++i) ll_add_list_item(image->clip, LL_TAIL, pointCell(i, 0, 0), LL_PNT_3D);
  // The pick block is optional: a new image has been purged without one in the tests above, and
  // here it must go with the image.
  image->pick = kv_create_pick_blk();
  kv_purge_image_ent(image);

  viewport_ent* viewport = kv_create_viewport_ent();
  viewport->frozen_layers = ll_create_list();
  ll_add_list_item(viewport->frozen_layers, LL_TAIL, copyText("HIDDEN"), LL_STRING);
  kv_purge_viewport_ent(viewport);

  kv_purge_image_ent(nullptr);
  kv_purge_viewport_ent(nullptr);
  kv_purge_pick_blk(nullptr);
}

TEST(EntityTypes, DisplayBuffersAndPalette) {
  win::clearRecordedMessageBoxes();
  pick_blk* pick = kv_create_pick_blk();
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->words[4], 0);
  kv_purge_pick_blk(pick);

  void* header = kv_create_bmfileheader(14);
  ASSERT_NE(header, nullptr);
  // All 14 bytes are written, so a block smaller than requested shows up under AddressSanitizer.
  std::memset(header, 0x42, 14);
  kv_purge_bmfileheader(header);
  EXPECT_EQ(kv_create_bmfileheader(0), nullptr);

  LOGPALETTE* palette = kv_create_logpalette(256);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->palVersion, 768);
  EXPECT_EQ(palette->palNumEntries, 256);
  // LOGPALETTE declares a single entry, and the rest lie beyond the struct in the same block.
  // Writing index 255 checks that room for all 256 was allocated.
  palette->palPalEntry[255] = {1, 2, 3, 0};
  std::free(palette);

  // A count the 16-bit entry count cannot hold is refused, without a message.
  EXPECT_EQ(kv_create_logpalette(-1), nullptr);
  // 65535 is the largest count 16 bits can hold. Cut to that width, 65536 would become 0 and -1
  // would become 65535, so the check has to come before the count is stored.
  EXPECT_EQ(kv_create_logpalette(65536), nullptr);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

}  // namespace
