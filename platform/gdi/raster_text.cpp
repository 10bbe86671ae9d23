// Text of the raster device. Text ignores the ROP2 mix: glyphs and their background box
// are painted over the surface.

#include "platform/gdi/colors.h"
#include "platform/gdi/hinted_glyphs.h"
#include "platform/gdi/outline_fill.h"
#include "platform/gdi/raster_device.h"
#include "platform/gdi/stroke_dropouts.h"
#include "platform/gdi/text_images.h"
#include "platform/gdi/text_placement.h"

#include <QPainter>

#include <string>

namespace gdi {
namespace {

// Lines taller than this many pixels have no stroke thinner than a pixel.
constexpr int kThinStrokeLines = 32;

// Everything the pixels of a text's glyphs depend on, but their colour.
std::string imageKey(const DcState& state, POINT origin, const QImage& pixels, const QRegion& area,
                     std::string_view text, const int* advances) {
  std::string key = layoutKey(state.font->logFont, state.mapping.scaleX(), state.mapping.scaleY(),
                              text, advances);
  appendKey(key, state.mapping.toDevice(origin));
  appendKey(key, state.textAlign);
  appendKey(key, pixels.size());
  appendKey(key, area.rectCount());
  for (const QRect& part : area) appendKey(key, part);
  return key;
}

}  // namespace

bool RasterDevice::textOut(DcState& state, POINT origin, UINT options, const RECT* rect,
                           std::string_view text, const int* advances) {
  RasterSurface& surface = target(state);
  QRegion area = clip(state);
  const QRect box = rect ? toDevice(state, *rect) : QRect();
  if (rect && (options & ETO_CLIPPED)) area &= box;

  // Glyphs over an opaque background are drawn afresh, the background with them.
  const bool keepable = state.bkMode != OPAQUE && surface.pixels().format() == QImage::Format_RGB32;
  std::string key =
      keepable ? imageKey(state, origin, surface.pixels(), area, text, advances) : std::string();
  const TextImage* image = keepable ? textImages().find(key) : nullptr;
  auto paint = [&](auto draw) {
    QPainter painter(&surface.pixels());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(area);
    draw(painter);
  };
  const QColor background(toRgb(state.bkColor, state.palette->entries));
  if (rect && (options & ETO_OPAQUE))
    paint([&](QPainter& painter) { painter.fillRect(box, background); });
  const QColor color(toRgb(state.textColor, state.palette->entries));
  if (image) {
    image->paint(surface.pixels(), color.rgb());
    surface.changed();
    return true;
  }

  const LOGFONTA& font = state.font->logFont;
  const double scaleX = state.mapping.scaleX(), scaleY = state.mapping.scaleY();
  // Text without escapement draws its glyphs hinted where they are small enough (only
  // measured for that), else fills their outlines. Glyphs the font asks to smooth are
  // drawn smoothed from their outlines, as are turned glyphs with strokes thinner than a
  // pixel, which no hinting fits to the grid: with so few pixels to a stroke, one-colour
  // glyphs cannot keep the strokes apart, a decimal point drops out, "9" fills up like
  // "2", turned labels run into blots. Smoothed text is kept in no text image, whose
  // pixels are of the text's one colour.
  const bool turned = font.lfEscapement != 0;
  std::optional<TextLine> line =
      layoutText(font, scaleX, scaleY, text, advances, turned ? Curves::kept : Curves::none);
  if (!line) return false;
  const QTransform placement = placeText(state, origin, *line);
  if (state.bkMode == OPAQUE)
    paint([&](QPainter& painter) {
      painter.setTransform(placement);
      painter.fillRect(QRectF(0, -line->ascent, line->width, line->ascent + line->descent),
                       background);
    });
  const bool thinStrokes = line->ascent + line->descent <= kThinStrokeLines;
  if (turned ? thinStrokes : smoothedGlyphs(font, *line)) {
    if (!turned) line = layoutText(font, scaleX, scaleY, text, advances, Curves::kept);
    paint([&](QPainter& painter) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setTransform(placement);
      painter.fillPath(line->outline, color);
    });
    surface.changed();
    return true;
  }
  if (const auto hinted = turned ? std::nullopt : hintedGlyphs(font, *line, text, placement)) {
    TextImage glyphs(*hinted, area & surface.pixels().rect());
    glyphs.paint(surface.pixels(), color.rgb());
    if (keepable) textImages().keep(std::move(key), std::move(glyphs));
    surface.changed();
    return true;
  }
  // Placed by a translation alone (see placeText), the painter fills an outline with its
  // curves cut beforehand alike.
  if (!turned) line = layoutText(font, scaleX, scaleY, text, advances, Curves::cutForTranslation);
  // The glyphs set no pixel beyond their outline's control points, rounded outward.
  const QRect reach =
      placement.mapRect(line->outline.controlPointRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
  auto drawGlyphs = [&] {
    // Lines clear of the clip's sides are filled without a painter, to the same pixels.
    const bool filled = line->scanOutline &&
                        fillOutline(surface.pixels(), area, placement, *line->scanOutline, color);
    if (!filled)
      paint([&](QPainter& painter) {
        painter.setTransform(placement);
        painter.fillPath(line->outline, color);
      });
    if (!thinStrokes) return;
    const std::vector<QPoint> dropouts = strokeDropouts(line->outline, placement, reach);
    if (!dropouts.empty())
      paint([&](QPainter& painter) {
        painter.setPen(color);
        painter.drawPoints(dropouts.data(), int(dropouts.size()));
      });
  };
  if (keepable) {
    textImages().keep(
        std::move(key),
        TextImage::capture(surface.pixels(), reach & area.boundingRect(), color.rgb(), drawGlyphs));
  } else {
    drawGlyphs();
  }
  surface.changed();
  return true;
}

}  // namespace gdi
