#include "display/dimensions/dimension_figure.h"

#include "database/kvdata.h"
#include "display/kvdimension.h"
#include "display/kvrender.h"
#include "display/kvtext.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"

#include <algorithm>
#include <cmath>

namespace kvview {

DimSettings dimSettings(const scrn_glb* context) {
  const dimstyle_tbl& style = context->drawing->header->dimstyle;
  const double k = std::fabs(style.dimscale) <= 1e-7 ? 1.0 : style.dimscale;
  return {k * style.dimasz, k * style.dimexo, k * style.dimexe, k * style.dimgap,
          k * style.dimtxt, k * style.dimcen, style.dimtad == 1};
}

TextBox textBox(scrn_glb* context, const dim_ent& dimension, const DimSettings& settings,
                double angle, double z) {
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
  kv_transformpnt2d(matrix, &box[4], &point);
  placed.text_point = {point.x, point.y, z};
  return placed;
}

void segment(scrn_glb* context, const pnt_3d& from, const pnt_3d& to) {
  kv_draw_line_solid(context, &from, &to);
}

void arrowhead(scrn_glb* context, double radians, double size, const pnt_3d& tip) {
  pnt_3d barb1, barb2;
  kv_get_arrow_head_wcs(radians, size, &tip, &barb1, &barb2);
  segment(context, tip, barb1);
  segment(context, barb1, barb2);
  segment(context, barb2, tip);
}

void arcSegments(scrn_glb* context, pnt_2d centre, double radius, double start, double end,
                 double z) {
  double sweep = std::fmod(end - start, 360.0);
  if (sweep <= 1e-7) sweep += 360.0;
  const int32_t chords = std::max(context->curve_segments, 1);
  const auto at = [&](int32_t i) {
    const double a = (start + sweep * i / chords) * kDegreesToRadians;
    return pnt_3d{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), z};
  };
  for (int32_t i = 0; i < chords; ++i) segment(context, at(i), at(i + 1));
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

pnt_2d nearest(const std::vector<pnt_2d>& crossings, pnt_2d to) {
  double best = 1.7e+200;
  pnt_2d found = to;
  for (const pnt_2d& p : crossings) {
    const double d = std::hypot(p.x - to.x, p.y - to.y);
    if (d < best - (std::fabs(best) + 1.0) * 1e-7) {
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
  segment(context, {near_b.x, near_b.y, b.z}, b);
  if (!leave_out_a) segment(context, {near_a.x, near_a.y, a.z}, a);
}

}  // namespace kvview
