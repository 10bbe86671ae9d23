#pragma once
// Icons insert one block many times over, so a renderer draws the same few
// curves again and again in the block's own coordinates: it keeps the
// outlines it made last, each under the exact bits of the values it was made
// from, and makes an outline only for values it does not find, into the storage of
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
    uint64_t mixed = 0;
    for (std::size_t i = 0; i < N; ++i) {
      bits[i] = std::bit_cast<uint64_t>(values[i]);
      mixed = (mixed ^ bits[i]) * kMix;
    }
    uint8_t& slot = slots_[mixed >> (64 - kSlotBits)];
    Entry& kept = entries_[slot];
    if (kept.held && same(kept.bits, bits)) return kept.outline;
    Entry& entry = entries_[next_];
    slot = static_cast<uint8_t>(next_);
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
  // An entry that holds other values mostly differs in the first value or the second: a
  // loop that stops there, where a comparison of the whole arrays calls memcmp.
  static bool same(const Bits& a, const Bits& b) {
    for (std::size_t i = 0; i < N; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  // The values' bits mixed pick a slot, which names the entry last made for values that
  // picked it: only that entry can hold them. Values whose slot another's entry took
  // since are made again, alike, as are those whose entry was dropped.
  static constexpr uint64_t kMix = 0x9E3779B97F4A7C15u;
  static constexpr int kSlotBits = 7;
  std::array<Entry, 32> entries_;
  std::array<uint8_t, std::size_t{1} << kSlotBits> slots_{};
  std::size_t next_ = 0;
};

}  // namespace kvview
