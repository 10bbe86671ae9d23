// Text is filled without cutting its curves on every fill and without a painter, yet
// sets the very pixels that the painter sets filling the glyphs' curves: over faces,
// styles, sizes, overlapping glyphs, whole, half and fractional pixel positions, lines
// running off the surface, random polygons under both fill rules, ragged clips.

#include "platform/gdi/curve_segments.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/outline_fill.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/tests/image_match.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using gdi::Curves;

const QColor kInk(20, 140, 230);

QImage blank(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// An image whitened for each case and kept for all of them, together with the paint
// engine the painter makes for it: a fresh image and engine for every fill cost more
// than the fill.
class Canvas {
 public:
  explicit Canvas(QSize size) : image_(blank(size)) {}

  QImage& cleared() {
    image_.fill(Qt::white);
    return image_;
  }

  const QImage& painted(const QPainterPath& outline, const QTransform& placement,
                        const QRegion& clip) {
    QPainter painter(&cleared());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(clip);
    painter.setTransform(placement);
    painter.fillPath(outline, kInk);
    return image_;
  }

 private:
  QImage image_;
};

bool hasCurves(const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i)
    if (path.elementAt(i).isCurveTo()) return true;
  return false;
}

LOGFONTA styledFont(const char* face, LONG height, LONG weight, BYTE italic, BYTE underline) {
  LOGFONTA font = gdi::testing::logFont(face, height);
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  return font;
}

std::vector<std::string> texts() {
  std::vector<std::string> made = {"Living", "12' x 30'", "Bed 2", "WAVE fiji %&@", "ggg"};
  std::string all;
  for (int c = 32; c < 256; ++c) all += char(c);
  for (std::size_t start = 0; start < all.size(); start += 32)
    made.push_back(all.substr(start, 32));
  return made;
}

TEST(GdiCutCurves, CutOutlinesFillTheSamePixelsAsCurves) {
  const QSize size(160, 96);
  const QRegion whole(QRect(QPoint(), size));
  // Whole and half pixels, and places where the line runs off every side.
  const std::vector<QPointF> origins = {{4, 40}, {23.5, 61}, {-7, 12}, {90, 95}, {130.5, 30}};
  const std::vector<std::vector<int>> advanceSets = {{}, {3}, {0}};  // per character, logical
  Canvas fromSegments(size), fromCurves(size);
  int compared = 0, cut = 0;
  for (const char* face : {"Arial", "Times New Roman", "Courier New"})
    for (const auto& [weight, italic, underline] :
         std::vector<std::tuple<LONG, BYTE, BYTE>>{{FW_NORMAL, 0, 0}, {FW_BOLD, 1, 1}})
      for (LONG height : {-7, -13, -20, 33, -61})
        for (const std::string& text : texts())
          for (const std::vector<int>& each : advanceSets) {
            const LOGFONTA font = styledFont(face, height, weight, italic, underline);
            const std::vector<int> advances(text.size(), each.empty() ? 0 : each[0]);
            const int* given = each.empty() ? nullptr : advances.data();
            const auto curves = gdi::layoutText(font, 1, 1, text, given, Curves::kept);
            const auto segments =
                gdi::layoutText(font, 1, 1, text, given, Curves::cutForTranslation);
            const auto measured = gdi::layoutText(font, 1, 1, text, given, Curves::none);
            ASSERT_TRUE(curves && segments && measured);
            EXPECT_EQ(segments->width, curves->width);
            // A line only measured has the drawn line's metrics and no outline.
            EXPECT_EQ(std::tuple(measured->width, measured->ascent, measured->descent,
                                 measured->underline, measured->positions),
                      std::tuple(curves->width, curves->ascent, curves->descent, curves->underline,
                                 curves->positions));
            EXPECT_TRUE(measured->outline.isEmpty());
            if (!hasCurves(segments->outline)) ++cut;
            for (const QPointF& at : origins) {
              const QTransform placement = QTransform::fromTranslate(at.x(), at.y());
              ASSERT_TRUE(imagesMatch(fromCurves.painted(curves->outline, placement, whole),
                                      fromSegments.painted(segments->outline, placement, whole),
                                      "curves"))
                  << face << " " << height << " \"" << text << "\" at " << at.x() << "," << at.y();
              ++compared;
            }
          }
  EXPECT_EQ(compared, 3 * 2 * 5 * int(texts().size()) * 3 * 5);
  EXPECT_GT(cut, compared / 5 / 2);  // most lines come wholly cut
}

TEST(GdiCutCurves, CurvesTheCutCouldNotMatchStayCurves) {
  QPainterPath small;
  small.moveTo(0, 0);
  small.cubicTo(2, 8, 6, 8, 8, 0);
  small.closeSubpath();
  const std::optional<QPainterPath> cut = gdi::cutCurves(small);
  ASSERT_TRUE(cut);
  EXPECT_FALSE(hasCurves(*cut));
  EXPECT_GT(cut->elementCount(), 3);
  EXPECT_EQ(cut->elementAt(cut->elementCount() - 2).x, 8);  // ends on the curve's end

  // Nine halvings leave this curve far from its chord: the painter stops there, the cut
  // gives up.
  QPainterPath huge;
  huge.moveTo(0, 0);
  huge.cubicTo(0, 4e6, 4e6, 4e6, 4e6, 0);
  EXPECT_FALSE(gdi::cutCurves(huge));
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
        const LOGFONTA font = styledFont(face, height, FW_NORMAL, 0, height == 24);
        const auto line = gdi::layoutText(font, 1, 1, text, nullptr, Curves::cutForTranslation);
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
  const QSize size(360, 120);
  const std::vector<QTransform> placements = {
      QTransform(), QTransform::fromTranslate(21, 40), QTransform::fromTranslate(10.25, 37.5),
      QTransform::fromTranslate(3.5, 70.015625), QTransform::fromTranslate(-15, 95)};
  const QRegion ragged = QRegion(10, 5, 300, 90, QRegion::Ellipse) + QRegion(0, 100, 50, 10);
  const std::vector<QRegion> clips = {QRegion(QRect(QPoint(), size)), QRegion(1, 12, 340, 50),
                                      ragged};
  std::vector<Outline> outlines = textOutlines();
  EXPECT_EQ(outlines.size(), 36u);  // every line came wholly cut
  const std::vector<Outline> polygons = randomOutlines();
  outlines.insert(outlines.end(), polygons.begin(), polygons.end());
  const QImage white = blank(size);
  Canvas filledHere(size), byPainter(size);
  int filled = 0, declined = 0;
  for (std::size_t i = 0; i < outlines.size(); ++i)
    for (const QTransform& placement : placements)
      for (const QRegion& clip : clips) {
        QImage& image = filledHere.cleared();
        if (gdi::fillOutline(image, clip, placement, outlines[i].scan, kInk)) {
          ASSERT_TRUE(
              imagesMatch(byPainter.painted(outlines[i].path, placement, clip), image, "painter"))
              << "outline " << i << " at " << placement.dx() << "," << placement.dy();
          ++filled;
        } else {
          ASSERT_TRUE(imagesMatch(white, image, "white"));
          ++declined;
        }
      }
  // Most lie within the clip; those reaching its sides are left to the painter.
  EXPECT_GT(filled, declined);
  EXPECT_GT(declined, 0);
}

TEST(GdiOutlineFill, LeavesToThePainterWhatItCouldNotMatch) {
  const QSize size(120, 90);
  QPainterPath curved;
  curved.moveTo(10, 10);
  curved.cubicTo(30, 0, 40, 30, 20, 40);
  EXPECT_FALSE(gdi::scanOutline(curved));
  const QPainterPath cut = *gdi::cutCurves(curved);
  const gdi::ScanOutline straight = *gdi::scanOutline(cut);
  const QRegion whole(QRect(QPoint(), size));
  QImage image = blank(size);
  QTransform turned;
  turned.rotate(30);
  EXPECT_FALSE(gdi::fillOutline(image, whole, turned, straight, kInk));
  EXPECT_FALSE(gdi::fillOutline(image, whole, QTransform::fromScale(2, 2), straight, kInk));
  // Within a pixel of the clip's left side.
  EXPECT_FALSE(gdi::fillOutline(image, QRegion(10, 0, 50, 50), QTransform(), straight, kInk));
  EXPECT_TRUE(imagesMatch(blank(size), image, "blank"));
  EXPECT_TRUE(gdi::fillOutline(image, whole, QTransform(), straight, kInk));
  EXPECT_TRUE(imagesMatch(Canvas(size).painted(cut, QTransform(), whole), image, "cut"));
}

}  // namespace
