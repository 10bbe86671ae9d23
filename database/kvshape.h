#ifndef DATABASE_KVSHAPE_H
#define DATABASE_KVSHAPE_H
/* kvbase: compiled shape files, the vector fonts and symbol shapes that the
   display library draws texts and shapes with. A file loads into a pair of
   tables indexed by shape code: per code a list holding the shape's header
   (datatype 0) and then its opcode records (datatype = opcode), and per code
   the shape's name. An empty slot is null. */

#include "kernel/kvlist.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Shape codes 0 to 259. */
#define KV_SHAPE_CODES 260

/* The record kind of a shape header. */
enum { SHAPE_HEADER_KIND = 16 };

typedef struct shape_header {
  int16_t code;
  int16_t param1;
  int16_t param2;
  int16_t param3;
  int16_t param4;
  int16_t param5;
  double factor;
} shape_header;

/* 0 loaded, 1 the file cannot be opened, -1 malformed (after a message box);
   what a malformed file entered before the fault stays for
   kv_purge_shape_tables. The mode changes nothing. */
int32_t kv_get_shape_table(const char* file_name, list_hdr** shapes, char** names, int32_t mode);
/* A record of the kind's size whose bytes are the opcode's operands in file
   order, or a shape header for kind 16; null after the memory-error box for
   any other kind. */
void* kv_create_shape_type(int32_t kind);
/* Unlinks every item of one shape's list, freeing the data when the kind is
   one that holds operands; the header stays. 0. */
int32_t kv_purge_shape(int32_t kind, list_hdr* list);
/* Frees every list and name of the tables and nulls their slots. 0. */
int32_t kv_purge_shape_tables(list_hdr** shapes, char** names);

#ifdef __cplusplus
}
#endif

#endif
