// Converting between the engine's world coordinates and a drawing's device pixels.

#include "app/model/screen_conversion.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/drawing_record.h"
#include "app/model/environment.h"
#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "display/kvtransform.h"

namespace vorn {

void ConvertToPnt2D(scrn_glb* drawing, const POINT& device, pnt_2d& world) {
  // The engine reports a point outside every viewport by its result alone and leaves
  // the outputs untouched, so the result decides, not an exception.
  std::int32_t result = kv_get_world_pnt(drawing, device.x, device.y, &world.x, &world.y);
  if (result != 0)
    throw ECoordOutOfRange("ConvertToPnt2D failed, returned value was " + std::to_string(result));
}

void ConvertFromPnt2D(scrn_glb* drawing, const pnt_2d& world, POINT& device) {
  // Without a drawing the engine returns 1 and converts nothing; with one, 1 and 0 only
  // tell whether the point is inside the viewport.
  if (!drawing) throw ECoordOutOfRange("ConvertFromPnt2D failed, returned value was 1");
  std::int32_t x = 0;
  std::int32_t y = 0;
  kv_get_device_pnt_nc(drawing, world.x, world.y, 0, &x, &y);
  device = {x, y};
}

LONG ConvertDistanceToScreen(scrn_glb* drawing, double distance) {
  // Both ends convert from the same point then, as a text's default width asks.
  if (distance == 0) return 0;
  POINT size = DrawingDeviceSize(drawing);
  auto orZero = [](auto convert, auto& point) {
    try {
      convert();
    } catch (const ECoordOutOfRange&) {
      point = {};
    }
  };
  pnt_2d world{};
  orZero([&] { ConvertToPnt2D(drawing, {size.x / 2, size.y / 2}, world); }, world);
  POINT first{};
  POINT second{};
  orZero([&] { ConvertFromPnt2D(drawing, world, first); }, first);
  orZero([&] { ConvertFromPnt2D(drawing, {world.x + distance, world.y}, second); }, second);
  return static_cast<LONG>(std::nearbyint(Distance(first, second)));
}

double Distance(const POINT& p1, const POINT& p2) {
  double dx = std::abs(static_cast<double>(p1.x) - p2.x);
  double dy = std::abs(static_cast<double>(p1.y) - p2.y);
  return std::sqrt(dx * dx + dy * dy);
}

double PixelSizeInWorld(scrn_glb* drawing, std::int32_t n) {
  pnt_2d first{};
  pnt_2d second{};
  ConvertToPnt2D(drawing, {1, 1}, first);
  ConvertToPnt2D(drawing, {n + 1, 1}, second);
  return PointDistance(first, second);
}

double PixelsToWorld(scrn_glb* drawing, std::int32_t n) { return PixelSizeInWorld(drawing, n); }

void LineLengthLabelPoint(const pnt_2d& start, const pnt_2d& end, pnt_2d& point, double bulge,
                          bool force, const ProgramState& state) {
  const TVornwinRegistry& settings = *state.VornwinRegistry;
  double sagitta = bulge * PointDistance(start, end) / 2;
  double h = PixelSizeInWorld(CurrentDrawing(), state.EnvironmentObject->DefaultDimensionFont.Size +
                                                    settings.Integer(setting::cad::HandleSize) / 2);
  bool inside = settings.InsideEqualsClockwise();
  if (!settings.Boolean(setting::cad::DimensionsFollowCursor) || force) {
    pnt_2d m{(start.x + end.x) / 2, (start.y + end.y) / 2};
    double a = GetLineAngle(start, end);
    if (inside && bulge >= 0)
      kv_pntangledist(0, &m, -h - sagitta, a + 90, &point);
    else if (inside)
      kv_pntangledist(0, &m, h + sagitta, a - 90, &point);
    else
      kv_pntangledist(0, &m, h - sagitta, a + 90, &point);
    return;
  }
  double a = inside ? GetLineAngle(end, start) : GetLineAngle(start, end);
  std::int32_t precision = settings.Integer(setting::survey::SurveyUnitOfPrecision);
  double k = precision == 2 ? 0.35 : precision == 3 ? 0.55 : 0;
  kv_pntangledist(0, &end, h - sagitta + k, a + 90, &point);
}

}  // namespace vorn
