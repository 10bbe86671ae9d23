// The dimension kinds in the XY plane, each built from its definition points
// and drawn segment by segment, then its text written.

#include "display/kvdimension.h"
#include "display/dimensions/dimension_figure.h"

#include "display/kvattrib.h"
#include "database/kvdim.h"

#include <cmath>

namespace kvview {
namespace {

constexpr double kPi = 3.1415926536;

const dim_ent& recordOf(const entity* dimension) {
  return *static_cast<const dim_ent*>(dimension->geometry);
}

// A point moved by the distance per axis, in the sign of the direction's
// components (a component within 1e-7 of 0 does not move it).
pnt_3d movedAlong(const pnt_3d& p, const pnt_3d& direction, double distance) {
  const auto step = [&](double d) { return std::fabs(d) <= 1e-7 ? 0.0 : (d > 0 ? distance : -distance); };
  return {p.x + step(direction.x), p.y + step(direction.y), p.z};
}

pnt_3d minus(const pnt_3d& a, const pnt_3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

pnt_3d polar(pnt_2d centre, double radius, double degrees, double z) {
  const double a = degrees * kDegreesToRadians;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), z};
}

double degreesOf(pnt_2d from, pnt_2d to) {
  double a = direction(from, to) * kRadiansToDegrees;
  return a < 0 ? a + 360.0 : a;
}

// The layer and colour of the dimension current while its figure is drawn;
// the text is written after they are put back.
class DimensionFrame {
 public:
  DimensionFrame(scrn_glb* context, entity* dimension)
      : c_(context), layer_(context->current_layer_slot), color_(context->color) {
    kv_set_current_layer(c_, dimension->layer);
    kv_set_current_color(c_, dimension->color);
  }
  ~DimensionFrame() {
    c_->current_layer_slot = layer_;
    kv_set_current_color(c_, color_);
  }

 private:
  scrn_glb* c_;
  int32_t layer_, color_;
};

template <class Figure>
int32_t drawKind(scrn_glb* context, entity* dimension, double angle, double z, Figure figure) {
  if (!context || !dimension || !dimension->geometry || !context->drawing) return 0;
  const dim_ent& d = recordOf(dimension);
  const DimSettings settings = dimSettings(context);
  const TextBox box = textBox(context, d, settings, angle, z);
  {
    DimensionFrame frame(context, dimension);
    figure(d, settings, box);
  }
  return kv_draw_dim_txt(context, dimension, &box.text_point, angle, settings.text_height);
}

double textAngle(const entity* dimension) {
  const dim_ent& d = recordOf(dimension);
  return d.textrot + d.angle;
}

// Draws the arc about the centre, broken around the box at the crossings
// nearest its two ends.
void brokenArc(scrn_glb* c, const TextBox& box, pnt_2d centre, double radius, double a1,
               double a2, pnt_2d end1, pnt_2d end2, double z) {
  const auto crossings = arcCrossings(box, centre, radius, a1, a2);
  if (crossings.size() < 2) {
    arcSegments(c, centre, radius, a1, a2, z);
    return;
  }
  arcSegments(c, centre, radius, a1, degreesOf(centre, nearest(crossings, end1)), z);
  arcSegments(c, centre, radius, degreesOf(centre, nearest(crossings, end2)), a2, z);
}

// Where the lines through a, b and through c, d meet; none when parallel.
std::optional<pnt_2d> meeting(pnt_2d a, pnt_2d b, pnt_2d c, pnt_2d d) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double cross = rx * sy - ry * sx;
  if (std::fabs(cross) <= 1e-12) return std::nullopt;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / cross;
  return pnt_2d{a.x + t * rx, a.y + t * ry};
}

}  // namespace
}  // namespace kvview

using namespace kvview;

extern "C" {

int32_t kv_draw_linear_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  const dim_ent& dim = recordOf(dimension);
  return drawKind(context, dimension, textAngle(dimension), dim.defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
    const pnt_3d &a = d.defpnt3, &dp = d.defpnt, &c = d.defpnt2;
    const pnt_3d along = minus(dp, a);
    const double turn = std::atan2(along.y, along.x) + 1.5707963268;
    const pnt_2d n{std::cos(turn), std::sin(turn)};
    // Point 13's foot on the dimension line, on either side.
    const double reach = (c.x - dp.x) * n.x + (c.y - dp.y) * n.y;
    const pnt_3d u{dp.x + reach * n.x, dp.y + reach * n.y, dp.z};
    pnt_3d second_from = movedAlong(a, along, s.offset), second_to = movedAlong(dp, along, s.beyond);
    second_from.z = second_to.z = a.z;
    const pnt_3d toward_u = minus(u, c);
    pnt_3d first_from = movedAlong(c, toward_u, s.offset), first_to = movedAlong(u, toward_u, s.beyond);
    first_from.z = first_to.z = a.z;
    segment(context, second_from, second_to);
    segment(context, first_from, first_to);
    brokenLine(context, box, dp, u, s.text_above);
    const double rotation = d.angle * kDegreesToRadians;
    arrowhead(context, rotation + kPi, s.arrow, u);
    arrowhead(context, rotation, s.arrow, dp);
  });
}

int32_t kv_draw_diameter_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), recordOf(dimension).defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
    const double f = direction(flat(d.defpnt4), flat(d.defpnt));
    brokenLine(context, box, d.defpnt4, d.defpnt, s.text_above);
    arrowhead(context, f, s.arrow, d.defpnt);
    arrowhead(context, f + kPi, s.arrow, d.defpnt4);
  });
}

int32_t kv_draw_radius_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), recordOf(dimension).defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox&) {
    const pnt_3d &c = d.defpnt, &q = d.defpnt4;
    const pnt_3d h = movedAlong(q, minus(q, c), d.leader_length);
    const double r = degreesOf(flat(c), flat(q));
    const auto inside = [&](double low, double high) {
      return r > low + (std::fabs(low) + 1) * 1e-7 && r < high - (std::fabs(high) + 1) * 1e-7;
    };
    const double m = s.centre_mark;
    segment(context, c, q);
    segment(context, {c.x - m, c.y, c.z}, {c.x + m, c.y, c.z});
    segment(context, {c.x, c.y + m, c.z}, {c.x, c.y - m, c.z});
    segment(context, q, h);
    if (inside(15, 75) || inside(285, 345)) segment(context, h, {h.x + s.arrow, h.y, h.z});
    if (inside(105, 165) || inside(195, 255)) segment(context, h, {h.x - s.arrow, h.y, h.z});
    arrowhead(context, r * kDegreesToRadians, s.arrow, q);
  });
}

int32_t kv_draw_angular_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), recordOf(dimension).defpnt.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
    segment(context, d.defpnt3, d.defpnt2);
    segment(context, d.defpnt4, d.defpnt);
    // Parallel lines have no vertex and get no arc.
    const auto v = meeting(flat(d.defpnt3), flat(d.defpnt2), flat(d.defpnt4), flat(d.defpnt));
    if (!v) return;
    const double a1 = degreesOf(*v, flat(d.defpnt2)), a2 = degreesOf(*v, flat(d.defpnt));
    const double r = std::hypot(d.defpnt5.x - v->x, d.defpnt5.y - v->y);
    const double z = d.defpnt.z;
    const pnt_3d e2 = polar(*v, r, a2, z);
    arrowhead(context, (a2 + 90) * kDegreesToRadians, s.arrow, e2);
    arrowhead(context, (a1 - 90) * kDegreesToRadians, s.arrow, d.defpnt5);
    brokenArc(context, box, *v, r, a1, a2, flat(d.defpnt5), flat(e2), z);
  });
}

int32_t kv_draw_angle3p_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawKind(context, dimension, textAngle(dimension), recordOf(dimension).defpnt4.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox& box) {
    const pnt_2d v = flat(d.defpnt4);
    const double a1 = degreesOf(v, flat(d.defpnt2)), a2 = degreesOf(v, flat(d.defpnt3));
    const pnt_3d to_arc = minus(d.defpnt, d.defpnt4);
    const double r = std::sqrt(to_arc.x * to_arc.x + to_arc.y * to_arc.y + to_arc.z * to_arc.z);
    const double z = d.defpnt4.z;
    const pnt_3d e1 = polar(v, r, a1, z), e2 = polar(v, r, a2, z);
    segment(context, d.defpnt2, polar(v, r + s.beyond, a1, z));
    segment(context, d.defpnt3, polar(v, r + s.beyond, a2, z));
    arrowhead(context, (a2 + 90) * kDegreesToRadians, s.arrow, e2);
    arrowhead(context, (a1 - 90) * kDegreesToRadians, s.arrow, e1);
    brokenArc(context, box, v, r, a1, a2, flat(e1), flat(e2), z);
  });
}

int32_t kv_draw_ordinate_dim_wcs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  const bool x_datum = (recordOf(dimension).dimtype & DIM_ORDINATE_X) != 0;
  return drawKind(context, dimension, x_datum ? 90.0 : 0.0, recordOf(dimension).defpnt2.z,
                  [&](const dim_ent& d, const DimSettings& s, const TextBox&) {
    pnt_3d from = d.defpnt2;
    (x_datum ? from.y : from.x) += s.offset;
    segment(context, from, d.defpnt3);
  });
}

}  // extern "C"
