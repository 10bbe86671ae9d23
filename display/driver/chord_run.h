#pragma once
// Lines of viewport points drawn in turn, as the chords of one curve are.

#include "database/kvscreen.h"
#include "display/pick_cells/pick_marks.h"
#include "display/transforms/boundary_booking.h"
#include "display/transforms/viewport_line.h"

#include <array>
#include <bit>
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
  // draw with flag 1, for a caller that, from one call of the run to the next, leaves the
  // context's device, pen, current and temporary colours, no_draw, pick mode, entity drawn
  // and current viewport as they were, and draws nothing on the device but through the run,
  // as a text's strokes do. A chord that sets the pixel the run holds last again is then
  // taken without asking the context anything: a few comparisons, inline, where draw tests
  // the context first.
  int32_t drawKept(double x1, double y1, double x2, double y2, int32_t color) {
    if (repeat_.armed && color == repeat_.color && repeatsHeldPixel(x1, y1, x2, y2)) return 0;
    return drawChord(x1, y1, x2, y2, color, 1);
  }
  void moveTo(double x, double y);
  // Sends what is held back to the device, in the order drawn.
  void flush();

 private:
  // A chord from where the chord before it ended, on the one pixel that chord set and held,
  // in the colour current, outside pick mode: the general path would book its end, find
  // its pixel, mark nothing and count the pixel held as set once more, which this does.
  // False, with nothing done, for every other chord.
  bool setsHeldPixelAgain(double x1, double y1, double x2, double y2, int32_t color, int32_t flag);
  // setsHeldPixelAgain once the context is known to be as it was: the chord starts where
  // the last one ended, by the bits, and ends in the cell of the held pixel. Inline: at a
  // small zoom nearly every stroke of a text comes here.
  [[gnu::always_inline]] bool repeatsHeldPixel(double x1, double y1, double x2, double y2) {
    Place::End& last = place_->lastEnd;
    uint16_t& repeats = repeats_[held_ / 2 - 1];
    if (std::bit_cast<uint64_t>(x1) != last.x || std::bit_cast<uint64_t>(y1) != last.y ||
        !repeat_.cell.holds(x2, y2) || repeats == UINT16_MAX)
      return false;
    kvview::bookBoundary(context_->cur_entity, {x2, y2, 0.0});
    last.x = std::bit_cast<uint64_t>(x2);
    last.y = std::bit_cast<uint64_t>(y2);
    ++repeats;
    return true;
  }
  // Arms the repeat when the chord drawn last set the pixel its end lies in, inside the
  // viewport, and that pixel was held last.
  void armRepeat(int32_t x, int32_t y);
  // draw for every chord setsHeldPixelAgain does not take.
  int32_t drawChord(double x1, double y1, double x2, double y2, int32_t color, int32_t flag);
  // The chord once its device pixels are found, drawn in the current colour when it holds
  // and in its own otherwise. Inline, as is what it calls for a pixel set again: nearly
  // every stroke of a small text comes here.
  [[gnu::always_inline]] int32_t device(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                        int32_t flag, bool holds);
  // A line or a single pixel, in device pixels, drawn now or held back with the others
  // while the colour stays current.
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag, bool holds);
  [[gnu::always_inline]] void point(int32_t x, int32_t y, bool holds);
  void holdPoint(int32_t x, int32_t y, bool holds);
  // A pair of ends held: a line or a pixel, or a move of the pen to the first. Inline, as
  // every chord and move held comes here.
  [[gnu::always_inline]] void hold(POINT start, POINT end, bool move = false);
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
    // The cell of the pixel armed last, found once for the glyphs that start on it in turn.
    bool cellKnown = false;
    InsidePixels::Pixel cellPixel{};
    InsidePixels::Cell cell{};
    // Where the pen was left last, by the bits of its viewport point: the end of the chord
    // drawn last, booked into the entity's bounds, or the point a move put it at, booked
    // nowhere; and its pixel when inside.
    struct End {
      bool set = false, booked = false, inside = false;
      uint64_t x = 0, y = 0;
      InsidePixels::Pixel pixel{};
    } lastEnd;
  };
  std::optional<Place> place_;
  // The place of the viewport and the entity, found anew when either changed.
  [[gnu::always_inline]] Place& placeIn(const vport_tbl* viewport, const entity* owner);
  // The one pixel the last chord marked, when that chord reduced to one pixel.
  struct Pixel {
    bool set = false;
    int32_t x = 0, y = 0;
  } pixel_;
  // Room for the strokes and moves of most texts, which then reach the device in one call.
  std::array<POINT, 256> ends_;
  // Whether each pair of ends held is a move of the pen to its first point, and how many
  // more times a pixel held is set: a small text's strokes fall on one pixel by the dozen.
  std::array<bool, 128> moves_{};
  std::array<uint16_t, 128> repeats_{};
  std::size_t held_ = 0;
  bool pixelHeld_ = false;
  // Whether the next chord may be taken as the held pixel set again, and what it must
  // meet: drawn in the colour of the chord that armed it, ending in the cell of viewport
  // points whose pixel is the held one.
  struct Repeat {
    bool armed = false;
    int32_t color = 0;
    InsidePixels::Cell cell{};
  } repeat_;
  // The colour of the chord being drawn, for armRepeat.
  int32_t drawnColor_ = 0;
};

}  // namespace kvview
