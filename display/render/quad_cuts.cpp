// Two generations bound the memory: when the newer fills up it becomes the older, and a
// quadrilateral found only in the older moves back to the newer. A page's sides stay
// kept from one repaint to the next while they fit in the two.

#include "display/render/quad_cuts.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace kvview {
namespace {

constexpr std::size_t kGeneration = 1 << 14;

using CornerBits = std::array<uint64_t, 8>;

struct CornerHash {
  std::size_t operator()(const CornerBits& bits) const {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const uint64_t word : bits) hash = (hash ^ word) * 0x100000001b3u;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

using Kept = std::unordered_map<CornerBits, QuadCut, CornerHash>;

struct Generations {
  Kept newer, older;

  const QuadCut& keep(const CornerBits& bits, QuadCut cut) {
    if (newer.size() >= kGeneration) {
      older = std::move(newer);
      newer = Kept();
    }
    return newer.insert_or_assign(bits, cut).first->second;
  }
};

// Each thread draws its own pages; the cuts need no lock.
thread_local Generations generations;

const QuadCut* handedBack(const QuadCut& kept, pnt_2d* corners) {
  std::ranges::copy(kept.corners, corners);
  return &kept;
}

}  // namespace

const QuadCut* cutQuad(pnt_2d* corners, const std::function<bool(QuadCut&)>& cut) {
  CornerBits bits;
  for (std::size_t i = 0; i < 4; ++i) {
    bits[2 * i] = std::bit_cast<uint64_t>(corners[i].x);
    bits[2 * i + 1] = std::bit_cast<uint64_t>(corners[i].y);
  }
  if (const auto found = generations.newer.find(bits); found != generations.newer.end())
    return handedBack(found->second, corners);
  if (const auto found = generations.older.find(bits); found != generations.older.end())
    return handedBack(generations.keep(bits, found->second), corners);
  QuadCut made;
  std::copy_n(corners, 4, made.corners.begin());
  const bool keepable = cut(made);
  std::ranges::copy(made.corners, corners);
  return keepable ? &generations.keep(bits, made) : nullptr;
}

}  // namespace kvview
