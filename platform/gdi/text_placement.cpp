/*
 * Builds the transform that shifts a line by its alignment, turns it, then moves it to the mapped
 * origin.
 */
#include "platform/gdi/text_placement.h"

namespace gdi {

QTransform placeText(const DcState& state, POINT origin, const TextLine& line) {
  const UINT align = state.textAlign;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so it is compared whole and first; likewise
  // TA_BASELINE (24) and TA_BOTTOM (8) below.
  const double x = (align & TA_CENTER) == TA_CENTER ? -line.width / 2
                   : (align & TA_RIGHT)             ? -line.width
                                                    : 0;
  const double y = (align & TA_BASELINE) == TA_BASELINE ? 0
                   : (align & TA_BOTTOM)                ? -line.descent
                                                        : line.ascent;
  const POINT device = state.mapping.toDevice(origin);
  QTransform placement;
  // Qt applies the last call first. lfEscapement counts tenths of a degree counterclockwise, hence
  // the minus.
  placement.translate(device.x, device.y);
  placement.rotate(-state.font->logFont.lfEscapement / 10.0);
  placement.translate(x, y);
  return placement;
}

}  // namespace gdi
