// Drawings handed to the releaser are freed on its thread, or in place when they hold
// few entities: all of them by the time Wait returns, and none while a hold lasts.
// Leaks and frees twice show under the sanitizers.

#include "app/model/drawing_releaser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/model/tests/allocated_bytes.h"

namespace {

constexpr int kDrawings = 8;
// A drawing holds a hundred kilobytes and more; each thread leaves a few hundred bytes
// of the runtime's behind.
constexpr std::size_t kThreadBytes = 4096;

std::vector<data_area*> makeDrawings() {
  std::vector<data_area*> drawings;
  for (int i = 0; i < kDrawings; ++i) drawings.push_back(kv_create_data_area());
  for (data_area* drawing : drawings) EXPECT_NE(drawing, nullptr);
  return drawings;
}

// Every drawing goes to the thread, however few its entities.
constexpr std::int64_t kAlwaysTheThread = 0;

TEST(DrawingReleaser, FreesEveryDrawingByTheTimeWaitReturns) {
  vorn::DrawingReleaser releaser(kAlwaysTheThread);
  const std::size_t before = AllocatedBytes();
  // Twice: the thread, asleep after the first round, wakes for the second.
  for (int round = 0; round < 2; ++round) {
    const std::vector<data_area*> drawings = makeDrawings();
    ASSERT_GT(AllocatedBytes(), before + kDrawings * kThreadBytes);
    for (data_area* drawing : drawings) releaser.Release(drawing);
    releaser.Wait();
    EXPECT_LT(AllocatedBytes(), before + kThreadBytes) << "round " << round;
  }
}

TEST(DrawingReleaser, HoldsDrawingsUntilTheLastHoldEnds) {
  for (const std::int64_t entitiesWorthAThread :
       {kAlwaysTheThread, vorn::DrawingReleaser::kEntitiesWorthAThread}) {
    SCOPED_TRACE(entitiesWorthAThread);
    vorn::DrawingReleaser releaser(entitiesWorthAThread);
    const std::size_t before = AllocatedBytes();
    {
      const vorn::DrawingReleaser::Hold outer(releaser);
      const std::vector<data_area*> drawings = makeDrawings();
      const std::size_t made = AllocatedBytes();
      {
        const vorn::DrawingReleaser::Hold inner(releaser);
        for (data_area* drawing : drawings) releaser.Release(drawing);
      }
      EXPECT_GE(AllocatedBytes(), made) << "freed while held";
    }
    releaser.Wait();
    EXPECT_LT(AllocatedBytes(), before + kThreadBytes);
  }
}

// Blank drawings cost less to free than a thread costs to start: they are gone by
// the time Release, or the end of the hold, returns, without a Wait.
TEST(DrawingReleaser, FreesDrawingsOfFewEntitiesInPlace) {
  vorn::DrawingReleaser releaser;
  const std::size_t before = AllocatedBytes();
  for (data_area* drawing : makeDrawings()) releaser.Release(drawing);
  EXPECT_LT(AllocatedBytes(), before + kThreadBytes) << "one at a time";
  {
    const vorn::DrawingReleaser::Hold hold(releaser);
    for (data_area* drawing : makeDrawings()) releaser.Release(drawing);
  }
  EXPECT_LT(AllocatedBytes(), before + kThreadBytes) << "together after a hold";
}

}  // namespace
