// The groups every entity shares, read and written, the colours of the file,
// and the writer dispatch by entity type.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/import_names.h"
#include "database/dxf/dxf_io.h"
#include "database/entities/entity_kinds.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

using kv::dxf::readInt;
using kv::dxf::readReal;

// A polyline with flag 2 or 4 set gets the 3D marker: flags 5 do, as 5 & 6 is 4, while flags 1
// fall back to the marker of the kind, as does a polyline without its type record.
const char* subclassMarker(const entity& record) {
  if (record.entity_type == ENTITY_POLYLINE) {
    const auto* polyline = static_cast<const polyline_ent*>(record.geometry);
    if (polyline && (polyline->flags & 6)) return "AcDb3dPolyline";
  }
  return kv::entityKind(record.entity_type).dxf_subclass;
}

// A direction whose three components all lie within KV_TOLERANCE of zero counts as none; (0, 0, 1)
// is written unless the kind opts out.
bool writesExtrusion(const entity& record) {
  const pnt_3d& e = record.coordsys;
  if (std::fabs(e.x) <= KV_TOLERANCE && std::fabs(e.y) <= KV_TOLERANCE &&
      std::fabs(e.z) <= KV_TOLERANCE)
    return false;
  return !kv::entityKind(record.entity_type).dxf.skips_extrusion;
}

}  // namespace

// 9008 goes back to the file's 0, and 9000 to 9007 index the table, so 9003 gives 54; other
// numbers pass unchanged.
int32_t kv_dxfo_map_color(int32_t color) {
  static constexpr int32_t kSpecial[] = {252, 14, 94, 54, 174, 214, 134, 253};
  if (color == 9008) return 0;
  if (color >= 9000 && color <= 9007) return kSpecial[color - 9000];
  return color;
}

extern "C" {

void kv_dxfi_get_b_groups(entity* record, int32_t code, const char* value) {
  if (!record || !value) return;
  switch (code) {
    case 5: record->handle = kv_hex2uint(value); break;
    case 6: kv::dxf::readName(TABLE_LTYPE, record->line_style, value); break;
    case 8: kv::dxf::readName(TABLE_LAYER, record->layer, value); break;
    case 38: readReal(record->elevation, value); break;
    case 39: readReal(record->thickness, value); break;
    case 48: readReal(record->lscale, value); break;
    case 60: readInt(record->visible, value); break;
    case 62:
      readInt(record->color, value);
      // The writer leaves out colour 0, so an explicit 0 is held as 9008 to survive being written
      // again; an empty value does not count as one.
      if (*value && record->color == 0) record->color = 9008;
      break;
    case 67: readInt(record->space, value); break;
    case 210: readReal(record->coordsys.x, value); break;
    case 220: readReal(record->coordsys.y, value); break;
    case 230: readReal(record->coordsys.z, value); break;
    default: break;
  }
}

int32_t kv_dxfo_put_bentity(FILE* file, const entity* record) {
  if (!file || !record) return 0;
  const entity& e = *record;
  kv::dxf::Writer out(file);
  // Both 100 markers depend on the handle: with handle 0 neither this one nor the type's own is
  // written.
  if (e.handle) {
    out.hex(5, e.handle);
    out.text(100, "AcDbEntity");
  }
  out.text(8, e.layer);
  out.text(6, e.line_style);
  if (e.elevation != 0.0) out.real(38, e.elevation);
  if (e.thickness != 0.0) out.real(39, e.thickness);
  if (e.color != 0) out.integer(62, kv_dxfo_map_color(e.color), 4);
  if (e.visible != 0) out.integer(60, e.visible, 4);
  if (std::fabs(e.lscale - 1.0) > 2e-7) out.real(48, e.lscale);
  if (e.space != 0) out.integer(67, e.space, 2);
  if (const char* marker = subclassMarker(e); e.handle && marker) out.text(100, marker);
  if (writesExtrusion(e)) out.point(210, e.coordsys);
  return 0;
}

// A kind without an entity form writes nothing here and returns its type less one, so type 7 would
// give 6; a null record is looked up as type 0.
int32_t kv_dxfo_put_entity(FILE* file, entity* record) {
  const int32_t type = record ? record->entity_type : 0;
  const kv::DxfForm& form = kv::entityKind(type).dxf;
  return form.entities ? form.write(file, record) : type - 1;
}

}  // extern "C"
