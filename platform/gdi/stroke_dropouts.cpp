#include "platform/gdi/stroke_dropouts.h"

#include <QImage>
#include <QPainter>

namespace gdi {
namespace {

// A third of a pixel's coverage, summed over a peak and the pixels either side.
constexpr int kLeastStroke = 255 / 3;

QImage filled(const QPainterPath& outline, const QTransform& placement, const QRect& reach,
              bool antialiased) {
  QImage mask(reach.size(), QImage::Format_Alpha8);
  mask.fill(0);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  painter.setTransform(placement * QTransform::fromTranslate(-reach.left(), -reach.top()));
  painter.fillPath(outline, Qt::black);
  return mask;
}

// The two masks read as lines along one direction: `at(line, i)` is pixel i of a line,
// lines next to each other lie across the stroke.
struct Masks {
  const QImage& set;
  const QImage& coverage;
  bool rows;

  int lines() const { return rows ? set.height() : set.width(); }
  int length() const { return rows ? set.width() : set.height(); }
  QPoint point(int line, int i) const { return rows ? QPoint(i, line) : QPoint(line, i); }
  int value(const QImage& mask, int line, int i) const {
    const QPoint p = point(line, i);
    return mask.constScanLine(p.y())[p.x()];
  }
  bool isSet(int line, int i) const {
    return line >= 0 && line < lines() && value(set, line, i) != 0;
  }
};

// Along each line, a stroke across it peaks in coverage; the edge of a stroke that the
// fill set does not. A peak that the fill left empty, with no set pixel across it (the
// stroke set in the neighbouring line), gets its pixel.
void addDropouts(const Masks& masks, const QPoint& origin, std::vector<QPoint>& dropouts) {
  const int length = masks.length();
  for (int line = 0; line < masks.lines(); ++line) {
    auto covered = [&](int i) {
      return i < 0 || i >= length ? 0 : masks.value(masks.coverage, line, i);
    };
    for (int i = 0; i < length; ++i) {
      const int here = covered(i);
      if (here == 0 || here < covered(i - 1) || here <= covered(i + 1)) continue;
      if (covered(i - 1) + here + covered(i + 1) < kLeastStroke) continue;
      if (masks.isSet(line, i) || masks.isSet(line - 1, i) || masks.isSet(line + 1, i)) continue;
      dropouts.push_back(origin + masks.point(line, i));
    }
  }
}

}  // namespace

std::vector<QPoint> strokeDropouts(const QPainterPath& outline, const QTransform& placement,
                                   const QRect& reach) {
  std::vector<QPoint> dropouts;
  if (reach.isEmpty()) return dropouts;
  const QImage set = filled(outline, placement, reach, false);
  const QImage coverage = filled(outline, placement, reach, true);
  addDropouts({set, coverage, true}, reach.topLeft(), dropouts);
  addDropouts({set, coverage, false}, reach.topLeft(), dropouts);
  return dropouts;
}

}  // namespace gdi
