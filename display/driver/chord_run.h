#pragma once
// Lines of viewport points drawn in turn, as the chords of one curve are.

#include "database/kvscreen.h"
#include "display/pick_cells/pick_marks.h"
#include "display/transforms/viewport_line.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kvview {

// kv_draw_line for each line of the run, and kv_move_to for each move. Its lines, single
// pixels and moves go to the device together, in one call while the colour stays
// current, when the run ends or before it draws anything else. A small curve's chords fall on one
// pixel several times over: a chord on the pixel the chord before it set has its pick cell marked
// already, so it marks none, but sets its pixel as every chord does.
class ChordRun {
 public:
  explicit ChordRun(scrn_glb* context) : context_(context) {}
  ~ChordRun() { flush(); }
  ChordRun(const ChordRun&) = delete;
  ChordRun& operator=(const ChordRun&) = delete;

  int32_t draw(double x1, double y1, double x2, double y2, int32_t color, int32_t flag);
  void moveTo(double x, double y);
  // Sends what is held back to the device, in the order drawn.
  void flush();

 private:
  // A line or a single pixel, in device pixels, drawn now or held back with the others
  // while the colour stays current.
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag, bool holds);
  void point(int32_t x, int32_t y, bool holds);
  // A pair of ends held: a line or a pixel, or a move of the pen to the first.
  void hold(POINT start, POINT end, bool move = false);
  // Marks the pick cells of a chord of device pixels as kv_update_pblk_line does.
  void mark(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  scrn_glb* context_;
  // What every chord in one viewport for one entity finds alike, found at the first:
  // the viewport's inside pixels and, at the first chord marked, the entity's mask.
  struct Place {
    explicit Place(const vport_tbl* at, const entity* drawn)
        : viewport(at), owner(drawn), inside(at), cells(at) {}
    const vport_tbl* viewport;
    const entity* owner;
    InsidePixels inside;
    ChainCells cells;
    bool maskFound = false;
    uint16_t* mask = nullptr;
    // The end of the chord drawn last, by its bits, and its pixel when inside.
    struct End {
      bool inside = false;
      uint64_t x = 0, y = 0;
      InsidePixels::Pixel pixel{};
    } lastEnd;
  };
  std::optional<Place> place_;
  // The one pixel the last chord marked, when that chord reduced to one pixel.
  struct Pixel {
    bool set = false;
    int32_t x = 0, y = 0;
  } pixel_;
  std::array<POINT, 64> ends_;
  // Whether each pair of ends held is a move of the pen to its first point, and how many
  // more times a pixel held is set: a small text's strokes fall on one pixel by the dozen.
  std::array<bool, 32> moves_{};
  std::array<uint16_t, 32> repeats_{};
  std::size_t held_ = 0;
  bool pixelHeld_ = false;
};

}  // namespace kvview
