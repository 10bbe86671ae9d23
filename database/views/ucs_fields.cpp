// UCS records read and filled whole, and the UCS made current in a drawing.

#include "database/entities/list_walk.h"
#include "database/entities/owned_text.h"
#include "database/kvdata.h"
#include "database/kvviews.h"

extern "C" {

// Copies the fields of a UCS record out and in, and makes a named UCS the drawing's current one by
// flagging its record and copying its frame into the header. Without a record the two copying
// functions do nothing.
void kv_get_ucs_tbl(char* name, int32_t* flags, pnt_3d* origin, pnt_3d* x_axis, pnt_3d* y_axis,
                    const ucs_tbl* record) {
  if (!record) return;
  kv::copyOut(name, record->name, sizeof record->name - 1);
  *flags = record->flags;
  *origin = record->origin;
  *x_axis = record->x_axis;
  *y_axis = record->y_axis;
}

void kv_set_ucs_tbl(const char* name, int32_t flags, const pnt_3d* origin, const pnt_3d* x_axis,
                    const pnt_3d* y_axis, ucs_tbl* record) {
  if (!record) return;
  record->flags = flags;
  kv_strcpy(record->name, sizeof record->name, name ? name : "NONAME");
  record->origin = *origin;
  record->x_axis = *x_axis;
  record->y_axis = *y_axis;
}

// The checks come before the first write, so a result of -1 leaves header and record unchanged.
// The header gets copies, so a later edit of the record does not reach it by itself.
int32_t kv_set_current_ucs(data_area* database, const char* name) {
  if (!database || !database->header || !name) return -1;
  ucs_tbl* ucs = kv::findByName<ucs_tbl>(database->ucs_list, name);
  if (!ucs) return -1;
  ucs->flags |= KV_UCS_CURRENT;
  header& variables = *database->header;
  kv_strcpy(variables.ucsname, sizeof variables.ucsname, ucs->name);
  variables.ucsorg = ucs->origin;
  variables.ucsxdir = ucs->x_axis;
  variables.ucsydir = ucs->y_axis;
  return 0;
}

}  // extern "C"
