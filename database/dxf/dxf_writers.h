#pragma once
// What the whole-file writers share: the colour exchange a screen context
// asks for, records walked in list order with fields changed for the time of
// one write, and the sections each version writes with routines of its own.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/dxf/entity_fields.h"
#include "database/kvscreen.h"
#include "kernel/support/list_walk.h"

#include <cstring>
#include <string_view>

// The R12 writer: no handles, no subclass markers, writers of its own.
int32_t kv_dxfout12(scrn_glb* context, const char* name);
void kv_dxf12_write_tables(FILE* file, const scrn_glb& context);
void kv_dxf12_write_blocks(FILE* file, const scrn_glb& context);
void kv_dxf12_write_entities(FILE* file, const scrn_glb& context);
int32_t kv_dxf12_start_table(FILE* file, int32_t code);
int32_t kv_dxf12_put_vport_tbl(FILE* file, const vport_tbl* record);
int32_t kv_dxf12_put_ltype_tbl(FILE* file, const ltype_tbl* record);
int32_t kv_dxf12_put_layer_tbl(FILE* file, const layer_tbl* record);
int32_t kv_dxf12_put_style_tbl(FILE* file, const style_tbl* record);
int32_t kv_dxf12_put_view_tbl(FILE* file, const view_tbl* record);
int32_t kv_dxf12_put_ucs_tbl(FILE* file, const ucs_tbl* record);
int32_t kv_dxf12_put_appid_tbl(FILE* file, const appid_tbl* record);
int32_t kv_dxf12_put_dimstyle_tbl(FILE* file, const dimstyle_tbl* record);
int32_t kv_dxf12_put_block(FILE* file, const block_ent* block, int32_t flag);
// The types of the ENTITIES section; any other writes nothing.
void kv_dxf12_put_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_bentity(FILE* file, const entity* record);
int32_t kv_dxf12_put_point_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_line_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_circle_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_arc_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_trace_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_solid_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_3dface_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_shape_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_text_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_polyline_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_vertex_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_insert_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_attrib_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_attdef_entity(FILE* file, const entity* record);
int32_t kv_dxf12_put_dim_entity(FILE* file, const entity* record);

namespace kv::dxf {

enum class DxfVersion { R12, R13, R14 };

// The sections read the context's drawing and header without asking again.
inline bool hasDrawing(const scrn_glb* context) {
  return context && context->drawing && context->drawing->header;
}

// The flag of kv_dxfo_swap_color: colours 0 and 7 are traded while the
// version word is zero or positive.
inline int32_t exchangeFlag(const scrn_glb& context) { return context.dxf_version >= 0 ? 1 : 0; }

// The exchange of a block's entity colours in a whole file: every block's
// when the context asks for it, as the ENTITIES section's, so that a file
// read and written again keeps them; otherwise a block written with a
// negative space has them traded, as one written alone.
inline int32_t blockExchangeFlag(const scrn_glb& context, const block_ent& block) {
  return exchangeFlag(context) == 1 || block.space < 0 ? 1 : 0;
}

// Each record of the list in order; items without data are stepped over.
template <class Record, class Visit>
void forEachRecord(const list_hdr* list, Visit visit) {
  if (!list) return;
  for (list_item* item : vorn::items(list))
    if (item->data) visit(*static_cast<Record*>(item->data));
}

// A field put back as it was when the guard goes.
class Kept {
 public:
  explicit Kept(int32_t& field) : field_(field), value_(field) {}
  ~Kept() { field_ = value_; }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;

 private:
  int32_t& field_;
  int32_t value_;
};

// The group 67 an R12 block with a negative space is written with; the one
// space no positive number negates gives the largest.
inline int32_t negated(int32_t space) { return space == INT32_MIN ? INT32_MAX : -space; }

// A colour traded for the time of one write.
class ExchangedColor {
 public:
  ExchangedColor(int32_t flag, int32_t& color) : kept_(color) { kv_dxfo_swap_color(flag, &color); }

 private:
  Kept kept_;
};

// A record written with its colours traded for the time of the write.
template <class Record, class Put>
void putExchanged(int32_t flag, Record& record, Put put) {
  if constexpr (requires { record.dimclrd; }) {
    const ExchangedColor line(flag, record.dimclrd), extension(flag, record.dimclre),
        text(flag, record.dimclrt);
    put(record);
  } else if constexpr (requires { record.color; }) {
    const ExchangedColor color(flag, record.color);
    put(record);
  } else {
    put(record);
  }
}

// A fixed-size name field up to its terminator, which it may lack.
template <size_t N>
std::string_view field(const char (&text)[N]) {
  return std::string_view(text, strnlen(text, N));
}

// A name field as the writers print it: one blank stands for none.
template <size_t N>
std::string_view nameOrBlank(const char (&text)[N]) {
  return text[0] ? field(text) : " ";
}

inline bool isNoname(const char* name) { return std::strcmp(name, "NONAME") == 0; }

// A table's count and records after its head: the count takes every record of
// the list, also those that put leaves out.
template <class Record, class Put>
void putTableRecords(FILE* file, const list_hdr* list, int32_t flag, Put put) {
  Writer(file).integer(70, ll_get_list_count(list), 6);
  forEachRecord<Record>(list, [&](Record& record) { putExchanged(flag, record, put); });
}

// The table's word, or null for a code that names no table.
const char* tableName(int32_t code);

void writeHeaderSection(FILE* file, const scrn_glb& context, DxfVersion version);
void writeClassesSection(FILE* file);
// Its one multi-line style, "STANDARD", carries this handle.
void writeObjectsSection(FILE* file);
inline constexpr uint32_t kStandardMlstyleHandle = 0x1C;
void writeR14TablesSection(FILE* file, const scrn_glb& context);
void writeR14BlocksSection(FILE* file, const scrn_glb& context);

// The type record of an R12 entity, after its name and common groups are
// written; null, with nothing written, when the writer refuses the entity.
template <class Record>
const Record* startR12(FILE* file, const entity* record, int32_t type, std::string_view name) {
  const Record* fields = typeRecord<Record>(file, record, type);
  if (!fields) return nullptr;
  Writer(file).start(name);
  kv_dxf12_put_bentity(file, record);
  return fields;
}

}  // namespace kv::dxf
