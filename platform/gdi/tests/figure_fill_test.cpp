// A filled ellipse sets the pixels of the region made from its outline, and its outline
// and clip keep their own pixels: every small size, odd and even, at places reaching off
// the surface, under null, solid, styled and wide pens, the copy and XOR mixes, and a
// ragged clip; and a figure taller than a region allows.

#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace gdi::testing;

constexpr QSize kSurfaceSize(64, 48);
constexpr COLORREF kFill = RGB(40, 120, 200);

struct Pen {
  int style, width;
};

// A window's surface and a device context on it, clipped to `clip` when one is given,
// made once for all the figures of a test; each figure is drawn over the pixels it holds.
class Window {
 public:
  explicit Window(const QRegion* clip = nullptr)
      : surface_(std::make_shared<gdi::RasterSurface>(kSurfaceSize, qRgb(255, 255, 255))),
        dc_(gdi::createSurfaceDC(surface_, nullptr, clip)) {}
  ~Window() { gdi::releaseSurfaceDC(dc_, nullptr); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  QImage& blank() {
    surface_->pixels().fill(Qt::white);
    return surface_->pixels();
  }

  // Polygon(corners), or with `outlineAlone` Polyline through them back to the first,
  // drawn over the pixels as they stand.
  QImage& polygon(const std::vector<POINT>& corners, int mix, bool outlineAlone) {
    SetROP2(dc_, mix);
    Selected selectedPen(dc_, CreatePen(PS_SOLID, 0, kBlack));
    Selected brush(dc_, CreateSolidBrush(kFill));
    if (outlineAlone) {
      std::vector<POINT> closed = corners;
      closed.push_back(corners.front());
      Polyline(dc_, closed.data(), int(closed.size()));
    } else {
      Polygon(dc_, corners.data(), int(corners.size()));
    }
    return surface_->pixels();
  }

  // Ellipse(box) drawn over the pixels as they stand.
  QImage& ellipse(const QRect& box, Pen pen, int mix, bool filled) {
    SetROP2(dc_, mix);
    Selected selectedPen(dc_, CreatePen(pen.style, pen.width, kBlack));
    Selected brush(dc_, filled ? CreateSolidBrush(kFill) : GetStockObject(NULL_BRUSH));
    Ellipse(dc_, box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    return surface_->pixels();
  }

 private:
  std::shared_ptr<gdi::RasterSurface> surface_;
  HDC dc_;
};

// The region made from the ellipse's outline, through pixel positions from the box's
// left to its right - 1 and top to bottom - 1.
QRegion outlineRegion(const QRect& box) {
  QPainterPath path;
  path.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
  return QRegion(path.toSubpathPolygons().front().toPolygon(), Qt::OddEvenFill);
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
  const QRgb fill = qRgb(GetRValue(kFill), GetGValue(kFill), GetBValue(kFill));
  Window regionThenOutline, filledFigure;
  int compared = 0;
  for (int width = 2; width <= 24; ++width)
    for (int height = 2; height <= 24; ++height) {
      // Inside, and out over each side by as much as the fill's outline may reach.
      const std::vector<QPoint> corners = {
          {3, 5}, {-2, -2}, {kSurfaceSize.width() + 3 - width, kSurfaceSize.height() + 3 - height}};
      for (const QPoint& corner : corners) {
        const QRect box(corner, QSize(width, height));
        const QRegion region = outlineRegion(box);
        for (const Style& style : styles) {
          // The region mixed with the fill colour, then the outline alone drawn over it.
          mixRegion(regionThenOutline.blank(), region, [&](QRgb pixel) {
            return style.mix == R2_XORPEN ? (pixel ^ fill) | 0xFF000000u : fill;
          });
          const QImage& expected = regionThenOutline.ellipse(box, style.pen, style.mix, false);
          filledFigure.blank();
          ASSERT_TRUE(imagesMatch(expected, filledFigure.ellipse(box, style.pen, style.mix, true),
                                  "ellipse"))
              << width << "x" << height << " at " << corner.x() << "," << corner.y() << " pen "
              << style.pen.style << "/" << style.pen.width << " mix " << style.mix;
          ++compared;
        }
      }
    }
  EXPECT_EQ(compared, 23 * 23 * 3 * 5);
}

TEST(GdiFigureFill, RaggedClipKeepsTheUnclippedPixelsInside) {
  const QRegion clip =
      (QRegion(4, 3, 52, 40, QRegion::Ellipse) + QRegion(0, 30, 20, 12)) - QRegion(22, 12, 7, 20);
  ASSERT_GT(clip.rectCount(), 10);
  const QRect bounds = clip.boundingRect();
  const QRegion outside = QRegion(QRect(QPoint(), kSurfaceSize)) - clip;
  Window whole, clipped(&clip);
  for (const Pen pen : {Pen{PS_SOLID, 0}, Pen{PS_NULL, 1}, Pen{PS_SOLID, 4}})
    for (int width = 2; width <= 40; width += 3)
      for (int height = 2; height <= 40; height += 5)
        for (const QPoint& corner : {bounds.topLeft(), bounds.center() - QPoint(width, height) / 2,
                                     bounds.bottomRight() - QPoint(width, height) + QPoint(2, 2)}) {
          const QRect box(corner, QSize(width, height));
          whole.blank();
          QImage& expected = whole.ellipse(box, pen, R2_COPYPEN, true);
          mixRegion(expected, outside, [](QRgb) { return qRgb(255, 255, 255); });
          clipped.blank();
          ASSERT_TRUE(imagesMatch(expected, clipped.ellipse(box, pen, R2_COPYPEN, true), "clipped"))
              << width << "x" << height << " at " << corner.x() << "," << corner.y()
              << " pen width " << pen.width;
        }
}

// A polygon whose corners lie along one line near the surface, as a band thinner than a
// pixel comes to the fill, has no inside (the region made from it is empty): it sets the
// pixels of its outline alone, its corners repeated and turning back along the line.
TEST(GdiFigureFill, APolygonAlongOneLineSetsItsOutlineAlone) {
  const QPoint steps[] = {{1, 0}, {0, 1}, {1, 1}, {3, 1}, {2, -3}, {-3, 2}, {1, -2}};
  const QPoint starts[] = {{33, 30}, {10, 10}, {60, 44}};
  const std::vector<int> walks[] = {{0, 9}, {0, 9, 9}, {2, 10, 0}, {0, 5, 3, 10}, {4, -2, 8, 4}};
  const QRect near = QRect(QPoint(), kSurfaceSize).adjusted(-2, -2, 2, 2);
  Window outlined, filled;
  int compared = 0;
  for (const QPoint& step : steps)
    for (const QPoint& start : starts)
      for (const std::vector<int>& walk : walks) {
        QPolygon corners;
        for (int along : walk) corners << start + along * step;
        if (!std::ranges::all_of(corners, [&](QPoint p) { return near.contains(p); })) continue;
        ASSERT_TRUE(QRegion(corners).isEmpty());
        std::vector<POINT> points;
        for (const QPoint& p : corners) points.push_back({p.x(), p.y()});
        for (const int mix : {R2_COPYPEN, R2_XORPEN}) {
          outlined.blank();
          const QImage& expected = outlined.polygon(points, mix, true);
          filled.blank();
          ASSERT_TRUE(imagesMatch(expected, filled.polygon(points, mix, false), "polygon"))
              << "step " << step.x() << "," << step.y() << " from " << start.x() << "," << start.y()
              << " corners " << walk.size() << " mix " << mix;
          ++compared;
        }
      }
  EXPECT_GT(compared, 100);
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
