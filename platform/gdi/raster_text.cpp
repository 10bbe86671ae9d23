// Text of the raster device. Text ignores the ROP2 mix: glyphs and their background box
// are painted over the surface.

#include "platform/gdi/colors.h"
#include "platform/gdi/outline_fill.h"
#include "platform/gdi/raster_device.h"
#include "platform/gdi/text_placement.h"

#include <QPainter>

namespace gdi {

bool RasterDevice::textOut(DcState& state, POINT origin, UINT options, const RECT* rect,
                           std::string_view text, const int* advances) {
  const LOGFONTA& font = state.font->logFont;
  // Text without escapement is placed by a translation alone (see placeText), under
  // which the painter fills an outline with its curves cut beforehand alike.
  const Curves curves = font.lfEscapement == 0 ? Curves::cutForTranslation : Curves::kept;
  std::optional<TextLine> line =
      layoutText(font, state.mapping.scaleX(), state.mapping.scaleY(), text, advances, curves);
  if (!line) return false;

  RasterSurface& surface = target(state);
  QRegion area = clip(state);
  const QRect box = rect ? toDevice(state, *rect) : QRect();
  if (rect && (options & ETO_CLIPPED)) area &= box;
  const QTransform placement = placeText(state, origin, *line);
  auto paint = [&](auto draw) {
    QPainter painter(&surface.pixels());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(area);
    draw(painter);
  };

  const QColor background(toRgb(state.bkColor, state.palette->entries));
  if (rect && (options & ETO_OPAQUE))
    paint([&](QPainter& painter) { painter.fillRect(box, background); });
  if (state.bkMode == OPAQUE)
    paint([&](QPainter& painter) {
      painter.setTransform(placement);
      painter.fillRect(QRectF(0, -line->ascent, line->width, line->ascent + line->descent),
                       background);
    });
  const QColor color(toRgb(state.textColor, state.palette->entries));
  // Lines clear of the clip's sides are filled without a painter, to the same pixels.
  const bool filled = line->scanOutline &&
                      fillOutline(surface.pixels(), area, placement, *line->scanOutline, color);
  if (!filled)
    paint([&](QPainter& painter) {
      painter.setTransform(placement);
      painter.fillPath(line->outline, color);
    });
  surface.changed();
  return true;
}

}  // namespace gdi
