// Patterned lines: the current dash pattern, stretched so that whole
// repetitions cover the line, walked from the line's first point in every
// viewport. Only the repetitions that reach a viewport are walked, so a ray
// millions of units long costs what its visible part costs.

#include "display/kvrender.h"
#include "display/render/segments.h"
#include "display/render/viewport_walk.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

using kvview::Segment;

constexpr double kCountedExactly = 9007199254740992.0;  // 2^53

struct DashPattern {
  int64_t repetitions;
  int32_t count;
  std::array<pnt_3d, KV_DASH_ELEMENTS> steps;
  std::array<int32_t, KV_DASH_ELEMENTS> pens;
  // One whole repetition: the sum of the steps.
  pnt_3d repetition;
};

pnt_3d along(const pnt_3d& p, const pnt_3d& v, double times) {
  return {p.x + v.x * times, p.y + v.y * times, p.z + v.z * times};
}

// The pattern along p1-p2, or nothing when the line is drawn solid.
std::optional<DashPattern> patternAlong(const scrn_glb* context, const pnt_3d& p1,
                                        const pnt_3d& p2) {
  const double scale = context->cur_entity ? context->cur_entity->lscale : 1.0;
  const double k = scale > KV_TOLERANCE ? scale : 1.0;
  const double period = context->pattern_length * k;
  if (period == 0.0 || context->dash_count <= 0) return std::nullopt;
  const double length = kv_distancespace(&p1, &p2);
  if (std::fabs(length) <= KV_TOLERANCE) return std::nullopt;
  double repetitions = std::floor(length / period);
  // Beyond what a double counts exactly (or a length that overflowed) no dash
  // could be placed where it belongs: the line is drawn solid.
  if (!(repetitions >= 1.0 && repetitions < kCountedExactly)) return std::nullopt;
  double stretch = 1.0;
  const double rest = std::fmod(length, period);
  if (std::fabs(rest) > KV_TOLERANCE) {
    if (rest > 0.5 + 1.5e-7) repetitions += 1.0;
    stretch = length / (repetitions * period);
  }
  ple_3d line;
  kv_lineeqspace(&p1, &p2, &line);
  DashPattern pattern{static_cast<int64_t>(repetitions),
                      std::min<int32_t>(context->dash_count, KV_DASH_ELEMENTS),
                      {},
                      {},
                      {0.0, 0.0, 0.0}};
  const pnt_3d direction{line.dx, line.dy, line.dz};
  for (int32_t j = 0; j < pattern.count; ++j) {
    const double share = stretch * context->dash_length[j] * k / length;
    pattern.steps[j] = along({0.0, 0.0, 0.0}, direction, share);
    pattern.pens[j] = context->dash_pen[j];
    pattern.repetition = along(pattern.repetition, pattern.steps[j], 1.0);
  }
  return pattern;
}

// The part [t0, t1] of the segment a-b (viewport points) that lies within
// the rectangle, or nothing.
std::optional<std::pair<double, double>> clipped(pnt_2d a, pnt_2d b, double width, double height,
                                                 double margin) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const auto keep = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (keep(-dx, a.x + margin) && keep(dx, width + margin - a.x) && keep(-dy, a.y + margin) &&
      keep(dy, height + margin - a.y))
    return std::pair{t0, t1};
  return std::nullopt;
}

struct Walk {
  int64_t first;
  int64_t last;
  bool solid;
};

// Which repetitions reach the viewport, and whether one repetition is too
// short to show as dashes. A perspective view is walked whole.
Walk visibleRepetitions(scrn_glb* context, vport_tbl& viewport, const DashPattern& pattern,
                        const pnt_3d& p1, const pnt_3d& p2) {
  const int64_t n = pattern.repetitions;
  if (viewport.perspective == 1) return {0, n, false};
  std::array<Segment, 4> buffer;
  const auto segments = kvview::extruded(context, p1, p2, buffer);
  const double margin = context->pen_width + 1.0;
  double t0 = 1.0, t1 = 0.0, pixels = 0.0;
  // The base line and the raised line run in step; the verticals add nothing.
  for (const Segment& segment : {segments.front(), segments.back()}) {
    const pnt_3d from = kvview::unbookedViewPoint(context, viewport, segment.from);
    const pnt_3d to = kvview::unbookedViewPoint(context, viewport, segment.to);
    const pnt_2d a = kvview::viewportPoint(viewport, from.x, from.y);
    const pnt_2d b = kvview::viewportPoint(viewport, to.x, to.y);
    pixels = std::max(pixels, std::hypot(b.x - a.x, b.y - a.y));
    const auto part = clipped(a, b, viewport.device_width, viewport.device_height, margin);
    if (!part) continue;
    t0 = std::min(t0, part->first);
    t1 = std::max(t1, part->second);
  }
  if (t0 > t1) return {0, 0, false};
  const double count = static_cast<double>(n);
  const auto at = [n](double r) { return std::clamp<int64_t>(static_cast<int64_t>(r), 0, n); };
  return {at(std::floor(t0 * count)), at(std::ceil(t1 * count)), pixels / count < 1.0};
}

void drawDash(scrn_glb* context, vport_tbl& viewport, const pnt_3d& from, const pnt_3d& to,
              int32_t pen) {
  std::array<Segment, 4> buffer;
  for (const Segment& segment : kvview::extruded(context, from, to, buffer))
    kvview::drawSegment(context, viewport, segment, pen);
}

void walkDashes(scrn_glb* context, vport_tbl& viewport, const DashPattern& pattern,
                const pnt_3d& p1, const pnt_3d& p2) {
  if (context->recording == 1) {
    // The whole line is booked into the extents and the bounds, as a walk of
    // every repetition would book it.
    std::array<Segment, 4> buffer;
    for (const Segment& segment : kvview::extruded(context, p1, p2, buffer)) {
      kvview::viewPoint(context, viewport, segment.from);
      kvview::viewPoint(context, viewport, segment.to);
    }
  }
  const Walk walk = visibleRepetitions(context, viewport, pattern, p1, p2);
  const auto start = [&](int64_t i) {
    return i == pattern.repetitions ? p2 : along(p1, pattern.repetition, static_cast<double>(i));
  };
  if (walk.solid) {
    if (walk.first < walk.last) drawDash(context, viewport, start(walk.first), start(walk.last), 1);
    return;
  }
  for (int64_t i = walk.first; i < walk.last; ++i) {
    pnt_3d at = start(i);
    for (int32_t j = 0; j < pattern.count; ++j) {
      const pnt_3d next = along(at, pattern.steps[j], 1.0);
      drawDash(context, viewport, at, next, pattern.pens[j]);
      at = next;
    }
  }
}

}  // namespace

extern "C" void kv_draw_line_pat(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2) {
  if (!context || !p1 || !p2) return;
  const std::optional<DashPattern> pattern = patternAlong(context, *p1, *p2);
  if (!pattern) {
    kv_draw_line_solid(context, p1, p2);
    return;
  }
  context->recording = 1;
  kvview::walkViewports(context, kvview::WalkEnd::afterAll, [&](int32_t, vport_tbl& viewport) {
    walkDashes(context, viewport, *pattern, *p1, *p2);
  });
  context->recording = 0;
}
