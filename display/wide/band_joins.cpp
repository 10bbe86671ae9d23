// The joins work in the band's own frame: its start centre at the origin and
// its end centre on the positive x axis, so that "left", "right" and "beyond
// the end" are signs of y and x.

#include "display/wide/band_joins.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvrecord.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace kvview {

namespace {

using Point = std::optional<pnt_3d>;

// Joins the end of a band to the start of the next record, by moving their corners or by making
// one extra piece. joinBand turns both records into the band's frame, lets Join edit them in place
// through references, and turns them back, so in between they hold local coordinates. Join first
// works out whether the angle permits a miter, and then run picks a case by which of next's
// corners lie inside the band. Corners 0 and 1 are the start and end of a right edge, 3 and 2
// those of a left edge.
pnt_3d midpoint(const pnt_3d& a, const pnt_3d& b) {
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// Height is ignored, so two corners above each other count as the same.
bool same(const pnt_3d& a, const pnt_3d& b) {
  return std::fabs(a.x - b.x) <= KV_TOLERANCE && std::fabs(a.y - b.y) <= KV_TOLERANCE;
}

// Is x on the segment from a to b, in the plane?
bool on(const pnt_3d& x, const pnt_3d& a, const pnt_3d& b) {
  // Heights are flattened to 0 so that a difference in z cannot push a point off the segment.
  const pnt_3d flat_a{a.x, a.y, 0.0}, flat_b{b.x, b.y, 0.0}, flat_x{x.x, x.y, 0.0};
  ple_3d line{};
  kv_lineeqspace(&flat_a, &flat_b, &line);
  return kv_point_on_line(&line, &flat_x) == 1;
}

// Where the line through a and b meets the line through c and d; a line
// without length stands for its point where that lies on the other segment.
Point meet(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d) {
  const bool no_ab = same(a, b), no_cd = same(c, d);
  if (no_ab && no_cd) return same(a, c) ? Point(a) : std::nullopt;
  if (no_ab) return on(a, c, d) ? Point(a) : std::nullopt;
  if (no_cd) return on(c, a, b) ? Point(c) : std::nullopt;
  const pnt_2d a2{a.x, a.y}, b2{b.x, b.y}, c2{c.x, c.y}, d2{d.x, d.y};
  ple_2d first{}, second{};
  kv_lineeq_ple(&a2, &b2, &first);
  kv_lineeq_ple(&c2, &d2, &second);
  pnt_2d at{};
  if (kv_intersect_ple(&first, &second, &at) != 1) return std::nullopt;
  // The height is taken from a. setXY drops it, but generalJoin stores the whole point.
  return pnt_3d{at.x, at.y, a.z};
}

// Shifts to the origin and rotates; out undoes in, and z is untouched. For a band running straight
// up from (6, 1), cos is 0 and sin is 1, and the point (7, 3) becomes (2, -1): two along and one
// to the right.
class Frame {
 public:
  Frame(const pnt_3d& origin, double cos, double sin) : origin_(origin), cos_(cos), sin_(sin) {}
  void in(pnt_3d& p) const {
    const double x = p.x - origin_.x, y = p.y - origin_.y;
    p.x = x * cos_ + y * sin_;
    p.y = -x * sin_ + y * cos_;
  }
  void out(pnt_3d& p) const {
    const double x = p.x, y = p.y;
    p.x = origin_.x + x * cos_ - y * sin_;
    p.y = origin_.y + x * sin_ + y * cos_;
  }

 private:
  pnt_3d origin_;
  double cos_, sin_;
};

// Has to be built after the corners were turned into the band's frame, since the angle is measured
// against the x axis. P and Q refer to the records' own corners, so each assignment changes a
// record.
class Join {
 public:
  Join(WideRecord& band, WideRecord& next, const JoinRules& rules, const pnt_3d& middle)
      : band_(band),
        P(band.corners),
        Q(next.corners),
        rules_(rules),
        M(middle),
        band_next_(next.kind == kBandRecord) {
    // The interior angle at the corner, taken from next's right edge.
    double theta = std::atan2(Q[1].y - Q[0].y, Q[1].x - Q[0].x) * 180.0 / std::numbers::pi;
    if (theta < 0.0) theta += 360.0;
    // Folds left and right turns onto one range: a turn of 170 degrees to either side gives theta
    // 170 or 190 and alpha 10, and straight on gives 180. A limit of 15 then forbids the miter at
    // 10.
    const double alpha =
        theta <= 180.0 + vorn::kEngineTolerance.allowance(180.0) ? 180.0 - theta : theta - 180.0;
    miter_ok_ = !(rules.limited &&
                  rules.miter_limit + vorn::kEngineTolerance.allowance(rules.miter_limit) >= alpha);
  }

  void run() {
    bool inside[4] = {};
    // The upright box matches the band only because the band lies along the x axis. A line record
    // or a band that starts in a point skips the test and goes to generalJoin with pattern 0.
    if (band_next_ && !same(P[0], P[3])) {
      rect_2d box{};
      kv_set_rect_2d(std::fmin(P[0].x, P[2].x), std::fmin(P[0].y, P[2].y),
                     std::fmax(P[0].x, P[2].x), std::fmax(P[0].y, P[2].y), &box);
      for (int k = 0; k < 4; ++k) {
        const pnt_2d q{Q[k].x, Q[k].y};
        inside[k] = kv_in_rectangle(&box, &q) == 1;
      }
    }
    // Bit k stands for next's corner k. When a band of width 2 turns left by a right angle, only
    // next's left start corner falls inside, which gives 0b1000. Patterns without a case leave
    // both records alone.
    const int pattern = inside[0] | inside[1] << 1 | inside[2] << 2 | inside[3] << 3;
    switch (pattern) {
      case 0b1000: return leftJoin();
      case 0b0001: return rightJoin();
      case 0b0011: return rightEdgeJoin();
      case 0b1100: return leftEdgeJoin();
      case 0b0000: return generalJoin();
      default: return;
    }
  }

  std::optional<WideRecord> piece;

 private:
  // Crosses edge a-b of the band with edge c-d of next: 0, 1, 0, 1 asks for the right edges and 2,
  // 3, 2, 3 for the left ones.
  Point I(int a, int b, int c, int d) const { return meet(P[a], P[b], Q[c], Q[d]); }

  // Moves all four corners or none, and keeps their heights.
  void miter(const Point& r, const Point& l) {
    if (!r || !l) return;
    setXY(P[1], *r);
    setXY(Q[0], *r);
    setXY(P[2], *l);
    setXY(Q[3], *l);
  }

  // Next starts on the line of the band's end edge.
  void trim() {
    const Point right = I(1, 2, 0, 1), left = I(1, 2, 3, 2);
    if (!right || !left) return;
    setXY(Q[0], *right);
    setXY(Q[3], *left);
  }

  static void setXY(pnt_3d& p, const pnt_3d& to) {
    p.x = to.x;
    p.y = to.y;
  }

  // Starts as a copy of the band, so the piece takes over its colour and fill settings.
  void addPiece(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d) {
    piece = band_;
    piece->corners[0] = a;
    piece->corners[1] = b;
    piece->corners[2] = c;
    piece->corners[3] = d;
  }

  // A corner at x taken from `from`'s height.
  static pnt_3d at(double x, const pnt_3d& from) { return {x, from.y, from.z}; }

  void leftJoin() {
    if (Q[3].x + vorn::kEngineTolerance.allowance(Q[3].x) >= Q[0].x) return;
    const Point L = I(2, 3, 2, 3);
    if (!L) return;
    // Next's left start corner is no lower than its right one as long as the turn is at most a
    // right angle; the sharper turns are handled below.
    if (Q[3].y + vorn::kEngineTolerance.allowance(Q[3].y) >= Q[0].y) {
      if (on(*L, P[3], P[2]) || on(*L, Q[3], Q[2]))
        miter(I(0, 1, 0, 1), L);
      else
        trim();
      return;
    }
    bool ext = false;
    if (const Point X = on(*L, P[3], P[2]) ? I(2, 3, 0, 1) : std::nullopt) {
      ext = on(*X, P[3], P[2]) && !same(*X, P[2]);
      // From here on a piece is made only when the limit is on and the angle fails it.
      if (!rules_.limited || miter_ok_) return miter(I(0, 1, 0, 1), L);
    } else {
      const Point Y = I(0, 3, 2, 3), Z = I(1, 2, 0, 1);
      if (!Y || !on(*Y, P[0], P[3]) || !Z || !rules_.limited) return;
      ext = on(*Z, P[1], P[2]);
    }
    // A crossing short of the band's end asks for a rectangle over the full width, out to Q[0].x.
    // Otherwise the piece covers only the outer side, squared for pen_cap 1 or as a wedge whose
    // first and last corners are both M.
    if (ext)
      addPiece(P[1], at(Q[0].x, P[1]), at(Q[0].x, P[2]), P[2]);
    else if (rules_.pen_cap == 1)
      addPiece(P[1], at(Q[0].x, P[1]), Q[0], M);
    else
      addPiece(M, P[1], Q[0], M);
  }

  // The counterpart of leftJoin for a turn to the right: the outer side is now the left one, so
  // the pieces reach out to Q[3].x.
  void rightJoin() {
    if (Q[1].y + vorn::kEngineTolerance.allowance(Q[1].y) >= Q[0].y) return;
    const Point R = I(0, 1, 0, 1);
    if (Q[1].x + vorn::kEngineTolerance.allowance(Q[1].x) >= Q[0].x) {
      if (!R) return;
      if (on(*R, P[0], P[1]) || on(*R, Q[0], Q[1]))
        miter(R, I(2, 3, 2, 3));
      else
        trim();
      return;
    }
    bool ext = false;
    if (const Point X = R && on(*R, P[0], P[1]) ? I(0, 1, 2, 3) : std::nullopt) {
      ext = on(*X, P[0], P[1]) && !same(*X, P[1]);
      if (!rules_.limited || miter_ok_) return miter(R, I(2, 3, 2, 3));
    } else {
      const Point Y = I(0, 3, 0, 1);
      if (!Y || !on(*Y, P[0], P[3])) return;
      if (const Point Z = I(0, 3, 2, 3); Z && on(*Z, P[0], P[3])) {
        ext = true;
      } else if (const Point W = I(0, 1, 2, 3)) {
        ext = on(*W, P[0], P[1]) && !same(*W, P[1]);
      } else {
        return;
      }
      if (!rules_.limited) return;
    }
    if (ext)
      addPiece(P[1], at(Q[3].x, P[1]), at(Q[3].x, P[2]), P[2]);
    else if (rules_.pen_cap == 1)
      addPiece(M, Q[3], at(Q[3].x, P[2]), P[2]);
    else
      addPiece(M, Q[3], P[2], M);
  }

  // 0 without the point, 1 on the segment, 2 beyond it.
  static int where(const Point& p, const pnt_3d& a, const pnt_3d& b) {
    return !p ? 0 : on(*p, a, b) ? 1 : 2;
  }

  // With the limit on, a crossing beyond the segment gets a piece even where the angle would
  // permit a miter. Without the limit, such a corner is left unchanged.
  bool pieceInstead(int c) const { return rules_.limited && ((c == 1 && !miter_ok_) || c == 2); }

  // Next's right edge lies within the band and shrinks to a point.
  void rightEdgeJoin() {
    const Point R = I(0, 1, 0, 1), L = I(2, 3, 2, 3);
    const int c = where(R, P[0], P[1]);
    if (c == 1 && !pieceInstead(c)) {
      // Tested before Q[1] moves, because miter does nothing without L and Q[1] would then have
      // moved alone.
      if (!L) return;
      setXY(Q[1], *R);
      miter(R, L);
    } else if (pieceInstead(c)) {
      if (rules_.pen_cap != 1)
        addPiece(M, Q[3], P[2], M);
      else if (L)
        addPiece(Q[3], *L, P[2], M);
    }
  }

  // Next's left edge lies within the band and shrinks to a point.
  void leftEdgeJoin() {
    const Point L = I(2, 3, 2, 3), R = I(0, 1, 0, 1);
    // For a band 7 long and 2 wide followed by one 5 long that turns back by 170 degrees, the left
    // edges cross far beyond next's left edge. So c is 2, and with the limit on the wedge M, P[1],
    // Q[0] is added.
    const int c = where(L, Q[2], Q[3]);
    if (c == 1 && !pieceInstead(c)) {
      if (!R) return;
      setXY(Q[2], *L);
      miter(R, L);
    } else if (pieceInstead(c)) {
      if (rules_.pen_cap != 1)
        addPiece(M, P[1], Q[0], M);
      else if (R)
        addPiece(P[1], *R, Q[0], M);
    }
  }

  // A line record defines no corners 2 and 3: nothing is joined to it.
  void generalJoin() {
    if (!rules_.limited || !band_next_) return;
    if (Q[3].y - vorn::kEngineTolerance.allowance(Q[3].y) <= Q[0].y) return;
    const bool left = Q[3].x + vorn::kEngineTolerance.allowance(Q[3].x) < Q[0].x;
    const Point L = I(2, 3, 2, 3), R = I(0, 1, 0, 1);
    if (L && R && (left ? on(*L, P[2], P[3]) : on(*L, Q[2], Q[3])) &&
        (left ? on(*R, Q[0], Q[1]) : on(*R, P[0], P[1]))) {
      P[1] = Q[0] = *R;
      P[2] = Q[3] = *L;
      return;
    }
    // Failing a common corner, the band alone is cut or extended to next's start edge, provided
    // both of its edges arrive within that edge.
    const Point X = I(0, 1, 0, 3), Y = I(2, 3, 0, 3);
    if (X && on(*X, Q[0], Q[3]) && Y && on(*Y, Q[0], Q[3])) {
      P[1] = *X;
      P[2] = *Y;
    }
  }

  const WideRecord& band_;
  std::array<pnt_3d, 8>& P;
  std::array<pnt_3d, 8>& Q;
  const JoinRules& rules_;
  // A copy of the end edge's middle as it was before any corner moved.
  const pnt_3d M;
  const bool band_next_;
  bool miter_ok_ = true;
};

}  // namespace

void joinBand(WideRecord& band, WideRecord& next, const JoinRules& rules,
              std::vector<WideRecord>& pieces) {
  if (band.kind != kBandRecord) return;
  const pnt_3d origin = midpoint(band.corners[0], band.corners[3]);
  pnt_3d middle = midpoint(band.corners[1], band.corners[2]);
  const double length = std::hypot(middle.x - origin.x, middle.y - origin.y);
  // A band without length has no direction to join along.
  if (length <= KV_TOLERANCE) return;
  const Frame frame(origin, (middle.x - origin.x) / length, (middle.y - origin.y) / length);
  for (auto* record : {&band, &next})
    for (int k = 0; k < record->usedCorners(); ++k) frame.in(record->corners[k]);
  // The middle has to be in the same frame as the corners, since pieces are built from both.
  frame.in(middle);

  Join join(band, next, rules, middle);
  join.run();

  for (auto* record : {&band, &next})
    for (int k = 0; k < record->usedCorners(); ++k) frame.out(record->corners[k]);
  if (join.piece) {
    // The piece was built in the band's frame and must be turned back before it is stored.
    for (int k = 0; k < 4; ++k) frame.out(join.piece->corners[k]);
    pieces.push_back(*join.piece);
  }
}

}  // namespace kvview
