#pragma once
// Icons insert one block many times over, so a renderer draws the same few
// curves again and again in the block's own coordinates: it keeps the
// outlines it made last, each under the exact bits of the values it was made
// from, and makes an outline only for values it does not hold, into the storage of
// the one it drops.

#include "display/curves/extrusion_frame.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace kvview {

template <std::size_t N>
class RecentOutlines {
 public:
  using Values = std::array<double, N>;

  // The outline kept for the values, or the one make(outline) makes for them
  // in place of the outline it is given. It stays valid until the next call.
  template <typename Make>
  const ExtrudedOutline& outline(const Values& values, Make&& make) {
    Bits bits;
    for (std::size_t i = 0; i < N; ++i) bits[i] = std::bit_cast<uint64_t>(values[i]);
    for (Entry& entry : entries_)
      if (entry.held && same(entry.bits, bits)) return entry.outline;
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    // Should make() throw, the entry matches nothing.
    entry.held = false;
    make(entry.outline);
    entry.bits = bits;
    entry.held = true;
    return entry.outline;
  }

 private:
  using Bits = std::array<uint64_t, N>;
  struct Entry {
    bool held = false;
    Bits bits{};
    ExtrudedOutline outline;
  };
  // Most entries differ from the values sought in the first value or the second: a
  // loop that stops there, where a comparison of the whole arrays calls memcmp.
  static bool same(const Bits& a, const Bits& b) {
    for (std::size_t i = 0; i < N; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  std::array<Entry, 32> entries_;
  std::size_t next_ = 0;
};

}  // namespace kvview
