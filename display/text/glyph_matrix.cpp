/*
 * Composes the context's 3 x 3 glyph matrix by multiplying each step onto what is already there. A
 * new text therefore needs resetGlyphMatrix first, or it inherits the earlier steps. Shears,
 * mirrors and rotations go through about, which makes each of them three products.
 */
#include "display/text/glyph_matrix.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvview {
namespace {

using Matrix = std::array<double, 9>;

void apply(scrn_glb* context, const Matrix& step) {
  const double* m = context->glyph_matrix;
  // Summed apart because m points at the matrix being replaced; writing in place would feed new
  // values into later sums.
  Matrix product{};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) product[3 * r + k] += m[3 * r + j] * step[3 * j + k];
  std::ranges::copy(product, context->glyph_matrix);
  context->glyph_matrix_on = 1;
}

// The step taken about o: moved to the origin, stepped, moved back.
void about(scrn_glb* context, pnt_2d o, const Matrix& step) {
  glyphTranslate(context, -o.x, -o.y);
  apply(context, step);
  glyphTranslate(context, o.x, o.y);
}

}  // namespace

void resetGlyphMatrix(scrn_glb* context) {
  constexpr Matrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::ranges::copy(identity, context->glyph_matrix);
}

void glyphTranslate(scrn_glb* context, double dx, double dy) {
  apply(context, {1, 0, 0, 0, 1, 0, dx, dy, 1});
}

// At 45 degrees about o = (0, 10), the point (5, 12) goes to (7, 12).
void glyphShear(scrn_glb* context, pnt_2d o, double degrees) {
  about(context, o, {1, 0, 0, std::tan(degrees * vorn::kRadiansPerDegree), 1, 0, 0, 0, 1});
}

void glyphMirrorY(scrn_glb* context, pnt_2d o) { about(context, o, {1, 0, 0, 0, -1, 0, 0, 0, 1}); }

void glyphMirrorX(scrn_glb* context, pnt_2d o) { about(context, o, {-1, 0, 0, 0, 1, 0, 0, 0, 1}); }

// Positive degrees turn +x towards +y: at 90 about the origin, (1, 0) goes to (0, 1).
void glyphRotate(scrn_glb* context, pnt_2d o, double degrees) {
  const double c = std::cos(degrees * vorn::kRadiansPerDegree),
               s = std::sin(degrees * vorn::kRadiansPerDegree);
  about(context, o, {c, s, 0, -s, c, 0, 0, 0, 1});
}

}  // namespace kvview
