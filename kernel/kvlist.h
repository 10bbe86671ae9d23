#ifndef KERNEL_KVLIST_H
#define KERNEL_KVLIST_H
/* kvgeom: library frame, messages, strings, values and files. */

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

#ifdef __cplusplus
}
#endif

#endif
