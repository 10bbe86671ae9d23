// The TABLES section of R12 files: table heads without handles and table
// records in the R12 layout, their group codes bare and their integers in
// three columns.

#include "database/dxf/dxf_writers.h"

namespace {

using kv::dxf::field;
using kv::dxf::nameOrBlank;
using kv::dxf::Writer;

// Writes the three groups that open each table record and hands the Writer back, so that the
// caller's further groups go out with the same layout setting, the true passed here.
// kv_dxf12_start_table makes its Writer without it.
Writer startRecord(FILE* file, std::string_view word, std::string_view name, int32_t flags) {
  Writer out(file, true);
  out.text(0, word);
  out.text(2, name);
  out.integer(70, flags, 3);
  return out;
}

// The code picks the list and Record says how its items are read. The compiler ties Record to the
// put function but not to the code, so a wrong pairing would build and then misread the records.
// The head and ENDTAB are written whatever the list holds, and the results of put are dropped.
template <class Record>
void putTable(FILE* file, const data_area& database, int32_t code,
              int32_t (*put)(FILE*, const Record*), int32_t flag) {
  kv_dxf12_start_table(file, code);
  kv::dxf::putTableRecords<Record>(file, kv_get_data_list(&database, code), flag,
                                   [&](const Record& record) { put(file, &record); });
  kv_dxfo_end_table(file);
}

}  // namespace

void kv_dxf12_write_tables(FILE* file, const scrn_glb& context) {
  // The drawing is dereferenced without a test, so the context must have one.
  const data_area& database = *context.drawing;
  const int32_t flag = kv::dxf::exchangeFlag(context);
  kv_dxfo_start_tables_sec(file);
  putTable(file, database, TABLE_VPORT, kv_dxf12_put_vport_tbl, flag);
  // The line types go out before the layers, whose group 6 refers to them by name.
  putTable(file, database, TABLE_LTYPE, kv_dxf12_put_ltype_tbl, flag);
  putTable(file, database, TABLE_LAYER, kv_dxf12_put_layer_tbl, flag);
  putTable(file, database, TABLE_STYLE, kv_dxf12_put_style_tbl, flag);
  putTable(file, database, TABLE_VIEW, kv_dxf12_put_view_tbl, flag);
  putTable(file, database, TABLE_UCS, kv_dxf12_put_ucs_tbl, flag);
  putTable(file, database, TABLE_APPID, kv_dxf12_put_appid_tbl, flag);
  putTable(file, database, TABLE_DIMSTYLE, kv_dxf12_put_dimstyle_tbl, flag);
  kv_dxfo_end_section(file);
}

int32_t kv_dxf12_start_table(FILE* file, int32_t code) {
  if (!file) return 1;
  Writer out(file);
  out.text(0, "TABLE");
  // A code that tableName doesn't know leaves the bare TABLE word, and the result is still 0.
  if (const char* name = kv::dxf::tableName(code)) out.text(2, name);
  return 0;
}

int32_t kv_dxf12_put_vport_tbl(FILE* file, const vport_tbl* record) {
  if (!file || !record) return 1;
  const vport_tbl& r = *record;
  Writer out = startRecord(file, "VPORT", field(r.name), r.flags);
  // The viewport groups come from a shared helper; the fast zoom value is handed over separately
  // from the record.
  kv::dxf::putViewportGroups(out, r, r.fast_zoom);
  return 0;
}

int32_t kv_dxf12_put_ltype_tbl(FILE* file, const ltype_tbl* record) {
  if (!file || !record) return 1;
  const ltype_tbl& r = *record;
  Writer out = startRecord(file, "LTYPE", field(r.name), r.flags);
  out.text(3, nameOrBlank(r.description));
  out.integer(72, r.alignment, 3);
  out.integer(73, r.dash_count, 3);
  out.real(40, r.pattern_length);
  // The loop stops at the size of the elements array even when dash_count is larger, and a count
  // of zero or less writes no group 49.
  for (int32_t i = 0; i < r.dash_count && i < KV_LTYPE_ELEMENTS; ++i)
    out.real(49, r.elements[i].dash_length);
  return 0;
}

int32_t kv_dxf12_put_layer_tbl(FILE* file, const layer_tbl* record) {
  if (!file || !record) return 1;
  // The name isn't tested here, nor for VPORT, LTYPE and VIEW, so a nameless record is still
  // written. STYLE, UCS, APPID and DIMSTYLE skip theirs.
  Writer out = startRecord(file, "LAYER", field(record->name), record->flags);
  out.integer(62, kv_dxfo_map_color(record->color), 3);
  out.text(6, field(record->linetype));
  return 0;
}

int32_t kv_dxf12_put_style_tbl(FILE* file, const style_tbl* record) {
  if (!file || !record) return 1;
  const style_tbl& r = *record;
  // A nameless style is left out and counts as success, since nothing went wrong with the file.
  if (!r.name[0]) return 0;
  Writer out = startRecord(file, "STYLE", field(r.name), r.flags);
  out.real(40, r.fixed_height);
  out.real(41, r.width_factor);
  out.real(50, r.oblique_angle);
  out.integer(71, r.generation_flags, 3);
  out.real(42, r.last_height);
  // Either font file is left out when its name is empty, while the numbers above are always
  // written.
  if (r.font_file[0]) out.text(3, field(r.font_file));
  if (r.bigfont_file[0]) out.text(4, field(r.bigfont_file));
  return 0;
}

int32_t kv_dxf12_put_view_tbl(FILE* file, const view_tbl* record) {
  if (!file || !record) return 1;
  const view_tbl& r = *record;
  Writer out = startRecord(file, "VIEW", field(r.name), r.flags);
  out.real(40, r.view_height);
  out.real(41, r.view_width);
  out.point(10, r.view_center);
  out.point(11, r.view_direction);
  out.point(12, r.target);
  out.real(42, r.lens_length);
  out.real(43, r.front_clip);
  out.real(44, r.back_clip);
  out.real(50, r.twist_angle);
  out.integer(71, r.view_mode, 3);
  return 0;
}

int32_t kv_dxf12_put_ucs_tbl(FILE* file, const ucs_tbl* record) {
  if (!file || !record) return 1;
  const ucs_tbl& r = *record;
  if (!r.name[0]) return 0;
  Writer out = startRecord(file, "UCS", field(r.name), r.flags);
  out.point(10, r.origin);
  // Only the x and y axes are written; the z axis follows from them as their cross product.
  out.point(11, r.x_axis);
  out.point(12, r.y_axis);
  return 0;
}

int32_t kv_dxf12_put_appid_tbl(FILE* file, const appid_tbl* record) {
  if (!file || !record) return 1;
  // The three opening groups are the whole APPID record, so the returned Writer is dropped.
  if (record->name[0]) startRecord(file, "APPID", field(record->name), record->flags);
  return 0;
}

int32_t kv_dxf12_put_dimstyle_tbl(FILE* file, const dimstyle_tbl* record) {
  if (!file || !record) return 1;
  const dimstyle_tbl& r = *record;
  if (!r.name[0]) return 0;
  Writer out = startRecord(file, "DIMSTYLE", field(r.name), r.flags);
  out.text(3, nameOrBlank(r.dimpost));
  out.text(4, nameOrBlank(r.dimapost));
  // Group 5 carries dimblk in this record, not a handle as it does in the heads written by
  // kv_dxfo_start_table.
  out.text(5, nameOrBlank(r.dimblk));
  out.text(6, nameOrBlank(r.dimblk1));
  out.text(7, nameOrBlank(r.dimblk2));
  // A value's place in the array fixes its group code: dimscale at 0 becomes 40 and dimtm at 8
  // becomes 48. Inserting or moving a value shifts the codes after it, and the loop bound must
  // match the count.
  const double reals[] = {r.dimscale, r.dimasz, r.dimexo, r.dimdli, r.dimexe,
                          r.dimrnd,   r.dimdle, r.dimtp,  r.dimtm};
  for (int i = 0; i < 9; ++i) out.real(40 + i, reals[i]);
  // The same scheme runs from 140 for dimtxt to 147 for dimgap.
  const double more_reals[] = {r.dimtxt,  r.dimcen, r.dimtsz,  r.dimaltf,
                               r.dimlfac, r.dimtvp, r.dimtfac, r.dimgap};
  for (int i = 0; i < 8; ++i) out.real(140 + i, more_reals[i]);
  // These take 71 for dimtol to 78 for dimzin, and the next array 170 for dimalt to 175 for
  // dimsoxd.
  const int32_t flags[] = {r.dimtol, r.dimlim, r.dimtih, r.dimtoh,
                           r.dimse1, r.dimse2, r.dimtad, r.dimzin};
  for (int i = 0; i < 8; ++i) out.integer(71 + i, flags[i], 3);
  const int32_t more_flags[] = {r.dimalt, r.dimaltd, r.dimtofl, r.dimsah, r.dimtix, r.dimsoxd};
  for (int i = 0; i < 6; ++i) out.integer(170 + i, more_flags[i], 3);
  // The colours carry on at 176 to 178, in a loop of their own because they must be mapped first.
  const int32_t colors[] = {r.dimclrd, r.dimclre, r.dimclrt};
  for (int i = 0; i < 3; ++i) out.integer(176 + i, kv_dxfo_map_color(colors[i]), 3);
  return 0;
}
