// Outlines whose curves are cut beforehand fill the very pixels that their curves fill
// when the line is moved by a translation alone: over faces, styles, sizes, overlapping
// glyphs, half-pixel and off-surface positions.

#include "platform/gdi/curve_segments.h"
#include "platform/gdi/fonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using gdi::Curves;

QImage filled(const QPainterPath& outline, QPointF at, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setTransform(QTransform::fromTranslate(at.x(), at.y()));
  painter.fillPath(outline, Qt::black);
  return image;
}

bool hasCurves(const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i)
    if (path.elementAt(i).isCurveTo()) return true;
  return false;
}

LOGFONTA font(const char* face, LONG height, LONG weight, BYTE italic, BYTE underline) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfItalic = italic;
  description.lfUnderline = underline;
  std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
  return description;
}

std::vector<std::string> texts() {
  std::vector<std::string> made = {"Living", "12' x 30'", "Bed 2", "WAVE fiji %&@", "ggg"};
  std::string all;
  for (int c = 32; c < 256; ++c) all += char(c);
  for (std::size_t start = 0; start < all.size(); start += 32) made.push_back(all.substr(start, 32));
  return made;
}

TEST(GdiCutCurves, CutOutlinesFillTheSamePixelsAsCurves) {
  const QSize size(160, 96);
  // Whole and half pixels, and places where the line runs off every side.
  const std::vector<QPointF> origins = {{4, 40}, {23.5, 61}, {-7, 12}, {90, 95}, {130.5, 30}};
  const std::vector<std::vector<int>> advanceSets = {{}, {3}, {0}};  // per character, logical
  int compared = 0, cut = 0;
  for (const char* face : {"Arial", "Times New Roman", "Courier New"})
    for (const auto& [weight, italic, underline] :
         std::vector<std::tuple<LONG, BYTE, BYTE>>{{FW_NORMAL, 0, 0}, {FW_BOLD, 1, 1}})
      for (LONG height : {-7, -13, -20, 33, -61})
        for (const std::string& text : texts())
          for (const std::vector<int>& each : advanceSets) {
            const LOGFONTA description = font(face, height, weight, italic, underline);
            const std::vector<int> advances(text.size(), each.empty() ? 0 : each[0]);
            const int* given = each.empty() ? nullptr : advances.data();
            const auto curves = gdi::layoutText(description, 1, 1, text, given, Curves::kept);
            const auto segments =
                gdi::layoutText(description, 1, 1, text, given, Curves::cutForTranslation);
            ASSERT_TRUE(curves && segments);
            EXPECT_EQ(segments->width, curves->width);
            if (!hasCurves(segments->outline)) ++cut;
            for (const QPointF& at : origins) {
              ASSERT_EQ(filled(segments->outline, at, size), filled(curves->outline, at, size))
                  << face << " " << height << " \"" << text << "\" at " << at.x() << ","
                  << at.y();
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

}  // namespace
