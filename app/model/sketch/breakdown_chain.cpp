#include "app/model/breakdown_chain.h"

#include <algorithm>
#include <cstring>

namespace vorn {

BreakdownVertex* LinkChain(std::span<BreakdownVertex> chain) {
  if (chain.empty()) return nullptr;
  BreakdownVertex* const last = &chain.back();
  for (BreakdownVertex* v = chain.data(); v != last; ++v) v->next = v + 1;
  last->next = nullptr;
  return chain.data();
}

void BreakdownChain::reserve(std::size_t count) {
  if (count <= capacity_) return;
  auto room = std::make_unique_for_overwrite<BreakdownVertex[]>(count);
  std::copy_n(data(), size_, room.get());
  heap_ = std::move(room);
  capacity_ = static_cast<std::uint32_t>(count);
}

void BreakdownChain::take(BreakdownChain& other) {
  if (other.heap_) {
    heap_ = std::move(other.heap_);
    capacity_ = other.capacity_;
  } else {
    heap_.reset();
    capacity_ = kKept;
    // The room whole, of a size known here, rather than a call for the vertices alone.
    std::memcpy(kept_, other.kept_, sizeof kept_);
  }
  size_ = other.size_;
  other.size_ = 0;
  other.capacity_ = kKept;
  LinkChain(*this);
}

}  // namespace vorn
