/*
 * Defines the display library's C entry points for tests, so that code under test runs against a
 * fixed viewport and a log of draw calls. The conversions are plain arithmetic on the constants
 * below, while the draw calls append what they were given to one shared state object. Tests read
 * that state through DisplayState() and must clear it with ResetDisplayDouble(), since it outlives
 * a single test.
 */
#include "app/model/tests/display_double.h"

#include <cmath>
#include <cstring>

#include "app/model/list_walk.h"

namespace {
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr double kUnitsPerPixel = 0.5;
// Only the address matters: it serves as a non-null drawing handle and must never be read as a
// scrn_glb.
alignas(8) char context[8];
DisplayDoubleState state;

// Needs a polyline with at least one vertex, as the list's tail is followed unchecked.
double lastBulge(entity* record) {
  auto* polyline = static_cast<polyline_ent*>(record->geometry);
  auto* last = static_cast<entity*>(polyline->vertices->tail->data);
  return static_cast<vertex_ent*>(last->geometry)->bulge;
}
}  // namespace

scrn_glb* DisplayDouble() { return reinterpret_cast<scrn_glb*>(context); }
DisplayDoubleState& DisplayState() { return state; }
void ResetDisplayDouble() { state = {}; }

// Pixel (0, 99) gives world (0, 0) and pixel (199, 0) gives (99.5, 49.5). Outside the viewport it
// returns 1 and leaves the outputs untouched.
extern "C" int32_t kv_get_world_pnt(scrn_glb* drawing, int32_t x, int32_t y, double* world_x, double* world_y) {
  if (!drawing || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 1;
  *world_x = x * kUnitsPerPixel;
  *world_y = (kHeight - 1 - y) * kUnitsPerPixel;
  return 0;
}

extern "C" int32_t kv_get_device_pnt_nc(scrn_glb* drawing, double x, double y, double, int32_t* device_x,
                                        int32_t* device_y) {
  if (!drawing) return 1;
  *device_x = static_cast<int32_t>(std::lround(x / kUnitsPerPixel));
  *device_y = static_cast<int32_t>(kHeight - 1 - std::lround(y / kUnitsPerPixel));
  // Here 1 means inside the viewport, unlike kv_get_world_pnt, and the point is written even when
  // it lies outside: (50, 25) gives pixel (100, 49), while (100, 0) gives x = 200 and returns 0.
  return *device_x >= 0 && *device_x < kWidth && *device_y >= 0 && *device_y < kHeight;
}

extern "C" void kv_begin_draw(scrn_glb*) {}
extern "C" void kv_end_draw(scrn_glb*) {}
extern "C" scrn_glb* kv_set_window_DC(scrn_glb* drawing, HDC dc) {
  state.dc = dc;
  return drawing;
}

extern "C" int32_t kv_draw_entity(scrn_glb*, entity* record) {
  state.calls.push_back({record, false, 0, state.noOutput});
  return 0;
}

extern "C" int32_t kv_draw_polyline_entity(scrn_glb*, entity* record) {
  // The bulge is copied at the time of the call, so later edits to the vertex don't alter the log.
  state.calls.push_back({record, true, lastBulge(record), state.noOutput});
  return 0;
}

extern "C" int32_t kv_draw_block_entity(scrn_glb*, entity* record) {
  auto* insert = static_cast<insert_ent*>(record->geometry);
  state.calls.push_back({record, false, 0, state.noOutput});
  for (list_item* item : vorn::ListItems(state.dataArea ? state.dataArea->blocks : nullptr)) {
    auto* block = static_cast<block_ent*>(item->data);
    if (std::strncmp(block->name, insert->name, 32) != 0) continue;
    // Starts inverted, so the first entity's limits replace it.
    double box[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    for (list_item* e : vorn::ListItems(block->entities))
      for (int i = 0; i < 6; ++i)
        box[i] = i < 3 ? std::fmin(box[i], static_cast<entity*>(e->data)->bdry[i])
                       : std::fmax(box[i], static_cast<entity*>(e->data)->bdry[i]);
    double scale[] = {insert->xscale, insert->yscale, insert->zscale};
    double at[] = {insert->insertpnt.x, insert->insertpnt.y, insert->insertpnt.z};
    // Scale, then shift; rotation is left out. A block box of (0, 0) to (10, 10) at scale 2
    // inserted at (5, 5) gives (5, 5) to (25, 25).
    for (int i = 0; i < 6; ++i) record->bdry[i] = at[i % 3] + box[i] * scale[i % 3];
  }
  return 0;
}

extern "C" int32_t kv_draw_grid(scrn_glb*) {
  ++state.gridDraws;
  return 0;
}

extern "C" int32_t kv_set_temp_color(scrn_glb*, int32_t) { return 0; }
extern "C" int32_t kv_assign_layer(scrn_glb*, const char*) { return 0; }
extern "C" int32_t kv_set_layer_on(scrn_glb*, const char*) { return 0; }

// Generates no hatch.
extern "C" entity* kv_fill_entity(scrn_glb*, entity*) { return nullptr; }
