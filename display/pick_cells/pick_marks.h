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
// without finding either end's cell.
class ChainCells {
 public:
  explicit ChainCells(const vport_tbl* viewport) : viewport_(viewport) {}
  void mark(uint16_t& mask, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

 private:
  bool inCell(int32_t x, int32_t y) const {
    return x >= left_ && x <= right_ && y >= top_ && y <= bottom_;
  }

  const vport_tbl* viewport_;
  // The kept cell's pixels, edges included; none at first.
  int64_t left_ = 1, top_ = 1, right_ = 0, bottom_ = 0;
  uint16_t bit_ = 0;
};

}  // namespace kvview

#endif
