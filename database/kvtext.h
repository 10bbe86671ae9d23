#ifndef DATABASE_KVTEXT_H
#define DATABASE_KVTEXT_H
/* kvbase: the fields of TEXT, MTEXT, TOLERANCE and SHAPE records and the
   construction of texts and shapes in a drawing. Names go into their fixed
   fields with the kernel's bounded copy (at most 31 characters); callers'
   buffers must hold what they receive. Whole-record getters and setters leave
   a null record alone. */

#include "database/kventtypes.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The text is copied out with its terminator ("" for none). The setter keeps
   a copy of a non-empty text, and "STANDARD" for an empty style name. */
void kv_get_text_ent(pnt_3d* insertpnt, double* height, char* text, double* rotangle,
                     double* scalefactor, double* slantangle, char* name, int32_t* direction,
                     int32_t* hjust, int32_t* vjust, pnt_3d* alignpnt, const text_ent* record);
void kv_set_text_ent(const pnt_3d* insertpnt, double height, const char* text, double rotangle,
                     double scalefactor, double slantangle, const char* name, int32_t direction,
                     int32_t hjust, int32_t vjust, const pnt_3d* alignpnt, text_ent* record);

/* The pieces header copy shares the record's pieces; the setter adopts the
   caller's pieces. A null style leaves the record's. */
void kv_get_mtext_ent(char* style, pnt_3d* insertpnt, pnt_3d* xdir, double* height, double* width,
                      int32_t* attach, int32_t* drawdir, list_hdr* pieces, const mtext_ent* record);
void kv_set_mtext_ent(const char* style, const pnt_3d* insertpnt, const pnt_3d* xdir, double height,
                      double width, int32_t attach, int32_t drawdir, const list_hdr* pieces,
                      mtext_ent* record);

/* The tolerance text keeps at most 49 characters; null names leave the field. */
void kv_get_tolerance_ent(char* dimstyle, pnt_3d* insertpnt, char* text, pnt_3d* xdir,
                          const tolerance_ent* record);
void kv_set_tolerance_ent(const char* dimstyle, const pnt_3d* insertpnt, const char* text,
                          const pnt_3d* xdir, tolerance_ent* record);

void kv_get_shape_ent(pnt_3d* insertpnt, double* size, char* name, double* rotangle, double* xscale,
                      double* obangle, const shape_ent* record);
void kv_set_shape_ent(const pnt_3d* insertpnt, double size, const char* name, double rotangle,
                      double xscale, double obangle, shape_ent* record);

/* Single TEXT fields; the record is required. Setters return the previous
   value. */
double kv_get_text_height(const text_ent* record);
double kv_get_text_rotangle(const text_ent* record);
double kv_get_text_slantangle(const text_ent* record);
double kv_get_text_scalefactor(const text_ent* record);
double kv_set_text_height(text_ent* record, double value);
double kv_set_text_rotangle(text_ent* record, double value);
double kv_set_text_slantangle(text_ent* record, double value);
double kv_set_text_scalefactor(text_ent* record, double value);
int32_t kv_get_text_direction(const text_ent* record);
int32_t kv_get_text_hjust(const text_ent* record);
int32_t kv_get_text_vjust(const text_ent* record);
int32_t kv_set_text_direction(text_ent* record, int32_t value);
int32_t kv_set_text_hjust(text_ent* record, int32_t value);
int32_t kv_set_text_vjust(text_ent* record, int32_t value);
pnt_3d kv_get_text_insertpnt(const text_ent* record, pnt_3d* point);
pnt_3d kv_get_text_alignpnt(const text_ent* record, pnt_3d* point);
pnt_3d kv_set_text_insertpnt(text_ent* record, const pnt_3d* point);
pnt_3d kv_set_text_alignpnt(text_ent* record, const pnt_3d* point);
/* The text's length; an empty text frees the characters. */
int32_t kv_get_text_text(const text_ent* record, char* buffer);
int32_t kv_set_text_text(text_ent* record, const char* text);
int32_t kv_get_text_name(const text_ent* record, char* buffer);
/* 0 for a null name, else the given name's length. */
int32_t kv_set_text_name(text_ent* record, const char* name);

/* Single SHAPE fields, record last; a null record gives zeros and changes
   nothing. */
double kv_set_shape_rotangle(double value, shape_ent* record);
double kv_set_shape_obangle(double value, shape_ent* record);
double kv_set_shape_size(double value, shape_ent* record);
double kv_set_shape_xscale(double value, shape_ent* record);
double kv_get_shape_rotangle(const shape_ent* record);
double kv_get_shape_obangle(const shape_ent* record);
double kv_get_shape_size(const shape_ent* record);
double kv_get_shape_xscale(const shape_ent* record);
/* 1, or 0 when either argument is null. */
int32_t kv_set_shape_name(const char* name, shape_ent* record);
/* The name's length, or 0 when either argument is null. */
int32_t kv_get_shape_name(char* buffer, const shape_ent* record);
pnt_3d kv_set_shape_insertpnt(const pnt_3d* point, shape_ent* record);
pnt_3d kv_get_shape_insertpnt(const shape_ent* record);

/* A TEXT entity in the current text style, whose last height becomes the
   text's; not yet in the database. Null for a null database. */
entity* kv_construct_text(data_area* database, const pnt_3d* insertpnt, const char* text,
                          double height, double scalefactor, double slantangle, double rotangle,
                          int32_t hjust, int32_t vjust, int32_t direction, const pnt_3d* alignpnt);
entity* kv_construct_shape(const data_area* database, const pnt_3d* insertpnt, const char* name,
                           double size, double rotangle, double xscale, double obangle);

#ifdef __cplusplus
}
#endif

#endif
