// Single table records written as DXF, as the table writers of whole files
// call them between a table's start and end.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"

#include <cstring>
#include <string_view>

namespace {

using kv::dxf::Writer;

// Every record opens with its word, its handle and the two subclass markers.
Writer startRecord(FILE* file, std::string_view word, uint32_t handle, std::string_view subclass) {
  // The writer is returned so that the caller adds the groups of its own table, the name included,
  // to the record opened here.
  Writer out(file, true);
  out.text(0, word);
  out.hex(5, handle);
  out.text(100, "AcDbSymbolTableRecord");
  out.text(100, subclass);
  return out;
}

// For the two line types that are references rather than patterns. Apart from the name and the
// handle passed in, everything is constant: no flags, no dashes, length 0.
void putFixedLtype(FILE* file, const char* name, uint32_t handle) {
  Writer out = startRecord(file, "LTYPE", handle, "AcDbLinetypeTableRecord");
  out.text(2, name);
  out.integer(70, 0, 3);
  out.text(3, " ");
  out.integer(72, 65, 3);
  out.integer(73, 0, 3);
  out.real(40, 0.0);
}

void putElements(Writer& out, const ltype_tbl& r) {
  bool shape_written = false;
  // Keeps the loop inside the array when a record claims more elements than it can hold; a
  // negative count writes none.
  const int32_t count = r.dash_count < KV_LTYPE_ELEMENTS ? r.dash_count : KV_LTYPE_ELEMENTS;
  for (int32_t i = 0; i < count; ++i) {
    const ltype_element& e = r.elements[i];
    // Group 49 must lead each element: storeLtype opens a new one on it and puts the groups that
    // follow there.
    out.real(49, e.dash_length);
    out.integer(74, e.element_type, 3);
    if (e.element_type == 2 && !shape_written) {
      out.integer(75, e.shape_number, 3);
      shape_written = true;
    }
    // A style is a handle, read as one.
    if (e.element_type > 0) out.hex(340, static_cast<uint32_t>(e.style_id));
    out.real(46, e.scale);
    out.real(50, e.rotation);
    out.real(44, e.x_offset);
    out.real(45, e.y_offset);
    if (e.element_type == 2) out.text(9, e.text);
  }
}

}  // namespace

// Fast zoom comes from the caller and not from the record's own field, so each caller decides what
// group 73 says.
void kv::dxf::putViewportGroups(Writer& out, const vport_tbl& r, int32_t fast_zoom) {
  out.point(10, r.lower_left);
  out.point(11, r.upper_right);
  out.point(12, r.view_center);
  out.point(13, r.snap_base);
  out.point(14, r.snap_spacing);
  out.point(15, r.grid_spacing);
  out.point(16, r.view_direction);
  out.point(17, r.target);
  out.real(40, r.view_height);
  out.real(41, r.aspect_ratio);
  // The lens length the file gives every viewport.
  out.real(42, 50.0);
  out.real(43, r.front_clip);
  out.real(44, r.back_clip);
  out.real(50, r.snap_angle);
  out.real(51, r.twist_angle);
  // The position decides the group: view_mode goes out as 71, fast_zoom as 73, snap_isopair as 78,
  // matching the cases in storeVport. An entry put in the middle would shift all those after it.
  const int32_t modes[] = {r.view_mode, r.circle_zoom, fast_zoom,    r.ucsicon,
                           r.snap_on,   r.grid_on,     r.snap_style, r.snap_isopair};
  // The 8 has to follow the length of modes.
  for (int i = 0; i < 8; ++i) out.integer(71 + i, modes[i], 3);
}

extern "C" {

// As in the other record writers here, 1 means that the file or the record was null and nothing
// was written.
int32_t kv_dxfo_put_appid_tbl(FILE* file, const appid_tbl* record) {
  if (!file || !record) return 1;
  Writer out = startRecord(file, "APPID", record->handle, "AcDbRegAppTableRecord");
  out.integer(70, record->flags, 3);
  out.text(2, record->name);
  return 0;
}

int32_t kv_dxfo_put_block_tbl(FILE* file, const block_tbl* record) {
  if (!file || !record) return 1;
  // The temporary writer lives until the end of the full statement, so the name can be added
  // without a variable.
  startRecord(file, "BLOCK_RECORD", record->handle, "AcDbBlockTableRecord").text(2, record->name);
  return 0;
}

int32_t kv_dxfo_put_layer_tbl(FILE* file, const layer_tbl* record) {
  if (!file || !record) return 1;
  Writer out = startRecord(file, "LAYER", record->handle, "AcDbLayerTableRecord");
  out.integer(70, record->flags, 3);
  out.text(2, record->name);
  // For a layer read by storeLayer the colour carries no sign; that it is off stands in the flags.
  out.integer(62, kv_dxfo_map_color(record->color), 3);
  out.text(6, record->linetype);
  return 0;
}

int32_t kv_dxfo_put_ltype_tbl(FILE* file, const ltype_tbl* record) {
  if (!file || !record) return 1;
  const ltype_tbl& r = *record;
  // The match is exact, which suits names that merge has put in upper case. These two return early
  // with fixed handles, so the record's own handle is not used.
  const bool by_block = std::strcmp(r.name, "BYBLOCK") == 0;
  if (by_block || std::strcmp(r.name, "BYLAYER") == 0) {
    putFixedLtype(file, r.name, by_block ? 0x13 : 0x14);
    return 0;
  }
  Writer out = startRecord(file, "LTYPE", r.handle, "AcDbLinetypeTableRecord");
  out.integer(70, r.flags, 3);
  out.text(2, r.name);
  // An empty description goes out as one space, as it does for the two fixed line types.
  out.text(3, r.description[0] ? r.description : " ");
  out.integer(72, r.alignment, 3);
  out.integer(73, r.dash_count, 3);
  out.real(40, r.pattern_length);
  putElements(out, r);
  return 0;
}

int32_t kv_dxfo_put_style_tbl(FILE* file, const style_tbl* record) {
  if (!file || !record) return 1;
  const style_tbl& r = *record;
  Writer out = startRecord(file, "STYLE", r.handle, "AcDbTextStyleTableRecord");
  // The name comes before the flags here and after them in other tables; the readers go by code,
  // so either order reads the same.
  out.text(2, r.name);
  out.integer(70, r.flags, 3);
  out.real(40, r.fixed_height);
  out.real(41, r.width_factor);
  out.real(50, r.oblique_angle);
  out.integer(71, r.generation_flags, 3);
  out.real(42, r.last_height);
  out.text(3, r.font_file);
  out.text(4, r.bigfont_file);
  return 0;
}

// No z axis is written, as it follows from the x and y axes.
int32_t kv_dxfo_put_ucs_tbl(FILE* file, const ucs_tbl* record) {
  if (!file || !record) return 1;
  const ucs_tbl& r = *record;
  Writer out = startRecord(file, "UCS", r.handle, "AcDbUCSTableRecord");
  out.integer(70, r.flags, 3);
  out.text(2, r.name);
  out.point(10, r.origin);
  out.point(11, r.x_axis);
  out.point(12, r.y_axis);
  return 0;
}

int32_t kv_dxfo_put_view_tbl(FILE* file, const view_tbl* record) {
  if (!file || !record) return 1;
  const view_tbl& r = *record;
  Writer out = startRecord(file, "VIEW", r.handle, "AcDbViewTableRecord");
  out.text(2, r.name);
  out.integer(70, r.flags, 3);
  out.real(40, r.view_height);
  out.real(41, r.view_width);
  out.point(10, r.view_center);
  out.point(11, r.view_direction);
  out.point(12, r.target);
  // A constant, not the record's lens_length, as in putViewportGroups.
  out.real(42, 50.0);
  out.real(43, r.front_clip);
  out.real(44, r.back_clip);
  out.real(50, r.twist_angle);
  out.integer(71, r.view_mode, 3);
  return 0;
}

// A viewport that is not active writes nothing and still returns 0, so 0 does not mean that a
// record went out.
int32_t kv_dxfo_put_vport_tbl(FILE* file, const vport_tbl* record) {
  if (!file || !record) return 1;
  const vport_tbl& r = *record;
  // Only the active viewport goes out.
  if (r.status != 1) return 0;
  Writer out = startRecord(file, "VPORT", r.handle, "AcDbViewportTableRecord");
  // The name is written as a literal because merge gives the active viewport a generated name; the
  // stored one would no longer mark it in the file.
  out.text(2, "*ACTIVE");
  out.integer(70, r.flags, 3);
  kv::dxf::putViewportGroups(out, r, 0);
  return 0;
}

}  // extern "C"
