// Completing an imported drawing: default records, viewports, and the names
// and colours the engine expects.

#include "database/dxf/import_completion.h"

#include "database/drawing/name_index.h"
#include "database/dxf/dxf_io.h"
#include "database/tables/renamed_records.h"
#include "kernel/kvmath.h"
#include "kernel/support/list_walk.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace kv::dxf {

namespace {

// A null list counts as empty, so the callers below need not test for tables or entity lists that
// a drawing lacks. The function gets the bare data pointer and must cast it to the type the list
// holds.
template <class Each>
void forEach(const list_hdr* list, Each each) {
  if (!list) return;
  for (list_item* item : vorn::items(list)) each(item->data);
}

template <class Record>
bool has(const list_hdr* list, const char* name) {
  bool found = false;
  // kv_strcmp is true for equal names, unlike the standard strcmp. Once a match is found the
  // comparison is skipped, though the walk runs on to the end.
  forEach(list,
          [&](void* data) { found = found || kv_strcmp(static_cast<Record*>(data)->name, name); });
  return found;
}

// Create, update and purge must be the functions of the same record type. A name already in the
// table is left alone, so a second call adds nothing.
template <class Record>
void addMissing(data_area& d, const list_hdr* list, Record* (*create)(const char*),
                int32_t (*update)(data_area*, int32_t, Record*), void (*purge)(Record*),
                const char* name, const char* description = nullptr) {
  if (has<Record>(list, name)) return;
  Record* record = create(name);
  if (!record) return;
  // Not every record type has a description. The test is made at compile time, so that the
  // template also builds for those without one.
  if constexpr (requires { record->description; })
    if (description) kv_strcpy(record->description, sizeof record->description, description);
  // A record that the table refuses still belongs to this function and has to be purged; an
  // accepted one must not be.
  if (!update(&d, UPDATE_ADD, record)) purge(record);
}

bool nearZero(double v) { return std::fabs(v) <= KV_TOLERANCE; }

void fillFromViewport(vport_tbl& v, const viewport_ent& p) {
  // A target at the origin counts as not given, and the view then keeps the entity's own centre. A
  // target of (5, 3, 0) instead makes (5, 3) the centre.
  const bool no_target = nearZero(p.target.x) && nearZero(p.target.y) && nearZero(p.target.z);
  v.view_center = no_target ? p.view_center : pnt_2d{p.target.x, p.target.y};
  v.snap_base = p.snap_base;
  v.snap_spacing = p.snap_spacing;
  v.grid_spacing = p.grid_spacing;
  v.view_direction = p.view_direction;
  v.target = p.target;
  v.view_height = p.view_height;
  // A viewport without height keeps the record's ratio.
  if (p.height != 0.0) v.aspect_ratio = p.width / p.height;
  v.view_distance = p.lens_length;
  v.front_clip = p.front_clip;
  v.back_clip = p.back_clip;
  v.snap_angle = p.snap_angle;
  v.twist_angle = p.twist_angle;
  v.status = p.status;
  v.id = p.id;
  v.view_mode = 1;
  v.circle_zoom = p.circle_zoom;
  v.fast_zoom = p.fast_zoom;
  v.ucsicon = p.ucsicon;
  v.snap_on = p.snap_on;
  v.grid_on = p.grid_on;
  v.snap_style = p.snap_style;
  v.snap_isopair = p.snap_isopair;
  v.paper_width = p.width;
  v.paper_height = p.height;
  v.paper_center = p.center;
  v.hidden_in_plot = p.hidden_in_plot;
}

// Derives the view from the paper limits, so that it shows exactly their area.
void setUpPaper(vport_tbl& v, const header& h) {
  pnt_2d lo = h.plimmin, hi = h.plimmax;
  // Limits that are all zero are replaced by 12 by 9, which gives the centre (6, 4.5), the height
  // 9 and the ratio 12 / 9 = 1.33.
  if (nearZero(lo.x) && nearZero(lo.y) && nearZero(hi.x) && nearZero(hi.y)) hi = {12, 9};
  const pnt_2d mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  const double height = hi.y - lo.y;
  v.view_center = mid;
  v.target = {mid.x, mid.y, 0};
  v.view_direction = {0, 0, 1};
  v.view_height = height;
  // Limits without height would divide by zero, so the ratio becomes 0.
  v.aspect_ratio = height != 0.0 ? (hi.x - lo.x) / height : 0.0;
  v.paper_width = hi.x - lo.x;
  v.paper_height = height;
  v.paper_center = {mid.x, mid.y, 0};
  v.view_mode = 1;
  // activateViewport looks for a status of 1, so with 0 this record does not count as the active
  // one.
  v.status = 0;
}

// Entity names and colours; layer names not in the table are noted.
class EntityNames {
 public:
  // The layer table does not change while the entities are fixed: its
  // names are found through the database's index of them.
  EntityNames(data_area& d, const std::unordered_set<std::string>& held) : d_(d), held_(held) {}

  // The layer name is settled before it is looked up, so that a missing layer is noted in the
  // spelling its entities now carry.
  void fix(entity& e) {
    // Names in the held set keep their spelling; the others are upper-cased, as fixEntityLayers
    // does with the layer records, so that both still match.
    if (!held_.count(e.layer)) toUpper(e.layer);
    toUpper(e.line_style);
    // The engine's 0 stands for the file's 7, the same change that fileColor makes for the header.
    if (e.color == 7) e.color = 0;
    // Neighbouring entities often share a layer, so the table is searched only when the name
    // differs from that of the entity before.
    if (previous_ != e.layer) {
      previous_ = e.layer;
      if (!findNamed<layer_tbl>(d_, d_.layer_list, e.layer)) missing_.insert(e.layer);
    }
    fixTypeNames(e);
  }

  void fixList(const list_hdr* list) {
    forEach(list, [this](void* data) { fix(*static_cast<entity*>(data)); });
  }

  const std::set<std::string>& missing() const { return missing_; }

 private:
  void fixTypeNames(entity& e) {
    // The geometry is untyped; entity_type says what it points to, and each cast below depends on
    // the two agreeing.
    void* g = e.geometry;
    if (!g) return;
    switch (e.entity_type) {
      case ENTITY_TEXT: toUpper(static_cast<text_ent*>(g)->name); break;
      case ENTITY_ATTDEF: toUpper(static_cast<attdef_ent*>(g)->style); break;
      case ENTITY_ATTRIB: toUpper(static_cast<attrib_ent*>(g)->style); break;
      case ENTITY_INSERT: toUpper(static_cast<insert_ent*>(g)->name); break;
      case ENTITY_DIMENSION:
        toUpper(static_cast<dim_ent*>(g)->block);
        toUpper(static_cast<dim_ent*>(g)->dimstyle);
        break;
      case ENTITY_LEADER: toUpper(static_cast<leader_ent*>(g)->dimstyle); break;
      case ENTITY_MLINE: toUpper(static_cast<mline_ent*>(g)->style); break;
      case ENTITY_MTEXT: toUpper(static_cast<mtext_ent*>(g)->style); break;
      case ENTITY_TOLERANCE: toUpper(static_cast<tolerance_ent*>(g)->dimstyle); break;
      case ENTITY_POLYLINE: {
        const auto* polyline = static_cast<polyline_ent*>(g);
        // The vertices are entities themselves and go through fixList again. A point array holds
        // no entities, so its list must not be cast to them.
        if (!(polyline->flags & POLYLINE_POINT_ARRAY)) fixList(polyline->vertices);
        break;
      }
      default: break;
    }
  }

  data_area& d_;
  const std::unordered_set<std::string>& held_;
  // A single null character, which equals no C string, not even an empty one. The first entity is
  // therefore looked up whatever its layer.
  std::string previous_ = std::string(1, '\0');
  // A set, so that a layer missing for many entities is created once.
  std::set<std::string> missing_;
};

template <class Record>
void upperNames(const list_hdr* list) {
  forEach(list, [](void* data) { toUpper(static_cast<Record*>(data)->name); });
}

// The items of a polyline's vertex list and of an insert's attribute list
// are tagged with their type, compact vertices and point arrays included.
void numberSubEntitiesOf(data_area& d, const list_hdr* list) {
  forEach(list, [&d](void* data) {
    const auto& e = *static_cast<entity*>(data);
    if (!e.geometry) return;
    const list_hdr* subentities = nullptr;
    int32_t numbered = 0;
    if (e.entity_type == ENTITY_POLYLINE) {
      subentities = static_cast<const polyline_ent*>(e.geometry)->vertices;
      numbered = ENTITY_VERTEX;
    } else if (e.entity_type == ENTITY_INSERT) {
      subentities = static_cast<const insert_ent*>(e.geometry)->attribs;
      numbered = ENTITY_ATTRIB;
    }
    if (!subentities) return;
    for (list_item* item : vorn::items(subentities)) {
      auto* sub = static_cast<entity*>(item->data);
      // The item's type is tested before the handle is read, because other items in the list need
      // not be entities. A handle of 0 stays 0.
      if (sub && item->datatype == numbered && sub->handle != 0)
        sub->handle = kv_get_next_handle(&d);
    }
  });
}

}  // namespace

void fillFaces(data_area& d) {
  // Only a fill mode of exactly 1 fills; any other value gives 0.
  const int32_t fill = d.header->fillmode == 1 ? 1 : 0;
  const auto fillList = [fill](const list_hdr* list) {
    forEach(list, [fill](void* data) {
      auto& e = *static_cast<entity*>(data);
      if (e.entity_type != ENTITY_SOLID && e.entity_type != ENTITY_TRACE) return;
      e.flag = fill;
      e.fillstyle = 1;
    });
  };
  // Entities stand in the drawing's own list and in the list of each block, so both are walked.
  fillList(d.entities);
  forEach(d.blocks, [&](void* data) { fillList(static_cast<block_ent*>(data)->entities); });
}

void numberSubEntities(data_area& d) {
  numberSubEntitiesOf(d, d.entities);
  forEach(d.blocks,
          [&d](void* data) { numberSubEntitiesOf(d, static_cast<block_ent*>(data)->entities); });
}

// Can be run on a drawing that has some of these records, as each one is added only when its name
// is absent. activateViewport relies on the viewport "0" added at the end.
void addDefaultTables(data_area& d) {
  addMissing(d, d.dimstyle_list, kv_create_dimstyle_tbl, kv_update_dimstyle_table,
             kv_purge_dimstyle_tbl, "STANDARD");
  addMissing(d, d.dimstyle_list, kv_create_dimstyle_tbl, kv_update_dimstyle_table,
             kv_purge_dimstyle_tbl, "STANDARD_WS");
  addMissing(d, d.ltype_list, kv_create_ltype_tbl, kv_update_ltype_table, kv_purge_ltype_tbl,
             "CONTINUOUS");
  addMissing(d, d.ltype_list, kv_create_ltype_tbl, kv_update_ltype_table, kv_purge_ltype_tbl,
             "BYBLOCK", "Defined by Block");
  addMissing(d, d.ltype_list, kv_create_ltype_tbl, kv_update_ltype_table, kv_purge_ltype_tbl,
             "BYLAYER", "Defined by Layer");
  addMissing(d, d.style_list, kv_create_style_tbl, kv_update_style_table, kv_purge_style_tbl,
             "STANDARD");
  addMissing(d, d.layer_list, kv_create_layer_tbl, kv_update_layer_table, kv_purge_layer_tbl, "0");
  addMissing(d, d.appid_list, kv_create_appid_tbl, kv_update_appid_table, kv_purge_appid_tbl,
             "ACAD");
  addMissing(d, d.vport_list, kv_create_vport_tbl, kv_update_vport_table, kv_purge_vport_tbl, "0");
}

void makePaperViewports(data_area& d) {
  vport_tbl* paper = nullptr;
  forEach(d.vport_list, [&](void* data) {
    auto* v = static_cast<vport_tbl*>(data);
    // The names are upper-cased in place, which lets the exact comparison below find the record
    // however the file spelled it. The first match is kept.
    toUpper(v->name);
    if (!paper && std::strcmp(v->name, "KVBASEPAPERVP") == 0) paper = v;
  });
  // Values from the limits come first; a viewport entity with id 1 found below overwrites them.
  if (paper) setUpPaper(*paper, *d.header);
  int number = 0;
  forEach(d.entities, [&](void* data) {
    const auto& e = *static_cast<entity*>(data);
    if (e.entity_type != ENTITY_VIEWPORT || !e.geometry) return;
    const auto& p = *static_cast<const viewport_ent*>(e.geometry);
    if (p.id == 1) {
      // Without the paper viewport of the engine's own drawings it is skipped.
      if (paper) fillFromViewport(*paper, p);
      return;
    }
    char name[32];
    // Gives KVPAPERSPACE00, KVPAPERSPACE01 and so on. Two digits are the least, so the 101st is
    // KVPAPERSPACE100. The number also advances when the creation below fails.
    snprintf(name, sizeof name, "%s%02d", "KVPAPERSPACE", number++);
    vport_tbl* v = kv_create_vport_tbl(name);
    if (!v) return;
    fillFromViewport(*v, p);
    if (!kv_update_vport_table(&d, UPDATE_ADD, v)) kv_purge_vport_tbl(v);
  });
}

// Does nothing when some viewport already has status 1 or when there is no viewport "0". Otherwise
// "0" becomes active and shows the drawing limits.
void activateViewport(data_area& d) {
  bool active = false;
  vport_tbl* zero = nullptr;
  forEach(d.vport_list, [&](void* data) {
    auto* v = static_cast<vport_tbl*>(data);
    active = active || v->status == 1;
    if (!zero && kv_strcmp(v->name, "0")) zero = v;
  });
  if (active || !zero) return;
  pnt_2d lo = d.header->limmin, hi = d.header->limmax;
  // Limits without height give way to those of a new drawing.
  if (nearZero(hi.y - lo.y)) lo = {0, 0}, hi = {12, 9};
  // The absolute value allows limits given in reverse. The replacement above keeps the height from
  // being zero in the division below: 12 by 9 gives a ratio of 1.33.
  const double height = std::fabs(hi.y - lo.y);
  zero->status = 1;
  zero->view_center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  zero->view_height = height;
  zero->aspect_ratio = std::fabs(hi.x - lo.x) / height;
}

// The names as they are at the time of the call, copied into the set. Layers that join the table
// later are not in it, and fixEntityLayers upper-cases those not otherwise held.
std::unordered_set<std::string> layerNames(const data_area& d) {
  std::unordered_set<std::string> names;
  forEach(d.layer_list,
          [&names](void* data) { names.insert(static_cast<layer_tbl*>(data)->name); });
  return names;
}

// The order matters: layer records get their final names first, then the entities are matched
// against them, and the layers found missing are added after the last entity.
void fixEntityLayers(data_area& d, const std::unordered_set<std::string>& held) {
  upperNames<ltype_tbl>(d.ltype_list);
  forEach(d.layer_list, [&held](void* data) {
    auto& layer = *static_cast<layer_tbl*>(data);
    if (layer.color == 7) layer.color = 0;
    if (!held.count(layer.name)) toUpper(layer.name);
    toUpper(layer.linetype);
  });
  // The layer names have just been changed in place. This has to be noted before EntityNames
  // searches the table by name.
  kv::noteRenamedRecords();
  EntityNames names(d, held);
  names.fixList(d.entities);
  header& h = *d.header;
  for (char* field : {h.ltype, h.layer, h.cmlstyle, h.pucsname, h.textstyle, h.ucsname, h.dimtxsty})
    toUpper(field);
  forEach(d.blocks, [&names](void* data) {
    auto& block = *static_cast<block_ent*>(data);
    for (char* field : {block.xref, block.name, block.alt_name, block.layer}) toUpper(field);
    names.fixList(block.entities);
  });
  // Added only now because the lookups above need an unchanged layer table. The set hands the
  // names over sorted and without duplicates.
  for (const std::string& name : names.missing()) {
    layer_tbl* layer = kv_create_layer_tbl(name.c_str());
    if (!layer) continue;
    // Clears the bits 1 and 128 and leaves the other flags as the creation set them.
    layer->flags &= ~(1 | 128);
    if (!kv_update_layer_table(&d, UPDATE_ADD, layer)) kv_purge_layer_tbl(layer);
  }
  forEach(d.mlstyle_list, [](void* data) {
    auto& style = *static_cast<mlstyle_tbl*>(data);
    toUpper(style.name);
    for (auto& element : style.elements) toUpper(element.linetype);
  });
  upperNames<block_tbl>(d.block_record_list);
  upperNames<vport_tbl>(d.vport_list);
  upperNames<ucs_tbl>(d.ucs_list);
  upperNames<view_tbl>(d.view_list);
  upperNames<style_tbl>(d.style_list);
  forEach(d.dimstyle_list, [](void* data) {
    auto& style = *static_cast<dimstyle_tbl*>(data);
    for (char* field : {style.name, style.dimblk, style.dimblk1, style.dimblk2}) toUpper(field);
  });
  upperNames<ltype_tbl>(d.ltype_list);
  // Covers the names changed in place since the first call, among them those of styles, views and
  // dimension styles.
  kv::noteRenamedRecords();
}

}  // namespace kv::dxf
