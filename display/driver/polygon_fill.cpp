// Filled polygons of three or four viewport points, clipped to the current
// viewport; their pick cells are the cells they cover.

#include "display/kvdriver.h"
#include "display/kvpick.h"
#include "display/kvtransform.h"
#include "display/driver/device_output.h"
#include "display/driver/polygon_clip.h"
#include "display/driver/polygon_fill.h"
#include "display/pens/colour_pen.h"
#include "display/transforms/device_rules.h"

#include "kernel/kvmath.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace {

using kvview::devicePoint;

// Turns three or four viewport points into a figure on the device. Outline styles are drawn
// straight from the given points; for the others the corners are rounded, a four-cornered figure
// that is not convex and counterclockwise is split into two triangles, and each piece is clipped,
// moved to device pixels, marked in the pick cells and painted. Brushes and pens for raster
// displays come from a small store shared by all contexts. Two queries let a caller learn
// beforehand whether a fill would miss the viewport or collapse to a line, and they must round and
// classify styles as the fill does.
constexpr int kMaxCorners = 4;

// These styles bypass rounding, clipping and markCells, so every query about fills has to test for
// them first.
bool outlineOnly(int32_t style) { return style == 0 || style == 3; }

// The fill works on whole viewport pixels.
pnt_2d rounded(const pnt_2d& point) {
  return {static_cast<double>(kvview::roundViewport(point.x)),
          static_cast<double>(kvview::roundViewport(point.y))};
}

// Hatch styles; every other filled style is solid.
int hatchOf(int32_t style) {
  switch (style) {
    case 4: return HS_BDIAGONAL;
    case 5: return HS_FDIAGONAL;
    case 6: return HS_DIAGCROSS;
    case 7: return HS_CROSS;
    default: return -1;
  }
}

bool isDisplay(HDC dc) { return dc && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY; }

// A point for which kv_get_vport_pnt returns 0 is left out and its neighbours are joined directly.
// The line closes on the first point kept, so at most five entries are used.
void drawOutline(scrn_glb* context, std::span<const pnt_2d> points) {
  std::array<POINT, kMaxCorners + 1> device;
  int used = 0;
  for (const pnt_2d& point : points) {
    int32_t x, y;
    if (kv_get_vport_pnt(context, point.x, point.y, &x, &y))
      device[used++] = devicePoint(context, x, y);
  }
  if (used == 0) return;
  device[used++] = device[0];
  Polyline(context->hdc, device.data(), used);
}

// The sign of the cross product of the edges meeting at the corner: 1 for a counterclockwise turn
// with y upwards, 0 within the tolerance. For (0,0), (10,0), (10,10) it is 10 * 10 - 0 * 0 = 100,
// hence 1.
int turn(const pnt_2d& before, const pnt_2d& at, const pnt_2d& after) {
  const double cross = (at.x - before.x) * (after.y - at.y) - (at.y - before.y) * (after.x - at.x);
  return cross > KV_TOLERANCE ? 1 : cross < -KV_TOLERANCE ? -1 : 0;
}

// Takes corners in device pixels before any change of sign for the mapping mode. The edges are
// marked first, including the one from the last corner back to the first; kv_bit_fill then works
// on the mask at the place the last edge returned. A negative place skips it.
void markCells(scrn_glb* context, std::span<const POINT> corners) {
  int32_t place = -1;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const POINT& from = corners[i];
    const POINT& to = corners[(i + 1) % corners.size()];
    place = kv_update_pblk_line(context, from.x, from.y, to.x, to.y);
  }
  if (place >= 0 && context->cur_entity->places)
    kv_bit_fill(&context->cur_entity->places->pick_cells[place]);
}

// A null brush marks an entry as unused. A null pen is normal for a hatched entry.
struct KeptFill {
  COLORREF colour = 0;
  int hatch = 0;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
};

HBRUSH fillBrush(COLORREF colour, int hatch) {
  return hatch < 0 ? CreateSolidBrush(colour) : CreateHatchBrush(hatch, colour);
}

HPEN fillPen(COLORREF colour, int hatch) {
  return hatch < 0 ? CreatePen(PS_SOLID, 0, colour) : nullptr;
}

// Kept objects are selected only while a FillObjects lives, so that the one a new
// colour takes the place of can always be deleted.
const KeptFill& keptFill(COLORREF colour, int hatch) {
  static std::array<KeptFill, 16> kept;
  static std::size_t next = 0;
  // The brush is tested first because an unused entry holds colour 0 and hatch 0, which could pass
  // for a real key.
  for (const KeptFill& entry : kept)
    if (entry.brush && entry.colour == colour && entry.hatch == hatch) return entry;
  // No entry matched, so the next one in the ring is replaced, whatever its recent use. The
  // seventeenth different fill takes the place of the first.
  KeptFill& entry = kept[next];
  next = (next + 1) % kept.size();
  if (entry.brush) DeleteObject(entry.brush);
  if (entry.pen) DeleteObject(entry.pen);
  entry = {colour, hatch, fillBrush(colour, hatch), fillPen(colour, hatch)};
  return entry;
}

// The brush and pen a figure is filled with, selected for the object's life. On a raster
// display they are kept per colour and hatch between figures, since a repaint fills many
// figures in few colours; every other device, whose records must stay as they were, gets
// them made and deleted around each figure. A hatch below 0 is a solid brush outlined by
// a thin solid pen; a hatched brush keeps the pen selected.
class FillObjects {
 public:
  FillObjects(HDC dc, COLORREF colour, int hatch);
  ~FillObjects();
  FillObjects(const FillObjects&) = delete;
  FillObjects& operator=(const FillObjects&) = delete;

 private:
  HDC dc_;
  // Decides who deletes the objects: kept ones belong to keptFill and must outlive this object.
  bool kept_;
  HBRUSH brush_ = nullptr;
  HPEN pen_ = nullptr;
  HGDIOBJ old_brush_ = nullptr, old_pen_ = nullptr;
};

// The handles are copied out of the kept entry, since a later look-up may overwrite it.
FillObjects::FillObjects(HDC dc, COLORREF colour, int hatch) : dc_(dc), kept_(isDisplay(dc)) {
  if (kept_) {
    const KeptFill& entry = keptFill(colour, hatch);
    brush_ = entry.brush;
    pen_ = entry.pen;
  } else {
    brush_ = fillBrush(colour, hatch);
    pen_ = fillPen(colour, hatch);
  }
  old_brush_ = SelectObject(dc_, brush_);
  if (pen_) old_pen_ = SelectObject(dc_, pen_);
}

// Puts the old pen and brush back before deleting, and deletes only what the constructor made for
// this figure.
FillObjects::~FillObjects() {
  if (pen_) {
    SelectObject(dc_, old_pen_);
    if (!kept_) DeleteObject(pen_);
  }
  SelectObject(dc_, old_brush_);
  if (!kept_) DeleteObject(brush_);
}

// Expects corners already passed through devicePoints. It also records the style and colour in the
// context, where g_fill_rectangle and g_paint_polygon read fill_color.
void paint(scrn_glb* context, std::span<const POINT> corners, int32_t style) {
  context->fill_style = style;
  context->fill_color = context->color;
  // This comes before FillObjects selects anything, because a hatched figure is outlined with the
  // pen selected at that moment.
  if (!context->pen) g_setcolor(context, context->color);
  HDC dc = context->hdc;
  const FillObjects objects(dc, kvview::slotColor(context, context->color), hatchOf(style));
  const int old_mode = SetPolyFillMode(dc, ALTERNATE);
  Polygon(dc, corners.data(), static_cast<int>(corners.size()));
  SetPolyFillMode(dc, old_mode);
}

void fillConvex(scrn_glb* context, std::span<const pnt_2d> points, int32_t style) {
  const vport_tbl* viewport = kvview::currentViewport(context);
  std::array<pnt_2d, kvview::kClipCapacity> clipped;
  const int count = kvview::clipToRectangle(points, viewport->device_width, viewport->device_height,
                                            clipped.data());
  if (count == 0) return;
  std::array<POINT, kvview::kClipCapacity> corners, shown;
  // Viewport y grows upwards and device y downwards. With device_left 100 and device_bottom 500,
  // the point (20, 30) lands on (120, 470).
  for (int i = 0; i < count; ++i)
    corners[i] = {viewport->device_left + static_cast<int32_t>(clipped[i].x),
                  viewport->device_bottom - static_cast<int32_t>(clipped[i].y)};
  // Two copies are needed: devicePoints may negate y in place for GDI, while markCells wants the
  // pixels as computed.
  std::copy_n(corners.begin(), count, shown.begin());
  kvview::devicePoints(context, std::span(shown.data(), count));
  markCells(context, std::span(corners.data(), count));
  paint(context, std::span(shown.data(), count), style);
}

void fill(scrn_glb* context, std::span<const pnt_2d> p, int32_t style) {
  // A fourth corner equal to the first adds nothing, so the figure is treated as a triangle.
  if (p.size() == 4 && p[0].x == p[3].x && p[0].y == p[3].y) p = p.first(3);
  if (p.size() == 4) {
    const int turns[4] = {turn(p[3], p[0], p[1]), turn(p[0], p[1], p[2]), turn(p[1], p[2], p[3]),
                          turn(p[2], p[3], p[0])};
    if (turns[0] <= 0 || turns[1] <= 0 || turns[2] <= 0 || turns[3] <= 0) {
      // Two triangles along the diagonal that stays inside.
      const bool second_diagonal = turns[1] < 0 || turns[3] < 0;
      // For (0,0), (5,3), (10,0), (5,10) the turn at p[1] is 5 * -3 - 3 * 5 = -30, so the cut runs
      // from p[1] to p[3]. When the inward corner of a counterclockwise figure is p[2], the cut
      // runs from p[0] to p[2].
      const std::array<pnt_2d, 3> first =
          second_diagonal ? std::array{p[0], p[1], p[3]} : std::array{p[0], p[1], p[2]};
      const std::array<pnt_2d, 3> second =
          second_diagonal ? std::array{p[1], p[2], p[3]} : std::array{p[2], p[3], p[0]};
      fillConvex(context, first, style);
      fillConvex(context, second, style);
      return;
    }
  }
  fillConvex(context, p, style);
}

}  // namespace

// Does nothing for fewer than three or more than four points, or without a current viewport, which
// fillConvex uses untested.
extern "C" void g_fill_poly(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t style) {
  if (!kvview::canDraw(context) || !points || count < 3 || count > kMaxCorners) return;
  if (!kvview::currentViewport(context)) return;
  const std::span<const pnt_2d> given(points, count);
  if (outlineOnly(style)) {
    drawOutline(context, given);
    return;
  }
  std::array<pnt_2d, kMaxCorners> corners;
  std::ranges::transform(given, corners.begin(), rounded);
  fill(context, std::span(corners.data(), count), style);
}

// Outlines are not clipped to the viewport.
bool kvview::fillMissesViewport(const scrn_glb* context, std::span<const pnt_2d> points,
                                int32_t style) {
  // Without a viewport g_fill_poly draws nothing, so the fill counts as missing.
  const vport_tbl* viewport = currentViewport(context);
  if (!viewport) return true;
  if (outlineOnly(style)) return false;
  // A band's few corners need no room from the heap.
  std::array<pnt_2d, kMaxCorners> few;
  std::vector<pnt_2d> many(points.size() > few.size() ? points.size() : 0);
  const std::span<pnt_2d> corners =
      many.empty() ? std::span(few).first(points.size()) : std::span(many);
  // The same rounding as in g_fill_poly, so that the answer holds for the corners really filled.
  std::ranges::transform(points, corners.begin(), rounded);
  // True only when all corners lie beyond one and the same side; false does not promise that
  // anything will show.
  return outsideRectangle(corners, viewport->device_width, viewport->device_height);
}

namespace kvview {

// True when the four rounded corners fall on exactly two different points inside the viewport, in
// a solid style on a raster display. Corners (0,0), (10,0), (10,0), (0,0) pass; a third distinct
// point fails.
bool fillsAsOneFigure(const scrn_glb* context, std::span<const pnt_2d> points, int32_t style) {
  if (points.size() != 4 || outlineOnly(style) || hatchOf(style) >= 0) return false;
  if (!canDraw(context) || !isDisplay(context->hdc)) return false;
  // SetROP2 returns the mode it replaces, so the mix is read by setting and restoring it. Only
  // with R2_COPYPEN does painting a pixel twice in one colour leave it as painting it once.
  const int mix = SetROP2(context->hdc, R2_COPYPEN);
  SetROP2(context->hdc, mix);
  if (mix != R2_COPYPEN) return false;
  const vport_tbl* viewport = currentViewport(context);
  if (!viewport) return false;
  std::array<pnt_2d, 4> corners;
  std::ranges::transform(points, corners.begin(), rounded);
  std::optional<pnt_2d> other;
  for (const pnt_2d& corner : corners) {
    // The borders count as inside: a corner at 0 or exactly at device_width passes.
    if (corner.x < 0 || corner.x > viewport->device_width || corner.y < 0 ||
        corner.y > viewport->device_height)
      return false;
    const bool first = corner.x == corners[0].x && corner.y == corners[0].y;
    if (first) continue;
    if (!other) other = corner;
    if (corner.x != other->x || corner.y != other->y) return false;
  }
  // Four corners on one single point leave other empty and give false.
  return other.has_value();
}

}  // namespace kvview
