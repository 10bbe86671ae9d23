// The default tables of a new drawing.

#include "database/drawing/default_tables.h"
#include "database/drawing/table_append.h"

#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Indexes the record under the given handle; a null result counts as failure. The call wants the
// type by address, so it gets the address of this function's own copy.
bool enter(data_area& d, void* record, uint32_t handle, int32_t code) {
  return kv_update_object_list(&d, HANDLE_ENTER, handle, record, &code) != nullptr;
}

// After true the list holds the record; after false the record is gone and must not be used.
template <class Record>
bool listOrPurge(list_hdr* into, Record* record, int32_t code, void (*purge)(Record*)) {
  if (ll_add_list_item(into, LL_TAIL, record, code)) return true;
  purge(record);
  return false;
}

// Works in three rounds: make all, index all, list all. A failure in the first two can therefore
// free all five records directly, since no list holds them yet. The zizevorud layer is only tested
// for null and stays the caller's either way.
bool addFixedRecords(data_area& d, layer_tbl* zizevorud) {
  layer_tbl* layer = kv_create_layer_tbl("0");
  vport_tbl* vport = kv_create_vport_tbl("0");
  ltype_tbl* ltype = kv_create_ltype_tbl("CONTINUOUS");
  style_tbl* style = kv_create_style_tbl("STANDARD");
  dimstyle_tbl* dimstyle = kv_create_dimstyle_tbl("STANDARD");
  const bool made = layer && vport && ltype && style && dimstyle && zizevorud;
  if (made) {
    // Set before the enter calls, which read each handle from its record. The numbers must stay
    // distinct and below the handle seed, or a later record could be given the same handle.
    layer->handle = 15;
    vport->handle = 79;
    ltype->handle = 21;
    style->handle = 16;
    dimstyle->handle = 29;
  }
  // Testing made first keeps the enter calls from reading a handle through a null pointer.
  if (!made || !enter(d, layer, layer->handle, TABLE_LAYER) ||
      !enter(d, vport, vport->handle, TABLE_VPORT) ||
      !enter(d, ltype, ltype->handle, TABLE_LTYPE) ||
      !enter(d, style, style->handle, TABLE_STYLE) ||
      !enter(d, dimstyle, dimstyle->handle, TABLE_DIMSTYLE)) {
    kv_purge_layer_tbl(layer);
    kv_purge_vport_tbl(vport);
    kv_purge_ltype_tbl(ltype);
    kv_purge_style_tbl(style);
    kv_purge_dimstyle_tbl(dimstyle);
    return false;
  }
  // Every record is either in its list, and freed with the database, or freed
  // here; one left out fails the database as a whole.
  const bool listed[] = {
      listOrPurge(d.vport_list, vport, TABLE_VPORT, kv_purge_vport_tbl),
      listOrPurge(d.style_list, style, TABLE_STYLE, kv_purge_style_tbl),
      listOrPurge(d.layer_list, layer, TABLE_LAYER, kv_purge_layer_tbl),
      listOrPurge(d.ltype_list, ltype, TABLE_LTYPE, kv_purge_ltype_tbl),
      listOrPurge(d.dimstyle_list, dimstyle, TABLE_DIMSTYLE, kv_purge_dimstyle_tbl)};
  // Tested only once the array is complete: a short-circuit chain would stop at the first failure
  // and leave the later records neither listed nor freed.
  return std::ranges::all_of(listed, std::identity{});
}

// The direction points from the target towards the viewer and need not have unit length: {0, 0, 1}
// looks down from above.
struct DefaultView {
  const char* name;
  pnt_3d direction;
};

constexpr DefaultView kViews[] = {
    {"KVTOPVIEW", {0, 0, 1}},    {"KVBOTTOMVIEW", {0, 0, -1}},   {"KVBACKVIEW", {0, 1, 0}},
    {"KVFRONTVIEW", {0, -1, 0}}, {"KVRIGHTSIDEVIEW", {1, 0, 0}}, {"KVLEFTSIDEVIEW", {-1, 0, 0}},
    {"KVSEVIEW", {1, -1, 1}},    {"KVSWVIEW", {-1, -1, 1}},      {"KVNEVIEW", {1, 1, 1}},
    {"KVNWVIEW", {-1, 1, 1}},
};

// A window 12 wide and 9 high about (6, 4.5) covers (0, 0) to (12, 9), the same rectangle
// addLayouts shows. Views appended before a failure stay.
void addViews(data_area& d) {
  for (const auto& view : kViews) {
    view_tbl* record = kv_create_view_tbl(view.name);
    if (!record) return;
    record->flags = 0;
    record->view_height = 9.0;
    record->view_width = 12.0;
    record->view_center = {6.0, 4.5};
    record->view_direction = view.direction;
    record->target = {0.0, 0.0, 0.0};
    record->lens_length = 1000000.0;
    record->front_clip = 0.0;
    record->back_clip = 0.0;
    record->twist_angle = 0.0;
    record->view_mode = 0;
    if (!kv::appendNewTableRecord(d, record)) return;
  }
}

// Z is not stored but follows as the cross product of X and Y: for KV_UCS_POSX, {0, 1, 0} x {0, 0,
// 1} = {1, 0, 0}.
struct DefaultUcs {
  const char* name;
  pnt_3d x_axis;
  pnt_3d y_axis;
};

constexpr DefaultUcs kUcss[] = {
    {"KV_UCS_WCS", {1, 0, 0}, {0, 1, 0}},   {"KV_UCS_POSX", {0, 1, 0}, {0, 0, 1}},
    {"KV_UCS_POSY", {-1, 0, 0}, {0, 0, 1}}, {"KV_UCS_NEGX", {0, -1, 0}, {0, 0, 1}},
    {"KV_UCS_NEGY", {1, 0, 0}, {0, 0, 1}},  {"KV_UCS_NEGZ", {1, 0, 0}, {0, -1, 0}},
};

void addUcss(data_area& d) {
  for (const auto& ucs : kUcss) {
    ucs_tbl* record = kv_create_ucs_tbl(ucs.name);
    if (!record) return;
    record->origin = {0.0, 0.0, 0.0};
    record->x_axis = ucs.x_axis;
    record->y_axis = ucs.y_axis;
    if (!kv::appendNewTableRecord(d, record)) return;
  }
}

// One style per vector font, named after its font file.
constexpr const char* kFontStyles[] = {
    "syastro", "symap",   "symeteo", "symusic", "symath",   "monotxt", "romanc",  "romand",
    "romans",  "romant",  "italic",  "italicc", "italict",  "scriptc", "scripts", "greekc",
    "greeks",  "gothice", "gothicg", "gothici", "cyrillic", "simplex",
};

// The font name serves as both the style name and font_file, with no extension added.
void addFontStyles(data_area& d) {
  for (const char* font : kFontStyles) {
    style_tbl* record = kv_create_style_tbl(font);
    if (!record) continue;
    kv_strcpy(record->font_file, sizeof record->font_file, font);
    kv::appendNewTableRecord(d, record);
  }
}

// Shows the world rectangle (x1, y1)-(x2, y2) straight from above, on paper
// of the same size.
void placeView(vport_tbl& vport, double x1, double y1, double x2, double y2) {
  // For (0, 0)-(12, 9) this gives centre (6, 4.5), height 9 and aspect ratio 12 / 9, about 1.33.
  // The corners may come in either order.
  const double cx = (x1 + x2) / 2.0;
  const double cy = (y1 + y2) / 2.0;
  const double width = std::fabs(x2 - x1);
  const double height = std::fabs(y2 - y1);
  vport.view_center = {cx, cy};
  vport.target = {cx, cy, 0.0};
  vport.view_direction = {0.0, 0.0, 1.0};
  vport.view_height = height;
  vport.aspect_ratio = width / height;
  vport.paper_width = width;
  vport.paper_height = height;
  vport.paper_center = {cx, cy, 0.0};
}

void addPaperViewport(data_area& d) {
  vport_tbl* record = kv_create_vport_tbl("KVBASEPAPERVP");
  if (!record) return;
  const pnt_2d& min = d.header->plimmin;
  const pnt_2d& max = d.header->plimmax;
  // The paper limits count as unset only when all four coordinates are zero within tolerance; then
  // a 12 by 9 sheet stands in. Limits of (0, 0)-(17, 11) are used as they are, with centre (8.5,
  // 5.5).
  const bool has_limits = !kv_parmzero(min.x, KV_TOLERANCE) || !kv_parmzero(min.y, KV_TOLERANCE) ||
                          !kv_parmzero(max.x, KV_TOLERANCE) || !kv_parmzero(max.y, KV_TOLERANCE);
  if (has_limits)
    placeView(*record, min.x, min.y, max.x, max.y);
  else
    placeView(*record, 0.0, 0.0, 12.0, 9.0);
  record->status = 0;
  record->view_mode = 1;
  kv::appendNewTableRecord(d, record);
}

// Corners are fractions of the whole area, from (0, 0) at lower left to (1, 1) at upper right.
struct Layout {
  const char* name;
  pnt_2d lower_left;
  pnt_2d upper_right;
};

constexpr Layout kLayouts[] = {
    {"KV_ONE_VPORT", {0, 0}, {1, 1}},          {"KV_LEFTHALF_VPORT", {0, 0}, {0.5, 1}},
    {"KV_RIGHTHALF_VPORT", {0.5, 0}, {1, 1}},  {"KV_TOPHALF_VPORT", {0, 0.5}, {1, 1}},
    {"KV_BOTTOMHALF_VPORT", {0, 0}, {1, 0.5}}, {"KV_ULQUAD_VPORT", {0, 0.5}, {0.5, 1}},
    {"KV_LLQUAD_VPORT", {0, 0}, {0.5, 0.5}},   {"KV_URQUAD_VPORT", {0.5, 0.5}, {1, 1}},
    {"KV_LRQUAD_VPORT", {0.5, 0}, {1, 0.5}},
};

// The layouts differ only in name and corners; each shows the same 12 by 9 view, whatever its
// share of the area.
void addLayouts(data_area& d) {
  for (const auto& layout : kLayouts) {
    vport_tbl* record = kv_create_vport_tbl(layout.name);
    if (!record) return;
    record->lower_left = layout.lower_left;
    record->upper_right = layout.upper_right;
    placeView(*record, 0.0, 0.0, 12.0, 9.0);
    record->status = 0;
    record->view_mode = 0;
    if (!kv::appendNewTableRecord(d, record)) return;
  }
}

}  // namespace

namespace kv {

bool addDefaultTables(data_area& database) {
  // Made ahead of the fixed records so that a failure here still fails the whole call.
  // addFixedRecords does not take it over, so it is freed here when that returns false.
  layer_tbl* zizevorud = kv_create_layer_tbl("ZIZEVORUD");
  if (!addFixedRecords(database, zizevorud)) {
    kv_purge_layer_tbl(zizevorud);
    return false;
  }
  // From here on the call succeeds whatever happens: the results of the additions are not looked
  // at.
  kv::appendNewTableRecord(database, zizevorud);
  addViews(database);
  addUcss(database);
  addFontStyles(database);
  addPaperViewport(database);
  addLayouts(database);
  return true;
}

}  // namespace kv
