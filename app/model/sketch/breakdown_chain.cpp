/*
 * Links the elements of a span in order through their next pointers; an empty span gives null.
 */
#include "app/model/breakdown_chain.h"

namespace vorn {

BreakdownVertex* LinkChain(std::span<BreakdownVertex> chain) {
  if (chain.empty()) return nullptr;
  BreakdownVertex* const last = &chain.back();
  for (BreakdownVertex* v = chain.data(); v != last; ++v) v->next = v + 1;
  last->next = nullptr;
  return chain.data();
}

}  // namespace vorn
