// The pattern walk along curves. Angles convert with 57.296, as the engine
// always has; the rounding shows only in the last dash.

#include "display/curves/curve_pattern.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace kvview {
namespace {

constexpr double kDegreesPerRadian = 57.296;
constexpr double kCountedExactly = 9007199254740992.0;  // 2^53

}  // namespace

std::optional<CurvePattern> curvePattern(const scrn_glb& context, double length, double radius,
                                         double line_scale) {
  const bool scaled = line_scale > KV_TOLERANCE;
  const double pattern = scaled ? context.pattern_length * line_scale : context.pattern_length;
  const double k = scaled ? line_scale : 1.0;
  // The allowance admits a curve a hair shorter than one pattern: whole is then 0, and the rest,
  // being above half, rounds repeats up to 1.
  if (length + vorn::kEngineTolerance.allowance(length) < pattern ||
      std::fabs(pattern) <= KV_TOLERANCE)
    return std::nullopt;

  const double whole = std::floor(length / pattern);
  // The negated less-than also catches a NaN quotient, which must not reach the integer cast
  // below.
  if (!(whole < kCountedExactly)) return std::nullopt;
  auto repeats = static_cast<int64_t>(whole);
  const double rest = std::fmod(length, pattern);
  const double half = pattern / 2.0;
  const int32_t entries = context.dash_count;
  double adjustment = 0.0;
  if (std::fabs(rest) > KV_TOLERANCE) {
    // Rounds to the nearer count and spreads the difference evenly: for a pattern of 4, length 11
    // gives 3 repeats, each 1/3 shorter, while length 10 keeps 2, each 1 longer.
    if (rest > half + vorn::kEngineTolerance.allowance(half)) {
      ++repeats;
      adjustment = -(pattern - rest) / repeats / entries;
    } else if (repeats > 0) {
      adjustment = rest / repeats / entries;
    }
  }
  if (repeats < 1 || entries < 1 || entries > KV_DASH_ELEMENTS) return std::nullopt;

  CurvePattern walk{repeats, {}};
  for (int32_t j = 0; j < entries; ++j) {
    const double along = k * context.dash_length[j] + adjustment;
    // An entry squeezed to nothing or below becomes 0, keeping its place so that angles still line
    // up with the context's dash pens.
    walk.angles.push_back(along > KV_TOLERANCE ? along * kDegreesPerRadian / radius : 0.0);
  }
  return walk;
}

}  // namespace kvview
