// The program's own mouse cursors by the numbers the commands use.

#include "app/sketch/screen_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "app/sketch/command_processor.h"

namespace vorn {
namespace {

constexpr int kSize = 32;
constexpr QPoint kCentre{15, 15};

struct CursorDrawing {
  bool crossHair;
  QPoint hotSpot;
  // The cursor's own mark, drawn over the crosshair.
  std::function<void(QPainter&)> mark;
};

void arrowHead(QPainter& painter, QPointF tip, QPointF direction) {
  const QPointF side(-direction.y(), direction.x());
  painter.drawLine(tip, tip - 3 * direction + 3 * side);
  painter.drawLine(tip, tip - 3 * direction - 3 * side);
}

const CursorDrawing& drawingOf(std::int16_t number) {
  static const CursorDrawing drawings[kScreenCursorCount] = {
      // The point of beginning: a ring round the pick point.
      {true, kCentre, [](QPainter& p) { p.drawEllipse(kCentre, 4, 4); }},
      {true, kCentre,
       [](QPainter& p) {
         p.drawLine(22, 6, 30, 6);
         p.drawLine(26, 2, 26, 10);
       }},
      {true, kCentre,
       [](QPainter& p) {
         p.drawLine(22, 2, 30, 10);
         p.drawLine(22, 10, 30, 2);
       }},
      // A magnifier whose glass is the hot spot.
      {false,
       {11, 11},
       [](QPainter& p) {
         p.drawEllipse(QPoint(11, 11), 8, 8);
         p.drawLine(17, 17, 28, 28);
       }},
      {true, kCentre,
       [](QPainter& p) {
         p.drawArc(20, 1, 10, 10, 90 * 16, 270 * 16);
         arrowHead(p, {25, 1}, {1, 0});
       }},
      // A pencil whose point is the hot spot.
      {false,
       {2, 29},
       [](QPainter& p) {
         p.drawPolygon(QPolygon({{2, 29}, {5, 21}, {24, 2}, {29, 7}, {10, 26}}));
       }},
      {true, kCentre, [](QPainter& p) { p.drawRect(12, 12, 6, 6); }},
      {true, kCentre, [](QPainter& p) { p.drawEllipse(QPoint(26, 6), 4, 4); }},
      {true, kCentre, [](QPainter& p) { p.drawRect(21, 2, 9, 7); }},
      // Four arrows out of the centre.
      {false, kCentre,
       [](QPainter& p) {
         p.drawLine(15, 2, 15, 28);
         p.drawLine(2, 15, 28, 15);
         arrowHead(p, {15, 2}, {0, -1});
         arrowHead(p, {15, 28}, {0, 1});
         arrowHead(p, {2, 15}, {-1, 0});
         arrowHead(p, {28, 15}, {1, 0});
       }},
  };
  return drawings[number - 1];
}

// Black lines with a white edge, so that the cursor shows on the page and on grey.
QPixmap draw(const CursorDrawing& drawing) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  for (const auto& [colour, width] : {std::pair{Qt::white, 3}, std::pair{Qt::black, 1}}) {
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    if (drawing.crossHair) {
      painter.drawLine(kCentre.x(), kCentre.y() - 11, kCentre.x(), kCentre.y() + 11);
      painter.drawLine(kCentre.x() - 11, kCentre.y(), kCentre.x() + 11, kCentre.y());
    }
    drawing.mark(painter);
  }
  return pixmap;
}

}  // namespace

QCursor ScreenCursor(std::int16_t number) {
  if (number == crNone) return QCursor(Qt::BlankCursor);
  if (number < 1 || number > kScreenCursorCount) return QCursor(Qt::ArrowCursor);
  const CursorDrawing& drawing = drawingOf(number);
  return QCursor(draw(drawing), drawing.hotSpot.x(), drawing.hotSpot.y());
}

}  // namespace vorn
