// Fields of DIMENSION records and whole dimension styles.

#include "database/entities/list_walk.h"
#include "database/entities/owned_text.h"
#include "database/kvdata.h"
#include "database/kvdim.h"

namespace {

// Reads and writes dim_ent records field by field, and copies, finds and selects whole dimension
// styles. The limit bounds the three texts that kv_get_dim_ent copies out; the setter does not use
// it. Style records are copied by assigning the whole struct, so a field added to dimstyle_tbl
// needs no change here, whereas a new field of dim_ent must be added to both its getter and its
// setter.
constexpr int32_t kTextLimit = 254;

}  // namespace

extern "C" {

void kv_get_dim_ent(char* text, char* block, char* dimstyle, pnt_3d* defpnt, pnt_3d* textpnt,
                    pnt_3d* clonepnt, pnt_3d* defpnt2, pnt_3d* defpnt3, pnt_3d* defpnt4,
                    pnt_3d* defpnt5, double* leader_length, double* angle, double* hdir,
                    double* oblique, double* textrot, int32_t* dimtype, const dim_ent* record) {
  // A null record leaves every output as it was, so the caller should set them beforehand.
  if (!record) return;
  kv::copyOut(text, record->text, kTextLimit);
  kv::copyOut(block, record->block, kTextLimit);
  kv::copyOut(dimstyle, record->dimstyle, kTextLimit);
  *defpnt = record->defpnt;
  *textpnt = record->textpnt;
  *clonepnt = record->clonepnt;
  *defpnt2 = record->defpnt2;
  *defpnt3 = record->defpnt3;
  *defpnt4 = record->defpnt4;
  *defpnt5 = record->defpnt5;
  *leader_length = record->leader_length;
  *angle = record->angle;
  *hdir = record->hdir;
  *oblique = record->oblique;
  *textrot = record->textrot;
  *dimtype = record->dimtype;
}

// All seven points are read whatever the dimtype, so callers pass a zero point, not null, for
// those a dimension does not use.
void kv_set_dim_ent(const char* text, const char* block, const char* dimstyle, const pnt_3d* defpnt,
                    const pnt_3d* textpnt, const pnt_3d* clonepnt, const pnt_3d* defpnt2,
                    const pnt_3d* defpnt3, const pnt_3d* defpnt4, const pnt_3d* defpnt5,
                    double leader_length, double angle, double hdir, double oblique, double textrot,
                    int32_t dimtype, dim_ent* record) {
  if (!record) return;
  kv::replaceText(record->text, text);
  // The block and style names lie in arrays inside the record and are bounded by their size, while
  // the text is held by pointer.
  kv_strcpy(record->block, sizeof record->block, block);
  kv_strcpy(record->dimstyle, sizeof record->dimstyle, dimstyle);
  record->defpnt = *defpnt;
  record->textpnt = *textpnt;
  record->clonepnt = *clonepnt;
  record->defpnt2 = *defpnt2;
  record->defpnt3 = *defpnt3;
  record->defpnt4 = *defpnt4;
  record->defpnt5 = *defpnt5;
  record->leader_length = leader_length;
  record->angle = angle;
  record->hdir = hdir;
  record->oblique = oblique;
  record->textrot = textrot;
  record->dimtype = dimtype;
}

void kv_get_dimstyle_tbl(dimstyle_tbl* copy, const dimstyle_tbl* record) {
  if (copy && record) *copy = *record;
}

// Overwrites the whole record. To change one field, read a copy with kv_get_dimstyle_tbl, alter it
// and write it back.
void kv_set_dimstyle_tbl(const dimstyle_tbl* values, dimstyle_tbl* record) {
  if (values && record) *record = *values;
}

dimstyle_tbl* kv_find_dimstyle_tbl(const data_area* database, const char* name) {
  if (!database || !name) return nullptr;
  return kv::findByName<dimstyle_tbl>(database->dimstyle_list, name);
}

int32_t kv_setup_dimstyle(scrn_glb* context, const char* name) {
  // Acts on the drawing held by the context. A null context gives 0; otherwise the result is that
  // of kv_set_sys_dimstyle.
  return context ? kv_set_sys_dimstyle(context->drawing, name) : 0;
}

}  // extern "C"
