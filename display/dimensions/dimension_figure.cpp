/*
 * Turns a dimension's style and text into the pieces a figure is made of: scaled settings, a
 * placed text box, and the solid lines, arrowheads and arcs drawn around it. A figure first gets
 * its DimSettings, then a text box sized from them, and draws while a DimensionFrame holds the
 * dimension's layer and colour on the context. The broken line and broken arc look for crossings
 * with the four box edges and pick the one nearest each end, so the gap falls where the text
 * stands. FigureOut lets the same plane figure be drawn either directly in the world or through a
 * matrix.
 */
#include "display/dimensions/dimension_figure.h"

#include "database/kvdata.h"
#include "display/kvattrib.h"
#include "display/kvcurve.h"
#include "display/kvdimension.h"
#include "display/kvrender.h"
#include "display/kvtext.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>

namespace kvview {

DimSettings dimSettings(const scrn_glb* context) {
  const dimstyle_tbl& style = context->drawing->header->dimstyle;
  // A scale within the tolerance of 0 counts as 1, since multiplying by it would shrink the whole
  // figure to nothing. With dimasz 0.2, a dimscale of 0 gives an arrow of 0.2 and a dimscale of 3
  // gives 0.6.
  const double k = std::fabs(style.dimscale) <= KV_TOLERANCE ? 1.0 : style.dimscale;
  return {k * style.dimasz, k * style.dimexo, k * style.dimexe, k * style.dimgap,
          k * style.dimtxt, k * style.dimcen, style.dimtad == 1};
}

TextBox textBox(scrn_glb* context, const dim_ent& dimension, const DimSettings& settings,
                double angle, double z) {
  // A null text is measured as an empty string.
  const char* text = dimension.text ? dimension.text : "";
  const double length = kv_text_ulen(context, text, settings.text_height);
  pnt_2d box[5];
  kv_box_text_wcs(length, settings.gap, settings.text_height, box);
  double matrix[9];
  const pnt_2d at = flat(dimension.textpnt);
  kv_position_text_box_wcs(&at, angle, matrix);
  TextBox placed{};
  for (int k = 0; k < 4; ++k) kv_transformpnt2d(matrix, &box[k], &placed.corners[k]);
  pnt_2d point;
  // The fifth point is the start of the text, not a corner; it takes its height from z because the
  // box itself is worked out in two dimensions.
  kv_transformpnt2d(matrix, &box[4], &point);
  placed.text_point = {point.x, point.y, z};
  return placed;
}

// The initialisers save the context's layer slot and colour before the body replaces them; the
// destructor depends on that order.
DimensionFrame::DimensionFrame(scrn_glb* context, entity* dimension)
    : c_(context), layer_(context->current_layer_slot), color_(context->color) {
  kv_set_current_layer(c_, dimension->layer);
  kv_set_current_color(c_, dimension->color);
}

DimensionFrame::~DimensionFrame() {
  c_->current_layer_slot = layer_;
  kv_set_current_color(c_, color_);
}

// The full distance is applied on each axis separately, not shared out along the direction. With
// direction (3, -4, 0) and distance 0.5 the point moves by (0.5, -0.5, 0).
pnt_3d movedAlong(const pnt_3d& p, const pnt_3d& direction, double distance, bool along_z) {
  const auto step = [&](double d) {
    return std::fabs(d) <= KV_TOLERANCE ? 0.0 : (d > 0 ? distance : -distance);
  };
  return {p.x + step(direction.x), p.y + step(direction.y),
          p.z + (along_z ? step(direction.z) : 0.0)};
}

void segment(scrn_glb* context, const pnt_3d& from, const pnt_3d& to) {
  kv_draw_line_solid(context, &from, &to);
}

// The box is turned and moved to point 11 within the entity system first, and only then carried
// into the world, because both the angle and point 11 belong to that system.
std::array<pnt_3d, 9> spaceTextBox(scrn_glb* context, const dim_ent& dimension,
                                   const DimSettings& settings, const ecs_def& coordsys,
                                   double angle) {
  const char* text = dimension.text ? dimension.text : "";
  const double length = kv_text_ulen(context, text, settings.text_height);
  std::array<pnt_3d, 9> box;
  kv_box_text_ecs(length, settings.gap, settings.text_height, box.data());
  double matrix[16];
  kv_position_text_box_ecs(&dimension.textpnt, angle, matrix);
  for (pnt_3d& point : box) {
    pnt_3d placed;
    kv_transformpnt3d(matrix, &point, &placed);
    kv_ecs_to_wcs(&coordsys, &placed, &point);
  }
  return box;
}

// The ranges are open and leave 15 degrees free on each side of an axis: 40 gives 1, 200 gives -1,
// and 80 or exactly 15 gives 0. Degrees must already lie in 0 to 360, as a negative angle matches
// no range.
int shoulderSide(double degrees) {
  const auto inside = [&](double low, double high) {
    return degrees > low + vorn::kEngineTolerance.allowance(low) &&
           degrees < high - vorn::kEngineTolerance.allowance(high);
  };
  if (inside(15, 75) || inside(285, 345)) return 1;
  if (inside(105, 165) || inside(195, 255)) return -1;
  return 0;
}

pnt_3d FigureOut::world(const pnt_3d& p) const {
  if (!to_world_) return p;
  pnt_3d mapped;
  kv_transformpnt3d(to_world_, &p, &mapped);
  return mapped;
}

void FigureOut::segment(const pnt_3d& from, const pnt_3d& to) const {
  kvview::segment(c_, world(from), world(to));
}

// The barbs are worked out in the figure's plane and mapped afterwards by segment(), so the head
// lies in the same plane as the rest of the figure.
void FigureOut::arrowhead(double radians, double size, const pnt_3d& tip) const {
  pnt_3d barb1, barb2;
  kv_get_arrow_head_wcs(radians, size, &tip, &barb1, &barb2);
  segment(tip, barb1);
  segment(barb1, barb2);
  segment(barb2, tip);
}

void FigureOut::arc(pnt_2d centre, double radius, double start, double end, double z) const {
  // With a matrix, the arc is cut into chords in its plane and the chord points are then carried
  // into the world.
  if (to_world_) {
    const arc_ent arc{{centre.x, centre.y, z}, radius, start, end};
    kv_draw_dimarc_ecs(c_, &arc, to_world_);
    return;
  }
  const arc_ent arc{{centre.x, centre.y, z}, radius, start, end};
  const pnt_3d up{0, 0, 1};
  kv_draw_arc_solid(c_, &arc, &up, 0);
}

// a1 belongs to end1 and a2 to end2. For an arc from 0 to 90 degrees crossed at 40 and 50, the
// pieces are 0 to 40 and 50 to 90. One crossing leaves no gap to bound, so the arc is then drawn
// whole.
void brokenArc(const FigureOut& out, const TextBox& box, pnt_2d centre, double radius, double a1,
               double a2, pnt_2d end1, pnt_2d end2, double z) {
  const auto crossings = arcCrossings(box, centre, radius, a1, a2);
  if (crossings.size() < 2) {
    out.arc(centre, radius, a1, a2, z);
    return;
  }
  out.arc(centre, radius, a1, degreesOf(centre, nearest(crossings, end1)), z);
  out.arc(centre, radius, degreesOf(centre, nearest(crossings, end2)), a2, z);
}

std::vector<pnt_2d> lineCrossings(const TextBox& box, pnt_2d from, pnt_2d to) {
  std::vector<pnt_2d> found;
  const line_2d line{from, to};
  for (int k = 0; k < 4; ++k) {
    const line_2d edge{box.corners[k], box.corners[(k + 1) % 4]};
    pnt_2d p;
    if (kv_intersect_ls(&edge, &line, &p)) found.push_back(p);
  }
  return found;
}

// An edge can meet the arc twice, so a single edge may supply both crossings that brokenArc needs.
std::vector<pnt_2d> arcCrossings(const TextBox& box, pnt_2d centre, double radius, double start,
                                 double end) {
  std::vector<pnt_2d> found;
  arc_2d arc{centre.x, centre.y, radius, 1, start, end};
  for (int k = 0; k < 4; ++k) {
    const line_2d edge{box.corners[k], box.corners[(k + 1) % 4]};
    pnt_2d p1, p2;
    int32_t count = 0;
    kv_intarcline_ls(&arc, &edge, &p1, &p2, &count);
    if (count > 0) found.push_back(p1);
    if (count > 1) found.push_back(p2);
  }
  return found;
}

// With no crossings the target point itself comes back. A later crossing must be closer by more
// than the allowance to replace the one held, so near ties keep the earlier edge's.
pnt_2d nearest(const std::vector<pnt_2d>& crossings, pnt_2d to) {
  double best = 1.7e+200;
  pnt_2d found = to;
  for (const pnt_2d& p : crossings) {
    const double d = std::hypot(p.x - to.x, p.y - to.y);
    if (d < best - vorn::kEngineTolerance.allowance(best)) {
      best = d;
      found = p;
    }
  }
  return found;
}

void brokenLine(scrn_glb* context, const TextBox& box, const pnt_3d& a, const pnt_3d& b,
                bool leave_out_a) {
  const auto crossings = lineCrossings(box, flat(a), flat(b));
  if (crossings.size() < 2) {
    segment(context, a, b);
    return;
  }
  const pnt_2d near_b = nearest(crossings, flat(b)), near_a = nearest(crossings, flat(a));
  // Crossings are flat, so each piece takes the height of its own end. For a line from x = 0 to x
  // = 10 crossed at 4 and 6, this draws 6 to 10 and the next line draws 4 to 0.
  segment(context, {near_b.x, near_b.y, b.z}, b);
  if (!leave_out_a) segment(context, {near_a.x, near_a.y, a.z}, a);
}

}  // namespace kvview
