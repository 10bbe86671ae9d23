#pragma once
// Corners between a band and the record that follows it: the two mitred,
// the following one trimmed to the band's end, or a piece added to cover the
// outside of a sharp corner.

#include "display/wide/wide_records.h"

#include <vector>

namespace kvview {

struct JoinRules {
  // 1 asks for square corners instead of wedges.
  int32_t pen_cap;
  // Degrees; with `limited`, corners no wider than this are not mitred.
  double miter_limit;
  bool limited;
};

// Moves corners of both records; a piece the corner needs is appended.
// Where a corner the join needs does not exist, as where tapered bands run
// parallel, both records are left as they are.
void joinBand(WideRecord& band, WideRecord& next, const JoinRules& rules,
              std::vector<WideRecord>& pieces);

}  // namespace kvview
