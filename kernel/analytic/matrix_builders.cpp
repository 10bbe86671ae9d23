// Builders: each makes its elementary matrix from the identity and multiplies
// it onto the caller's matrix from the right, so calls apply in call order.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// An elementary 2D matrix, indexed [row][column].
struct Elementary2d {
  std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
  double& operator()(int r, int c) { return m[r * 3 + c]; }
  void applyTo(double* matrix) const { kv_mat33mult(m.data(), matrix); }
};

struct Elementary3d {
  std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double& operator()(int r, int c) { return m[r * 4 + c]; }
  void applyTo(double* matrix) const { kv_mat44mult(m.data(), matrix); }
};

// A factor not above the tolerance (zero or negative) counts as 1.
double usableFactor(double factor) { return factor <= KV_TOLERANCE ? 1.0 : factor; }

enum Axis { kX = 0, kY = 1, kZ = 2 };

// Right-handed rotation about a coordinate axis, given its cosine and sine.
Elementary3d axisRotation(Axis axis, double c, double s) {
  Elementary3d r;
  const int i = axis == kX ? 1 : axis == kY ? 2 : 0;  // the two axes that turn, in cyclic order
  const int j = axis == kX ? 2 : axis == kY ? 0 : 1;
  r(i, i) = c;
  r(i, j) = s;
  r(j, i) = -s;
  r(j, j) = c;
  return r;
}

Elementary3d translation(double tx, double ty, double tz) {
  Elementary3d t;
  t(3, 0) = tx;
  t(3, 1) = ty;
  t(3, 2) = tz;
  return t;
}

// Rotation by the angle about the directed line from p1 to p2: the axis is
// turned onto +z, the rotation made about z, and the axis turned back.
int32_t rotateAboutLine(double radians, const line_3d& axis, double* matrix) {
  const pnt_3d& p1 = axis.start;
  const double dx = axis.end.x - p1.x, dy = axis.end.y - p1.y, dz = axis.end.z - p1.z;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length <= KV_TOLERANCE) return 57;
  const double a = dx / length, b = dy / length, c = dz / length;
  const double e = std::sqrt(b * b + c * c);

  translation(-p1.x, -p1.y, -p1.z).applyTo(matrix);
  if (e > KV_TOLERANCE) {
    axisRotation(kX, c / e, b / e).applyTo(matrix);
    axisRotation(kY, e, -a).applyTo(matrix);
    axisRotation(kZ, std::cos(radians), std::sin(radians)).applyTo(matrix);
    axisRotation(kY, e, a).applyTo(matrix);
    axisRotation(kX, c / e, -b / e).applyTo(matrix);
  } else {
    // Along the x axis: the turn about x, reversed for a line pointing along -x.
    const double turn = a > 0 ? radians : -radians;
    axisRotation(kX, std::cos(turn), std::sin(turn)).applyTo(matrix);
  }
  translation(p1.x, p1.y, p1.z).applyTo(matrix);
  return 0;
}

}  // namespace

extern "C" {

void kv_translatematrix2d(double tx, double ty, double matrix[9]) {
  Elementary2d t;
  t(2, 0) = tx;
  t(2, 1) = ty;
  t.applyTo(matrix);
}

void kv_translatematrix3d(double tx, double ty, double tz, double matrix[16]) {
  translation(tx, ty, tz).applyTo(matrix);
}

// Counter-clockwise about the centre, with no small-angle shortcut.
void kv_rotationmatrix2d(double angle, const pnt_2d* centre, double matrix[9]) {
  const double radians = angle * KV_RADIANS_PER_DEGREE;
  const double c = std::cos(radians), s = std::sin(radians);
  const double cx = centre->x, cy = centre->y;
  Elementary2d r;
  r(0, 0) = c;
  r(0, 1) = s;
  r(1, 0) = -s;
  r(1, 1) = c;
  r(2, 0) = (1 - c) * cx + s * cy;
  r(2, 1) = cy - c * cy - s * cx;
  r.applyTo(matrix);
}

int32_t kv_rotationmatrix3d(int32_t mode, double angle, const line_3d* axis, double matrix[16]) {
  const double radians = angle * KV_RADIANS_PER_DEGREE;
  switch (static_cast<uint32_t>(mode)) {
    case 1: axisRotation(kY, std::cos(radians), std::sin(radians)).applyTo(matrix); return 0;
    case 2: axisRotation(kZ, std::cos(radians), std::sin(radians)).applyTo(matrix); return 0;
    case 3: return rotateAboutLine(radians, *axis, matrix);
    default: axisRotation(kX, std::cos(radians), std::sin(radians)).applyTo(matrix); return 0;
  }
}

// Both factors count as 1 only when neither is above the tolerance.
void kv_scalematrix2d(double sx, double sy, const pnt_2d* base, double matrix[9]) {
  if (sx <= KV_TOLERANCE && sy <= KV_TOLERANCE) sx = sy = 1.0;
  Elementary2d s;
  s(0, 0) = sx;
  s(1, 1) = sy;
  s(2, 0) = (1 - sx) * base->x;
  s(2, 1) = (1 - sy) * base->y;
  s.applyTo(matrix);
}

int32_t kv_scalematrix3d(double sx, double sy, double sz, const pnt_3d* base, double matrix[16]) {
  const double factors[3] = {usableFactor(sx), usableFactor(sy), usableFactor(sz)};
  const double centre[3] = {base->x, base->y, base->z};
  Elementary3d s;
  for (int i = 0; i < 3; ++i) {
    s(i, i) = factors[i];
    s(3, i) = (1 - factors[i]) * centre[i];
  }
  s.applyTo(matrix);
  return 0;
}

void kv_shearmatrix2d(int32_t mode, double s, double matrix[9]) {
  Elementary2d r;
  if (mode == 1)
    r(0, 1) = s;
  else
    r(1, 0) = s;
  r.applyTo(matrix);
}

void kv_shearmatrix3d(int32_t mode, double a, double b, double matrix[16]) {
  const int row = mode == 1 ? 1 : mode == 2 ? 2 : 0;
  const int first = row == 0 ? 1 : 0;   // the column that takes a
  const int second = row == 2 ? 1 : 2;  // the column that takes b
  Elementary3d r;
  r(row, first) = a;
  r(row, second) = b;
  r.applyTo(matrix);
}

void kv_reflectmatrix2d(int32_t mode, double matrix[9]) {
  Elementary2d r;
  switch (static_cast<uint32_t>(mode)) {
    case 1: r(0, 0) = -1; break;
    case 2: r(0, 0) = r(1, 1) = -1; break;
    case 3:
      r(0, 0) = r(1, 1) = 0;
      r(0, 1) = r(1, 0) = 1;
      break;
    case 4:
      r(0, 0) = r(1, 1) = 0;
      r(0, 1) = r(1, 0) = -1;
      break;
    default: r(1, 1) = -1; break;
  }
  r.applyTo(matrix);
}

void kv_reflectmatrix3d(int32_t mode, double matrix[16]) {
  const int axis = mode == 1 ? 1 : mode == 2 ? 2 : 0;
  Elementary3d r;
  r(axis, axis) = -1;
  r.applyTo(matrix);
}

}  // extern "C"
