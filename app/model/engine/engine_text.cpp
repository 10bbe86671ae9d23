// Texts of imported drawings as the engine writes them.

#include "app/model/engine_text.h"

#include <cmath>

#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "database/kvscreen.h"
#include "display/kvtext.h"

namespace vorn {

// Works out the cell a text fills, in unturned axes with the point TextOrigin picks at zero.
// CellWritten takes length, height and descent from sizeWritten, places them by justification,
// then mirrors them; turning the cell and adding the origin is left to the caller.
bool FitsBetweenItsPoints(const text_ent& text) {
  return text.hjust == kTextAligned || text.hjust == kTextFit;
}

const pnt_3d& TextOrigin(const text_ent& text) {
  const bool setLeft = text.hjust == kTextLeft && text.vjust == kTextBaseline;
  return setLeft || FitsBetweenItsPoints(text) ? text.insertpnt : text.alignpnt;
}

namespace {

struct WrittenSize {
  double length, height;
  // Below the baseline, as the engine sets a text off from its bottom or middle.
  double descent;
};

WrittenSize sizeWritten(entity* record) {
  const auto& text = *GeometryOf<text_ent>(record);
  WrittenSize size{kv_get_text_length(CurrentDrawing(), record), text.height, 0};
  if (size.length > 0) {
    // Measuring made the text's font current.
    const double below = CurrentDrawing()->font_below, above = CurrentDrawing()->font_above;
    // With 1 below, 3 above and a height of 8, the descent is 1 / 4 * 8 = 2.
    if (below != 0) size.descent = below / (below + above) * text.height;
  } else {
    // Without a positive length the string itself is measured and widened by the scale factor; the
    // descent stays 0.
    size.length = kv_text_ulen(CurrentDrawing(), text.text, text.height) * text.scalefactor;
  }
  if (FitsBetweenItsPoints(text)) {
    const double line =
        std::hypot(text.alignpnt.x - text.insertpnt.x, text.alignpnt.y - text.insertpnt.y);
    // A zero length leaves the height alone, as it cannot be divided by.
    if (size.length > 0) size.height *= line / size.length;
    size.length = line;
  }
  return size;
}

}  // namespace

TextCell CellWritten(entity* record) {
  const auto& text = *GeometryOf<text_ent>(record);
  const WrittenSize size = sizeWritten(record);
  double left = 0, bottom = 0;
  if (text.hjust == kTextCentre || text.hjust == kTextMiddle) left = -size.length / 2;
  if (text.hjust == kTextRight) left = -size.length;
  const bool upright = text.hjust <= kTextRight;
  // With height 8 and descent 2 the cell runs from -2 to 6.
  if (text.hjust == kTextMiddle || (upright && text.vjust == kTextCentreLine))
    bottom = -size.height / 2 + size.descent;
  if (upright && text.vjust == kTextBottom) bottom = size.descent;
  if (upright && text.vjust == kTextTop) bottom = -size.height;
  TextCell cell{left, left + size.length, bottom, bottom + size.height};
  constexpr std::int32_t kBackwards = 2, kUpsideDown = 4;
  // The edges swap as they are negated, so left stays the smaller: 0 to 10 becomes -10 to 0.
  if (text.direction & kBackwards) cell = {-cell.right, -cell.left, cell.bottom, cell.top};
  if (text.direction & kUpsideDown) cell = {cell.left, cell.right, -cell.top, -cell.bottom};
  return cell;
}

}  // namespace vorn
