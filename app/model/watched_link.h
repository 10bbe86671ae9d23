#pragma once
// The links of an area that its list's passes over every area read: its outline and its
// size label. Each such link set anywhere, and each area joining or leaving a list, counts
// as one change of the areas; a list that has seen no change since it last looked at its
// areas knows them as it left them, and the passes that every area added or closed asks
// for need not look at each again.

#include <atomic>
#include <cstdint>

namespace vorn {

inline std::atomic<std::uint64_t> areaLinkChangeCount{0};

// The count of changes of the areas' watched links so far.
inline std::uint64_t AreaLinkChanges() {
  return areaLinkChangeCount.load(std::memory_order_relaxed);
}
// Counts a change made behind the links' back, such as an engine step that may have
// changed an outline's entity in place.
inline void CountAreaLinkChange() { areaLinkChangeCount.fetch_add(1, std::memory_order_relaxed); }

// A pointer that counts each change of where it points.
template <typename Target>
class WatchedLink {
 public:
  WatchedLink() = default;
  WatchedLink(const WatchedLink&) = delete;
  WatchedLink& operator=(Target* target) {
    target_ = target;
    CountAreaLinkChange();
    return *this;
  }
  WatchedLink& operator=(const WatchedLink& other) { return *this = other.target_; }

  operator Target*() const { return target_; }
  Target* operator->() const { return target_; }
  Target* get() const { return target_; }

 private:
  Target* target_ = nullptr;
};

}  // namespace vorn
