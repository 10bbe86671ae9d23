// Drawings handed to the releaser are freed on its thread: all of them by the time Wait
// returns, and none while a hold lasts. Leaks and frees twice show under the sanitizers.

#include "app/model/drawing_releaser.h"

#include <gtest/gtest.h>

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

TEST(DrawingReleaser, FreesEveryDrawingByTheTimeWaitReturns) {
  vorn::DrawingReleaser releaser;
  const std::size_t before = AllocatedBytes();
  // Twice: the thread that ended after the first round is followed by a new one.
  for (int round = 0; round < 2; ++round) {
    const std::vector<data_area*> drawings = makeDrawings();
    ASSERT_GT(AllocatedBytes(), before + kDrawings * kThreadBytes);
    for (data_area* drawing : drawings) releaser.Release(drawing);
    releaser.Wait();
    EXPECT_LT(AllocatedBytes(), before + kThreadBytes) << "round " << round;
  }
}

TEST(DrawingReleaser, HoldsDrawingsUntilTheLastHoldEnds) {
  vorn::DrawingReleaser releaser;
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

}  // namespace
