// The feedback of every figure survives a repaint of the panel halfway: the next move and
// Esc leave exactly what a fresh paint of the page shows.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "app/sketch/tests/command_driver.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

using FigureRepaint = CommandDriver;

TEST_F(FigureRepaint, ARepaintHalfwayLeavesNoStalePixel) {
  struct Case {
    const char* name;
    std::function<void(TCommandSet&)> start;
  };
  const Case cases[] = {
      {"circle", [](TCommandSet& set) { set.GetCircle()->Circle(); }},
      {"arc", [](TCommandSet& set) { set.GetCircle()->Arc(); }},
      {"rectangle", [](TCommandSet& set) { set.GetPolygon()->Rectangle(); }},
      {"polygon", [](TCommandSet& set) { set.GetPolygon()->Polygon(5); }},
      {"zoom box", [](TCommandSet& set) { set.GetZoom()->StartZoomWindow(); }},
      {"pan line", [](TCommandSet& set) { set.GetZoom()->StartPan(); }},
  };
  auto repaint = [&] {
    panel->RefreshSketch();
    panel->platformWindow().paintInvalidPart();
  };
  auto shown = [&] { return panel->platformWindow().surface()->pixels().copy(); };
  repaint();
  const QImage fresh = shown();
  const pnt_2d first = worldOf(60, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(commands());
    click(first);
    move(worldOf(110, 70));
    ASSERT_NE(shown(), fresh) << "the feedback shows";
    repaint();
    move(worldOf(90, 20));
    key(VK_ESCAPE);
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
    EXPECT_TRUE(imagesMatch(fresh, shown(), std::string("repaint_") + c.name));
  }
}

}  // namespace
}  // namespace vorn
