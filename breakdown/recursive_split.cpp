/*
 * Splits a polygon depth first, calling the sink directly from the recursion; a depth limit of 2
 * gives at most four leaves.
 */
#include "breakdown/recursive_split.h"

#include "breakdown/cut_search.h"

#include <optional>

namespace areasplit {
namespace {

// The circular segments are measured apart, so the split works on the chords.
Ring chordsOf(const Ring& ring) {
  Ring chords;
  for (const RingVertex& vertex : ring.vertices()) chords.append(vertex.point);
  return chords;
}

}  // namespace

void splitIntoLeaves(const Ring& outline, int32_t depth_limit, int32_t flags,
                     const vorn::Tolerance& tol, const LeafSink& leaf) {
  if (depth_limit < 1) return leaf(outline);
  Ring remainder = chordsOf(outline);
  std::optional<Cut> cut = findBestCut(remainder, flags, tol);
  if (!cut) return leaf(outline);
  applyCut(remainder, *cut, tol);
  // A cut that leaves either part empty divides nothing. The outline is still whole, because the
  // cut was applied to the copy, and goes out with its bulges.
  if (remainder.empty() || cut->cut_off.empty()) return leaf(outline);
  splitIntoLeaves(remainder, depth_limit - 1, flags, tol, leaf);
  splitIntoLeaves(cut->cut_off, depth_limit - 1, flags, tol, leaf);
}

}  // namespace areasplit
