// The table of entity types, indexed by type code, given to the families below.

#include "database/entities/entity_kinds.h"

#include "database/dxf/dxf_writers.h"
#include "database/kvdxf.h"
#include "database/kventcopy.h"
#include "database/kventtypes.h"
#include "database/kvstore.h"
#include "database/native/type_forms.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace kv {
namespace {

// The record type a purge, copy or native writer takes a pointer to.
template <class Function>
struct RecordOf;
template <class Result, class Record>
struct RecordOf<Result (*)(Record*)> {
  using type = Record;
};
template <class Result, class Record>
struct RecordOf<Result (*)(FILE*, Record*)> {
  using type = Record;
};

template <auto Purge>
void purgeAs(void* geometry) {
  Purge(static_cast<typename RecordOf<decltype(Purge)>::type*>(geometry));
}

template <auto Copy>
void* copyAs(const void* geometry) {
  return Copy(static_cast<typename RecordOf<decltype(Copy)>::type*>(geometry));
}

// The compact vertex geometries of a polyline's vertex entities share one
// purge that is told their kind.
template <int32_t Kind>
void purgeVertexGeometry(void* geometry) {
  kv_purge_vertex_geom(geometry, Kind);
}

template <auto Write>
void writeAs(FILE* stream, const entity& record) {
  Write(stream, static_cast<typename RecordOf<decltype(Write)>::type*>(record.geometry));
}

template <auto Read>
void* readAs(FILE* stream) {
  return Read(stream);
}

template <auto Purge, auto Copy = nullptr>
constexpr EntityKind kind() {
  EntityKind row{};
  row.purge = &purgeAs<Purge>;
  if constexpr (!std::is_same_v<decltype(Copy), std::nullptr_t>) row.copy = &copyAs<Copy>;
  return row;
}

template <auto Write, auto Read>
constexpr NativeForm native() {
  return {true, false, &writeAs<Write>, &readAs<Read>};
}

constexpr NativeForm kWithoutRecord{true, false, nullptr, nullptr};
constexpr NativeForm kAsVertex{true, true, &store::writeAsVertex, nullptr};

// A polyline's compact vertices, which the native file keeps as VERTEX
// entities; their polyline writes them to DXF files.
template <int32_t Kind>
constexpr EntityKind compactVertexKind() {
  EntityKind row{};
  row.purge = &purgeVertexGeometry<Kind>;
  row.native = kAsVertex;
  return row;
}

using DxfWriter = int32_t (*)(FILE*, const entity*);

// Where a DXF version writes a type: in the ENTITIES section, in block
// definitions, or both.
constexpr DxfForm everywhere(DxfWriter write) { return {write, true, true, false}; }
constexpr DxfForm blocksOnly(DxfWriter write) { return {write, false, true, false}; }
constexpr DxfForm withoutExtrusion(DxfForm form) {
  form.skips_extrusion = true;
  return form;
}
constexpr DxfForm kUnwrittenWithoutExtrusion{nullptr, false, false, true};

constexpr std::size_t kCodes = 65;

constexpr std::array<EntityKind, kCodes> kinds() {
  std::array<EntityKind, kCodes> table{};
  auto set = [&](int32_t type, EntityKind row, NativeForm form, DxfForm dxf, DxfForm dxf12,
                 const char* subclass) {
    row.native = form;
    row.dxf = dxf;
    row.dxf12 = dxf12;
    row.dxf_subclass = subclass;
    table[static_cast<std::size_t>(type)] = row;
  };
  const DxfForm none{};

  set(ENTITY_POINT, kind<kv_purge_pnt_ent, kv_copy_pnt_ent>(),
      native<kv_write_pnt_entity, kv_read_pnt_entity>(), everywhere(kv_dxfo_put_pnt_entity),
      everywhere(kv_dxf12_put_point_entity), "AcDbPoint");
  set(ENTITY_LINE, kind<kv_purge_line_ent, kv_copy_line_ent>(),
      native<kv_write_line_entity, kv_read_line_entity>(), everywhere(kv_dxfo_put_line_entity),
      everywhere(kv_dxf12_put_line_entity), "AcDbLine");
  set(ENTITY_3DLINE, kind<kv_purge_3dline_ent>(), kWithoutRecord, none, none, nullptr);
  set(ENTITY_CIRCLE, kind<kv_purge_circle_ent, kv_copy_circle_ent>(),
      native<kv_write_circle_entity, kv_read_circle_entity>(),
      everywhere(kv_dxfo_put_circle_entity), everywhere(kv_dxf12_put_circle_entity), "AcDbCircle");
  set(ENTITY_ARC, kind<kv_purge_arc_ent, kv_copy_arc_ent>(),
      native<kv_write_arc_entity, kv_read_arc_entity>(), everywhere(kv_dxfo_put_arc_entity),
      everywhere(kv_dxf12_put_arc_entity), "AcDbArc");
  set(ENTITY_TRACE, kind<kv_purge_trace_ent, kv_copy_trace_ent>(),
      native<kv_write_trace_entity, kv_read_trace_entity>(), everywhere(kv_dxfo_put_trace_entity),
      everywhere(kv_dxf12_put_trace_entity), "AcDbTrace");
  set(ENTITY_SOLID, kind<kv_purge_solid_ent, kv_copy_solid_ent>(),
      native<kv_write_solid_entity, kv_read_solid_entity>(), everywhere(kv_dxfo_put_solid_entity),
      everywhere(kv_dxf12_put_solid_entity), "AcDbTrace");
  set(ENTITY_3DFACE, kind<kv_purge_3dface_ent, kv_copy_3dface_ent>(),
      native<kv_write_3dface_entity, kv_read_3dface_entity>(),
      withoutExtrusion(everywhere(kv_dxfo_put_3dface_entity)),
      withoutExtrusion(everywhere(kv_dxf12_put_3dface_entity)), "AcDbFace");
  set(ENTITY_RAY, kind<kv_purge_ray_ent, kv_copy_ray_ent>(), kWithoutRecord,
      withoutExtrusion(everywhere(kv_dxfo_put_ray_entity)), none, "AcDbRay");
  set(ENTITY_XLINE, kind<kv_purge_xline_ent, kv_copy_xline_ent>(), kWithoutRecord,
      withoutExtrusion(everywhere(kv_dxfo_put_xline_entity)), none, "AcDbXline");
  set(ENTITY_ELLIPSE, kind<kv_purge_ellipse_ent, kv_copy_ellipse_ent>(),
      native<store::writeEllipse, store::readEllipse>(), everywhere(kv_dxfo_put_ellipse_entity),
      none, "AcDbEllipse");
  set(ENTITY_TEXT, kind<kv_purge_text_ent, kv_copy_text_ent>(),
      native<kv_write_text_entity, kv_read_text_entity>(), everywhere(kv_dxfo_put_text_entity),
      everywhere(kv_dxf12_put_text_entity), "AcDbText");
  set(ENTITY_SHAPE, kind<kv_purge_shape_ent, kv_copy_shape_ent>(),
      native<kv_write_shape_entity, kv_read_shape_entity>(), everywhere(kv_dxfo_put_shape_entity),
      everywhere(kv_dxf12_put_shape_entity), "AcDbShape");
  set(ENTITY_TOLERANCE, kind<kv_purge_tolerance_ent>(), kWithoutRecord,
      everywhere(kv_dxfo_put_tolerance_entity), none, "AcDbFcf");
  // Attribute definitions and attributes are written inside blocks only.
  set(ENTITY_ATTDEF, kind<kv_purge_attdef_ent, kv_copy_attdef_ent>(),
      native<kv_write_attdef_entity, kv_read_attdef_entity>(),
      blocksOnly(kv_dxfo_put_attdef_entity), blocksOnly(kv_dxf12_put_attdef_entity), "AcDbText");
  set(ENTITY_ATTRIB, kind<kv_purge_attrib_ent, kv_copy_attrib_ent>(),
      native<kv_write_attrib_entity, kv_read_attrib_entity>(),
      blocksOnly(kv_dxfo_put_attrib_entity), blocksOnly(kv_dxf12_put_attrib_entity), "AcDbText");
  set(ENTITY_POLYLINE, kind<kv_purge_polyline_ent, kv_copy_polyline_ent>(),
      native<kv_write_polyline_entity, kv_read_polyline_entity>(),
      everywhere(kv_dxfo_put_polyline_entity), everywhere(kv_dxf12_put_polyline_entity),
      "AcDb2dPolyline");
  // Vertices are written by their polyline.
  set(ENTITY_VERTEX, kind<kv_purge_vertex_ent, kv_copy_vertex_ent>(),
      native<kv_write_vertex_entity, kv_read_vertex_entity>(), kUnwrittenWithoutExtrusion,
      kUnwrittenWithoutExtrusion, "AcDbVertex");
  table[ENTITY_POLYARC] = compactVertexKind<ENTITY_POLYARC>();
  table[ENTITY_WIDE_VERTEX] = compactVertexKind<ENTITY_WIDE_VERTEX>();
  table[ENTITY_PNT_VERTEX] = compactVertexKind<ENTITY_PNT_VERTEX>();
  table[ENTITY_POLYFACE] = compactVertexKind<ENTITY_POLYFACE>();
  set(ENTITY_DIMENSION, kind<kv_purge_dim_ent, kv_copy_dim_ent>(),
      native<kv_write_dim_entity, kv_read_dim_entity>(), everywhere(kv_dxfo_put_dim_entity),
      everywhere(kv_dxf12_put_dim_entity), "AcDbDimension");
  set(ENTITY_INSERT, kind<kv_purge_insert_ent, kv_copy_insert_ent>(),
      native<kv_write_insert_entity, kv_read_insert_entity>(),
      everywhere(kv_dxfo_put_insert_entity), everywhere(kv_dxf12_put_insert_entity),
      "AcDbBlockReference");
  // Viewport entities are read from DXF files and never written to them.
  set(ENTITY_VIEWPORT, kind<kv_purge_viewport_ent>(), kWithoutRecord, kUnwrittenWithoutExtrusion,
      kUnwrittenWithoutExtrusion, "AcDbViewport");
  set(ENTITY_IMAGE, kind<kv_purge_image_ent>(), kWithoutRecord, none, none, nullptr);
  set(ENTITY_LEADER, kind<kv_purge_leader_ent, kv_copy_leader_ent>(), kWithoutRecord,
      everywhere(kv_dxfo_put_leader_entity), none, "AcDbLeader");
  set(ENTITY_MLINE, kind<kv_purge_mline_ent, kv_copy_mline_ent>(), kWithoutRecord,
      everywhere(kv_dxfo_put_mline_entity), none, "AcDbMline");
  set(ENTITY_MTEXT, kind<kv_purge_mtext_ent, kv_copy_mtext_ent>(), kWithoutRecord,
      everywhere(kv_dxfo_put_mtext_entity), none, "AcDbMText");
  set(ENTITY_SPLINE, kind<kv_purge_spline_ent, kv_copy_spline_ent>(), kWithoutRecord,
      everywhere(kv_dxfo_put_spline_entity), none, "AcDbSpline");
  // Hatches are read from DXF files and never written to them.
  set(ENTITY_HATCH, kind<kv_purge_hatch_ent>(), kWithoutRecord, none, none, nullptr);
  // The main program's boxes keep their type record, which is not this
  // library's, and the native file holds them without it.
  table[ENTITY_BOX].native = kWithoutRecord;
  // Codes 37 to 40 name no type here, yet R13 and R14 files never give an
  // entity of them an extrusion direction.
  for (std::size_t code = 37; code <= 40; ++code) table[code].dxf = kUnwrittenWithoutExtrusion;
  return table;
}

constexpr std::array<EntityKind, kCodes> kKinds = kinds();

// The families below read the table from the moment the library is loaded.
[[maybe_unused]] const bool kTableGiven = (useEntityKinds(kKinds), true);

}  // namespace

}  // namespace kv
