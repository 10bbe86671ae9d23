// The R12 entities that are more than a fixed list of groups: polylines with
// their vertices, inserts with their attributes, attribute definitions, and
// dimensions, whose points depend on their kind.

#include "database/dxf/attribute_groups.h"
#include "database/dxf/dxf_writers.h"
#include "database/dxf/vertex_forms.h"
#include "database/kvdim.h"
#include "kernel/kvmath.h"

namespace {

using kv::dxf::field;
using kv::dxf::notZero;
using kv::dxf::startR12;
using kv::dxf::Writer;

// Bits of the engine's own that a file knows nothing of.
constexpr int32_t kEnginePolylineBits = 256 | 512;
constexpr int32_t kEngineVertexBits = 4 | 256;

void putSeqend(FILE* file) { Writer(file).text(0, "SEQEND"); }

// The groups are those of the vertex entity, or of the entity that stands for it.
void putVertex(FILE* file, const entity& common, const vertex_ent& vertex) {
  entity groups = common;
  groups.entity_type = ENTITY_VERTEX;
  Writer out(file);
  out.start("VERTEX");
  kv_dxf12_put_bentity(file, &groups);
  kv::dxf::putVertexFields(out, vertex, kEngineVertexBits);
}

// The kind leaves out the flags a file or the engine adds, so that every
// dimension keeps the points of its kind.
void putDimensionPoints(Writer& out, const dim_ent& d) {
  switch (kv::dxf::dimensionKind(d.dimtype)) {
    case DIM_LINEAR:
    case 1:
      out.point(12, d.clonepnt);
      out.point(13, d.defpnt2);
      out.point(14, d.defpnt3);
      return;
    case DIM_ANGULAR:
      out.point(13, d.defpnt2);
      out.point(14, d.defpnt3);
      out.point(15, d.defpnt4);
      out.point(16, d.defpnt5);
      return;
    case DIM_DIAMETER:
    case DIM_RADIUS: out.point(15, d.defpnt4); return;
    case DIM_ANGULAR_3P:
      out.point(13, d.defpnt2);
      out.point(14, d.defpnt3);
      out.point(15, d.defpnt4);
      return;
    case DIM_ORDINATE:
      out.point(13, d.defpnt2);
      out.point(14, d.defpnt3);
      return;
    default: return;
  }
}

}  // namespace

// Every form of vertex the engine keeps is written as a VERTEX; a polyline
// without a vertex list ends without SEQEND.
int32_t kv_dxf12_put_polyline_entity(FILE* file, const entity* record) {
  const auto* polyline = startR12<polyline_ent>(file, record, ENTITY_POLYLINE, "POLYLINE");
  if (!polyline) return 1;
  const polyline_ent& p = *polyline;
  Writer out(file);
  out.integer(66, kv::dxf::verticesFollow(p), 2);
  if (p.elevation.z > KV_TOLERANCE) out.point(10, pnt_3d{0.0, 0.0, p.elevation.z});
  if (p.flags != 0) out.integer(70, p.flags & ~kEnginePolylineBits, 3);
  out.real(40, p.start_width);
  out.real(41, p.end_width);
  const int32_t mesh[] = {p.m_count, p.n_count, p.m_density, p.n_density, p.surface_type};
  for (int i = 0; i < 5; ++i)
    if (mesh[i] != 0) out.integer(71 + i, mesh[i], 3);
  if (!p.vertices) return 0;
  kv::dxf::forEachVertex(*record, p, [file](const entity& groups, const vertex_ent& vertex, bool) {
    putVertex(file, groups, vertex);
  });
  putSeqend(file);
  return 0;
}

int32_t kv_dxf12_put_vertex_entity(FILE* file, const entity* record) {
  const auto* vertex = kv::dxf::typeRecord<vertex_ent>(file, record, ENTITY_VERTEX);
  if (!vertex) return 1;
  putVertex(file, *record, *vertex);
  return 0;
}

int32_t kv_dxf12_put_insert_entity(FILE* file, const entity* record) {
  const auto* insert = startR12<insert_ent>(file, record, ENTITY_INSERT, "INSERT");
  if (!insert) return 1;
  const insert_ent& i = *insert;
  const bool has_attributes = ll_get_list_count(i.attribs) > 0;
  Writer out(file);
  if (has_attributes) out.integer(66, i.attribs_follow, 1);
  out.text(2, field(i.name));
  out.point(10, i.insertpnt);
  out.real(41, i.xscale);
  out.real(42, i.yscale);
  out.real(43, i.zscale);
  if (notZero(i.rotangle)) out.real(50, i.rotangle);
  if (notZero(i.column_spacing)) out.real(44, i.column_spacing);
  if (notZero(i.row_spacing)) out.real(45, i.row_spacing);
  if (i.rows != 0) out.integer(71, i.rows, 1);
  if (i.columns != 0) out.integer(70, i.columns, 1);
  if (!has_attributes) return 0;
  kv::dxf::forEachRecord<entity>(
      i.attribs, [file](const entity& attribute) { kv_dxf12_put_attrib_entity(file, &attribute); });
  putSeqend(file);
  return 0;
}

int32_t kv_dxf12_put_attrib_entity(FILE* file, const entity* record) {
  const auto* attribute = startR12<attrib_ent>(file, record, ENTITY_ATTRIB, "ATTRIB");
  if (!attribute) return 1;
  kv::dxf::writeAttributeGroups(file, *attribute, " ");
  return 0;
}

int32_t kv_dxf12_put_attdef_entity(FILE* file, const entity* record) {
  const auto* definition = startR12<attdef_ent>(file, record, ENTITY_ATTDEF, "ATTDEF");
  if (!definition) return 1;
  kv::dxf::writeAttributeGroups(file, *definition, " ");
  return 0;
}

int32_t kv_dxf12_put_dim_entity(FILE* file, const entity* record) {
  const auto* dimension = startR12<dim_ent>(file, record, ENTITY_DIMENSION, "DIMENSION");
  if (!dimension) return 1;
  const dim_ent& d = *dimension;
  Writer out(file);
  out.integer(70, d.dimtype, 1);
  out.text(2, field(d.block));
  if (d.dimstyle[0]) out.text(3, field(d.dimstyle));
  out.text(1, kv::dxf::measuredText(d.text));
  out.point(10, d.defpnt);
  out.point(11, d.textpnt);
  putDimensionPoints(out, d);
  out.real(40, d.leader_length);
  out.real(50, d.angle);
  if (notZero(d.hdir)) out.real(51, d.hdir);
  if (notZero(d.oblique)) out.real(52, d.oblique);
  if (notZero(d.textrot)) out.real(53, d.textrot);
  return 0;
}
