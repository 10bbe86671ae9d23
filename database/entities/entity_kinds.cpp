// The table of entity types, indexed by type code.

#include "database/entities/entity_kinds.h"

#include "database/kventcopy.h"
#include "database/kventity.h"
#include "database/kventtypes.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace kv {
namespace {

// The record type a purge or copy function takes a pointer to.
template <class Function>
struct RecordOf;
template <class Result, class Record>
struct RecordOf<Result (*)(Record*)> {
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

template <auto Purge, auto Copy = nullptr>
constexpr EntityKind row() {
  if constexpr (std::is_same_v<decltype(Copy), std::nullptr_t>)
    return {&purgeAs<Purge>, nullptr};
  else
    return {&purgeAs<Purge>, &copyAs<Copy>};
}

template <int32_t Kind>
constexpr EntityKind vertexGeometryRow() {
  return {&purgeVertexGeometry<Kind>, nullptr};
}

constexpr std::size_t kCodes = 65;

constexpr std::array<EntityKind, kCodes> kinds() {
  std::array<EntityKind, kCodes> table{};
  table[ENTITY_POINT] = row<kv_purge_pnt_ent, kv_copy_pnt_ent>();
  table[ENTITY_LINE] = row<kv_purge_line_ent, kv_copy_line_ent>();
  table[ENTITY_3DLINE] = row<kv_purge_3dline_ent>();
  table[ENTITY_CIRCLE] = row<kv_purge_circle_ent, kv_copy_circle_ent>();
  table[ENTITY_ARC] = row<kv_purge_arc_ent, kv_copy_arc_ent>();
  table[ENTITY_TRACE] = row<kv_purge_trace_ent, kv_copy_trace_ent>();
  table[ENTITY_SOLID] = row<kv_purge_solid_ent, kv_copy_solid_ent>();
  table[ENTITY_3DFACE] = row<kv_purge_3dface_ent, kv_copy_3dface_ent>();
  table[ENTITY_RAY] = row<kv_purge_ray_ent, kv_copy_ray_ent>();
  table[ENTITY_XLINE] = row<kv_purge_xline_ent, kv_copy_xline_ent>();
  table[ENTITY_ELLIPSE] = row<kv_purge_ellipse_ent, kv_copy_ellipse_ent>();
  table[ENTITY_TEXT] = row<kv_purge_text_ent, kv_copy_text_ent>();
  table[ENTITY_SHAPE] = row<kv_purge_shape_ent, kv_copy_shape_ent>();
  table[ENTITY_TOLERANCE] = row<kv_purge_tolerance_ent>();
  table[ENTITY_ATTDEF] = row<kv_purge_attdef_ent, kv_copy_attdef_ent>();
  table[ENTITY_ATTRIB] = row<kv_purge_attrib_ent, kv_copy_attrib_ent>();
  table[ENTITY_POLYLINE] = row<kv_purge_polyline_ent, kv_copy_polyline_ent>();
  table[ENTITY_VERTEX] = row<kv_purge_vertex_ent, kv_copy_vertex_ent>();
  table[ENTITY_POLYARC] = vertexGeometryRow<ENTITY_POLYARC>();
  table[ENTITY_WIDE_VERTEX] = vertexGeometryRow<ENTITY_WIDE_VERTEX>();
  table[ENTITY_PNT_VERTEX] = vertexGeometryRow<ENTITY_PNT_VERTEX>();
  table[ENTITY_POLYFACE] = vertexGeometryRow<ENTITY_POLYFACE>();
  table[ENTITY_DIMENSION] = row<kv_purge_dim_ent, kv_copy_dim_ent>();
  table[ENTITY_INSERT] = row<kv_purge_insert_ent, kv_copy_insert_ent>();
  table[ENTITY_VIEWPORT] = row<kv_purge_viewport_ent>();
  table[ENTITY_IMAGE] = row<kv_purge_image_ent>();
  table[ENTITY_LEADER] = row<kv_purge_leader_ent, kv_copy_leader_ent>();
  table[ENTITY_MLINE] = row<kv_purge_mline_ent, kv_copy_mline_ent>();
  table[ENTITY_MTEXT] = row<kv_purge_mtext_ent, kv_copy_mtext_ent>();
  table[ENTITY_SPLINE] = row<kv_purge_spline_ent, kv_copy_spline_ent>();
  table[ENTITY_HATCH] = row<kv_purge_hatch_ent>();
  return table;
}

constexpr std::array<EntityKind, kCodes> kKinds = kinds();
constexpr EntityKind kNoKind{};

}  // namespace

const EntityKind& entityKind(int32_t type) {
  if (type < 0 || static_cast<std::size_t>(type) >= kCodes) return kNoKind;
  return kKinds[static_cast<std::size_t>(type)];
}

}  // namespace kv
