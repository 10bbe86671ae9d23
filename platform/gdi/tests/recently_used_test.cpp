// Kept values: found by key, the least recently used dropped past the bound.

#include "platform/gdi/recently_used.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sized {
  std::size_t held;
  std::size_t bytes() const { return held; }
};

TEST(GdiRecentlyUsed, DropsTheLeastRecentlyUsedPastItsBound) {
  // Room for two values of a thousand bytes with their keys, not three.
  gdi::RecentlyUsed<Sized> kept(3000);
  kept.keep("a", {1000});
  kept.keep("b", {1000});
  ASSERT_NE(kept.find("a"), nullptr);  // now used after "b"
  kept.keep("c", {1000});
  EXPECT_EQ(kept.find("b"), nullptr);
  ASSERT_NE(kept.find("a"), nullptr);
  EXPECT_EQ(kept.find("a")->held, 1000u);
  EXPECT_NE(kept.find("c"), nullptr);
  // A value beyond the bound on its own is still kept, alone.
  EXPECT_EQ(kept.keep("huge", {5000}).held, 5000u);
  EXPECT_NE(kept.find("huge"), nullptr);
  EXPECT_EQ(kept.find("a"), nullptr);
  EXPECT_EQ(kept.find("c"), nullptr);
  kept.clear();
  EXPECT_EQ(kept.find("huge"), nullptr);
}

}  // namespace
