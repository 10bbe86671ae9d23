#pragma once
// Icons insert one block many times over, so a renderer draws the same few
// curves again and again in the block's own coordinates: it keeps the
// outlines it made last, each under the exact bits of the values it was made
// from, and makes an outline only for values it does not hold.

#include "display/curves/extrusion_frame.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kvview {

template <std::size_t N>
class RecentOutlines {
 public:
  using Values = std::array<double, N>;

  // The outline kept for the values, or the one make() gives for them. It
  // stays valid until the next call.
  template <typename Make>
  const ExtrudedOutline& outline(const Values& values, Make&& make) {
    Bits bits;
    for (std::size_t i = 0; i < N; ++i) bits[i] = std::bit_cast<uint64_t>(values[i]);
    for (Entry& entry : entries_)
      if (entry.bits == bits) return entry.outline;
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    // Should make() throw, the entry matches nothing.
    entry.bits.reset();
    entry.outline = make();
    entry.bits = bits;
    return entry.outline;
  }

 private:
  using Bits = std::array<uint64_t, N>;
  struct Entry {
    std::optional<Bits> bits;
    ExtrudedOutline outline;
  };
  std::array<Entry, 32> entries_;
  std::size_t next_ = 0;
};

}  // namespace kvview
