#pragma once
// The hatch lines of one pattern line over a closed boundary: scanlines at the
// pattern's angle and spacing, cut into runs inside the boundary, and the runs
// into the pattern's dashes and dots.

#include "database/kventtypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kvview {

// A line of a hatch, or a dot when `dot` is set (start and end are equal),
// in the colour of its pattern line's first dash.
struct HatchPiece {
  pnt_2d start;
  pnt_2d end;
  bool dot;
  int32_t color;
};

// What one hatch may add: far beyond any real fill, and a bound on the time
// and memory that a tiny spacing or dash length could otherwise take.
inline constexpr std::size_t kMaxHatchPieces = 1'000'000;

// Appends the pieces of the pattern line (lengths in drawing units) inside the
// boundary, a closed outline whose last point does not repeat its first.
// False when the pieces would exceed kMaxHatchPieces; what was appended is
// then incomplete.
bool appendHatchLines(std::span<const pnt_2d> boundary, const fill_pattern& line,
                      std::vector<HatchPiece>& pieces);

}  // namespace kvview
