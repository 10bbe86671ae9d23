// SOLID, TRACE and SHAPE, read and written.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"

namespace {

using kv::dxf::notZero;
using kv::dxf::readPoint;
using kv::dxf::readReal;
using kv::dxf::Writer;

// SOLID and TRACE: four corners under groups 10 to 13.
template <class Corners>
void readCorner(Corners& record, int32_t code, const char* value) {
  // The chain stops at the first corner whose readPoint takes the group. The value of the whole
  // expression is dropped, so a group that belongs to no corner is passed over without a sign.
  readPoint(record.corner1, 10, code, value) || readPoint(record.corner2, 11, code, value) ||
      readPoint(record.corner3, 12, code, value) || readPoint(record.corner4, 13, code, value);
}

// The callers pair the struct, the type code and the DXF word by hand, and the three must agree.
// Returns 1 before anything is started when typeRecord gives no record, otherwise 0.
template <class Corners>
int32_t putCorners(FILE* file, const entity* record, int32_t type, const char* name) {
  const auto* corners = kv::dxf::typeRecord<Corners>(file, record, type);
  if (!corners) return 1;
  Writer out(file);
  out.start(name);
  // In DXF a group 0 opens an entity and the groups after it belong to it, so start has to run
  // before this call and before the corners.
  kv_dxfo_put_bentity(file, record);
  out.point(10, corners->corner1);
  out.point(11, corners->corner2);
  out.point(12, corners->corner3);
  out.point(13, corners->corner4);
  return 0;
}

// The insertion point is tried first and ends the call when it takes the group. A field whose
// group is absent from the file keeps what kv_create_shape_ent gave it.
void readShapeGroup(shape_ent& shape, int32_t code, const char* value) {
  if (readPoint(shape.insertpnt, 10, code, value)) return;
  switch (code) {
    case 2: kv_strcpy(shape.name, sizeof shape.name, value); break;
    case 40: readReal(shape.size, value); break;
    case 41: readReal(shape.xscale, value); break;
    case 50: readReal(shape.rotangle, value); break;
    case 51: readReal(shape.obangle, value); break;
    default: break;
  }
}

}  // namespace

extern "C" {

int32_t kv_dxfi_get_solid(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_SOLID, kv_create_solid_ent,
                             kv_purge_solid_ent, readCorner<solid_ent>);
}

int32_t kv_dxfi_get_trace(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_TRACE, kv_create_trace_ent,
                             kv_purge_trace_ent, readCorner<trace_ent>);
}

int32_t kv_dxfi_get_shape(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_SHAPE, kv_create_shape_ent,
                             kv_purge_shape_ent, readShapeGroup, kv::dxf::isCommonGroupButScale);
}

int32_t kv_dxfo_put_solid_entity(FILE* file, const entity* record) {
  return putCorners<solid_ent>(file, record, ENTITY_SOLID, "SOLID");
}

int32_t kv_dxfo_put_trace_entity(FILE* file, const entity* record) {
  return putCorners<trace_ent>(file, record, ENTITY_TRACE, "TRACE");
}

int32_t kv_dxfo_put_shape_entity(FILE* file, const entity* record) {
  const auto* shape = kv::dxf::typeRecord<shape_ent>(file, record, ENTITY_SHAPE);
  if (!shape) return 1;
  Writer out(file);
  out.start("SHAPE");
  kv_dxfo_put_bentity(file, record);
  out.point(10, shape->insertpnt);
  out.real(40, shape->size);
  out.text(2, shape->name);
  if (notZero(shape->rotangle)) out.real(50, shape->rotangle);
  // A scale within 2e-7 of 1.0 is left out: 1.0000001 writes no group 41, 1.001 does. Reading such
  // a file back never reaches case 41 of readShapeGroup.
  if (std::fabs(shape->xscale - 1.0) > 2e-7) out.real(41, shape->xscale);
  if (notZero(shape->obangle)) out.real(51, shape->obangle);
  return 0;
}

}  // extern "C"
