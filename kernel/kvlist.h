#ifndef KERNEL_KVLIST_H
#define KERNEL_KVLIST_H
/* kvgeom: library frame, messages, strings, values, files and lists. */

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Frame and error reporting. */
void kv_initgeometry(void);
int32_t kv_memerr(const char* location);
void kv_display_msg(const char* key, int32_t number, const char* location);
int32_t kv_get_message(int32_t number, char* buffer);

/* Strings. The destinations are not checked: the caller makes them large enough. */
void kv_strcpy(char* destination, int32_t n, const char* source);
void kv_strcpyvb1(char* destination, int32_t n, const char* source);
void kv_strcpyvb2(char* destination, int32_t n, const char* source);
void kv_strfill(char* destination, int32_t n, int32_t character);
int32_t kv_strcmp(const char* a, const char* b);
int32_t kv_strlen(const char* text);
int32_t kv_strcat(char* destination, const char* source);
int32_t kv_strmake(char* text, int32_t n, int32_t mode);

/* Values passed through pointers. */
double kv_set_doublevb(double* pointer, double value);
int32_t kv_set_longvb(int32_t* pointer, int32_t value);
double kv_get_doublevb(const double* pointer);
int32_t kv_get_longvb(const int32_t* pointer);

/* Files: buffered C-library streams. */
FILE* kv_open_file(const char* name, const char* mode);
int32_t kv_close_file(FILE* stream);
int32_t kv_write_file(FILE* stream, const void* buffer, int32_t n);
int32_t kv_read_file(FILE* stream, void* buffer, int32_t n);
int32_t kv_flush_file(FILE* stream);
int32_t kv_seek_file(FILE* stream, int32_t offset, int32_t origin);

/* Lists: the engine's one collection. A header holds head, tail, cursor and
   count; an item holds the caller's data and its datatype code. Head and tail
   are known through the header only: callers may link the head's prev to the
   tail, so no function relies on null end links. */
typedef struct list_item {
  void* data;
  int32_t datatype;
  struct list_item* prev;
  struct list_item* next;
} list_item;

typedef struct list_hdr {
  list_item* head;
  list_item* tail;
  list_item* current;
  int32_t count;
} list_hdr;

/* Position codes of insertion, removal, reading and cursor moves. */
enum { LL_HEAD = 0, LL_TAIL = 1, LL_NEXT = 2, LL_PREV = 3, LL_CURRENT = 4 };

/* Datatype codes of the kernel's own records. */
enum {
  LL_UNTYPED = 0,
  LL_PNT_2D = 50,
  LL_PNT_3D = 51,
  LL_CURVE_STATS_2D = 60,
  LL_CURVE_STATS_3D = 61,
  LL_POLY_2D = 62,
  LL_POLY_3D = 63,
  LL_TRIAG_2D = 64,
  LL_POLYFACE_3D = 78,
  LL_MATRIXREC_2D = 79,
  LL_MATRIXREC_3D = 80,
  LL_RNUMBER = 81,
  LL_INUMBER = 82,
  LL_STRING = 101,
  LL_LIST = 105
};

/* Point records; the lists return them by value, so they are complete here. The
   other records are in kernel/kvrecord.h. */
typedef struct pnt_2d {
  double x;
  double y;
} pnt_2d;

typedef struct pnt_3d {
  double x;
  double y;
  double z;
} pnt_3d;

/* The comparison handed to ll_search_list: 1 when the data matches the key. */
typedef int32_t (*ll_compare_proc)(void* data, void* key);

list_hdr* ll_create_list(void);
void ll_init_list_hdr(list_hdr* list);
int32_t ll_purge_list(list_hdr* list);
/* n + 1 headers or list pointers in one block, the first n empty; freed with
   ll_purge_list_array or ll_purge_list_pntrarray, which leave the lists alone. */
list_hdr* ll_create_list_array(int32_t n);
list_hdr** ll_create_list_pntrarray(int32_t n);
void ll_purge_list_array(list_hdr* array);
void ll_purge_list_pntrarray(list_hdr** array);

int32_t ll_add_list_item(list_hdr* list, int32_t position, void* data, int32_t datatype);
int32_t ll_push_list(list_hdr* list, void* data, int32_t datatype);
void* ll_pop_list(list_hdr* list);
void* ll_delete_list_item(list_hdr* list, int32_t position, int32_t move);
int32_t ll_set_list_currpntr(list_hdr* list, int32_t mode);
void* ll_get_list_data(const list_hdr* list);
int32_t ll_get_datatype(const list_hdr* list);
int32_t ll_get_list_count(const list_hdr* list);
int32_t ll_get_list_array(list_hdr* list, void** array);
int32_t ll_search_list(list_hdr* list, int32_t start, int32_t end, int32_t direction,
                       ll_compare_proc compare, void* key);
void ll_rearrange_list(list_hdr* list, int32_t flag);

/* Removal that also frees the data of the kernel's own datatypes. */
int32_t ll_delete_item(list_hdr* list, int32_t position, int32_t move);
int32_t ll_clear_all_items(list_hdr* list);
int32_t ll_purge_all_items(list_hdr* list);

/* Typed items: an add makes a record of the kind of the list's current item;
   a read answers only when the item read is of the kind it serves. */
int32_t ll_add_pnt2d(list_hdr* list, int32_t position, const pnt_2d* point);
int32_t ll_add_pnt3d(list_hdr* list, int32_t position, const pnt_3d* point);
int32_t ll_add_rnumber(list_hdr* list, int32_t position, double value);
int32_t ll_add_inumber(list_hdr* list, int32_t position, int32_t value);
int32_t ll_add_string(list_hdr* list, int32_t position, const char* text);
pnt_2d ll_get_pnt2d(const list_hdr* list, int32_t position);
pnt_3d ll_get_pnt3d(const list_hdr* list, int32_t position);
double ll_get_rnumber(const list_hdr* list, int32_t position);
int32_t ll_get_inumber(const list_hdr* list, int32_t position);
int32_t ll_get_string_len(const list_hdr* list, int32_t position);
int32_t ll_get_string(const list_hdr* list, int32_t position, char* buffer);

#ifdef __cplusplus
}
#endif

#endif
