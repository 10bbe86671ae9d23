#ifndef DISPLAY_PICK_CELLS_PICK_MARKS_H
#define DISPLAY_PICK_CELLS_PICK_MARKS_H
// kv_update_pblk_line in two steps, for a run of segments of one entity in one
// viewport: the mask is found once, and each segment only marks its cells.

#include "database/kvscreen.h"

#include <cstdint>

namespace kvview {

// The mask kv_update_pblk_line marks for the entity being drawn in the current
// viewport, made when missing; null when it marks none.
uint16_t* pickMask(scrn_glb* context);
// Marks the cells of the segment of device points as kv_update_pblk_line does.
void markLine(uint16_t& mask, const vport_tbl* viewport, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2);

// markLine for the segments of a chain in one viewport. The chords of a curve
// mostly lie in the cell of the chord before: the pixels of the cell where the
// last segment ended are kept, and a segment inside them marks that cell alone
// without finding either end's cell. The entities of a drawing mostly lie in the
// cell of the one drawn before: a chain starts with the cell the thread's last chain
// kept, when that chain's viewport had the same grid.
class ChainCells {
 public:
  explicit ChainCells(const vport_tbl* viewport);
  // Inline, as nearly every segment of a chain lies in the kept cell.
  void mark(uint16_t& mask, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (inCell(x1, y1) && inCell(x2, y2)) {
      mask |= cell_.bit;
      return;
    }
    markAndKeep(mask, x1, y1, x2, y2);
  }

  // The grid of a viewport's cells: its device rectangle's corner and size.
  struct Grid {
    int32_t left, top, width, height;
    bool operator==(const Grid&) const = default;
  };
  // A cell's pixels, edges included, and its bit; none at first.
  struct Cell {
    int64_t left = 1, top = 1, right = 0, bottom = 0;
    uint16_t bit = 0;
  };

 private:
  bool inCell(int32_t x, int32_t y) const {
    return x >= cell_.left && x <= cell_.right && y >= cell_.top && y <= cell_.bottom;
  }
  // markLine for a segment outside the kept cell; the cell of its end is kept instead.
  void markAndKeep(uint16_t& mask, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  const vport_tbl* viewport_;
  Cell cell_;
};

}  // namespace kvview

#endif
