// The arc of a radius tangent to two lines, in the sector of their crossing
// that holds the pick point.

#include "display/constructions/arc_geometry.h"
#include "display/constructions/construction_steps.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"

#include <cmath>

using namespace kvview::construct;

namespace {

constexpr double kRayLength = 10.0;

// The ray from the crossing along the line's direction, turned to the side
// the pick lies on.
line_2d ray(const pnt_2d& crossing, const ple_2d& line, double side) {
  const double length = std::hypot(line.dx, line.dy);
  const double scale = (side < 0 ? -kRayLength : kRayLength) / length;
  line_2d out{};
  kv_set_line_2d(crossing.x, crossing.y, crossing.x + line.dx * scale, crossing.y + line.dy * scale,
                 &out);
  return out;
}

}  // namespace

extern "C" entity* kv_const_arc_ttr(scrn_glb* context, const pnt_2d* pick, const line_2d* first,
                                    const line_2d* second, double radius) {
  if (!context || !pick || !first || !second) return nullptr;
  ple_2d one{}, two{};
  pnt_2d crossing{};
  if (kv_lineeq_ple(&first->start, &first->end, &one) != 0 ||
      kv_lineeq_ple(&second->start, &second->end, &two) != 0 ||
      kv_intersect_ple(&one, &two, &crossing) != 1)
    return nullptr;
  // The pick as a sum of the two directions: the signs name its sector.
  const double px = pick->x - crossing.x, py = pick->y - crossing.y;
  const double det = one.dx * two.dy - one.dy * two.dx;
  const double along_one = (px * two.dy - py * two.dx) / det;
  const double along_two = (one.dx * py - one.dy * px) / det;
  const line_2d ray_one = ray(crossing, one, along_one), ray_two = ray(crossing, two, along_two);
  arc_2d arc{};
  if (kv_arc_ttr(0, &ray_one, &ray_two, radius, &arc) != 0) return nullptr;
  return buildArc(context, arc);
}
