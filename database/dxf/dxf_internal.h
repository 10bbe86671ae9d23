#pragma once
// The DXF reader's and writers' routines that stay inside the library.

#include "database/kvdxf.h"

// Removes every CR and LF at the end of the text.
void kv_dxfi_trim_line(char* text);

void kv_dxfi_set_text_header_var(const char* name, const char* value, header* record);
void kv_dxfi_set_int_header_var(const char* name, int32_t value, header* record);
void kv_dxfi_set_real_header_var(const char* name, const double* values, header* record);

int32_t kv_dxfi_get_entity_by_name(data_area* database, FILE* file, entity* record, int32_t* code,
                                   char* value);
int32_t kv_dxfo_map_color(int32_t color);

int32_t kv_dxfi_get_table_kind(FILE* file, int32_t* code, char* value);
void kv_dxfi_merge_tables(data_area* database, list_hdr* list, int32_t kind);
void kv_dxfo_trim_blanks(char* text);

int32_t kv_dxfi_read_blocks(data_area* database, FILE* file, list_hdr* list, const char* name);
int32_t kv_dxfi_get_block(data_area* database, FILE* file, list_hdr* list, int32_t xref_mode);
int32_t kv_dxfi_load_xref_block(const char* path, list_hdr* entities, list_hdr* blocks);
int32_t kv_dxfi_read_xref_entities(FILE* file, const char* path, list_hdr* entities,
                                   list_hdr* blocks);
void kv_dxfi_prefix_xref_name(const char* prefix, char* name);
int32_t kv_dxfi_find_block_ordinal(FILE* file, const char* name);
// Replaced blocks leave the handle index and their BLOCK_RECORD goes with them.
void kv_dxfi_merge_blocks(data_area* database, list_hdr* staged);
// Records and handles for the blocks that have none yet.
void kv_dxfi_number_blocks(data_area* database, list_hdr* staged);
int32_t kv_dxfo_swap_color(int32_t flag, int32_t* color);

// Reads an LWPOLYLINE into a POLYLINE record; the database is not used.
int32_t kv_dxfi_get_lwpolyline(data_area* database, FILE* file, entity* record, int32_t* code,
                               char* value);
// The ATTRIB entities after an INSERT, from the group 0 "ATTRIB" to past their SEQEND.
int32_t kv_dxfi_get_insert_attribs(FILE* file, insert_ent* insert, int32_t* code, char* value);

// HATCH has a reader and no writer.
int32_t kv_dxfi_get_hatch(FILE* file, entity* record, int32_t* code, char* value);
// One object of the OBJECTS section: 13 for a multi-line style read into the record.
int32_t kv_dxfi_get_object(FILE* file, mlstyle_tbl* record, int32_t* code, char* value);

namespace kv::dxf {

// The entities this thread's dispatch has refused so far for a real that is
// no finite number.
uint64_t refusedEntities();

// Every block up to the end of the section into the list; 0 when one or more
// were read. With xref_mode 0 references are marked and not followed.
int32_t readAllBlocks(data_area* database, FILE* file, list_hdr* list, int32_t xref_mode);

// A block's head and its entities, colours 0 and 7 of the entities traded
// for the time of the write with the flag 1.
void putBlock(FILE* file, const block_ent& block, int32_t flag);

class Writer;
// A viewport record's groups from its corners to its snap pair, as every
// version writes them.
void putViewportGroups(Writer& out, const vport_tbl& record, int32_t fast_zoom);

}  // namespace kv::dxf
