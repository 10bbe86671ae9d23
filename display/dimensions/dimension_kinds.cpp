// The dimension kinds in the XY plane, each built from its definition points
// and drawn segment by segment, then its text written.

#include "display/kvdimension.h"
#include "display/dimensions/angular_figures.h"

#include "database/kvdim.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace kvview {
namespace {

// Shared course of the kinds in this plane. The text box is measured before the figure runs, since
// the figure may have to break its line around it. The inner scope ends the frame ahead of the
// text call, whose result is returned; 0 comes back when there is nothing to draw from.
template <class Figure>
int32_t drawKind(scrn_glb* context, entity* dimension, double angle, double z, Figure figure) {
  if (!context || !dimension || !dimension->geometry || !context->drawing) return 0;
  const dim_ent& d = dimensionOf(dimension);
  const DimSettings settings = dimSettings(context);
  const TextBox box = textBox(context, d, settings, angle, z);
  {
    DimensionFrame frame(context, dimension);
    figure(d, settings, box);
  }
  return kv_draw_dim_txt(context, dimension, &box.text_point, angle, settings.text_height);
}

// Both parts are in degrees. The geometry is read unchecked, so callers test it first.
double textAngle(const entity* dimension) {
  const dim_ent& d = dimensionOf(dimension);
  return d.textrot + d.angle;
}

}  // namespace
}  // namespace kvview

using namespace kvview;

extern "C" {

int32_t kv_draw_linear_dim_wcs(scrn_glb* context, entity* dimension) {
  // Tested here as well as in drawKind, because the angle and height passed to drawKind are read
  // from the geometry first.
  if (!dimension || !dimension->geometry) return 0;
  const dim_ent& dim = dimensionOf(dimension);
  return drawKind(context, dimension, textAngle(dimension), dim.defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
                    const pnt_3d &a = d.defpnt3, &dp = d.defpnt, &c = d.defpnt2;
                    const pnt_3d along = minus(dp, a);
                    // The extension line runs from a to dp, and a quarter turn from it gives n,
                    // the unit direction of the dimension line. With a = (10, 0), dp = (10, 5) and
                    // c = (0, 0), n is (-1, 0), reach is 10 and u is (0, 5).
                    const double turn = std::atan2(along.y, along.x) + vorn::kHalfPi;
                    const pnt_2d n{std::cos(turn), std::sin(turn)};
                    // Point 13's foot on the dimension line, on either side.
                    const double reach = (c.x - dp.x) * n.x + (c.y - dp.y) * n.y;
                    const pnt_3d u{dp.x + reach * n.x, dp.y + reach * n.y, dp.z};
                    // The extension line starts the offset away from the measured point and runs
                    // on past the dimension line. In the same example, offset 0.5 and beyond 1
                    // draw it from (10, 0.5) to (10, 6).
                    pnt_3d second_from = movedAlong(a, along, s.offset),
                           second_to = movedAlong(dp, along, s.beyond);
                    // Both extension lines lie at the height of a, while the dimension line keeps
                    // that of dp.
                    second_from.z = second_to.z = a.z;
                    // c may lie on the other side of the dimension line from a, so its extension
                    // line takes its signs from its own direction towards u.
                    const pnt_3d toward_u = minus(u, c);
                    pnt_3d first_from = movedAlong(c, toward_u, s.offset),
                           first_to = movedAlong(u, toward_u, s.beyond);
                    first_from.z = first_to.z = a.z;
                    segment(context, second_from, second_to);
                    segment(context, first_from, first_to);
                    // With text above the line, the piece at dp is dropped, but only if the line
                    // really crosses the box twice; otherwise it is drawn whole.
                    brokenLine(context, box, dp, u, s.text_above);
                    const double rotation = d.angle * vorn::kRadiansPerDegree;
                    // The heads follow the stored rotation, not the points: at rotation 0 the one
                    // at dp points to +x and the one at u to -x.
                    FigureOut(context).arrowhead(rotation + vorn::kPi, s.arrow, u);
                    FigureOut(context).arrowhead(rotation, s.arrow, dp);
                  });
}

int32_t kv_draw_diameter_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), dimensionOf(dimension).defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
                    // f runs from defpnt4 to defpnt, so the head at defpnt uses it as it is and
                    // the one at defpnt4 is turned by half a circle; both point outwards.
                    const double f = direction(flat(d.defpnt4), flat(d.defpnt));
                    brokenLine(context, box, d.defpnt4, d.defpnt, s.text_above);
                    FigureOut(context).arrowhead(f, s.arrow, d.defpnt);
                    FigureOut(context).arrowhead(f + vorn::kPi, s.arrow, d.defpnt4);
                  });
}

// The text box goes unused here, so the radius line is not broken around the text.
int32_t kv_draw_radius_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), dimensionOf(dimension).defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox&) {
                    const pnt_3d &c = d.defpnt, &q = d.defpnt4;
                    // The leader goes on past q by leader_length on each axis: c = (0, 0), q = (3,
                    // 4) and length 1 put h at (4, 5).
                    const pnt_3d h = movedAlong(q, minus(q, c), d.leader_length);
                    // Degrees from 0 to 360 are what shoulderSide expects: a direction of -45
                    // would match nothing, while 315 turns right.
                    const double r = degreesOf(flat(c), flat(q));
                    const double m = s.centre_mark;
                    segment(context, c, q);
                    segment(context, {c.x - m, c.y, c.z}, {c.x + m, c.y, c.z});
                    segment(context, {c.x, c.y + m, c.z}, {c.x, c.y - m, c.z});
                    segment(context, q, h);
                    // Side 0 draws no shoulder. For q = (3, 4) about (0, 0) the direction is about
                    // 53 degrees, so the shoulder runs to the right of h by one arrow length.
                    if (const int side = shoulderSide(r))
                      segment(context, h, {h.x + side * s.arrow, h.y, h.z});
                    FigureOut(context).arrowhead(r * vorn::kRadiansPerDegree, s.arrow, q);
                  });
}

int32_t kv_draw_angular_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), dimensionOf(dimension).defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
                    twoLineAngle(FigureOut(context),
                                 {d.defpnt, d.defpnt2, d.defpnt3, d.defpnt4, d.defpnt5}, s, box);
                  });
}

int32_t kv_draw_angle3p_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  // The text's height comes from defpnt4 here, not from defpnt as in the other angular kind.
  return drawKind(context, dimension, textAngle(dimension), dimensionOf(dimension).defpnt4.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
                    threePointAngle(FigureOut(context),
                                    {d.defpnt, d.defpnt2, d.defpnt3, d.defpnt4, d.defpnt5}, s, box,
                                    0);
                  });
}

int32_t kv_draw_ordinate_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  const bool x_datum = (dimensionOf(dimension).dimtype & DIM_ORDINATE_X) != 0;
  // The text stands at 90 degrees for an x ordinate and at 0 otherwise; textrot and angle play no
  // part.
  return drawKind(context, dimension, x_datum ? 90.0 : 0.0, dimensionOf(dimension).defpnt2.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox&) {
                    // The gap is left along y for an x ordinate and along x otherwise: with offset
                    // 0.5, a leader from (2, 3) starts at (2, 3.5) or (2.5, 3).
                    pnt_3d from = d.defpnt2;
                    (x_datum ? from.y : from.x) += s.offset;
                    segment(context, from, d.defpnt3);
                  });
}

}  // extern "C"
