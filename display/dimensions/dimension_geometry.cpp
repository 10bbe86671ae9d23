// The shapes every dimension kind shares: arrowheads, the box around the
// dimension text and where that box stands.

#include "display/kvdimension.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace {
// Sideways reach of each barb as a share of the arrow's length.
constexpr double kBarb = 0.17633;
}  // namespace

extern "C" {

// The angle is the way the arrow points, in radians, and the barbs lie behind the tip on either
// side. Angle 0, size 2 and tip (5, 0) give barbs at (3, 0.35266) and (3, -0.35266), both at the
// tip's height.
void kv_get_arrow_head_wcs(double angle, double size, const pnt_3d* tip, pnt_3d* barb1,
                           pnt_3d* barb2) {
  if (!tip || !barb1 || !barb2) return;
  // Into (-pi, pi].
  if (angle > 3.1415930677) angle -= vorn::kTwoPi;
  const double c = std::cos(angle), s = std::sin(angle);
  const auto turned = [&](double x, double y) {
    return pnt_3d{tip->x + x * c - y * s, tip->y + x * s + y * c, tip->z};
  };
  *barb1 = turned(-size, size * kBarb);
  *barb2 = turned(-size, -size * kBarb);
}

// The box is centred on x = 0 with the text's base at y = 0, and needs room for five points.
// Length 4, gap 0.5 and height 1 give corners from (-2.5, -0.5) to (2.5, 1.5) and a text start of
// (-2, 0).
void kv_box_text_wcs(double length, double gap, double height, pnt_2d* box) {
  if (!box) return;
  const double half = length / 2 + gap;
  box[0] = {-half, -gap};
  box[1] = {half, -gap};
  box[2] = {half, height + gap};
  box[3] = {-half, height + gap};
  box[4] = {-length / 2, 0.0};
}

// Needs room for nine points: the flat outline at +gap, the same outline at -gap, then the text
// start at height 0.
void kv_box_text_ecs(double length, double gap, double height, pnt_3d* box) {
  if (!box) return;
  pnt_2d flat[5];
  kv_box_text_wcs(length, gap, height, flat);
  for (int k = 0; k < 4; ++k) {
    box[k] = {flat[k].x, flat[k].y, gap};
    box[k + 4] = {flat[k].x, flat[k].y, -gap};
  }
  box[8] = {flat[4].x, 0.0, 0.0};
}

// The translation stands in the last three entries, so points are multiplied as rows: x' = c*x -
// s*y + at.x.
void kv_position_text_box_wcs(const pnt_2d* at, double angle, double matrix[9]) {
  if (!at || !matrix) return;
  const double r = angle * vorn::kRadiansPerDegree, c = std::cos(r), s = std::sin(r);
  const double m[9] = {c, s, 0, -s, c, 0, at->x, at->y, 1};
  for (int k = 0; k < 9; ++k) matrix[k] = m[k];
}

void kv_position_text_box_ecs(const pnt_3d* at, double angle, double matrix[16]) {
  if (!at || !matrix) return;
  const double r = angle * vorn::kRadiansPerDegree, c = std::cos(r), s = std::sin(r);
  const double m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, at->x, at->y, at->z, 1};
  for (int k = 0; k < 16; ++k) matrix[k] = m[k];
}

}  // extern "C"
