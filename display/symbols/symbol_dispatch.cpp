// The symbol routine of each code.

#include "display/kvsymbols.h"

#include "database/kvdata.h"
#include "database/kventtypes.h"

#include <cstdlib>

namespace {

using Routine = void (*)(scrn_glb*, entity*);

Routine routineFor(int32_t code) {
  // A null routine means that nothing is drawn. This differs from an unknown code, which falls to
  // the dot at the end.
  if (code == 1) return nullptr;
  if (code >= 5 && code <= 9) return kv_draw_pnt_triangle;
  if ((code >= 13 && code <= 14) || (code >= 21 && code <= 26) || code == 43)
    return kv_draw_pnt_diamond;
  if ((code >= 27 && code <= 42) || code == 62) return kv_draw_pnt_circle;
  if (code >= 63 && code <= 74) return kv_draw_pnt_rect;
  // Codes listed together share a figure, and its routine reads the code again to pick the fill or
  // the variant. A code added here therefore needs its case there as well. Codes such as 0, 79 and
  // 100 get the dot.
  switch (code) {
    case 2: return kv_draw_pnt_plus;
    case 3: return kv_draw_pnt_x;
    case 4: return kv_draw_pnt_tick;
    case 10:
    case 11: return kv_draw_pnt_david;
    case 12:
    case 75: return kv_draw_pnt_cresent;
    case 15:
    case 16: return kv_draw_pnt_cross;
    case 17:
    case 18: return kv_draw_pnt_star;
    case 19:
    case 20:
    case 76:
    case 77: return kv_draw_pnt_arrow;
    case 44: return kv_draw_pnt_asteric;
    case 45:
    case 84: return kv_draw_pnt_anchor;
    case 46:
    case 47: return kv_draw_pnt_roadsign;
    case 48:
    case 82: return kv_draw_pnt_bldg;
    case 49: return kv_draw_pnt_ship;
    case 50:
    case 85: return kv_draw_pnt_airplane;
    case 51:
    case 80: return kv_draw_pnt_school;
    case 52:
    case 83: return kv_draw_pnt_flag;
    case 53: return kv_draw_pnt_tower;
    case 54: return kv_draw_pnt_hospital;
    case 55:
    case 81: return kv_draw_pnt_house;
    case 56: return kv_draw_pnt_mine;
    case 57:
    case 58: return kv_draw_pnt_bfly;
    case 59:
    case 86: return kv_draw_pnt_tent;
    case 60:
    case 78: return kv_draw_pnt_church;
    case 61: return kv_draw_pnt_table;
    default: return kv_draw_pnt_dot;
  }
}

}  // namespace

// Also entered again from within a figure, through Symbol::as, with a borrowed code in the record.
extern "C" void kv_draw_pnt_symbol(scrn_glb* context, entity* point) {
  auto* record = point ? static_cast<pnt_ent*>(kv_get_entity_data(point)) : nullptr;
  if (!context || !record) return;
  const int32_t code = record->symbol;
  // A negative code is drawn only while the drawing's point display mode is 1.
  if (code < 0 && kv_get_sys_pdmode(context->drawing) != 1) return;
  // The routines compare against positive codes, so the sign is removed in the record itself while
  // they run. With -5 they see 5 and draw the triangle, after which -5 is written back.
  record->symbol = std::abs(code);
  if (const Routine routine = routineFor(record->symbol)) routine(context, point);
  // Restored for code 1 too, where no routine ran, so that drawing leaves the stored code
  // unchanged.
  record->symbol = code;
}
