// The grid snap of placed points, and the ortho snap onto the nearest of eight directions.

#include "app/sketch/grid_snap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/settings.h"
#include "app/sketch/traced.h"
#include "kernel/kvmath.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

constexpr double kNoSnap = 1e-5;
constexpr double kFineGridStep = 0.1;
constexpr double kLimit = 2147483647.0;

struct Steps {
  double x;
  double y;
};

Steps settingPair(const TVornwinRegistry& settings, Setting<double> width, Setting<double> height) {
  return {settings.Real(width), settings.Real(height)};
}

Steps gridSize(const TVornwinRegistry& settings) {
  return settings.Boolean(setting::cad::SnapOn)
             ? settingPair(settings, setting::cad::SnapWidth, setting::cad::SnapHeight)
             : settingPair(settings, setting::cad::StepWidth, setting::cad::StepHeight);
}

// trunc(v / s) + round(frac(v / s)), the fraction rounded half to even: an exact half
// step goes towards zero.
double snapCoordinate(double value, double step) {
  const double quotient = value / step;
  if (!(std::fabs(quotient) < kLimit)) return value;
  const double whole = std::trunc(quotient);
  return (whole + std::nearbyint(quotient - whole)) * step;
}

}  // namespace

double RoundToTenThousandth(double value) {
  return std::fabs(value * 10000) < kLimit ? std::nearbyint(value * 10000) / 10000 : value;
}

void CorrectWorldPointForSnap(PanelInputState& input, pnt_2d& point, bool fine,
                              const TVornwinRegistry& settings) {
  Traced("VnwSnap.CorrectWorldPointForSnap", [&] {
    Steps origin{};
    Steps own{};
    if (GetKeyState(VK_SHIFT) < 0 && !input.JumpFlag) {
      own = {kFineGridStep, kFineGridStep};
      origin = fine ? Steps{kNoSnap, kNoSnap} : gridSize(settings);
    } else {
      const Steps grid = gridSize(settings);
      origin = input.JumpFlag ? Steps{kNoSnap, kNoSnap} : grid;
      own = input.NoSnapOnce ? Steps{kNoSnap, kNoSnap} : grid;
      // Off the snap grid the first snap of an event is the only visible one.
      if (!settings.Boolean(setting::cad::SnapOn)) input.NoSnapOnce = true;
      input.JumpFlag = false;
    }
    const pnt_2d press = input.PressCursor.World;
    const pnt_2d gridOrigin{snapCoordinate(RoundToTenThousandth(press.x), origin.x),
                            snapCoordinate(RoundToTenThousandth(press.y), origin.y)};
    point.x = snapCoordinate(point.x, own.x);
    point.y = snapCoordinate(point.y, own.y);
    // A point left unsnapped is where the pointer is: no grid to carry over to the press.
    if (!input.KeyboardMoved && own.x != kNoSnap) {
      point.x += press.x - gridOrigin.x;
      point.y += press.y - gridOrigin.y;
    }
  });
}

bool SnapToPresetAngle(PanelInputState& input, const pnt_2d& base, pnt_2d& point,
                       const TVornwinRegistry& settings) {
  const double turn =
      settings.Boolean(setting::cad::OrthoRelativeToLastLine) ? input.LastLineAngle : 0;
  std::array<double, 9> directions{};
  for (std::size_t i = 0; i < directions.size(); ++i)
    directions[i] = 45.0 * static_cast<double>(i) + turn;
  double angle = GetLineAngle(base, point);
  if (directions[8] >= 360 && directions[8] > angle + 360) angle += 360;
  const auto upper = std::find_if(directions.begin() + 1, directions.end(),
                                  [&](double direction) { return angle <= direction; });
  if (upper == directions.end() || *(upper - 1) > angle) return true;
  const double target = angle - *(upper - 1) < *upper - angle ? *(upper - 1) : *upper;
  // The distance is kept even for a point already on a preset direction: measuring a
  // diagonal by its larger leg would pull (2, 2) back to (1.414, 1.414).
  const double distance = PointDistance(base, point);
  kv_pntangledist(0, &base, distance, target, &point);
  input.NoSnapOnce = false;
  CorrectWorldPointForSnap(input, point, true, settings);
  return true;
}

}  // namespace vorn
