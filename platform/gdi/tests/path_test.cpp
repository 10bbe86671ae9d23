// Paths: lines inside the bracket draw nothing, and the closed figure clips.

#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <gtest/gtest.h>

namespace {

using namespace gdi::testing;

// Leaves a finished path in the context for SelectClipPath to take: the four sides, ending on the
// corner they began at.
void tracePath(HDC dc, const RECT& r) {
  ASSERT_TRUE(BeginPath(dc));
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.right, r.top);
  LineTo(dc, r.right, r.bottom);
  LineTo(dc, r.left, r.bottom);
  LineTo(dc, r.left, r.top);
  ASSERT_TRUE(EndPath(dc));
}

TEST(GdiPaths, LinesInsideTheBracketDrawNothing) {
  MemoryDC surface(32, 32);
  tracePath(surface.dc(), {4, 4, 20, 20});
  EXPECT_TRUE(surface.inkBox().isEmpty());
  POINT position{};
  // MoveToEx hands back the position it replaces, here where the last LineTo ended: lines in the
  // bracket move the pen though they set no pixel.
  MoveToEx(surface.dc(), 0, 0, &position);
  EXPECT_EQ(position.x, 4);
  EXPECT_EQ(position.y, 4);
}

// Filling everything through each clip must leave the same pixels.
TEST(GdiPaths, RectanglePathClipsAsTheRectangleRegionOfItsCorners) {
  // The second case has left 20 and right 3, so its corners run the other way round; the last is
  // one pixel wide.
  const RECT cases[] = {{4, 4, 20, 20}, {20, 7, 3, 25}, {0, 0, 32, 32}, {10, 10, 11, 30}};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT all{0, 0, 32, 32};
  for (const RECT& r : cases) {
    MemoryDC byPath(32, 32), byRegion(32, 32);
    tracePath(byPath.dc(), r);
    ASSERT_TRUE(SelectClipPath(byPath.dc(), RGN_COPY));
    HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    SelectClipRgn(byRegion.dc(), region);
    // The clip must hold without this handle, as the fill comes after it is deleted.
    DeleteObject(region);
    FillRect(byPath.dc(), &all, black);
    FillRect(byRegion.dc(), &all, black);
    EXPECT_TRUE(imagesMatch(byRegion.image(), byPath.image(), "byRegion"))
        << r.left << "," << r.top;
    // Two blank surfaces would match as well, so something must have been filled.
    EXPECT_FALSE(byPath.inkBox().isEmpty());
  }
}

TEST(GdiPaths, SelectingDropsThePathAndLinesDrawAgain) {
  MemoryDC surface(32, 32);
  tracePath(surface.dc(), {0, 0, 16, 16});
  ASSERT_TRUE(SelectClipPath(surface.dc(), RGN_COPY));
  // The first selection used the path up.
  EXPECT_FALSE(SelectClipPath(surface.dc(), RGN_COPY));
  MoveToEx(surface.dc(), 2, 8, nullptr);
  LineTo(surface.dc(), 30, 8);
  // The clip cuts the line at column 16, leaving 14 pixels, 2 to 15.
  EXPECT_EQ(surface.row(8, 0, 18), "..##############...");
}

TEST(GdiPaths, OnlyRasterContextsAndTheCopyModeTakePaths) {
  MemoryDC surface(16, 16);
  EXPECT_FALSE(EndPath(surface.dc()));
  EXPECT_FALSE(SelectClipPath(surface.dc(), RGN_COPY));
  tracePath(surface.dc(), {2, 2, 8, 8});
  // The path is complete here, so only the mode can make this fail.
  EXPECT_FALSE(SelectClipPath(surface.dc(), 1));
  HDC metafile = CreateMetaFileA(nullptr);
  EXPECT_FALSE(BeginPath(metafile));
  DeleteMetaFile(CloseMetaFile(metafile));
}

}  // namespace
