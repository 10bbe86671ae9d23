// Repaints of an unchanged page fill the sides of its wide outlines with the
// triangles they were cut into the first time, pixel for pixel.

#include "display/kvdraw.h"
#include "display/kvzoom.h"
#include "display/wide/tests/wide_fixture.h"

#include "kernel/kvpolygon.h"
#include "platform/gdi/blits.h"
#include "platform/ui/window.h"

#include <dlfcn.h>

#include <QImage>

#include <iterator>
#include <utility>

namespace {

int decompositions = 0;

}  // namespace

// Counts the cuts into triangles the display library asks the kernel for.
extern "C" int32_t kv_decomposepoly(pnt_2d* points, int32_t n, double limit, list_hdr* out) {
  using Cut = int32_t (*)(pnt_2d*, int32_t, double, list_hdr*);
  static const auto kernel = reinterpret_cast<Cut>(dlsym(RTLD_NEXT, "kv_decomposepoly"));
  ++decompositions;
  return kernel(points, n, limit, out);
}

namespace {

class BandRepaintTest : public WideTest {
 protected:
  // The window as a repaint leaves it, and the cuts it asked for.
  std::pair<QImage, int> repaint(int32_t (*paint)(scrn_glb*)) {
    PatBlt(context_->hdc, 0, 0, 400, 300, WHITENESS);
    decompositions = 0;
    EXPECT_EQ(paint(context_), 0);
    return {ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy(), decompositions};
  }
};

TEST_F(BandRepaintTest, AnUnchangedPageIsCutOnce) {
  context_->fill_mode = 1;
  // 100 / 3 pixels a unit: a tenth of a pixel, a pixel and a half, ten pixels.
  const double widths[] = {0.003, 0.045, 0.3};
  for (std::size_t i = 0; i < std::size(widths); ++i) {
    const double y = 1 + 2.5 * static_cast<double>(i);
    addWide(POLYLINE_CLOSED, {{1, y, 0}, {8, y + 0.3, 0}, {7, y + 2, 0}, {1.5, y + 1.6, 0}},
            widths[i], widths[i]);
  }
  const auto [first, first_cuts] = repaint(kv_draw_it);
  EXPECT_GT(first_cuts, 0);
  const auto [second, second_cuts] = repaint(kv_draw_it);
  EXPECT_EQ(second_cuts, 0);
  EXPECT_EQ(second, first);
  // The replay of what the draw recorded fills the same quadrilaterals.
  const auto [replayed, replay_cuts] = repaint(kv_redraw_it);
  EXPECT_EQ(replay_cuts, 0);
  EXPECT_EQ(replayed, first);
  // Elsewhere on the screen the sides are cut anew.
  kv_zoom_point(context_, 0, {4, 4}, 2.0);
  EXPECT_GT(repaint(kv_draw_it).second, 0);
}

}  // namespace
