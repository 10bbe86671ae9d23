#include "breakdown/area_breakdown.h"

#include "breakdown/outline.h"
#include "breakdown/piece_list.h"
#include "breakdown/recursive_split.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace areasplit {
namespace {

// The pieces add up when they come within this fraction of the outline's area
// (plus one) of it.
constexpr double kSumTolerance = 0.002;

bool piecesAddUp(double sum, double area) { return vorn::Tolerance{kSumTolerance}.eq(sum, area); }

}  // namespace

int32_t breakDown(const BreakdownVertex* chain, const BreakdownOptions& options,
                  BreakdownPiece*& list) {
  const vorn::Tolerance tol{options.tolerance};
  const std::optional<Outline> outline = measureOutline(chain, tol);
  if (!outline) return BREAKDOWN_REJECTED;

  PieceList pieces;
  for (const CircularSegment& segment : outline->segments)
    if (tol.gt(std::fabs(segment.area), 0.0))
      pieces.pushFront(segmentPiece(segment, outline->origin));
  splitIntoLeaves(outline->ring, options.depth_limit, options.cut_flags, tol,
                  [&](const Ring& leaf) {
                    const Measures measures = measure(leaf, tol);
                    if (tol.gt(measures.area, 0.0))
                      pieces.pushFront(leafPiece(leaf, measures, outline->origin));
                  });

  const double sum = pieces.sumOfAreas();
  int32_t status = outline->status;
  // A tolerated crossing leaves the pieces overlapping; no sum can be expected.
  if (status != BREAKDOWN_REJECTED && !outline->first_side_crossed &&
      !piecesAddUp(sum, outline->area))
    status = BREAKDOWN_PIECES_DISAGREE;
  if (sum < 0.0) pieces.negateAreas();
  list = pieces.releaseBefore(list);
  return status;
}

}  // namespace areasplit
