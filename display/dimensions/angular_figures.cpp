/*
 * Draws the lines, arrowheads and broken arc of an angular dimension through the output it is
 * given. Both figures reduce their points to a vertex, a radius and two angles in degrees, then
 * place the ends with polar and leave the arc and its gap for the text to brokenArc. They differ
 * in the vertex: one intersects two lines to find it, the other is handed it as a point.
 */
#include "display/dimensions/angular_figures.h"
#include "kernel/support/angles.h"

#include <cmath>
#include <optional>

namespace kvview {
namespace {

pnt_3d polar(pnt_2d centre, double radius, double degrees, double z) {
  const double a = degrees * vorn::kRadiansPerDegree;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), z};
}

// Where the lines through a, b and through c, d meet; none when parallel.
std::optional<pnt_2d> meeting(pnt_2d a, pnt_2d b, pnt_2d c, pnt_2d d) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double cross = rx * sy - ry * sx;
  // Lines of no length end here too, since their cross product is zero, and the division below
  // stays defined.
  if (std::fabs(cross) <= 1e-12) return std::nullopt;
  // t is not limited to 0 to 1, so the lines may meet beyond their ends. For (0,0)-(2,0) and
  // (1,-1)-(1,1) cross is 4 and t is 0.5, giving (1,0).
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / cross;
  return pnt_2d{a.x + t * rx, a.y + t * ry};
}

}  // namespace

void twoLineAngle(const FigureOut& out, const AngularPoints& p, const DimSettings& s,
                  const TextBox& box) {
  out.segment(p.p14, p.p13);
  out.segment(p.p15, p.p10);
  const auto v = meeting(flat(p.p14), flat(p.p13), flat(p.p15), flat(p.p10));
  if (!v) return;
  const double a1 = degreesOf(*v, flat(p.p13)), a2 = degreesOf(*v, flat(p.p10));
  const double r = std::hypot(p.p16.x - v->x, p.p16.y - v->y);
  const double z = p.p10.z;
  const pnt_3d e2 = polar(*v, r, a2, z);
  // Both arrow angles are tangent to the arc: with a1 at 0 and a2 at 90 degrees they are 180 here
  // and -90 at the other end.
  out.arrowhead((a2 + 90) * vorn::kRadiansPerDegree, s.arrow, e2);
  out.arrowhead((a1 - 90) * vorn::kRadiansPerDegree, s.arrow, p.p16);
  brokenArc(out, box, *v, r, a1, a2, flat(p.p16), flat(e2), z);
}

void threePointAngle(const FigureOut& out, const AngularPoints& p, const DimSettings& s,
                     const TextBox& box, double offset) {
  const pnt_2d v = flat(p.p15);
  const double a1 = degreesOf(v, flat(p.p13)), a2 = degreesOf(v, flat(p.p14));
  const pnt_3d to_arc = minus(p.p10, p.p15);
  const double r = std::sqrt(to_arc.x * to_arc.x + to_arc.y * to_arc.y + to_arc.z * to_arc.z);
  const double z = p.p15.z;
  const pnt_3d e1 = polar(v, r, a1, z), e2 = polar(v, r, a2, z);
  // Moves a point outward along its own ray from the vertex, keeping its z.
  const auto away = [&](const pnt_3d& from, double degrees) {
    if (offset == 0) return from;
    const double a = degrees * vorn::kRadiansPerDegree;
    return pnt_3d{from.x + offset * std::cos(a), from.y + offset * std::sin(a), from.z};
  };
  out.segment(away(p.p13, a1), polar(v, r + s.beyond, a1, z));
  out.segment(away(p.p14, a2), polar(v, r + s.beyond, a2, z));
  out.arrowhead((a2 + 90) * vorn::kRadiansPerDegree, s.arrow, e2);
  out.arrowhead((a1 - 90) * vorn::kRadiansPerDegree, s.arrow, e1);
  brokenArc(out, box, v, r, a1, a2, flat(e1), flat(e2), z);
}

}  // namespace kvview
