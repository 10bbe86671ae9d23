// Independent copies of entities: the common record, its extended data and a
// deep copy of its type record. A part that cannot be allocated is left out of
// a copy; a type record that cannot be copied makes the whole copy fail.

#include "database/kventcopy.h"
#include "database/entities/entity_kinds.h"
#include "database/entities/list_walk.h"
#include "database/entities/owned_text.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

#include <cstring>

namespace {

// Records that own nothing are copied whole.
template <class Record>
Record* copyFlat(const Record* source) {
  if (!source) return nullptr;
  auto* copy = kv::newRecord<Record>();
  if (copy) *copy = *source;
  return copy;
}

// A real, an integer or a string; other datatypes are not copied.
void* copyValue(const void* data, int32_t datatype) {
  switch (datatype) {
    case LL_RNUMBER: {
      double* copy = kv_create_rnumber();
      if (copy) *copy = *static_cast<const double*>(data);
      return copy;
    }
    case LL_INUMBER: {
      int32_t* copy = kv_create_inumber();
      if (copy) *copy = *static_cast<const int32_t*>(data);
      return copy;
    }
    case LL_STRING: return kv::copyText(static_cast<const char*>(data));
    default: return nullptr;
  }
}

// Appends to the target a copy of every item of the source that copyItem
// gives one for, under the source item's datatype. The source is left at its
// head, where every walk over an engine list leaves it.
template <class CopyItem>
void copyItems(const list_hdr& source, list_hdr& target, CopyItem copyItem) {
  for (const list_item* item : vorn::items(&source))
    if (void* copy = item->data ? copyItem(item->data, item->datatype) : nullptr)
      ll_add_list_item(&target, LL_TAIL, copy, item->datatype);
  const_cast<list_hdr&>(source).current = source.head;
}

template <class CopyItem>
list_hdr* copyList(const list_hdr* source, CopyItem copyItem) {
  if (!source) return nullptr;
  list_hdr* copy = ll_create_list();
  if (copy) copyItems(*source, *copy, copyItem);
  return copy;
}

// A list held inside a record: the record's copy starts it anew.
template <class CopyItem>
void copyEmbedded(const list_hdr& source, list_hdr& target, CopyItem copyItem) {
  ll_init_list_hdr(&target);
  copyItems(source, target, copyItem);
}

list_hdr* copyValueList(const list_hdr* source) { return copyList(source, copyValue); }

void* copyPoint(const void* data, int32_t) { return copyFlat(static_cast<const pnt_3d*>(data)); }

void* copyReal(const void* data, int32_t) { return copyValue(data, LL_RNUMBER); }

// The geometry of a polyline's vertex entity, by its kind.
void* copyVertexGeometry(const void* geometry, int32_t kind) {
  switch (kind) {
    case ENTITY_VERTEX: return copyFlat(static_cast<const vertex_ent*>(geometry));
    case ENTITY_POLYARC: return copyFlat(static_cast<const polyarc_geom*>(geometry));
    case ENTITY_WIDE_VERTEX: return copyFlat(static_cast<const wide_vertex_geom*>(geometry));
    case ENTITY_PNT_VERTEX: return copyFlat(static_cast<const pnt_vertex_geom*>(geometry));
    case ENTITY_POLYFACE: return copyFlat(static_cast<const polyface_geom*>(geometry));
    default: return nullptr;
  }
}

// A vertex entity whose geometry cannot be copied is left out.
entity* copyVertexEntity(const entity* source) {
  entity* copy = kv_copy_base_ent(source);
  if (!copy || !source->geometry) return copy;
  copy->geometry = copyVertexGeometry(source->geometry, source->entity_type);
  if (copy->geometry) return copy;
  kv_purge_entity(copy);
  return nullptr;
}

pvertex_ent* copyPointVertices(const pvertex_ent* source) {
  pvertex_ent* copy = kv_create_pvertex_ent(source->count);
  if (!copy) return nullptr;
  std::memcpy(copy->points, source->points,
              sizeof(pnt_3d) * static_cast<std::size_t>(source->count));
  copy->count = source->count;
  copy->flags = source->flags;
  return copy;
}

// Each item is copied by what its datatype says it is, as the polyline is
// freed, whatever its flags claim.
void* copyPolylineVertex(const void* data, int32_t datatype) {
  if (datatype == DATATYPE_PVERTEX) return copyPointVertices(static_cast<const pvertex_ent*>(data));
  return copyVertexEntity(static_cast<const entity*>(data));
}

// Attribute lists hold ATTRIB and ATTDEF entities; each is copied by its type.
void* copyAttribute(const void* data, int32_t) {
  return kv_copy_ent(static_cast<const entity*>(data));
}

void* copyMlineVertex(const void* data, int32_t) {
  return copyFlat(static_cast<const mlvert*>(data));
}

void* copyTypeRecord(int32_t type, const void* geometry) {
  const auto copy = kv::entityKind(type).copy;
  return copy ? copy(geometry) : nullptr;
}

}  // namespace

extern "C" {

entity* kv_copy_base_ent(const entity* source) {
  if (!source) return nullptr;
  entity* copy = kv_create_entity();
  if (!copy) return nullptr;
  copy->handle = source->handle;
  copy->entity_type = source->entity_type;
  std::memcpy(copy->layer, source->layer, sizeof copy->layer);
  std::memcpy(copy->line_style, source->line_style, sizeof copy->line_style);
  std::memcpy(copy->bdry, source->bdry, sizeof copy->bdry);
  copy->elevation = source->elevation;
  copy->thickness = source->thickness;
  copy->color = source->color;
  copy->space = source->space;
  copy->coordsys = source->coordsys;
  copy->reserved = source->reserved;
  copy->lscale = source->lscale;
  copy->penwidth = source->penwidth;
  copy->fillstyle = source->fillstyle;
  copy->flag = source->flag;
  copy->visible = source->visible;
  copy->start_width = source->start_width;
  copy->end_width = source->end_width;
  copy->extdata = copyValueList(source->extdata);
  return copy;
}

entity* kv_copy_ent(const entity* source) {
  entity* copy = kv_copy_base_ent(source);
  if (!copy) return nullptr;
  copy->geometry = copyTypeRecord(source->entity_type, source->geometry);
  if (!copy->geometry) {
    kv_purge_entity(copy);
    return nullptr;
  }
  return copy;
}

pnt_ent* kv_copy_pnt_ent(const pnt_ent* source) { return copyFlat(source); }
line_ent* kv_copy_line_ent(const line_ent* source) { return copyFlat(source); }
circle_ent* kv_copy_circle_ent(const circle_ent* source) { return copyFlat(source); }
arc_ent* kv_copy_arc_ent(const arc_ent* source) { return copyFlat(source); }
trace_ent* kv_copy_trace_ent(const trace_ent* source) { return copyFlat(source); }
solid_ent* kv_copy_solid_ent(const solid_ent* source) { return copyFlat(source); }
shape_ent* kv_copy_shape_ent(const shape_ent* source) { return copyFlat(source); }
vertex_ent* kv_copy_vertex_ent(const vertex_ent* source) { return copyFlat(source); }
face_3d_ent* kv_copy_3dface_ent(const face_3d_ent* source) { return copyFlat(source); }
ray_ent* kv_copy_ray_ent(const ray_ent* source) { return copyFlat(source); }
ray_ent* kv_copy_xline_ent(const ray_ent* source) { return copyFlat(source); }
ellipse_ent* kv_copy_ellipse_ent(const ellipse_ent* source) { return copyFlat(source); }

text_ent* kv_copy_text_ent(const text_ent* source) {
  text_ent* copy = copyFlat(source);
  if (copy) copy->text = kv::copyText(source->text);
  return copy;
}

attdef_ent* kv_copy_attdef_ent(const attdef_ent* source) {
  attdef_ent* copy = copyFlat(source);
  if (!copy) return nullptr;
  copy->value = kv::copyText(source->value);
  copy->prompt = kv::copyText(source->prompt);
  copy->tag = kv::copyText(source->tag);
  return copy;
}

attrib_ent* kv_copy_attrib_ent(const attrib_ent* source) {
  attrib_ent* copy = copyFlat(source);
  if (!copy) return nullptr;
  copy->value = kv::copyText(source->value);
  copy->tag = kv::copyText(source->tag);
  return copy;
}

// The vertex list's items keep their datatypes.
polyline_ent* kv_copy_polyline_ent(const polyline_ent* source) {
  polyline_ent* copy = copyFlat(source);
  if (copy) copy->vertices = copyList(source->vertices, copyPolylineVertex);
  return copy;
}

dim_ent* kv_copy_dim_ent(const dim_ent* source) {
  dim_ent* copy = copyFlat(source);
  if (copy) copy->text = kv::copyText(source->text);
  return copy;
}

// The flag says whether attributes follow the insert in a drawing file, so it
// follows the attributes the copy holds.
insert_ent* kv_copy_insert_ent(const insert_ent* source) {
  insert_ent* copy = copyFlat(source);
  if (!copy) return nullptr;
  copy->attribs = copyList(source->attribs, copyAttribute);
  copy->attribs_follow = ll_get_list_count(copy->attribs) > 0 ? 1 : 0;
  return copy;
}

leader_ent* kv_copy_leader_ent(const leader_ent* source) {
  leader_ent* copy = copyFlat(source);
  if (!copy) return nullptr;
  copy->verts = source->verts ? kv_create_pnt_3d_array(source->nverts) : nullptr;
  if (copy->verts)
    std::memcpy(copy->verts, source->verts,
                sizeof(pnt_3d) * static_cast<std::size_t>(source->nverts));
  else
    copy->nverts = 0;
  copy->mtext = kv_copy_mtext_ent(source->mtext);
  copy->values = copyValueList(source->values);
  return copy;
}

mline_ent* kv_copy_mline_ent(const mline_ent* source) {
  mline_ent* copy = copyFlat(source);
  if (copy) copyEmbedded(source->vertices, copy->vertices, copyMlineVertex);
  return copy;
}

mtext_ent* kv_copy_mtext_ent(const mtext_ent* source) {
  mtext_ent* copy = copyFlat(source);
  if (copy) copyEmbedded(source->pieces, copy->pieces, copyValue);
  return copy;
}

spline_ent* kv_copy_spline_ent(const spline_ent* source) {
  spline_ent* copy = copyFlat(source);
  if (!copy) return nullptr;
  copyEmbedded(source->knots, copy->knots, copyReal);
  copyEmbedded(source->weights, copy->weights, copyReal);
  copyEmbedded(source->ctrl, copy->ctrl, copyPoint);
  copyEmbedded(source->fit, copy->fit, copyPoint);
  return copy;
}

tolerance_ent* kv_copy_tolerance_ent(const tolerance_ent* source) {
  tolerance_ent* copy = copyFlat(source);
  if (copy) copy->values = copyValueList(source->values);
  return copy;
}

}  // extern "C"
