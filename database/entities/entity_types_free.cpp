// The free routine of the records that own nothing: every type record, table
// record and small block below is one heap block, so one routine serves all
// their purge names.

#include "database/kventtypes.h"
#include "database/kvtable.h"
#include "database/tables/record_memory.h"

extern "C" {

void kv_purge_line_ent(line_ent* record) { kv::freeRecord(record); }

// The names differ only in the record type of their parameter, which the alias
// check would flag.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattribute-alias"

void kv_purge_3dface_ent(face_3d_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_3dline_ent(line_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_appid_tbl(appid_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_arc_ent(arc_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_arc_path(arc_path*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_block_tbl(block_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_circle_ent(circle_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_dimstyle_tbl(dimstyle_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_dwgline_ent(dwgline_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_ellipse_ent(ellipse_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_ellipse_path(ellipse_path*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_fill_pattern(fill_pattern*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_layer_tbl(layer_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_ltype_tbl(ltype_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_material_tbl(material_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_mlstyle_tbl(mlstyle_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_mlvert(mlvert*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_pnt_ent(pnt_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_ray_ent(ray_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_shape_ent(shape_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_solid_ent(solid_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_style_tbl(style_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_trace_ent(trace_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_ucs_tbl(ucs_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_vertex_ent(vertex_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_view_tbl(view_tbl*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_xline_ent(ray_ent*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_pick_blk(pick_blk*) __attribute__((alias("kv_purge_line_ent")));
void kv_purge_bmfileheader(void*) __attribute__((alias("kv_purge_line_ent")));

#pragma GCC diagnostic pop

}  // extern "C"
