/*
 * Builds glyph lists from opcodes and operand bytes, in the array form kv_draw_shape takes, and
 * reads back the lines that exploding leaves. A table owns its lists and frees them when
 * destroyed, so it can't be copied.
 */
#pragma once
// Glyph tables made in memory for the interpreter's tests, and the strokes a
// glyph leaves in the explode list.

#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "database/kvshape.h"

#include <cstring>
#include <initializer_list>
#include <vector>

struct Record {
  int16_t opcode;
  std::vector<uint8_t> operands;
};

class GlyphTable {
 public:
  GlyphTable() = default;
  GlyphTable(const GlyphTable&) = delete;
  GlyphTable& operator=(const GlyphTable&) = delete;
  ~GlyphTable() { kv_purge_shape_tables(lists, names); }

  // Replaces the code's glyph.
  void add(int16_t code, const std::vector<Record>& records) {
    // The purge takes a whole array, so the old list goes in alone among nulls and the other codes
    // keep theirs.
    list_hdr* previous[KV_SHAPE_CODES] = {};
    char* no_names[KV_SHAPE_CODES] = {};
    previous[code] = lists[code];
    kv_purge_shape_tables(previous, no_names);
    list_hdr* list = ll_create_list();
    auto* head = static_cast<shape_header*>(kv_create_shape_type(SHAPE_HEADER_KIND));
    *head = shape_header{};
    head->code = code;
    ll_add_list_item(list, LL_TAIL, head, 0);
    for (const Record& r : records) {
      void* data = nullptr;
      // A record without operands, such as opcode 15, is stored with null data.
      if (!r.operands.empty()) {
        data = kv_create_shape_type(kindOf(r.opcode));
        std::memcpy(data, r.operands.data(), r.operands.size());
      }
      ll_add_list_item(list, LL_TAIL, data, r.opcode);
    }
    lists[code] = list;
  }

  list_hdr* lists[KV_SHAPE_CODES] = {};
  char* names[KV_SHAPE_CODES] = {};

 private:
  static int32_t kindOf(int16_t opcode) {
    // Opcode 9 with {4, 0, 2} gets a block of kind 14 for its three bytes.
    switch (opcode) {
      case 8: return 3;
      case 9: return 14;
      default: return opcode;
    }
  }
};

struct Stroke {
  pnt_3d from, to;
};

// Takes the strokes out of the context's explode list.
inline std::vector<Stroke> takeStrokes(scrn_glb* context) {
  std::vector<Stroke> strokes;
  list_hdr* list = &context->explode_list;
  const list_item* item = list->head;
  // The count ends the walk, and endpoints are copied before the loop below frees the lines.
  for (int32_t n = list->count; n > 0; --n, item = item->next) {
    const auto* line = static_cast<const dwgline_ent*>(item->data);
    strokes.push_back({line->start, line->end});
  }
  while (list->count > 0) kv_purge_dwgline_ent(static_cast<dwgline_ent*>(ll_pop_list(list)));
  return strokes;
}
