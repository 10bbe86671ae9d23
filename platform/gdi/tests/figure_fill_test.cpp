// A filled ellipse sets the pixels of the region made from its outline, and its outline
// and clip keep their own pixels: every small size, odd and even, at places reaching off
// the surface, under null, solid, styled and wide pens, the copy and XOR mixes, and a
// ragged clip; and a figure taller than a region allows.

#include "platform/gdi/tests/gdi_test_support.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace gdi::testing;

constexpr QSize kSize(64, 48);
constexpr COLORREF kFill = RGB(40, 120, 200);

struct Pen {
  int style, width;
};

// Ellipse(box) drawn over `start` on a window surface clipped to `clip`.
QImage ellipse(const QRect& box, Pen pen, int mix, bool filled, const QImage& start,
               const QRegion* clip = nullptr) {
  auto surface = std::make_shared<gdi::RasterSurface>(start);
  HDC dc = gdi::createSurfaceDC(surface, nullptr, clip);
  SetROP2(dc, mix);
  {
    Selected selectedPen(dc, CreatePen(pen.style, pen.width, kBlack));
    Selected brush(dc, filled ? CreateSolidBrush(kFill) : GetStockObject(NULL_BRUSH));
    Ellipse(dc, box.left(), box.top(), box.right() + 1, box.bottom() + 1);
  }
  gdi::releaseSurfaceDC(dc, nullptr);
  return surface->pixels();
}

QImage blank() {
  QImage image(kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The pixels of the region made from the ellipse's outline, through pixel positions from
// the box's left to its right - 1 and top to bottom - 1, mixed with the fill colour.
QImage regionFilled(const QRect& box, int mix) {
  QImage image = blank();
  QPainterPath path;
  path.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
  const QRgb fill = qRgb(GetRValue(kFill), GetGValue(kFill), GetBValue(kFill));
  const QRegion region(path.toSubpathPolygons().front().toPolygon(), Qt::OddEvenFill);
  for (const QRect& rect : region & image.rect())
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        image.setPixel(x, y, mix == R2_XORPEN ? (image.pixel(x, y) ^ fill) | 0xFF000000u : fill);
  return image;
}

TEST(GdiFigureFill, EllipseFillsTheRegionOfItsOutline) {
  struct Style {
    Pen pen;
    int mix;
  };
  const Style styles[] = {{{PS_NULL, 1}, R2_COPYPEN},
                          {{PS_SOLID, 0}, R2_COPYPEN},
                          {{PS_DOT, 1}, R2_COPYPEN},
                          {{PS_SOLID, 3}, R2_COPYPEN},
                          {{PS_SOLID, 0}, R2_XORPEN}};
  int compared = 0;
  for (int width = 2; width <= 24; ++width)
    for (int height = 2; height <= 24; ++height) {
      // Inside, and out over each side by as much as the fill's outline may reach.
      const std::vector<QPoint> corners = {
          {3, 5}, {-2, -2}, {kSize.width() + 3 - width, kSize.height() + 3 - height}};
      for (const QPoint& corner : corners)
        for (const Style& style : styles) {
          const QRect box(corner, QSize(width, height));
          const QImage expected =
              ellipse(box, style.pen, style.mix, false, regionFilled(box, style.mix));
          ASSERT_EQ(ellipse(box, style.pen, style.mix, true, blank()), expected)
              << width << "x" << height << " at " << corner.x() << "," << corner.y() << " pen "
              << style.pen.style << "/" << style.pen.width << " mix " << style.mix;
          ++compared;
        }
    }
  EXPECT_EQ(compared, 23 * 23 * 3 * 5);
}

TEST(GdiFigureFill, RaggedClipKeepsTheUnclippedPixelsInside) {
  const QRegion clip = (QRegion(4, 3, 52, 40, QRegion::Ellipse) + QRegion(0, 30, 20, 12)) -
                       QRegion(22, 12, 7, 20);
  ASSERT_GT(clip.rectCount(), 10);
  const QRect bounds = clip.boundingRect();
  for (const Pen pen : {Pen{PS_SOLID, 0}, Pen{PS_NULL, 1}, Pen{PS_SOLID, 4}})
    for (int width = 2; width <= 40; width += 3)
      for (int height = 2; height <= 40; height += 5)
        for (const QPoint& corner : {bounds.topLeft(), bounds.center() - QPoint(width, height) / 2,
                                     bounds.bottomRight() - QPoint(width, height) + QPoint(2, 2)}) {
          const QRect box(corner, QSize(width, height));
          QImage expected = ellipse(box, pen, R2_COPYPEN, true, blank());
          for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x)
              if (!clip.contains(QPoint(x, y))) expected.setPixel(x, y, qRgb(255, 255, 255));
          ASSERT_EQ(ellipse(box, pen, R2_COPYPEN, true, blank(), &clip), expected)
              << width << "x" << height << " at " << corner.x() << "," << corner.y()
              << " pen width " << pen.width;
        }
}

// Past 100,000 rows a region made from a polygon comes out empty; the figure still fills.
TEST(GdiFigureFill, FigureTallerThanARegionAllowsStillFills) {
  MemoryDC surface(4, 100010);
  SelectObject(surface.dc(), GetStockObject(NULL_PEN));
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  const POINT wedge[] = {{0, 0}, {4, 0}, {0, 100010}};
  ASSERT_TRUE(Polygon(surface.dc(), wedge, 3));
  EXPECT_EQ(surface.row(0, 0, 3), "####");
  EXPECT_EQ(surface.row(50005, 0, 3), "##..");
  EXPECT_EQ(surface.row(100009, 0, 3), "#...");
  SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
  SelectObject(surface.dc(), GetStockObject(WHITE_BRUSH));
}

}  // namespace
