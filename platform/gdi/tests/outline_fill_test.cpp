// Outlines filled without a painter set the very pixels that the painter sets filling
// them: glyph lines and random polygons under both fill rules, whole and fractional
// translations, rectangular and ragged clips.

#include "platform/gdi/curve_segments.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/outline_fill.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const QSize kSize(360, 120);
const QColor kInk(20, 140, 230);

QImage blank() {
  QImage image(kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QImage painted(const QPainterPath& outline, const QTransform& placement, const QRegion& clip) {
  QImage image = blank();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRegion(clip);
  painter.setTransform(placement);
  painter.fillPath(outline, kInk);
  return image;
}

// An outline as the painter is given it and as it is kept for filling without one.
struct Outline {
  QPainterPath path;
  gdi::ScanOutline scan;
};

// Lines of text at several sizes, underlined too, with their curves cut.
std::vector<Outline> textOutlines() {
  std::vector<Outline> outlines;
  for (const char* face : {"Arial", "Times New Roman", "Courier New"})
    for (LONG height : {-9, -13, 24, -40})
      for (const char* text : {"Living 12' x 30'", "Wg@&%$fj", "Bed 2 (ggg)"}) {
        LOGFONTA font{};
        font.lfHeight = height;
        font.lfUnderline = height == 24;
        std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
        const auto line =
            gdi::layoutText(font, 1, 1, text, nullptr, gdi::Curves::cutForTranslation);
        if (line && line->scanOutline) outlines.push_back({line->outline, *line->scanOutline});
      }
  return outlines;
}

// Self-crossing polygons of up to 60 corners at any real coordinates, one to three to a
// path, some left a hair open; half of them filled by the odd-even rule.
std::vector<Outline> randomOutlines() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(2, 100);
  std::vector<Outline> outlines;
  for (int i = 0; i < 60; ++i) {
    QPainterPath path;
    for (int subpath = std::uniform_int_distribution<int>(1, 3)(random); subpath > 0; --subpath) {
      const QPointF start(coordinate(random), coordinate(random));
      path.moveTo(start);
      for (int corner = std::uniform_int_distribution<int>(2, 60)(random); corner > 0; --corner)
        path.lineTo(coordinate(random), coordinate(random));
      if (i % 3 == 0) path.lineTo(start + QPointF(1e-13, 0));
    }
    path.setFillRule(i % 2 ? Qt::OddEvenFill : Qt::WindingFill);
    outlines.push_back({path, *gdi::scanOutline(path)});
  }
  return outlines;
}

TEST(GdiOutlineFill, FillsThePixelsThePainterFills) {
  const std::vector<QTransform> placements = {
      QTransform(), QTransform::fromTranslate(21, 40), QTransform::fromTranslate(10.25, 37.5),
      QTransform::fromTranslate(3.5, 70.015625), QTransform::fromTranslate(-15, 95)};
  const QRegion ragged = QRegion(10, 5, 300, 90, QRegion::Ellipse) + QRegion(0, 100, 50, 10);
  const std::vector<QRegion> clips = {QRegion(QRect(QPoint(), kSize)), QRegion(1, 12, 340, 50),
                                      ragged};
  std::vector<Outline> outlines = textOutlines();
  EXPECT_EQ(outlines.size(), 36u);  // every line came wholly cut
  const std::vector<Outline> polygons = randomOutlines();
  outlines.insert(outlines.end(), polygons.begin(), polygons.end());
  int filled = 0, declined = 0;
  for (std::size_t i = 0; i < outlines.size(); ++i)
    for (const QTransform& placement : placements)
      for (const QRegion& clip : clips) {
        QImage image = blank();
        if (gdi::fillOutline(image, clip, placement, outlines[i].scan, kInk)) {
          ASSERT_EQ(image, painted(outlines[i].path, placement, clip))
              << "outline " << i << " at " << placement.dx() << "," << placement.dy();
          ++filled;
        } else {
          ASSERT_EQ(image, blank());
          ++declined;
        }
      }
  // Most lie within the clip; those reaching its sides are left to the painter.
  EXPECT_GT(filled, declined);
  EXPECT_GT(declined, 0);
}

TEST(GdiOutlineFill, LeavesToThePainterWhatItCouldNotMatch) {
  QPainterPath curved;
  curved.moveTo(10, 10);
  curved.cubicTo(30, 0, 40, 30, 20, 40);
  EXPECT_FALSE(gdi::scanOutline(curved));
  const QPainterPath cut = *gdi::cutCurves(curved);
  const gdi::ScanOutline straight = *gdi::scanOutline(cut);
  const QRegion whole(QRect(QPoint(), kSize));
  QImage image = blank();
  QTransform turned;
  turned.rotate(30);
  EXPECT_FALSE(gdi::fillOutline(image, whole, turned, straight, kInk));
  EXPECT_FALSE(gdi::fillOutline(image, whole, QTransform::fromScale(2, 2), straight, kInk));
  // Within a pixel of the clip's left side.
  EXPECT_FALSE(gdi::fillOutline(image, QRegion(10, 0, 50, 50), QTransform(), straight, kInk));
  EXPECT_EQ(image, blank());
  EXPECT_TRUE(gdi::fillOutline(image, whole, QTransform(), straight, kInk));
  EXPECT_EQ(image, painted(cut, QTransform(), whole));
}

}  // namespace
