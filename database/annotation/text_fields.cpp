// Whole-record fields of TEXT, MTEXT, TOLERANCE and SHAPE records.

#include "database/entities/owned_text.h"
#include "database/kvtext.h"

extern "C" {

void kv_get_text_ent(pnt_3d* insertpnt, double* height, char* text, double* rotangle,
                     double* scalefactor, double* slantangle, char* name, int32_t* direction,
                     int32_t* hjust, int32_t* vjust, pnt_3d* alignpnt, const text_ent* record) {
  // Without a record none of the outputs is touched, so callers must not read them unless they set
  // them beforehand.
  if (!record) return;
  *insertpnt = record->insertpnt;
  *height = record->height;
  kv::copyOut(text, record->text);
  *rotangle = record->rotangle;
  *scalefactor = record->scalefactor;
  *slantangle = record->slantangle;
  kv::copyOut(name, record->name);
  *direction = record->direction;
  *hjust = record->hjust;
  *vjust = record->vjust;
  *alignpnt = record->alignpnt;
}

void kv_set_text_ent(const pnt_3d* insertpnt, double height, const char* text, double rotangle,
                     double scalefactor, double slantangle, const char* name, int32_t direction,
                     int32_t hjust, int32_t vjust, const pnt_3d* alignpnt, text_ent* record) {
  if (!record) return;
  record->insertpnt = *insertpnt;
  record->height = height;
  // Frees the characters held so far and stores a copy of the new ones, so the caller keeps its
  // own string. An empty text becomes null.
  kv::replaceText(record->text, text);
  record->rotangle = rotangle;
  record->scalefactor = scalefactor;
  record->slantangle = slantangle;
  // Null and empty names both become "STANDARD", so a text never loses its style name through this
  // setter. Longer names are cut to the array.
  kv_strcpy(record->name, sizeof record->name, name && *name ? name : "STANDARD");
  record->direction = direction;
  record->hjust = hjust;
  record->vjust = vjust;
  record->alignpnt = *alignpnt;
}

void kv_get_mtext_ent(char* style, pnt_3d* insertpnt, pnt_3d* xdir, double* height, double* width,
                      int32_t* attach, int32_t* drawdir, list_hdr* pieces,
                      const mtext_ent* record) {
  if (!record) return;
  // An empty style leaves the caller's buffer as it was, so a default placed there before the call
  // survives.
  if (record->style[0]) kv::copyOut(style, record->style);
  *insertpnt = record->insertpnt;
  *xdir = record->xdir;
  *height = record->height;
  *width = record->width;
  *attach = record->attach;
  *drawdir = record->drawdir;
  // Only the header is copied. Its nodes remain the record's, so the caller may walk them but must
  // not purge them while the record is in use.
  if (pieces) *pieces = record->pieces;
}

// The record adopts the caller's pieces; pieces it held before stay with
// whoever else holds them.
void kv_set_mtext_ent(const char* style, const pnt_3d* insertpnt, const pnt_3d* xdir, double height,
                      double width, int32_t attach, int32_t drawdir, const list_hdr* pieces,
                      mtext_ent* record) {
  if (!record) return;
  // A null style means keep the present one; an empty string, in contrast, is copied and clears
  // it.
  if (style) kv_strcpy(record->style, sizeof record->style, style);
  record->insertpnt = *insertpnt;
  record->xdir = *xdir;
  record->height = height;
  record->width = width;
  record->attach = attach;
  record->drawdir = drawdir;
  // Copies the header without freeing anything, which lets a caller hand back the pieces the
  // record already has. Null keeps the present list.
  if (pieces) record->pieces = *pieces;
}

void kv_get_tolerance_ent(char* dimstyle, pnt_3d* insertpnt, char* text, pnt_3d* xdir,
                          const tolerance_ent* record) {
  if (!record) return;
  // As with MTEXT, an empty field skips the copy, so callers should initialise both string
  // buffers.
  if (record->dimstyle[0]) kv::copyOut(dimstyle, record->dimstyle);
  *insertpnt = record->insertpnt;
  // The limit leaves out the terminator: up to 49 characters, for which the caller needs 50 bytes.
  if (record->text[0]) kv::copyOut(text, record->text, sizeof record->text - 1);
  *xdir = record->xdir;
}

void kv_set_tolerance_ent(const char* dimstyle, const pnt_3d* insertpnt, const char* text,
                          const pnt_3d* xdir, tolerance_ent* record) {
  if (!record) return;
  // Both strings are optional, and null keeps what is stored, whereas the points are read every
  // time and must be given.
  if (dimstyle) kv_strcpy(record->dimstyle, sizeof record->dimstyle, dimstyle);
  record->insertpnt = *insertpnt;
  // The array has a fixed size, so a text of 60 characters is stored as its first 49.
  if (text) kv_strcpy(record->text, sizeof record->text, text);
  record->xdir = *xdir;
}

void kv_get_shape_ent(pnt_3d* insertpnt, double* size, char* name, double* rotangle, double* xscale,
                      double* obangle, const shape_ent* record) {
  // A null record leaves every output unchanged; otherwise all of them are written, so each
  // pointer must be valid.
  if (!record) return;
  *insertpnt = record->insertpnt;
  *size = record->size;
  kv::copyOut(name, record->name);
  *rotangle = record->rotangle;
  *xscale = record->xscale;
  *obangle = record->obangle;
}

void kv_set_shape_ent(const pnt_3d* insertpnt, double size, const char* name, double rotangle,
                      double xscale, double obangle, shape_ent* record) {
  if (!record) return;
  record->insertpnt = *insertpnt;
  record->size = size;
  // Cut to the array like the other names, but without a fallback: an empty shape name is not
  // replaced as a text style is.
  kv_strcpy(record->name, sizeof record->name, name);
  record->rotangle = rotangle;
  record->xscale = xscale;
  record->obangle = obangle;
}

}  // extern "C"
