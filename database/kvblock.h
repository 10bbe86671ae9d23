#ifndef DATABASE_KVBLOCK_H
#define DATABASE_KVBLOCK_H
/* kvbase: the fields of block definitions, BLOCK_RECORD records, attribute
   definitions, attributes and inserts; block lookup and the construction of
   inserts. Names go into their fixed fields with the kernel's bounded copy;
   callers' buffers must hold what they receive. A list header handed out is a
   copy that shares the record's nodes; a record handed a list header adopts
   its nodes, and keeps them when they are its own already. */

#include "database/kventtypes.h"
#include "database/kvtable.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Block definitions ---- */

/* A null record leaves everything untouched; the list output may be null. */
void kv_get_block_ent(char* xref, char* name, char* alt_name, char* layer, int32_t* flags,
                      pnt_3d* basepnt, int32_t* space, uint32_t* handle, list_hdr* entities,
                      const block_ent* record);
/* Frees the old entities; the handle is not touched. */
void kv_set_block_ent(const char* xref, const char* name, const char* alt_name, const char* layer,
                      int32_t flags, const pnt_3d* basepnt, int32_t space, const list_hdr* entities,
                      block_ent* record);

/* 1 for a null record, else 0; kv_set_block_entities gives 2 for a null list. */
int32_t kv_set_block_xref(const char* path, block_ent* record);
int32_t kv_set_block_name(const char* name, block_ent* record);
int32_t kv_set_block_layer(const char* layer, block_ent* record);
int32_t kv_set_block_basepnt(const pnt_3d* point, block_ent* record);
int32_t kv_set_block_space(int32_t space, block_ent* record);
int32_t kv_set_block_entities(const list_hdr* entities, block_ent* record);
/* Buffers of 32, 128 and 32 characters; nothing for a null record. */
void kv_get_block_name(char* buffer, const block_ent* record);
void kv_get_block_xref(char* buffer, const block_ent* record);
void kv_get_block_layer(char* buffer, const block_ent* record);
/* -1 for a null record. */
int32_t kv_get_block_flags(const block_ent* record);
int32_t kv_get_block_space(const block_ent* record);
/* 0 for a null record. */
uint32_t kv_get_block_handle(const block_ent* record);
pnt_3d kv_get_block_basepnt(const block_ent* record);
list_hdr* kv_get_block_entities(const block_ent* record);

/* Moves the list's current item to the head, tail, next or previous one
   (positions 0 to 3) and gives its entity; 0 for a null record. */
void* kv_get_block_entlist_item(block_ent* record, int32_t position);
/* The current item's datatype; -1 for a null record. */
int32_t kv_get_block_entlist_type(const block_ent* record);
/* The new item count; 0 for a null record or when no list can be made. */
int32_t kv_add_block_entlist_item(block_ent* record, int32_t position, void* data,
                                  int32_t datatype);

/* The first block of the drawing named exactly so; the list's current item
   stays. */
block_ent* kv_find_block(const data_area* database, const char* name);
/* The value of the block's first ATTRIB entity with the tag and a value: get
   copies at most 254 characters (a buffer of 255), set stores at most 255.
   1, or 0 when there is no such attribute. */
int32_t kv_get_block_attrib_value(const block_ent* record, const char* tag, char* buffer);
int32_t kv_set_block_attrib_value(block_ent* record, const char* tag, const char* value);

void kv_get_block_tbl(char* name, uint32_t* handle, const block_tbl* record);
void kv_set_block_tbl(const char* name, block_tbl* record);

/* ---- Attribute definitions and attributes ---- */

/* Strings are copied out with their terminator ("" for none). The ATTRIB
   getter gives the record, or null without writing for a null record. */
void kv_get_attdef_ent(pnt_3d* insertpnt, double* height, char* value, char* prompt, char* tag,
                       int32_t* flags, int32_t* field_length, double* rotangle, double* scalefactor,
                       double* slantangle, char* style, int32_t* direction, int32_t* hjust,
                       int32_t* vjust, pnt_3d* alignpnt, const attdef_ent* record);
attrib_ent* kv_get_attrib_ent(pnt_3d* insertpnt, double* height, char* value, char* tag,
                              int32_t* flags, int32_t* field_length, double* rotangle,
                              double* scalefactor, double* slantangle, char* style,
                              int32_t* direction, int32_t* hjust, int32_t* vjust, pnt_3d* alignpnt,
                              attrib_ent* record);
/* Each string is replaced by a copy of a non-empty argument; an empty one
   leaves the field null. */
void kv_set_attdef_ent(const pnt_3d* insertpnt, double height, const char* value,
                       const char* prompt, const char* tag, int32_t flags, int32_t field_length,
                       double rotangle, double scalefactor, double slantangle, const char* style,
                       int32_t direction, int32_t hjust, int32_t vjust, const pnt_3d* alignpnt,
                       attdef_ent* record);
void kv_set_attrib_ent(const pnt_3d* insertpnt, double height, const char* value, const char* tag,
                       int32_t flags, int32_t field_length, double rotangle, double scalefactor,
                       double slantangle, const char* style, int32_t direction, int32_t hjust,
                       int32_t vjust, const pnt_3d* alignpnt, attrib_ent* record);

/* Setters free the field and store at most 254 characters of a non-empty
   text: 0, or 1 for a null record or a null or empty text. The ATTRIB tag
   lies where the ATTDEF prompt does, so its functions serve both. */
int32_t kv_set_attdef_value(const char* text, attdef_ent* record);
int32_t kv_set_attrib_value(const char* text, attrib_ent* record);
int32_t kv_set_attdef_tag(const char* text, attdef_ent* record);
int32_t kv_set_attrib_tag(const char* text, attrib_ent* record);
int32_t kv_set_attdef_prompt(const char* text, attdef_ent* record);
/* Getters copy at most 254 characters into a buffer of 255: 1, or 0 when the
   record or the field is missing. */
int32_t kv_get_attdef_value(char* buffer, const attdef_ent* record);
int32_t kv_get_attrib_value(char* buffer, const attrib_ent* record);
int32_t kv_get_attdef_tag(char* buffer, const attdef_ent* record);
int32_t kv_get_attrib_tag(char* buffer, const attrib_ent* record);
int32_t kv_get_attdef_prompt(char* buffer, const attdef_ent* record);

/* ---- Inserts ---- */

void kv_get_insert_ent(int32_t* attribs_follow, int32_t* columns, int32_t* rows, char* name,
                       pnt_3d* insertpnt, double* xscale, double* yscale, double* zscale,
                       double* rotangle, double* column_spacing, double* row_spacing,
                       list_hdr* attribs, const insert_ent* record);
/* Frees the old attributes. */
void kv_set_insert_ent(int32_t attribs_follow, int32_t columns, int32_t rows, const char* name,
                       const pnt_3d* insertpnt, double xscale, double yscale, double zscale,
                       double rotangle, double column_spacing, double row_spacing,
                       const list_hdr* attribs, insert_ent* record);
/* An INSERT entity on the drawing's current settings, not yet in the
   database; null for a null database or when memory runs out. */
entity* kv_construct_insert(const data_area* database, const char* name, const pnt_3d* insertpnt,
                            double xscale, double yscale, double zscale, double rotangle,
                            int32_t columns, int32_t rows, double column_spacing,
                            double row_spacing, const list_hdr* attribs);

#ifdef __cplusplus
}
#endif

#endif
