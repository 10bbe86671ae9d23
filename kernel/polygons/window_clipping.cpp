// A segment clipped to an axis-parallel window by the region codes of its
// two ends: each pair of codes names the window edges through which the
// segment may enter and leave, in the order they are tried.

#include "kernel/kvanalytic.h"
#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <array>
#include <cmath>

namespace {

using kv::eps;

// The values run from 0 to 3, so an edge can share an int slot with the negative markers kNone and
// kAlreadyIn.
enum Edge { kTop, kRight, kBottom, kLeft };

// Region codes, 0 within the window:
//   1 2 3
//   4 0 5
//   6 7 8
int regionOf(const pnt_2d& p, const rect_2d& w) {
  // Only a point beyond a bound by more than eps leaves the middle column or row, so a point on
  // the border counts as within. The window must have x1 below x2 and y1 below y2. In a window
  // from (0,0) to (10,10), the point (12,15) gets column 2 and row 0, hence code 3.
  const int column = kv_parmlt(p.x, w.x1, eps) ? 0 : (kv_parmgt(p.x, w.x2, eps) ? 2 : 1);
  const int row = kv_parmgt(p.y, w.y2, eps) ? 0 : (kv_parmlt(p.y, w.y1, eps) ? 2 : 1);
  static constexpr int codes[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
  return codes[row][column];
}

line_2d edgeOf(Edge edge, const rect_2d& w) {
  switch (edge) {
    case kTop: return {{w.x1, w.y2}, {w.x2, w.y2}};
    case kRight: return {{w.x2, w.y1}, {w.x2, w.y2}};
    case kBottom: return {{w.x1, w.y1}, {w.x2, w.y1}};
    case kLeft: return {{w.x1, w.y1}, {w.x1, w.y2}};
  }
  // Not reached from follow(), which skips the negative markers before it asks for an edge.
  return {};
}

// One way through the window: the edge it enters by and the edges tried in
// turn for leaving. kNone marks an unused slot; kAlreadyIn an entry not needed
// because P1 lies in the window.
constexpr int kNone = -1, kAlreadyIn = -2;

struct Passage {
  int entry = kNone;
  std::array<int, 2> exits{kNone, kNone};
};

// The passages are tried in turn until one enters. Nothing is allocated: the
// clipper runs for every segment drawn.
struct Plan {
  // Only kPassages makes follow() look at the passages; the other two kinds are settled by the
  // codes alone.
  enum Kind { kBothInside, kOutside, kPassages } kind;
  std::array<Passage, 2> passages{};
  // Set where the segment may pass the window by, so that missing every entry means it lies wholly
  // outside. It is false where the codes already imply a crossing: P2 within the window, or ends
  // in opposite middle regions such as 2 and 7.
  bool outsideWhenNoEntry = false;
};

constexpr Plan inside() { return {Plan::kBothInside}; }
constexpr Plan outside() { return {Plan::kOutside}; }
// The second passage keeps its default entry kNone and is skipped.
constexpr Plan leave(int exit1, int exit2 = kNone) {
  return {Plan::kPassages, {{{kAlreadyIn, {exit1, exit2}}}}, false};
}
// Entering by the first of the entries that the segment crosses, then leaving
// by the first exit it crosses.
constexpr Plan enter(std::array<int, 2> entries, std::array<int, 2> exits = {kNone, kNone},
                     bool outsideWhenNoEntry = true) {
  return {Plan::kPassages, {{{entries[0], exits}, {entries[1], exits}}}, outsideWhenNoEntry};
}
// Entering by one of two edges, each with exits of its own.
constexpr Plan enterEither(int first, std::array<int, 2> firstExits, int second,
                           std::array<int, 2> secondExits) {
  // Serves the diagonals 3 to 6, 6 to 3 and 8 to 1, where the order of the exits depends on the
  // edge entered by.
  return {Plan::kPassages, {{{first, firstExits}, {second, secondExits}}}, true};
}

constexpr bool kNoOtherwise = false;
constexpr std::array<int, 2> kNoExit{kNone, kNone};

// Here a is the region of the first point and b that of the second. The pairs that fall to an
// inner default have both ends beyond one and the same window edge, so no part of the segment can
// be within. For example, 1 and 6 both lie left of the window.
Plan planFor(int a, int b) {
  switch (a) {
    case 0: {
      // Indexed by the region of P2. A corner region has two possible exits, a middle region one.
      static constexpr std::array<std::array<int, 2>, 9> exits{{{kNone, kNone},
                                                                {kTop, kLeft},
                                                                {kTop, kNone},
                                                                {kTop, kRight},
                                                                {kLeft, kNone},
                                                                {kRight, kNone},
                                                                {kBottom, kLeft},
                                                                {kBottom, kNone},
                                                                {kRight, kBottom}}};
      return b == 0 ? inside() : leave(exits[b][0], exits[b][1]);
    }
    case 1:
      switch (b) {
        case 0: return enter({kTop, kLeft}, kNoExit, kNoOtherwise);
        case 5: return enter({kTop, kLeft}, {kRight, kNone});
        case 7: return enter({kTop, kLeft}, {kBottom, kNone});
        case 8: return enter({kTop, kLeft}, {kBottom, kRight});
        default: return outside();
      }
    case 2:
      switch (b) {
        case 0: return enter({kTop, kNone}, kNoExit, kNoOtherwise);
        case 4: return enter({kTop, kNone}, {kLeft, kNone});
        case 5: return enter({kTop, kNone}, {kRight, kNone});
        case 6: return enter({kTop, kNone}, {kLeft, kBottom});
        case 7: return enter({kTop, kNone}, {kBottom, kNone}, kNoOtherwise);
        case 8: return enter({kTop, kNone}, {kRight, kBottom});
        default: return outside();
      }
    case 3:
      switch (b) {
        case 0: return enter({kTop, kRight}, kNoExit, kNoOtherwise);
        case 4: return enter({kTop, kRight}, {kLeft, kNone});
        case 6: return enterEither(kTop, {kLeft, kBottom}, kRight, {kBottom, kLeft});
        case 7: return enter({kTop, kRight}, {kBottom, kNone});
        default: return outside();
      }
    case 4:
      switch (b) {
        case 0: return enter({kLeft, kNone}, kNoExit, kNoOtherwise);
        case 2: return enter({kLeft, kNone}, {kTop, kNone});
        case 3: return enter({kLeft, kNone}, {kTop, kRight});
        case 5: return enter({kLeft, kNone}, {kRight, kNone}, kNoOtherwise);
        case 7: return enter({kLeft, kNone}, {kBottom, kNone});
        case 8: return enter({kLeft, kNone}, {kRight, kBottom});
        default: return outside();
      }
    case 5:
      switch (b) {
        case 0: return enter({kRight, kNone}, kNoExit, kNoOtherwise);
        case 1: return enter({kRight, kNone}, {kTop, kLeft});
        case 2: return enter({kRight, kNone}, {kTop, kNone});
        case 4: return enter({kRight, kNone}, {kLeft, kNone}, kNoOtherwise);
        case 6: return enter({kRight, kNone}, {kLeft, kBottom});
        case 7: return enter({kRight, kNone}, {kBottom, kNone});
        default: return outside();
      }
    case 6:
      switch (b) {
        case 0: return enter({kBottom, kLeft}, kNoExit, kNoOtherwise);
        case 2: return enter({kBottom, kLeft}, {kTop, kNone});
        case 3: return enterEither(kBottom, {kRight, kTop}, kLeft, {kTop, kRight});
        case 5: return enter({kBottom, kLeft}, {kRight, kNone});
        default: return outside();
      }
    case 7:
      switch (b) {
        case 0: return enter({kBottom, kNone}, kNoExit, kNoOtherwise);
        case 1: return enter({kBottom, kNone}, {kLeft, kTop});
        case 2: return enter({kBottom, kNone}, {kTop, kNone}, kNoOtherwise);
        case 3: return enter({kBottom, kNone}, {kRight, kTop});
        case 4: return enter({kBottom, kNone}, {kLeft, kNone});
        case 5: return enter({kBottom, kNone}, {kRight, kNone});
        default: return outside();
      }
    // Region 8, the only code left, since regionOf() gives 0 to 8.
    default:
      switch (b) {
        case 0: return enter({kBottom, kRight}, kNoExit, kNoOtherwise);
        case 1: return enterEither(kBottom, {kLeft, kTop}, kRight, {kTop, kLeft});
        case 2: return enter({kBottom, kRight}, {kTop, kNone});
        case 4: return enter({kBottom, kRight}, {kLeft, kNone});
        default: return outside();
      }
  }
}

// Anything but a result of 1 counts as no crossing, and the caller goes on to its next edge. The
// point is read only after a true return.
bool cross(const line_2d& segment, int edge, const rect_2d& window, pnt_2d* at) {
  const line_2d side = edgeOf(static_cast<Edge>(edge), window);
  int32_t status;
  return kv_intersectls(&segment, &side, at, &status) == 1;
}

// Follows the plan on a copy of the segment whose first point moves to the
// entry, so that the exit is sought on the rest.
void follow(const Plan& plan, const rect_2d& window, const line_2d& segment, int32_t mode,
            line_2d* out1, line_2d* out2) {
  const pnt_2d p1 = segment.start, p2 = segment.end;
  // Mode 0 asks for the part within the window, mode 1 for the parts outside. What is not written
  // here stays zero from kv_clipwindow(), and that is how an empty result is told.
  if (plan.kind == Plan::kBothInside) {
    if (mode == 0) *out1 = segment;
    return;
  }
  if (plan.kind == Plan::kOutside) {
    if (mode == 1) *out1 = segment;
    return;
  }
  // With the window (0,0) to (10,10), the segment (-4,11) to (12,3) has codes 1 and 5. It misses
  // the top edge, enters left at (0,9) and leaves right at (10,4). Mode 0 gives (0,9)-(10,4); mode
  // 1 gives (-4,11)-(0,9) and (10,4)-(12,3).
  for (const Passage& passage : plan.passages) {
    if (passage.entry == kNone) continue;
    line_2d rest = segment;
    pnt_2d at;
    if (passage.entry != kAlreadyIn) {
      // The inner part is first taken to run to P2, which holds when P2 lies in the window; an
      // exit found below shortens it.
      if (!cross(rest, passage.entry, window, &at)) continue;
      *out1 = mode == 0 ? line_2d{at, p2} : line_2d{p1, at};
      rest.start = at;
    }
    for (const int exit : passage.exits) {
      if (exit == kNone || !cross(rest, exit, window, &at)) continue;
      // If P1 lies in the window, rest still starts there. In mode 1 only out2 is then filled:
      // (5,5) to (5,15) leaves out1 zero and puts (5,10)-(5,15) in out2.
      if (mode == 0)
        *out1 = {rest.start, at};
      else
        *out2 = {at, p2};
      break;
    }
    // One entry settles the result; a second passage would overwrite it.
    return;
  }
  if (plan.outsideWhenNoEntry && mode == 1) *out1 = segment;
}

// Tells a filled output from a cleared one: one coordinate beyond eps is enough.
bool holdsSomething(const line_2d& s) {
  for (double v : {s.start.x, s.start.y, s.end.x, s.end.y})
    if (std::fabs(v) > eps) return true;
  return false;
}

}  // namespace

// Returns 1 when either output holds a piece. The pieces keep the direction of the segment. Both
// outputs are cleared before the arguments are checked or the segment is read, so they must be
// valid in every call and must not be the segment itself.
extern "C" int32_t kv_clipwindow(const rect_2d* window, const line_2d* segment, int32_t mode,
                                 line_2d* out1, line_2d* out2) {
  *out1 = {};
  *out2 = {};
  if (!window || !segment || (mode != 0 && mode != 1)) return 0;
  const Plan plan = planFor(regionOf(segment->start, *window), regionOf(segment->end, *window));
  follow(plan, *window, *segment, mode, out1, out2);
  return holdsSomething(*out1) || holdsSomething(*out2);
}
