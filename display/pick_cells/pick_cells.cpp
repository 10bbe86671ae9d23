// Pick cells: which cells of a 4 x 4 grid over each on-screen viewport the
// entity being drawn touches.

#include "display/kvpick.h"
#include "display/pick_cells/pick_marks.h"
#include "display/transforms/device_rules.h"

#include "database/kvdata.h"
#include "database/kventplaces.h"

#include <bit>

namespace {

constexpr int32_t kAllPlaces = 9000;

// The on-screen place of the viewport, the current one, or -1.
int32_t placeOf(const scrn_glb* context, const vport_tbl* viewport) {
  if (!context->cur_entity || !viewport) return -1;
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    if (context->onscreen_vport[place] == context->current_viewport) return place;
  return -1;
}

// Both ends of every segment drawn come here: the band is found without a call
// through the library's exports.
int32_t bandOf(int32_t coordinate, int32_t cell, int32_t full) {
  if (coordinate < 0 || coordinate > full) return 3;
  for (int32_t band = 0; band < 3; ++band)
    if (coordinate <= (band + 1) * cell) return band;
  return 3;
}

// A cell of the grid, 0 to 15, set in the mask; its bit.
uint16_t setCell(uint16_t& mask, int32_t cell) {
  const auto bit = static_cast<uint16_t>(1u << cell);
  mask |= bit;
  return bit;
}

int32_t cellOf(const vport_tbl* viewport, int32_t x, int32_t y) {
  const int32_t width = viewport->device_width, height = viewport->device_height;
  return bandOf(x - viewport->device_left, width / 4, width) +
         4 * bandOf(y - viewport->device_top, height / 4, height);
}

// Within the grid the cells run in order along each axis, so every point
// between two ends in one cell lies in that cell too.
bool onGrid(const vport_tbl* viewport, int32_t x, int32_t y) {
  const int64_t column = int64_t{x} - viewport->device_left;
  const int64_t row = int64_t{y} - viewport->device_top;
  return column >= 0 && column <= viewport->device_width && row >= 0 &&
         row <= viewport->device_height;
}

// The pixels along one axis, from the grid's edge, whose band bandOf finds
// (within the grid): band 0 starts at the edge, band 3 ends at the far edge.
struct Span {
  int64_t first, last;
};
Span bandSpan(int32_t band, int32_t cell, int32_t full) {
  return {band == 0 ? 0 : int64_t{band} * cell + 1, band == 3 ? full : int64_t{band + 1} * cell};
}

kvview::ChainCells::Grid gridOf(const vport_tbl* viewport) {
  return {viewport->device_left, viewport->device_top, viewport->device_width,
          viewport->device_height};
}

// The cell the thread's last chain kept, and the grid it lies in.
struct KeptCell {
  kvview::ChainCells::Grid grid{};
  kvview::ChainCells::Cell cell{};
};

[[gnu::noinline]] KeptCell& keptCell() {
  thread_local KeptCell kept;
  return kept;
}

void clearMasks(entity* record, int32_t place) {
  if (!record->places) return;
  for (int32_t p = 0; p < KV_SCREEN_VIEWPORTS; ++p)
    if (place == kAllPlaces || p == place) record->places->pick_cells[p] = 0;
}

}  // namespace

namespace kvview {

uint16_t* pickMask(scrn_glb* context) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  const int32_t place = context ? placeOf(context, viewport) : -1;
  if (place < 0) return nullptr;
  entity_places* places = kv::placesOf(*context->cur_entity);
  return places ? &places->pick_cells[place] : nullptr;
}

void markLine(uint16_t& mask, const vport_tbl* viewport, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2) {
  const int32_t first = cellOf(viewport, x1, y1), second = cellOf(viewport, x2, y2);
  setCell(mask, first);
  setCell(mask, second);
  if (first == second && onGrid(viewport, x1, y1) && onGrid(viewport, x2, y2)) return;
  // The eighths from the first end up to six eighths.
  int32_t last_x = x1, last_y = y1;
  for (int eighth = 1; eighth <= 6; ++eighth) {
    const auto x = static_cast<int32_t>(x1 + (static_cast<double>(x2) - x1) * eighth / 8.0);
    const auto y = static_cast<int32_t>(y1 + (static_cast<double>(y2) - y1) * eighth / 8.0);
    if (x == last_x && y == last_y) continue;
    setCell(mask, cellOf(viewport, x, y));
    last_x = x;
    last_y = y;
  }
}

ChainCells::ChainCells(const vport_tbl* viewport) : viewport_(viewport) {
  const KeptCell& kept = keptCell();
  if (viewport && kept.grid == gridOf(viewport)) cell_ = kept.cell;
}

void ChainCells::markAndKeep(uint16_t& mask, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  markLine(mask, viewport_, x1, y1, x2, y2);
  // The next segment starts where this one ends: its cell is kept, if on the grid.
  if (!onGrid(viewport_, x2, y2)) return;
  const int32_t width = viewport_->device_width, height = viewport_->device_height;
  const int32_t column = bandOf(x2 - viewport_->device_left, width / 4, width);
  const int32_t row = bandOf(y2 - viewport_->device_top, height / 4, height);
  const Span across = bandSpan(column, width / 4, width), down = bandSpan(row, height / 4, height);
  cell_ = {viewport_->device_left + across.first, viewport_->device_top + down.first,
           viewport_->device_left + across.last, viewport_->device_top + down.last,
           static_cast<uint16_t>(1u << (column + 4 * row))};
  keptCell() = {gridOf(viewport_), cell_};
}

}  // namespace kvview

extern "C" {

int32_t kv_get_pick_rowcol(int32_t coordinate, int32_t cell, int32_t full) {
  return bandOf(coordinate, cell, full);
}

int32_t kv_set_pblk_bit(int32_t cell, uint16_t* mask) {
  if (!mask || cell < 0 || cell > 15) return 0;
  return setCell(*mask, cell);
}

int32_t kv_cell_active(int32_t cell, const uint16_t* mask) {
  if (!mask || cell < 0 || cell > 15) return 0;
  return *mask & (1u << cell);
}

int32_t kv_update_pblk_pnt(scrn_glb* context, int32_t x, int32_t y) {
  const vport_tbl* viewport = context ? kvview::currentViewport(context) : nullptr;
  const int32_t place = context ? placeOf(context, viewport) : -1;
  if (place < 0) return -1;
  if (entity_places* places = kv::placesOf(*context->cur_entity))
    setCell(places->pick_cells[place], cellOf(viewport, x, y));
  return place;
}

int32_t kv_update_pblk_line(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const vport_tbl* viewport = context ? kvview::currentViewport(context) : nullptr;
  const int32_t place = context ? placeOf(context, viewport) : -1;
  if (place < 0) return -1;
  if (entity_places* places = kv::placesOf(*context->cur_entity))
    kvview::markLine(places->pick_cells[place], viewport, x1, y1, x2, y2);
  return place;
}

int32_t kv_clear_pick_blk(scrn_glb* context, int32_t viewport, entity* record) {
  if (!context || context->pick_mode == 1) return 0;
  int32_t place = kAllPlaces;
  if (viewport != kAllPlaces) {
    place = -1;
    for (int32_t p = 0; p < KV_SCREEN_VIEWPORTS; ++p)
      if (context->onscreen_vport[p] == viewport) place = p;
    if (place < 0) return 0;
  }
  if (record) {
    clearMasks(record, place);
    return 1;
  }
  list_hdr* entities = context->drawing ? context->drawing->entities : nullptr;
  int32_t cleared = 0;
  if (ll_set_list_currpntr(entities, 0) != 0) return 0;
  do {
    if (auto* each = static_cast<entity*>(ll_get_list_data(entities))) {
      clearMasks(each, place);
      ++cleared;
    }
  } while (ll_set_list_currpntr(entities, 2) == 2);
  return cleared;
}

void kv_bit_fill(uint16_t* mask) {
  if (!mask) return;
  for (int row = 0; row < 4; ++row) {
    const unsigned cells = (*mask >> (4 * row)) & 0xFu;
    if (!cells) continue;
    // Every cell from the lowest set one to the highest.
    const unsigned span =
        ((1u << std::bit_width(cells)) - 1) & ~((1u << std::countr_zero(cells)) - 1);
    *mask = static_cast<uint16_t>(*mask | (span << (4 * row)));
  }
}

}  // extern "C"
