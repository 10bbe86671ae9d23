// The drawing database: creation with its default tables, release, and the
// codes by which callers reach its lists.

#include "database/drawing/data_area_alloc.h"
#include "database/drawing/default_tables.h"
#include "database/drawing/icon_block_spares.h"
#include "database/drawing/name_index.h"
#include "database/kvdata.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

#include <cstring>
#include <utility>

namespace {

// Stores the result before testing it, so that every part made so far sits in its field, where
// kv_purge_data_area finds it after a failure.
template <class Record>
bool make(Record*& field, Record* record) {
  field = record;
  return record != nullptr;
}

bool makeList(list_hdr*& field) { return make(field, ll_create_list()); }

// Everything the database owns before its default records; false when any
// part cannot be made.
bool makeParts(data_area& d) {
  // The chain stops at the first part that cannot be made, and the fields after it keep what
  // newRecord gave them. kv_purge_data_area reads those fields too, so they must start out null. A
  // part added here also needs its release there or in purgeSpareRecords.
  return make(d.header, kv_create_header()) && makeList(d.appid_list) &&
         makeList(d.dimstyle_list) && makeList(d.style_list) && makeList(d.ltype_list) &&
         makeList(d.layer_list) && makeList(d.view_list) && makeList(d.ucs_list) &&
         makeList(d.vport_list) && makeList(d.blocks) && makeList(d.entities) &&
         makeList(d.material_list) && make(d.spare_appid, kv_create_appid_tbl("NONAME")) &&
         make(d.spare_dimstyle, kv_create_dimstyle_tbl("NONAME")) &&
         make(d.spare_layer, kv_create_layer_tbl("NONAME")) &&
         make(d.spare_ltype, kv_create_ltype_tbl("NONAME")) &&
         make(d.spare_material, kv_create_material_tbl()) &&
         make(d.spare_mlstyle, kv_create_mlstyle_tbl("NONAME")) &&
         make(d.spare_style, kv_create_style_tbl("NONAME")) &&
         make(d.spare_ucs, kv_create_ucs_tbl("NONAME")) &&
         make(d.spare_view, kv_create_view_tbl("NONAME")) &&
         make(d.spare_vport, kv_create_vport_tbl("NONAME")) &&
         make(d.spare_3dface, kv_create_3dface_ent()) && make(d.spare_arc, kv_create_arc_ent()) &&
         make(d.spare_attdef, kv_create_attdef_ent()) &&
         make(d.spare_attrib, kv_create_attrib_ent()) &&
         make(d.spare_block, kv_create_block_ent()) &&
         make(d.spare_circle, kv_create_circle_ent()) && make(d.spare_dim, kv_create_dim_ent()) &&
         make(d.spare_ellipse, kv_create_ellipse_ent()) &&
         make(d.spare_entity, kv_create_entity()) && make(d.spare_insert, kv_create_insert_ent()) &&
         make(d.spare_leader, kv_create_leader_ent()) && make(d.spare_line, kv_create_line_ent()) &&
         make(d.spare_mline, kv_create_mline_ent()) && make(d.spare_mtext, kv_create_mtext_ent()) &&
         make(d.spare_point, kv_create_pnt_ent()) &&
         make(d.spare_polyline, kv_create_polyline_ent()) &&
         make(d.spare_ray, kv_create_ray_ent()) && make(d.spare_shape, kv_create_shape_ent()) &&
         make(d.spare_solid, kv_create_solid_ent()) && make(d.spare_text, kv_create_text_ent()) &&
         make(d.spare_tolerance, kv_create_tolerance_ent()) &&
         make(d.spare_vertex, kv_create_vertex_ent()) &&
         make(d.spare_trace, kv_create_trace_ent()) && make(d.spare_xline, kv_create_xline_ent()) &&
         makeList(d.mlstyle_list) && makeList(d.block_record_list) &&
         make(d.spare_block_record, kv_create_block_tbl("NONAME")) && makeList(d.undo_list) &&
         makeList(d.redo_list) && makeList(d.ucsicon_list) && makeList(d.object_list) &&
         makeList(d.block_list);
}

// Counterpart of the spare records in makeParts: each goes to the purge function of its own record
// type. It also runs after makeParts stopped partway, when the later spares were never made.
void purgeSpareRecords(data_area& d) {
  kv_purge_appid_tbl(d.spare_appid);
  kv_purge_block_tbl(d.spare_block_record);
  kv_purge_dimstyle_tbl(d.spare_dimstyle);
  kv_purge_layer_tbl(d.spare_layer);
  kv_purge_ltype_tbl(d.spare_ltype);
  kv_purge_material_tbl(d.spare_material);
  kv_purge_mlstyle_tbl(d.spare_mlstyle);
  kv_purge_style_tbl(d.spare_style);
  kv_purge_ucs_tbl(d.spare_ucs);
  kv_purge_view_tbl(d.spare_view);
  kv_purge_vport_tbl(d.spare_vport);
  kv_purge_entity(d.spare_entity);
  kv_purge_3dface_ent(d.spare_3dface);
  kv_purge_arc_ent(d.spare_arc);
  kv_purge_attdef_ent(d.spare_attdef);
  kv_purge_attrib_ent(d.spare_attrib);
  kv_purge_block(d.spare_block);
  kv_purge_circle_ent(d.spare_circle);
  kv_purge_dim_ent(d.spare_dim);
  kv_purge_ellipse_ent(d.spare_ellipse);
  kv_purge_insert_ent(d.spare_insert);
  kv_purge_leader_ent(d.spare_leader);
  kv_purge_line_ent(d.spare_line);
  kv_purge_mline_ent(d.spare_mline);
  kv_purge_mtext_ent(d.spare_mtext);
  kv_purge_pnt_ent(d.spare_point);
  kv_purge_polyline_ent(d.spare_polyline);
  kv_purge_ray_ent(d.spare_ray);
  kv_purge_shape_ent(d.spare_shape);
  kv_purge_solid_ent(d.spare_solid);
  kv_purge_text_ent(d.spare_text);
  kv_purge_trace_ent(d.spare_trace);
  kv_purge_tolerance_ent(d.spare_tolerance);
  kv_purge_vertex_ent(d.spare_vertex);
  kv_purge_xline_ent(d.spare_xline);
}

}  // namespace

// Stops after makeParts, so the table lists exist but are empty. A failure is reported only by the
// null result, whereas kv_create_data_area also calls kv_memerr.
data_area* kv_alloc_data_area() {
  auto* database = kv::newRecord<data_area>();
  if (database && makeParts(*database)) return database;
  kv_purge_data_area(database);
  return nullptr;
}

extern "C" {

data_area* kv_create_data_area(void) {
  auto* database = kv::newRecord<data_area>();
  // The order matters: addDefaultTables fills lists and reads the header that makeParts creates.
  // When the first allocation fails, database is null and the purge call returns at once.
  if (!database || !makeParts(*database) || !kv::addDefaultTables(*database)) {
    kv_purge_data_area(database);
    kv_memerr("kv_create_data_area");
    return nullptr;
  }
  return database;
}

// Accepts a database that was only partly made.
int32_t kv_purge_data_area(data_area* database) {
  if (!database) return 0;
  data_area& d = *database;
  // The field is already null when the header is freed, so the calls below that take the whole
  // database cannot reach a freed header.
  kv_purge_header(std::exchange(d.header, nullptr));
  // kv_purge_tables frees the records together with their list, and returns at once for a list
  // that was never made.
  for (list_hdr* list :
       {d.appid_list, d.dimstyle_list, d.style_list, d.ltype_list, d.layer_list, d.view_list,
        d.ucs_list, d.vport_list, d.material_list, d.mlstyle_list, d.block_record_list})
    kv_purge_tables(list);
  // A block that keepIconBlock accepts is not freed here; the others go to kv_purge_block. The
  // emptied list itself is released by the ll_purge_list call that follows.
  kv::drainList(d.blocks, [](void* block, int32_t) {
    if (!kv::keepIconBlock(static_cast<block_ent*>(block)))
      kv_purge_block(static_cast<block_ent*>(block));
  });
  ll_purge_list(d.blocks);
  kv_purge_entity_list(d.entities);
  // Has to come before the undo and redo lists are released, because it works on the database that
  // still points to them.
  kv_clear_undo_list(database);
  ll_purge_list(d.undo_list);
  ll_purge_list(d.redo_list);
  kv_purge_entity_list(d.ucsicon_list);
  purgeSpareRecords(d);
  // This call and purgeNameIndexes work through the database itself, so its own memory is freed
  // last.
  kv_purge_object_list(database);
  kv_purge_block_list(d.block_list);
  kv::purgeNameIndexes(d);
  kv::freeRecord(database);
  return 0;
}

// The list returned still belongs to the database: the caller must not free it, and it is gone
// after kv_purge_data_area. block_record_list, object_list and block_list have no case here, so no
// code yields them.
list_hdr* kv_get_data_list(const data_area* database, int32_t code) {
  if (!database) return nullptr;
  switch (code) {
    case TABLE_VPORT: return database->vport_list;
    case TABLE_LTYPE: return database->ltype_list;
    case TABLE_LAYER: return database->layer_list;
    case TABLE_STYLE: return database->style_list;
    case TABLE_VIEW: return database->view_list;
    case TABLE_UCS: return database->ucs_list;
    case TABLE_BLOCKS: return database->blocks;
    case TABLE_APPID: return database->appid_list;
    case TABLE_DIMSTYLE: return database->dimstyle_list;
    case TABLE_MLSTYLE: return database->mlstyle_list;
    case TABLE_MATERIAL: return database->material_list;
    case TABLE_ENTITIES: return database->entities;
    case TABLE_UNDO: return database->undo_list;
    case TABLE_REDO: return database->redo_list;
    case TABLE_UCSICON: return database->ucsicon_list;
    default: return nullptr;
  }
}

// Returns 1 after a plain byte copy, so later changes to the database's header fields do not show
// in the buffer. On 0 the buffer is left untouched.
int32_t kv_get_header_tbl(const data_area* database, header* buffer) {
  if (!database || !database->header || !buffer) return 0;
  std::memcpy(buffer, database->header, sizeof(header));
  return 1;
}

// Viewports own lists of their own; every other table record is one block.
int32_t kv_purge_tables(list_hdr* list) {
  if (!list) return 0;
  while (list->head) {
    // Read before ll_pop_list takes away the head item that holds it. The type alone picks the
    // release, so a viewport must be listed as TABLE_VPORT or its inner lists would not be freed.
    const int32_t datatype = list->head->datatype;
    void* record = ll_pop_list(list);
    if (datatype == TABLE_VPORT)
      kv_purge_vport_tbl(static_cast<vport_tbl*>(record));
    else
      kv::freeRecord(record);
  }
  // The list goes as well as its records, so the caller's pointer must not be used again.
  ll_purge_list(list);
  return 0;
}

// Returns the value held before, so a caller can put it back later: with 2 held, setting 5 returns
// 2. A null database gives 0, the same as flags that were 0.
int32_t kv_set_action_flags(data_area* database, int32_t value) {
  return database ? std::exchange(database->action_flags, value) : 0;
}

int32_t kv_get_action_flags(const data_area* database) {
  return database ? database->action_flags : 0;
}

}  // extern "C"
