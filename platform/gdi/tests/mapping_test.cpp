// Mapping modes, and what SaveDC and RestoreDC bring back.

#include "platform/gdi/tests/gdi_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace gdi::testing;

// Sets mapping modes, origins and extents on small memory contexts and compares the outcome with
// fixed numbers, read back through toDevice, the extent getters or the ink a figure leaves.
// toDevice converts its own copy of the point in place, so callers can pass literals. Mapping
// state stays in a context from call to call, so table cases each get a fresh surface. Within one
// isotropic case the steps deliberately build on one another.
POINT toDevice(HDC dc, POINT logical) {
  LPtoDP(dc, &logical, 1);
  return logical;
}

TEST(GdiMapping, PointsMapThroughWindowAndViewportOriginsAndExtents) {
  struct Case {
    const char* name;
    std::function<void(HDC)> setUp;
    POINT logical;
    POINT device;
  };
  const Case cases[] = {
      {"text with origins",
       [](HDC dc) {
         // Device = logical - window origin + viewport origin, as text mode does not scale: 15 -
         // 10 + 100 = 105 and 25 - 20 + 100 = 105.
         SetWindowOrgEx(dc, 10, 20, nullptr);
         SetViewportOrgEx(dc, 100, 100, nullptr);
       },
       {15, 25},
       {105, 105}},
      {"anisotropic, y turned round",
       [](HDC dc) {
         // The negative viewport height makes y grow upwards, and the origin at 250 puts logical y
         // 0 at the bottom: 400 * -250 / 1000 + 250 = 150.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 1000, 1000, nullptr);
         SetViewportExtEx(dc, 500, -250, nullptr);
         SetViewportOrgEx(dc, 0, 250, nullptr);
       },
       {200, 400},
       {100, 150}},
      {"anisotropic, halves round up",
       [](HDC dc) {
         // Halves go towards positive infinity, not away from zero: 1.5 becomes 2, but -1.5
         // becomes -1.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 2, 2, nullptr);
         SetViewportExtEx(dc, 1, 1, nullptr);
       },
       {3, -3},
       {2, -1}},
      // An inch is 254 tenths of a millimetre, and 96 pixels on the default screen.
      {"low metric", [](HDC dc) { SetMapMode(dc, MM_LOMETRIC); }, {254, -254}, {96, 96}},
      {"high English", [](HDC dc) { SetMapMode(dc, MM_HIENGLISH); }, {2000, -1000}, {192, 96}},
      {"twips", [](HDC dc) { SetMapMode(dc, MM_TWIPS); }, {1440, 720}, {96, -48}},
  };
  for (const Case& c : cases) {
    MemoryDC surface(4, 4);
    c.setUp(surface.dc());
    POINT device = toDevice(surface.dc(), c.logical);
    EXPECT_EQ(device.x, c.device.x) << c.name;
    EXPECT_EQ(device.y, c.device.y) << c.name;
  }
}

TEST(GdiMapping, IsotropicModeKeepsTheAspect) {
  MemoryDC surface(4, 4);
  HDC dc = surface.dc();
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  // The window is square, so the viewport must be too: of the 400 x -200 asked for, the width
  // shrinks to 200 and the height keeps its sign.
  SetViewportExtEx(dc, 400, -200, nullptr);
  SIZE viewport;
  GetViewportExtEx(dc, &viewport);
  EXPECT_EQ(viewport.cx, 200);
  EXPECT_EQ(viewport.cy, -200);
  POINT device = toDevice(dc, {100, 100});
  EXPECT_EQ(device.x, 200);
  EXPECT_EQ(device.y, -200);

  // The anisotropic mode takes the extents as given.
  SetMapMode(dc, MM_ANISOTROPIC);
  // Set again because the isotropic mode had cut the width to 200. Now 100 * 400 / 100 = 400.
  SetViewportExtEx(dc, 400, -200, nullptr);
  device = toDevice(dc, {100, 100});
  EXPECT_EQ(device.x, 400);
  EXPECT_EQ(device.y, -200);
}

// Each step sets the window or the viewport extent and is followed by the viewport extent
// Windows reports on the default screen of 1920 x 1080 pixels, 508 x 286 millimetres: the
// fit starts from the viewport extent the context holds, whichever extent changed, and
// keeps its signs.
TEST(GdiMapping, IsotropicModeRefitsTheViewportItHoldsWhicheverExtentChanges) {
  // The extents MM_ISOTROPIC starts from on that screen, those of MM_LOMETRIC.
  constexpr LONG w = 5080, h = 2860, v = 1920, u = -1080;
  enum Extent { Window, Viewport };
  struct Step {
    Extent set;
    SIZE asked;
    // The extent read back after the step, which may be smaller than the one asked for.
    SIZE viewport;
  };
  struct Case {
    const char* name;
    // Run in order on one context, so a step's expected value depends on those before it and steps
    // cannot be reordered.
    std::vector<Step> steps;
  };
  // The fit works in millimetres, and the screen's pixels are not quite square. A 100 x 100 window
  // at the starting height of 1080 pixels is 286 mm high, and 286 mm across is 286 * 1920 / 508 =
  // 1080.9 pixels, hence 1081. The fit only shrinks: in the first case, widening the window and
  // narrowing it again goes from 19200 x -10800 through 19200 x -5400 to 9600 x -5400, not back to
  // the start.
  const Case cases[] = {
      {"multiples of the first extents",
       {{Viewport, {10 * v, 10 * u}, {10 * v, 10 * u}},
        {Window, {w, h}, {10 * v, 10 * u}},
        {Window, {2 * w, h}, {10 * v, 5 * u}},
        {Window, {w, h}, {5 * v, 5 * u}},
        {Viewport, {4 * v, 2 * u}, {2 * v, 2 * u}},
        {Viewport, {v, 2 * u}, {v, u}},
        {Viewport, {2 * v, 2 * u}, {2 * v, 2 * u}},
        {Viewport, {4 * v, 2 * u}, {2 * v, 2 * u}},
        {Window, {4 * w, 2 * h}, {2 * v, u}},
        {Viewport, {-2 * v, -4 * u}, {-2 * v, -u}},
        {Viewport, {-2 * v, -u}, {-2 * v, -u}},
        {Window, {-4 * w, -2 * h}, {-2 * v, -u}},
        {Window, {4 * w, -4 * h}, {-v, -u}}}},
      {"window widened",
       {{Window, {100, 100}, {1081, -1080}},
        {Viewport, {100, 100}, {100, 100}},
        {Window, {200, 100}, {100, 50}}}},
      {"window widened after the viewport was fitted",
       {{Viewport, {19200, -5400}, {9600, -5400}}, {Window, {10160, 2860}, {9600, -2700}}}},
      {"narrower window",
       {{Viewport, {19200, -5400}, {9600, -5400}}, {Window, {5080, 2860}, {9600, -5400}}}},
      {"window turned round on one axis",
       {{Viewport, {19200, -5400}, {9600, -5400}},
        {Window, {20320, -11440}, {9600, -5400}},
        {Viewport, {3840, 1080}, {1920, 1080}}}},
  };
  for (const Case& c : cases) {
    MemoryDC surface(4, 4);
    HDC dc = surface.dc();
    SetMapMode(dc, MM_ISOTROPIC);
    SIZE window, viewport;
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    // The tables are worked out from these starting extents, so with others the steps would fail
    // without saying why.
    ASSERT_EQ(window.cx, w);
    ASSERT_EQ(window.cy, h);
    ASSERT_EQ(viewport.cx, v);
    ASSERT_EQ(viewport.cy, u);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.set == Window)
        SetWindowExtEx(dc, step.asked.cx, step.asked.cy, nullptr);
      else
        SetViewportExtEx(dc, step.asked.cx, step.asked.cy, nullptr);
      GetViewportExtEx(dc, &viewport);
      EXPECT_EQ(viewport.cx, step.viewport.cx) << c.name << ", step " << i + 1;
      EXPECT_EQ(viewport.cy, step.viewport.cy) << c.name << ", step " << i + 1;
    }
  }

  MemoryDC surface(4, 4);
  SetMapMode(surface.dc(), MM_ISOTROPIC);
  SetWindowExtEx(surface.dc(), 100, 100, nullptr);
  SetViewportExtEx(surface.dc(), 100, 100, nullptr);
  // The refit viewport must also be the one points map through. Widening the window cuts the
  // viewport to 100 x 50, so (200, 100) lands on (100, 50).
  SetWindowExtEx(surface.dc(), 200, 100, nullptr);
  POINT device = toDevice(surface.dc(), {200, 100});
  EXPECT_EQ(device.x, 100);
  EXPECT_EQ(device.y, 50);
}

TEST(GdiMapping, ExtentsCanOnlyBeSetInTheScalableModes) {
  MemoryDC surface(4, 4);
  // In text mode the call reports success but changes nothing: the extent read back is still 1.
  EXPECT_TRUE(SetWindowExtEx(surface.dc(), 10, 10, nullptr));
  SIZE extent;
  GetWindowExtEx(surface.dc(), &extent);
  EXPECT_EQ(extent.cx, 1);
  SetMapMode(surface.dc(), MM_ANISOTROPIC);
  // A zero extent would mean dividing by zero when mapping, and it is refused even in a scalable
  // mode.
  EXPECT_FALSE(SetWindowExtEx(surface.dc(), 0, 10, nullptr));
  // SetMapMode returns the previous mode, or 0 on failure; an unknown mode leaves the current one
  // in place.
  EXPECT_EQ(SetMapMode(surface.dc(), 0), 0);
  EXPECT_EQ(GetMapMode(surface.dc()), MM_ANISOTROPIC);
}

TEST(GdiMapping, FiguresAreDrawnInLogicalUnits) {
  MemoryDC surface(40, 40);
  SetMapMode(surface.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(surface.dc(), 1, 1, nullptr);
  SetViewportExtEx(surface.dc(), 3, 2, nullptr);
  SetWindowOrgEx(surface.dc(), 1, 1, nullptr);
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(surface.dc(), 2, 2, 6, 6);
  // Left (2 - 1) * 3 = 3, top (2 - 1) * 2 = 2, right (6 - 1) * 3 = 15 and bottom (6 - 1) * 2 = 10.
  // The right and bottom edges are not drawn, which leaves 12 x 8 pixels.
  EXPECT_EQ(surface.inkBox(), QRect(3, 2, 12, 8));
  SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(GdiMapping, RestoreDCBringsBackMappingObjectsAndMixes) {
  MemoryDC surface(4, 4);
  HDC dc = surface.dc();
  HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  // SaveDC returns the depth of the saved state, counted from 1, which is the number a positive
  // RestoreDC argument names.
  EXPECT_EQ(SaveDC(dc), 1);
  SetMapMode(dc, MM_LOMETRIC);
  SetROP2(dc, R2_XORPEN);
  HGDIOBJ stockPen = SelectObject(dc, red);
  EXPECT_EQ(SaveDC(dc), 2);
  SetMapMode(dc, MM_TWIPS);
  SetBkMode(dc, TRANSPARENT);

  // A negative argument counts back from the latest save, so this undoes only what followed the
  // second SaveDC.
  ASSERT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
  // The setter returns the old value, so OPAQUE here shows that TRANSPARENT was undone.
  EXPECT_EQ(SetBkMode(dc, OPAQUE), OPAQUE);
  ASSERT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(SetROP2(dc, R2_COPYPEN), R2_COPYPEN);
  EXPECT_EQ(SelectObject(dc, stockPen), stockPen);  // the red pen was deselected
  // Works only once no context has the pen selected, so it comes after the restore.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
  EXPECT_FALSE(RestoreDC(dc, 0));
}

}  // namespace
