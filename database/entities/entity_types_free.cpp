// The free routines of the records that own nothing: every type record, table
// record and small block below is one heap block. Each name is a function of
// its own rather than an alias of one: a caller holding a pointer of the
// name's type would otherwise call a function of another type.

#include "database/kventtypes.h"
#include "database/kvtable.h"
#include "database/tables/record_memory.h"

extern "C" {

void kv_purge_line_ent(line_ent* record) { kv::freeRecord(record); }
void kv_purge_3dface_ent(face_3d_ent* record) { kv::freeRecord(record); }
void kv_purge_3dline_ent(line_ent* record) { kv::freeRecord(record); }
void kv_purge_appid_tbl(appid_tbl* record) { kv::freeRecord(record); }
void kv_purge_arc_ent(arc_ent* record) { kv::freeRecord(record); }
void kv_purge_arc_path(arc_path* record) { kv::freeRecord(record); }
void kv_purge_block_tbl(block_tbl* record) { kv::freeRecord(record); }
void kv_purge_circle_ent(circle_ent* record) { kv::freeRecord(record); }
void kv_purge_dimstyle_tbl(dimstyle_tbl* record) { kv::freeRecord(record); }
void kv_purge_dwgline_ent(dwgline_ent* record) { kv::freeRecord(record); }
void kv_purge_ellipse_ent(ellipse_ent* record) { kv::freeRecord(record); }
void kv_purge_ellipse_path(ellipse_path* record) { kv::freeRecord(record); }
void kv_purge_fill_pattern(fill_pattern* record) { kv::freeRecord(record); }
void kv_purge_layer_tbl(layer_tbl* record) { kv::freeRecord(record); }
void kv_purge_ltype_tbl(ltype_tbl* record) { kv::freeRecord(record); }
void kv_purge_material_tbl(material_tbl* record) { kv::freeRecord(record); }
void kv_purge_mlstyle_tbl(mlstyle_tbl* record) { kv::freeRecord(record); }
void kv_purge_mlvert(mlvert* record) { kv::freeRecord(record); }
void kv_purge_pnt_ent(pnt_ent* record) { kv::freeRecord(record); }
void kv_purge_ray_ent(ray_ent* record) { kv::freeRecord(record); }
void kv_purge_shape_ent(shape_ent* record) { kv::freeRecord(record); }
void kv_purge_solid_ent(solid_ent* record) { kv::freeRecord(record); }
void kv_purge_style_tbl(style_tbl* record) { kv::freeRecord(record); }
void kv_purge_trace_ent(trace_ent* record) { kv::freeRecord(record); }
void kv_purge_ucs_tbl(ucs_tbl* record) { kv::freeRecord(record); }
void kv_purge_vertex_ent(vertex_ent* record) { kv::freeRecord(record); }
void kv_purge_view_tbl(view_tbl* record) { kv::freeRecord(record); }
void kv_purge_xline_ent(ray_ent* record) { kv::freeRecord(record); }
void kv_purge_pick_blk(pick_blk* record) { kv::freeRecord(record); }
void kv_purge_bmfileheader(void* record) { kv::freeRecord(record); }

}  // extern "C"
