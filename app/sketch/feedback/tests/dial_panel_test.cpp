// The direction dial: where its needle points, and the repaint when the direction changes.

#include "app/sketch/dial_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "platform/ui/window.h"

namespace vorn {
namespace {

TEST(DialNeedle, PointsCounterClockwiseFromEast) {
  const struct {
    double degrees;
    POINT tip;
  } cases[] = {{90, {25, 7}},   {0, {43, 25}},  {180, {7, 25}},
               {270, {25, 43}}, {450, {25, 7}}, {-90, {25, 43}}};
  for (const auto& c : cases) {
    const DialNeedle needle = NeedleOf(50, 50, c.degrees);
    EXPECT_EQ(needle.Centre.x, 25);
    EXPECT_EQ(needle.Centre.y, 25);
    EXPECT_EQ(needle.Tip.x, c.tip.x) << c.degrees;
    EXPECT_EQ(needle.Tip.y, c.tip.y) << c.degrees;
  }
  const DialNeedle up = NeedleOf(50, 50, 90);
  EXPECT_DOUBLE_EQ(up.Length, 18);
  EXPECT_DOUBLE_EQ(up.BarbLength, 5.4);
  // The barbs sit 15 and 5 degrees off the reversed needle, below the tip.
  EXPECT_GT(up.Barb1.y, up.Tip.y);
  EXPECT_GT(up.Barb2.y, up.Tip.y);
  EXPECT_NE(up.Barb1.x, up.Barb2.x);
}

TEST(DialPanel, SettingTheDirectionRepaintsTheNeedle) {
  TDialPanel dial;
  dial.resize(50, 50);
  dial.show();
  const QImage& pixels = dial.platformWindow().surface()->pixels();
  auto inked = [&](int x, int y) { return pixels.pixelColor(x, y) != pixels.pixelColor(1, 1); };
  dial.SetDegrees(90);
  EXPECT_EQ(dial.Degrees(), 90);
  EXPECT_TRUE(inked(25, 20));
  EXPECT_TRUE(inked(25, 15));
  EXPECT_FALSE(inked(35, 25));
  dial.SetDegrees(0);
  EXPECT_FALSE(inked(25, 15));
  EXPECT_TRUE(inked(35, 25));
}

// The ring is sunken: its upper-left half in the shadow colour, its lower-right half
// white, each standing out from the panel's face all round.
TEST(DialPanel, TheRingShowsAllRound) {
  TDialPanel dial;
  dial.resize(50, 50);
  dial.show();
  dial.SetDegrees(0);
  const QImage& pixels = dial.platformWindow().surface()->pixels();
  const QColor face = pixels.pixelColor(1, 1);
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const double angle = degrees * 3.14159265358979323846 / 180;
    bool shown = false;
    // The ring's pixel on this ray, within a pixel of the circle through the pixels 5
    // and 44 (centre 24.5, radius 19.5).
    for (double radius = 18.5; radius <= 20.5 && !shown; radius += 0.25) {
      const int x = static_cast<int>(std::lround(24.5 + radius * std::cos(angle)));
      const int y = static_cast<int>(std::lround(24.5 - radius * std::sin(angle)));
      shown = pixels.pixelColor(x, y) != face;
    }
    EXPECT_TRUE(shown) << degrees << " degrees";
  }
}

}  // namespace
}  // namespace vorn
