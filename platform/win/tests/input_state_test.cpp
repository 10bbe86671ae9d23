/*
 * Checks the key and pointer calls first with no services, then with small lambdas standing in for
 * the desktop, and again after their removal.
 */
#include "platform/win/input_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(InputStateTest, WithoutServicesNoKeyIsDownAndThePointerIsUnknown) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  // The sevens show that a failed call leaves the point alone.
  POINT point{7, 7};
  EXPECT_EQ(GetCursorPos(&point), FALSE);
  EXPECT_EQ(point.x, 7);
  EXPECT_EQ(SetCursorPos(1, 2), FALSE);
}

TEST(InputStateTest, InstalledServicesAnswerAndAreRemovedAgain) {
  std::vector<POINT> moves;
  // A negative SHORT has its high bit set, which is how a held key is reported.
  win::setKeyStateService([](int key) { return key == VK_CONTROL ? SHORT(-128) : SHORT(0); });
  win::setPointerService({[] { return POINT{10, 20}; }, [&](POINT p) { moves.push_back(p); }});

  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  POINT point{};
  ASSERT_EQ(GetCursorPos(&point), TRUE);
  EXPECT_EQ(point.x, 10);
  EXPECT_EQ(point.y, 20);
  EXPECT_EQ(SetCursorPos(3, 4), TRUE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, 3);
  EXPECT_EQ(moves[0].y, 4);

  // The services are process-wide and one refers to the local vector, so they are removed before
  // it goes.
  win::setKeyStateService({});
  win::setPointerService({});
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  EXPECT_EQ(SetCursorPos(3, 4), FALSE);
}

}  // namespace
