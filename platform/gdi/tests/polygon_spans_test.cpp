// The spans of a polygon cover the pixels of the region made from it: self-crossing
// polygons with repeated corners, sides along rows and columns, corners off the image,
// and the outlines of ellipses of every small size.

#include "platform/gdi/polygon_spans.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kSize = 120;
constexpr QRgb kInside = 0xFF000000u;

QImage blank() {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QImage regionPixels(const QPolygon& polygon, Qt::FillRule rule) {
  QImage image = blank();
  for (const QRect& rect : QRegion(polygon, rule) & image.rect())
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) image.setPixel(x, y, kInside);
  return image;
}

QImage spanPixels(const QPolygon& polygon, Qt::FillRule rule) {
  QImage image = blank();
  int lastY = INT_MIN, lastTo = INT_MIN;
  for (const gdi::PixelSpan& span : gdi::polygonSpans(polygon, rule)) {
    EXPECT_LT(span.from, span.to);
    EXPECT_TRUE(span.y > lastY || (span.y == lastY && span.from >= lastTo));  // in order
    lastY = span.y;
    lastTo = span.to;
    for (int x = std::max(span.from, 0); x < std::min(span.to, kSize); ++x)
      if (span.y >= 0 && span.y < kSize) image.setPixel(x, span.y, kInside);
  }
  return image;
}

std::vector<QPolygon> randomPolygons() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-20, kSize + 20), small(0, 6);
  std::vector<QPolygon> polygons;
  for (int i = 0; i < 400; ++i) {
    QPolygon polygon;
    const int corners = std::uniform_int_distribution<int>(1, 40)(random);
    for (int corner = 0; corner < corners; ++corner) {
      if (i % 4 == 1 && !polygon.isEmpty()) {
        // Short steps along rows and columns, corners repeated.
        QPoint next = polygon.last();
        (corner % 2 ? next.rx() : next.ry()) += small(random) - 3;
        polygon << next;
      } else {
        polygon << QPoint(coordinate(random), coordinate(random));
      }
    }
    if (i % 3 == 0) polygon << polygon.first();
    polygons.push_back(polygon);
  }
  return polygons;
}

std::vector<QPolygon> ellipseOutlines() {
  std::vector<QPolygon> outlines;
  for (int width = 1; width < 60; ++width)
    for (int height = 1; height < 60; height += width < 8 ? 1 : 5) {
      QPainterPath path;
      path.addEllipse(QRectF(3 + width % 5, 7 + height % 3, width, height));
      outlines.push_back(path.toSubpathPolygons().front().toPolygon());
    }
  return outlines;
}

TEST(GdiPolygonSpans, CoverTheRegionsPixels) {
  std::vector<QPolygon> polygons = randomPolygons();
  const std::vector<QPolygon> ellipses = ellipseOutlines();
  polygons.insert(polygons.end(), ellipses.begin(), ellipses.end());
  for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill})
    for (std::size_t i = 0; i < polygons.size(); ++i)
      ASSERT_EQ(spanPixels(polygons[i], rule), regionPixels(polygons[i], rule))
          << "polygon " << i << " rule " << rule;
}

}  // namespace
