// The spans of a polygon cover the pixels of the region made from it: self-crossing
// polygons with repeated corners, sides along rows and columns, corners off the image,
// and the outlines of ellipses of every small size.

#include "platform/gdi/polygon_spans.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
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

// Both fill an image made once for all polygons: fresh images for each would cost more
// than what they compare.
void regionPixels(QImage& image, const QPolygon& polygon, Qt::FillRule rule) {
  image.fill(Qt::white);
  gdi::testing::mixRegion(image, QRegion(polygon, rule), [](QRgb) { return kInside; });
}

void spanPixels(QImage& image, const QPolygon& polygon, Qt::FillRule rule) {
  image.fill(Qt::white);
  int lastY = INT_MIN, lastTo = INT_MIN;
  for (const gdi::PixelSpan& span : gdi::polygonSpans(polygon, rule)) {
    EXPECT_LT(span.from, span.to);
    EXPECT_TRUE(span.y > lastY || (span.y == lastY && span.from >= lastTo));  // in order
    lastY = span.y;
    lastTo = span.to;
    const int from = std::max(span.from, 0), to = std::min(span.to, kSize);
    if (span.y < 0 || span.y >= kSize || from >= to) continue;
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(span.y));
    std::fill(row + from, row + to, kInside);
  }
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
  QImage fromSpans = blank(), fromRegion = blank();
  for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill})
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      spanPixels(fromSpans, polygons[i], rule);
      regionPixels(fromRegion, polygons[i], rule);
      ASSERT_TRUE(imagesMatch(fromRegion, fromSpans, "region"))
          << "polygon " << i << " rule " << rule;
    }
}

}  // namespace
