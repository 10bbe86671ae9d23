// Fields of INSERT records and their construction in a drawing.

#include "database/annotation/list_adoption.h"
#include "database/entities/owned_text.h"
#include "database/geometry/entity_construction.h"
#include "database/kvblock.h"

namespace {

// Fills and reads insert_ent records and builds INSERT entities from them. The name, position,
// scales, rotation and array layout are stored here for both kv_set_insert_ent and
// kv_construct_insert, so the two cannot drift apart. The attribute list is left to those callers,
// because an existing record may already hold a list, which adoptList deals with, while a new one
// is given a header created for it.
void placeInsert(const char* name, const pnt_3d& insertpnt, double xscale, double yscale,
                 double zscale, double rotangle, int32_t columns, int32_t rows,
                 double column_spacing, double row_spacing, insert_ent& record) {
  kv_strcpy(record.name, sizeof record.name, name);
  record.insertpnt = insertpnt;
  record.xscale = xscale;
  record.yscale = yscale;
  record.zscale = zscale;
  record.rotangle = rotangle;
  record.columns = columns;
  record.rows = rows;
  record.column_spacing = column_spacing;
  record.row_spacing = row_spacing;
}

}  // namespace

extern "C" {

void kv_get_insert_ent(int32_t* attribs_follow, int32_t* columns, int32_t* rows, char* name,
                       pnt_3d* insertpnt, double* xscale, double* yscale, double* zscale,
                       double* rotangle, double* column_spacing, double* row_spacing,
                       list_hdr* attribs, const insert_ent* record) {
  if (!record) return;
  *attribs_follow = record->attribs_follow;
  *columns = record->columns;
  *rows = record->rows;
  kv::copyOut(name, record->name);
  *insertpnt = record->insertpnt;
  *xscale = record->xscale;
  *yscale = record->yscale;
  *zscale = record->zscale;
  *rotangle = record->rotangle;
  *column_spacing = record->column_spacing;
  *row_spacing = record->row_spacing;
  // Copies the header alone, so the items are shared with the record. Without attributes the
  // caller's header is not written.
  if (attribs && record->attribs) *attribs = *record->attribs;
}

void kv_set_insert_ent(int32_t attribs_follow, int32_t columns, int32_t rows, const char* name,
                       const pnt_3d* insertpnt, double xscale, double yscale, double zscale,
                       double rotangle, double column_spacing, double row_spacing,
                       const list_hdr* attribs, insert_ent* record) {
  if (!record) return;
  record->attribs_follow = attribs_follow;
  // The arguments follow placeInsert's order, scales before columns and rows, which differs from
  // the order of this function's own parameters. Many are plain doubles, so the compiler would not
  // notice a swap.
  placeInsert(name, *insertpnt, xscale, yscale, zscale, rotangle, columns, rows, column_spacing,
              row_spacing, *record);
  kv::adoptList(record->attribs, attribs, kv_purge_attribute_list);
}

// The record is attached only once it holds the attribute header it was
// given, so an insert never goes out without the attributes asked for.
entity* kv_construct_insert(const data_area* database, const char* name, const pnt_3d* insertpnt,
                            double xscale, double yscale, double zscale, double rotangle,
                            int32_t columns, int32_t rows, double column_spacing,
                            double row_spacing, const list_hdr* attribs) {
  list_hdr* header = nullptr;
  // Creating the header before the entity means that a failure here leaves nothing to undo. A null
  // attribs skips this step and is not an error.
  if (attribs && !(header = ll_create_list())) return nullptr;
  entity* made =
      kv::constructEntity(database, ENTITY_INSERT, kv_create_insert_ent, [&](insert_ent& record) {
        placeInsert(name, *insertpnt, xscale, yscale, zscale, rotangle, columns, rows,
                    column_spacing, row_spacing, record);
        // Overwrites the new header with the caller's, so both lead to the same items. The caller
        // must not purge those items through its own header while the insert uses them.
        if (header) *header = *attribs;
        // Null when no attributes were given, so the record then has no list at all, not an empty
        // one.
        record.attribs = header;
      });
  if (!made) ll_purge_list(header);
  return made;
}

}  // extern "C"
