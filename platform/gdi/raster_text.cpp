// Text of the raster device. Text ignores the ROP2 mix: glyphs and their background box
// are painted over the surface.

#include "platform/gdi/colors.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/raster_device.h"

#include <QPainter>

namespace gdi {
namespace {

// Where the baseline starts relative to the reference point, by the text alignment.
QPointF alignmentOffset(UINT align, const TextLine& line) {
  double x = (align & TA_CENTER) == TA_CENTER ? -line.width / 2
             : (align & TA_RIGHT)             ? -line.width
                                              : 0;
  double y = (align & TA_BASELINE) == TA_BASELINE ? 0
             : (align & TA_BOTTOM)                ? -line.descent
                                                  : line.ascent;
  return {x, y};
}

}  // namespace

bool RasterDevice::textOut(DcState& state, POINT origin, UINT options, const RECT* rect,
                           std::string_view text, const int* advances) {
  const LOGFONTA& font = state.font->logFont;
  std::optional<TextLine> line =
      layoutText(font, state.mapping.scaleX(), state.mapping.scaleY(), text, advances);
  if (!line) return false;

  RasterSurface& surface = target(state);
  QPainter painter(&surface.pixels());
  painter.setRenderHint(QPainter::Antialiasing, false);
  QRegion area = clip(state);
  const QRect box = rect ? toDevice(state, *rect) : QRect();
  if (rect && (options & ETO_CLIPPED)) area &= box;
  painter.setClipRegion(area);
  const QColor background(toRgb(state.bkColor, state.palette->entries));
  if (rect && (options & ETO_OPAQUE)) painter.fillRect(box, background);

  const POINT device = state.mapping.toDevice(origin);
  QTransform placement;
  placement.translate(device.x, device.y);
  placement.rotate(-font.lfEscapement / 10.0);
  const QPointF offset = alignmentOffset(state.textAlign, *line);
  placement.translate(offset.x(), offset.y());
  painter.setTransform(placement);
  if (state.bkMode == OPAQUE)
    painter.fillRect(QRectF(0, -line->ascent, line->width, line->ascent + line->descent),
                     background);
  painter.fillPath(line->outline, QColor(toRgb(state.textColor, state.palette->entries)));
  surface.changed();
  return true;
}

}  // namespace gdi
