// What the printer device draws: lines, figures, brushes, blits and text.

#include "platform/gdi/colors.h"
#include "platform/gdi/figure_geometry.h"
#include "platform/gdi/rop.h"
#include "platform/gdi/styles.h"
#include "platform/gdi/text_placement.h"
#include "platform/print/line_characters.h"
#include "platform/print/printer_device.h"

#include <cmath>
#include <optional>

namespace print {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;

// The colour a pen or brush colour leaves on white paper under the ROP2 mix; none for
// R2_NOP, which leaves the paper as it is.
std::optional<QColor> onPaper(const gdi::DcState& state, COLORREF color) {
  if (state.rop2 == R2_NOP) return std::nullopt;
  return QColor(gdi::Rop2(state.rop2)(gdi::toRgb(color, state.palette->entries), kPaper));
}

// The on and off runs of a styled pen of one device pixel, from its pattern of screen
// pixels `scale` device pixels wide.
QList<qreal> dashRuns(const gdi::DashPattern& dashes, double scale) {
  QList<qreal> runs;
  bool on = true;
  int run = 0;
  for (int step = 0; step < dashes.period(); ++step) {
    if (dashes.on(step) != on) {
      runs.append(run * scale);
      run = 0;
      on = !on;
    }
    ++run;
  }
  runs.append(run * scale);
  return runs;
}

// The lines of a hatch across `area`, `cell` device pixels apart, on the same grid from
// the device origin as the screen's 8-pixel hatches.
QPainterPath hatchLines(int hatch, const QRectF& area, double cell) {
  QPainterPath lines;
  auto first = [cell](double from, double offset) {
    return std::ceil((from - offset) / cell) * cell + offset;
  };
  const double left = area.left(), right = area.right(), top = area.top(), bottom = area.bottom();
  if (hatch == HS_HORIZONTAL || hatch == HS_CROSS)
    for (double y = first(top, 0); y <= bottom; y += cell) {
      lines.moveTo(left, y);
      lines.lineTo(right, y);
    }
  if (hatch == HS_VERTICAL || hatch == HS_CROSS)
    for (double x = first(left, 0); x <= right; x += cell) {
      lines.moveTo(x, top);
      lines.lineTo(x, bottom);
    }
  if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS)  // y - x on the grid
    for (double c = first(top - right, 0); c <= bottom - left; c += cell) {
      lines.moveTo(left, left + c);
      lines.lineTo(right, right + c);
    }
  if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS)  // x + y one pixel short of the grid
    for (double c = first(left + top, cell * 7 / 8); c <= right + bottom; c += cell) {
      lines.moveTo(left, c - left);
      lines.lineTo(right, c - right);
    }
  return lines;
}

}  // namespace

template <class Mix>
void PrinterDevice::paintBrush(QPainter& painter, const QPainterPath& area, const gdi::Brush& brush,
                               const gdi::DcState& state, bool opaque, Mix mix) {
  if (brush.style == BS_NULL) return;
  const std::optional<QColor> color = mix(brush.color);
  if (!color) return;
  if (brush.style == BS_SOLID) {
    painter.fillPath(area, *color);
    return;
  }
  if (opaque)
    if (std::optional<QColor> background = mix(state.bkColor)) painter.fillPath(area, *background);
  painter.save();
  painter.setClipPath(area, Qt::IntersectClip);
  const QRectF page(QPointF(0, 0), QSizeF(caps_.widthPixels, caps_.heightPixels));
  QPen lines(*color, screenScale());
  lines.setCapStyle(Qt::FlatCap);
  painter.strokePath(hatchLines(brush.hatch, area.boundingRect() & page, 8 * screenScale()), lines);
  painter.restore();
}

std::optional<QPen> PrinterDevice::outlinePen(const gdi::DcState& state) const {
  const gdi::Pen& pen = *state.pen;
  if (pen.style == PS_NULL) return std::nullopt;
  const std::optional<QColor> color = onPaper(state, pen.color);
  if (!color) return std::nullopt;
  const int width = gdi::devicePenWidth(state);
  QPen stroke(*color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  // As on the screen, only one-pixel pens draw their style.
  if (const gdi::DashPattern* dashes = gdi::DashPattern::forStyle(pen.style); dashes && width == 1)
    stroke.setDashPattern(dashRuns(*dashes, screenScale()));
  return stroke;
}

void PrinterDevice::outline(QPainter& painter, const gdi::DcState& state,
                            const QPainterPath& path) {
  if (const std::optional<QPen> stroke = outlinePen(state)) painter.strokePath(path, *stroke);
}

// A solid figure with an outline goes out as one path filled and stroked: a fill and a
// stroke drawn apart make the PDF engine write its whole graphics state for each. Paths
// filled by winding stay apart: viewers smooth their edges otherwise when they are
// filled and stroked at once.
void PrinterDevice::figure(const gdi::DcState& state, const QPainterPath& path) {
  QPainter* canvas = painter(state);
  if (!canvas) return;
  const std::optional<QPen> stroke = outlinePen(state);
  const std::optional<QColor> solid =
      state.brush->style == BS_SOLID ? onPaper(state, state.brush->color) : std::nullopt;
  if (stroke && solid && path.fillRule() == Qt::OddEvenFill) {
    canvas->setPen(*stroke);
    // The painter takes a brush anew, and the engine writes it again, whenever it is
    // handed one, though its colour be the same.
    if (canvas->brush() != QBrush(*solid)) canvas->setBrush(*solid);
    canvas->drawPath(path);
    return;
  }
  paintBrush(*canvas, path, *state.brush, state, state.bkMode == OPAQUE,
             [&](COLORREF color) { return onPaper(state, color); });
  if (stroke) canvas->strokePath(path, *stroke);
}

void PrinterDevice::polyline(gdi::DcState& state, std::span<const POINT> points) {
  QPainter* canvas = painter(state);
  if (!canvas) return;
  QPainterPath path;
  path.addPolygon(toDevice(state, points));
  outline(*canvas, state, path);
}

void PrinterDevice::polyPolygon(gdi::DcState& state, std::span<const POINT> points,
                                std::span<const int> counts) {
  QPainterPath path;
  path.setFillRule(state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  std::size_t first = 0;
  for (int count : counts) {
    path.addPolygon(toDevice(state, points.subspan(first, count)));
    path.closeSubpath();
    first += count;
  }
  figure(state, path);
}

void PrinterDevice::rectangle(gdi::DcState& state, const RECT& box) {
  const QRect device = toDevice(state, box);
  if (device.isEmpty()) return;
  QPainterPath path;
  path.addRect(gdi::pixelBox(device));
  figure(state, path);
}

void PrinterDevice::ellipse(gdi::DcState& state, const RECT& box) {
  const QRect device = toDevice(state, box);
  if (device.width() < 2 || device.height() < 2) return;
  QPainterPath path;
  path.addEllipse(gdi::pixelBox(device));
  figure(state, path);
}

void PrinterDevice::arc(gdi::DcState& state, gdi::ArcKind kind, const RECT& box, POINT start,
                        POINT end) {
  const QRect device = toDevice(state, box);
  if (device.width() < 2 || device.height() < 2) return;
  const QPainterPath path = gdi::arcPath(
      kind, gdi::pixelBox(device), state.mapping.toDeviceF(start), state.mapping.toDeviceF(end));
  if (kind != gdi::ArcKind::Arc) return figure(state, path);
  if (QPainter* canvas = painter(state)) outline(*canvas, state, path);
}

void PrinterDevice::patBlt(gdi::DcState& state, const RECT& rect, DWORD rop,
                           const gdi::Brush& brush) {
  QPainter* canvas = painter(state);
  if (!canvas) return;
  const gdi::Rop3 mix(rop);
  const gdi::Brush noPattern(BS_SOLID, 0, 0);
  QPainterPath area;
  area.addRect(toDevice(state, rect));
  // The pattern's colours as they come out on paper; hatches always show the background.
  paintBrush(*canvas, area, mix.usesPattern() ? brush : noPattern, state, true,
             [&](COLORREF color) -> std::optional<QColor> {
               return QColor(mix(gdi::toRgb(color, state.palette->entries), 0, kPaper));
             });
}

void PrinterDevice::stretchImage(gdi::DcState& state, const gdi::BlitRect& dest,
                                 const QImage& source, const gdi::BlitRect& sourceRect, DWORD rop) {
  QPainter* canvas = painter(state);
  if (!canvas || sourceRect.width == 0 || sourceRect.height == 0) return;
  const POINT corner = state.mapping.toDevice({dest.x, dest.y});
  const POINT farCorner = state.mapping.toDevice({dest.x + dest.width, dest.y + dest.height});
  QImage image = gdi::sourceArea(source, sourceRect)
                     .mirrored(farCorner.x < corner.x, farCorner.y < corner.y)
                     .convertToFormat(QImage::Format_RGB32);
  if (rop != SRCCOPY) {
    const gdi::Rop3 mix(rop);
    const QRgb pattern = gdi::toRgb(state.brush->color, state.palette->entries);
    for (int y = 0; y < image.height(); ++y) {
      auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) pixels[x] = mix(pattern, pixels[x], kPaper);
    }
  }
  const QSize size(farCorner.x - corner.x, farCorner.y - corner.y);
  const QRect target(QPoint(gdi::firstCovered(corner.x, size.width(), dest.fromCorner),
                            gdi::firstCovered(corner.y, size.height(), dest.fromCorner)),
                     QSize(std::abs(size.width()), std::abs(size.height())));
  canvas->drawImage(target, image);
}

COLORREF PrinterDevice::setPixel(gdi::DcState& state, POINT point, COLORREF color) {
  QPainter* canvas = painter(state);
  if (!canvas) return CLR_INVALID;
  const POINT at = state.mapping.toDevice(point);
  const QRgb rgb = gdi::toRgb(color, state.palette->entries);
  canvas->fillRect(QRect(at.x, at.y, 1, 1), QColor(rgb));
  return gdi::toColorRef(rgb);
}

bool PrinterDevice::textOut(gdi::DcState& state, POINT origin, UINT options, const RECT* rect,
                            std::string_view text, const int* advances) {
  std::optional<gdi::TextLine> line =
      gdi::layoutText(state.font->logFont, state.mapping.scaleX(), state.mapping.scaleY(), text,
                      advances, gdi::Curves::none);
  QPainter* canvas = painter(state);
  if (!line || !canvas) return false;
  const QColor background(gdi::toRgb(state.bkColor, state.palette->entries));
  const QColor ink(gdi::toRgb(state.textColor, state.palette->entries));
  if (rect) {
    const QRect box = toDevice(state, *rect);
    if (options & ETO_CLIPPED) canvas->setClipRect(box, Qt::IntersectClip);
    if (options & ETO_OPAQUE) canvas->fillRect(box, background);
  }
  const QTransform placement = gdi::placeText(state, origin, *line) * origin_;
  canvas->setTransform(placement);
  if (state.bkMode == OPAQUE)
    canvas->fillRect(QRectF(0, -line->ascent, line->width, line->ascent + line->descent),
                     background);
  if (!line->underline.isEmpty()) canvas->fillRect(line->underline, ink);
  canvas->setTransform(line->glyphScale * placement);
  canvas->setPen(ink);
  drawLine(*canvas, *line);
  return true;
}

}  // namespace print
