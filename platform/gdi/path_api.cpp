// BeginPath, EndPath and SelectClipPath.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/paths.h"
#include "platform/gdi/raster_device.h"

#include <QPolygon>

using namespace gdi;

namespace {

bool isRaster(DeviceContext& context) {
  return dynamic_cast<RasterDevice*>(&context.device()) != nullptr;
}

// Each figure closed; figures combine by the fill mode, overlaps cancelling under
// ALTERNATE.
QRegion regionOf(const RecordedPath& path, int fillMode) {
  const Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
  QRegion region;
  for (const std::vector<POINT>& figure : path.figures) {
    // Fewer than three points enclose no area.
    if (figure.size() < 3) continue;
    QPolygon polygon;
    for (const POINT& p : figure) polygon << QPoint(p.x, p.y);
    const QRegion part(polygon, rule);
    // Under ALTERNATE a 10 by 10 square with a 6 by 6 one inside it leaves a ring, as the shared
    // pixels cancel; under WINDING the union keeps the whole square, whichever way either figure
    // runs.
    region = fillMode == WINDING ? region.united(part) : region.xored(part);
  }
  return region;
}

}  // namespace

BOOL BeginPath(HDC dc) {
  return withDC(dc, FALSE, [](DeviceContext& context) {
    if (!isRaster(context)) return FALSE;
    // Replaces a path left from an earlier call, whether finished or still recording.
    context.state().path.emplace();
    return TRUE;
  });
}

BOOL EndPath(HDC dc) {
  return withDC(dc, FALSE, [](DeviceContext& context) {
    DcState& state = context.state();
    if (!isRaster(context) || !state.path || !state.path->recording) return FALSE;
    // The figures stay in the state for SelectClipPath, which refuses a path still recording; a
    // second EndPath fails on this flag.
    state.path->recording = false;
    return TRUE;
  });
}

BOOL SelectClipPath(HDC dc, int mode) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    DcState& state = context.state();
    if (!isRaster(context) || mode != RGN_COPY || !state.path || state.path->recording)
      return FALSE;
    const QRegion region = regionOf(*state.path, state.polyFillMode);
    // The region is built by now, so the figures can go; another call without a new path returns
    // FALSE.
    state.path.reset();
    state.clip = std::make_shared<const QRegion>(region);
    context.device().clipSelected(&region, regionKind(region));
    return TRUE;
  });
}
