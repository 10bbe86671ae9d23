#pragma once
// A bulged side as the outline check sees it: its ends, its bulge and the
// circle arcOfBulge puts its arc on, with a bound on how far the angles of
// that arc may turn its ends off the directions of the side's own ends from
// the centre. Within that bound the arc is the part of its circle on the
// bulge's side of the chord, so that boxes and meeting tests can be had from
// the chord and the centre without the arc's angles, which cost two
// arctangents and a tangent to make.

#include "breakdown/bulge_arc.h"
#include "kernel/support/tolerance.h"
#include "kernel/kvrecord.h"

#include <cmath>
#include <optional>

namespace areasplit {

struct BulgedSide {
  pnt_2d start{0.0, 0.0};
  pnt_2d end{0.0, 0.0};
  double bulge = 0.0;
  BulgeCircle circle;
  // Radians; nothing where the arc's angles may not follow the ends (an end
  // snapped onto an axis from further off, or onto the edge of its quadrant,
  // an arc taken from its other end, or one the kernel may take for its
  // whole circle), and for a straight side.
  std::optional<double> endSlip;
  // At most the least of the sweep of the arc's angles and the rest of its
  // circle, in degrees; only for a side with an end slip.
  double leastTurn = 0.0;
  // How far the end lies off the circle.
  double endOffCircle = 0.0;
  // The chord's unit normal away from the arc, and the part of
  // reachBeyondChord that does not depend on its arguments.
  double awayX = 0.0, awayY = 0.0;
  double reachBase = HUGE_VAL;
  double reachPerRadial = HUGE_VAL;

  // How far the point lies beyond the chord, away from the arc; negative on
  // the arc's side.
  double beyondChord(const pnt_2d& p) const {
    return awayX * (p.x - start.x) + awayY * (p.y - start.y);
  }
  // At least beyondChord of every point whose direction from the centre lies
  // on the arc's angles widened by the angle (radians) at either end, and
  // whose distance from the centre is within radial of the radius; only for a
  // side with an end slip.
  double reachBeyondChord(double angle, double radial) const {
    return reachBase + radial * reachPerRadial + circle.radius * angle * 1.01;
  }
  // Whether the point lies beyond the chord by more than the reach at its
  // distance off the circle: its direction from the centre is then off the
  // arc's angles widened by the angle (radians); only for a side with an end
  // slip.
  bool clearlyBeyondChord(const pnt_2d& p, double angle) const;
};

// Whether the kernel's kv_intarcs surely finds no point of the arcs of the two
// sides, both with end slips: each point where their circles meet lies beyond
// the chord of one of them by more than the arc's side of it can reach. False
// where that is not sure.
bool arcsClearlyApart(const BulgedSide& first, const BulgedSide& second);
// The same for kv_intarcline_ls of the side's arc and a segment: each point
// where the segment meets the circle lies clearly beyond the chord.
bool arcClearlyApart(const BulgedSide& side, const line_2d& segment);

// A straight side, for a bulge of 0, gets nothing but its ends.
BulgedSide bulgedSide(const pnt_2d& start, const pnt_2d& end, double bulge,
                      const vorn::Tolerance& tol);
// A bulged side on its circle, already made by circleOfBulge.
BulgedSide bulgedSide(const pnt_2d& start, const pnt_2d& end, double bulge,
                      const BulgeCircle& circle, const vorn::Tolerance& tol);

}  // namespace areasplit
