// The frame's button glyphs. Each is drawn on a 24 by 24 grid and scaled to the pixels
// asked for, so a glyph is as sharp on a screen of twice the density; a disabled
// button shows the same drawing in grey.

#include "app/ui/button_glyphs.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace vorn {
namespace {

// Turns a button's name into an icon that is drawn on demand instead of loaded from image files.
// ButtonGlyph looks the name up in a table that pairs names with drawing functions, and wraps the
// function found in an icon engine. When Qt asks for pixels, the engine scales a painter from grid
// units to the requested size, runs the function and greys the result if the button is disabled.
// The drawing functions share small helpers that leave their pen and brush set on the painter, so
// each shape depends on the helper called last before it, and later shapes cover earlier ones.
constexpr qreal kGrid = 24;

// A disabled glyph keeps only the brightness of these colours, so two that differ in hue alone
// would look the same once greyed.
constexpr QRgb kInk = qRgb(32, 32, 32);
constexpr QRgb kAccent = qRgb(32, 96, 192);
constexpr QRgb kTint = qRgb(176, 204, 240);
constexpr QRgb kPaper = qRgb(255, 255, 255);
constexpr QRgb kMetal = qRgb(168, 168, 168);
constexpr QRgb kFolder = qRgb(232, 192, 80);
constexpr QRgb kBoard = qRgb(176, 128, 64);

// Widths are in grid units and scale with the painter: 1.5 becomes 3 pixels in a 48 pixel glyph. A
// width of 0 would give Qt's cosmetic hairline, which does not scale.
QPen pen(QRgb colour, qreal width, Qt::PenStyle style = Qt::SolidLine) {
  return QPen(QColor(colour), width, style, Qt::RoundCap, Qt::RoundJoin);
}

// Shapes drawn after this are outlined in ink and filled.
void filled(QPainter& p, QRgb fill, qreal width = 1.5) {
  p.setPen(pen(kInk, width));
  p.setBrush(QColor(fill));
}

// Lines drawn after this are in the colour given.
void stroked(QPainter& p, QRgb colour, qreal width = 1.5, Qt::PenStyle style = Qt::SolidLine) {
  p.setPen(pen(colour, width, style));
  // Clears the brush a preceding fill may have left, so that a closed shape drawn next stays
  // hollow.
  p.setBrush(Qt::NoBrush);
}

// Leaves the painter without a pen, so a line drawn after a dot needs stroked or filled called
// again first, as drawAlign does.
void dot(QPainter& p, QPointF at, qreal radius, QRgb colour = kAccent) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colour));
  p.drawEllipse(at, radius, radius);
}

void polygon(QPainter& p, std::initializer_list<QPointF> points) {
  p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

void polyline(QPainter& p, std::initializer_list<QPointF> points) {
  p.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

// A filled head whose tip is at `tip`, pointing along the unit vector.
void head(QPainter& p, QPointF tip, QPointF along, QRgb colour) {
  // The unit vector turned by a right angle. The head is 4 long and 5 wide only while `along` has
  // length 1.
  const QPointF across(-along.y(), along.x());
  const QPointF base = tip - along * 4;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colour));
  polygon(p, {tip, base + across * 2.5, base - across * 2.5});
}

void arrow(QPainter& p, QPointF from, QPointF to, QRgb colour = kAccent) {
  // The two points must differ, since their distance is the divisor.
  const QPointF along = (to - from) / QLineF(from, to).length();
  stroked(p, colour);
  // Stops 3 short of the tip while the head reaches back 4, so the line overlaps the head by 1 and
  // its round cap does not blunt the tip. From (10, 12) to (22, 12) the line ends at x = 19 and
  // the head spans 18 to 22.
  p.drawLine(from, to - along * 3);
  head(p, to, along, colour);
}

// An arc about the centre from `start` through `sweep` degrees (counter-clockwise
// when positive), with a head at its end.
void curvedArrow(QPainter& p, QPointF centre, qreal radius, qreal start, qreal sweep,
                 QRgb colour = kAccent) {
  stroked(p, colour);
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Qt takes arc angles in sixteenths of a degree.
  p.drawArc(box, qRound(start * 16), qRound(sweep * 16));
  const qreal end = (start + sweep) * std::numbers::pi / 180;
  // The sine is negated because y grows downwards on the grid while the angles run
  // counter-clockwise.
  const QPointF at = centre + QPointF(std::cos(end), -std::sin(end)) * radius;
  const qreal turn = sweep < 0 ? -1 : 1;
  // The direction of travel at the arc's end, flipped for a clockwise sweep. Start 200 with sweep
  // -150 ends at 50 degrees, the upper right, where the head points right and down.
  const QPointF along = QPointF(-std::sin(end), -std::cos(end)) * turn;
  // The tip lies 2 past the arc's end and the base 2 before it, so the head is centred on the end.
  head(p, at + along * 2, along, colour);
}

// A sheet of paper with its top right corner folded.
void sheet(QPainter& p, QRectF box) {
  const qreal fold = 4;
  filled(p, kPaper);
  // The outline leaves the corner out. For the box (5, 2.5, 14, 19) it runs from (15, 2.5)
  // straight to (19, 6.5), and the polyline after it adds the flap's inner edges through (15,
  // 6.5).
  polygon(p, {box.topLeft(), box.topRight() - QPointF(fold, 0), box.topRight() + QPointF(0, fold),
              box.bottomRight(), box.bottomLeft()});
  polyline(p, {box.topRight() - QPointF(fold, 0), box.topRight() + QPointF(-fold, fold),
               box.topRight() + QPointF(0, fold)});
}

void magnifier(QPainter& p, bool plus) {
  filled(p, kPaper, 2);
  p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
  // The handle is drawn after the lens; the thinner accent pen set next is for the sign inside it.
  stroked(p, kInk, 3.5);
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  stroked(p, kAccent, 2);
  p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
  if (plus) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

void drawNew(QPainter& p) { sheet(p, QRectF(5, 2.5, 14, 19)); }

void drawOpen(QPainter& p) {
  filled(p, kFolder);
  polygon(p, {{2.5, 20}, {2.5, 5}, {8.5, 5}, {10.5, 7.5}, {18.5, 7.5}, {18.5, 20}});
  // The front flap comes second so that it covers the lower part of the folder's back.
  polygon(p, {{2.5, 20}, {6, 11}, {22, 11}, {18.5, 20}});
}

void drawSave(QPainter& p) {
  filled(p, kAccent);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
  filled(p, kMetal, 1);
  p.drawRect(QRectF(7.5, 3, 9, 6));
  filled(p, kPaper, 1);
  p.drawRect(QRectF(6, 13, 12, 8));
}

void drawPrint(QPainter& p) {
  filled(p, kPaper);
  p.drawRect(QRectF(7, 2.5, 10, 7));
  filled(p, kMetal);
  p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
  // The printed sheet is painted after the body, so it appears to come out over its front.
  filled(p, kPaper);
  p.drawRect(QRectF(7, 14, 10, 7.5));
  stroked(p, kInk, 1);
  p.drawLine(QPointF(9, 17), QPointF(15, 17));
  p.drawLine(QPointF(9, 19), QPointF(15, 19));
  dot(p, {18.5, 12}, 1);
}

void drawCut(QPainter& p) {
  stroked(p, kInk, 1.5);
  p.drawLine(QPointF(9, 15), QPointF(17, 2.5));
  p.drawLine(QPointF(15, 15), QPointF(7, 2.5));
  // Each ring's centre is about 3.6 from its blade's end, and its 1.8 wide outline covers radii
  // 2.3 to 4.1, so blade and ring join. Moving either alone can open a gap.
  filled(p, kTint, 1.8);
  p.drawEllipse(QPointF(7, 18), 3.2, 3.2);
  p.drawEllipse(QPointF(17, 18), 3.2, 3.2);
}

void drawCopy(QPainter& p) {
  sheet(p, QRectF(3, 2.5, 12, 15));
  // The second sheet is filled with paper and so hides the part of the first that it overlaps.
  sheet(p, QRectF(9, 6.5, 12, 15));
}

void drawPaste(QPainter& p) {
  filled(p, kBoard);
  p.drawRoundedRect(QRectF(3, 4, 14, 18), 1.5, 1.5);
  filled(p, kMetal, 1);
  p.drawRoundedRect(QRectF(7, 2, 6, 4), 1, 1);
  sheet(p, QRectF(10, 9, 11, 13));
}

// A letter A over an underline: the font of the selected texts.
void drawFont(QPainter& p) {
  stroked(p, kInk, 2.5);
  polyline(p, {{5, 19}, {12, 3}, {19, 19}});
  p.drawLine(QPointF(8, 13), QPointF(16, 13));
  stroked(p, kAccent, 2);
  p.drawLine(QPointF(3, 22), QPointF(21, 22));
}

void drawLine(QPainter& p) {
  stroked(p, kInk, 2);
  p.drawLine(QPointF(4, 20), QPointF(20, 4));
  dot(p, {4, 20}, 2.2);
  dot(p, {20, 4}, 2.2);
}

void drawMultiLine(QPainter& p) {
  stroked(p, kInk, 2);
  polyline(p, {{3, 19}, {8, 6}, {15, 17}, {21, 5}});
  for (const QPointF corner : {QPointF(3, 19), QPointF(8, 6), QPointF(15, 17), QPointF(21, 5)})
    dot(p, corner, 1.8);
}

void drawPolygon(QPainter& p) {
  filled(p, kTint, 2);
  QPolygonF hexagon;
  for (int corner = 0; corner < 6; ++corner) {
    // Starting at 30 degrees puts corners at the very top and bottom, (12, 3) and (12, 21), and
    // leaves the left and right sides upright.
    const qreal angle = (30 + 60 * corner) * std::numbers::pi / 180;
    hexagon << QPointF(12 + 9 * std::cos(angle), 12 + 9 * std::sin(angle));
  }
  p.drawPolygon(hexagon);
}

void drawRectangle(QPainter& p) {
  filled(p, kTint, 2);
  p.drawRect(QRectF(3.5, 6, 17, 12));
}

void drawCircle(QPainter& p) {
  filled(p, kTint, 2);
  p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
  dot(p, {12, 12}, 1.5, kInk);
}

void drawArc(QPainter& p) {
  stroked(p, kInk, 2);
  // The box's centre is (12, 15.5) and its radius 8.5, so the upper half circle ends at (20.5,
  // 15.5) and (3.5, 15.5), where the dots go. A change to the box must move the dots too.
  p.drawArc(QRectF(3.5, 7, 17, 17), 0, 180 * 16);
  dot(p, {3.5, 15.5}, 2.2);
  dot(p, {20.5, 15.5}, 2.2);
}

// Grid points with the cross hair caught on one of them.
void drawSnap(QPainter& p) {
  for (const qreal x : {4.0, 12.0, 20.0})
    for (const qreal y : {4.0, 12.0, 20.0}) dot(p, {x, y}, 1.3, kInk);
  stroked(p, kAccent, 1.5);
  p.drawLine(QPointF(12, 6), QPointF(12, 18));
  p.drawLine(QPointF(6, 12), QPointF(18, 12));
  // Hollow, because stroked cleared the brush; the middle grid point stays visible inside.
  p.drawEllipse(QPointF(12, 12), 3, 3);
}

void drawOrtho(QPainter& p) {
  stroked(p, kInk, 2);
  polyline(p, {{5, 3}, {5, 19}, {21, 19}});
  stroked(p, kAccent, 1.5);
  polyline(p, {{5, 14}, {10, 14}, {10, 19}});
}

// Two points and the dashed guides that line a third up with both.
void drawAlign(QPainter& p) {
  stroked(p, kAccent, 1.2, Qt::DashLine);
  p.drawLine(QPointF(6, 4), QPointF(6, 21));
  p.drawLine(QPointF(3, 18), QPointF(21, 18));
  dot(p, {6, 6}, 2.2, kInk);
  dot(p, {19, 18}, 2.2, kInk);
  stroked(p, kAccent, 1.5);
  // The third point takes its x from the dot at (6, 6) and its y from the dot at (19, 18), where
  // the guides cross.
  p.drawEllipse(QPointF(6, 18), 2.5, 2.5);
}

void drawFilter(QPainter& p) {
  filled(p, kTint);
  polygon(p, {{3, 4}, {21, 4}, {14, 12.5}, {14, 19}, {10, 21.5}, {10, 12.5}});
}

void drawGrid(QPainter& p) {
  stroked(p, kInk, 1.2);
  for (const qreal at : {3.0, 9.0, 15.0, 21.0}) {
    p.drawLine(QPointF(at, 3), QPointF(at, 21));
    p.drawLine(QPointF(3, at), QPointF(21, at));
  }
}

// An area's closed outline with its corners.
void drawDefine(QPainter& p) {
  filled(p, kTint, 1.8);
  const QPolygonF outline({{4, 7}, {15, 3.5}, {21, 12}, {14, 20.5}, {4, 17}});
  p.drawPolygon(outline);
  // The dots follow the outline's own points, so a changed corner keeps its mark.
  for (const QPointF corner : outline) dot(p, corner, 1.6);
}

void drawFreeForm(QPainter& p) {
  stroked(p, kInk, 2);
  QPainterPath path({2.5, 17});
  path.cubicTo({5, 6}, {9, 6}, {11, 12});
  // The first control point continues the line from (9, 6) through (11, 12) by the same step of
  // (2, 6), which keeps the join of the two curves smooth.
  path.cubicTo({13, 18}, {17, 19}, {21.5, 6});
  p.drawPath(path);
}

void drawRescale(QPainter& p) {
  stroked(p, kInk, 1.2, Qt::DashLine);
  p.drawRect(QRectF(3, 3, 18, 18));
  filled(p, kTint);
  p.drawRect(QRectF(3, 12, 9, 9));
  arrow(p, {9, 15}, {20, 4});
}

void drawCurve(QPainter& p) {
  stroked(p, kAccent, 1, Qt::DashLine);
  p.drawLine(QPointF(3, 20), QPointF(7, 4));
  p.drawLine(QPointF(21, 20), QPointF(17, 4));
  stroked(p, kInk, 2);
  QPainterPath path({3, 20});
  // The control points (7, 4) and (17, 4) are also the ends of the dashed lines and the centres of
  // the dots; all three must change together.
  path.cubicTo({7, 4}, {17, 4}, {21, 20});
  p.drawPath(path);
  dot(p, {7, 4}, 1.8);
  dot(p, {17, 4}, 1.8);
}

// A house: one of the icons a sketch can hold.
void drawIcons(QPainter& p) {
  filled(p, kTint);
  polygon(p, {{5, 11}, {5, 21}, {19, 21}, {19, 11}, {12, 4}});
  filled(p, kPaper, 1.2);
  p.drawRect(QRectF(10, 14, 4, 7));
  // The roof is stroked last and wider than the walls, so it covers their top edge and overhangs
  // at both sides.
  stroked(p, kInk, 2);
  polyline(p, {{2.5, 13}, {12, 3.5}, {21.5, 13}});
}

// A label: a T with the caret that writes it.
void drawText(QPainter& p) {
  stroked(p, kInk, 2.5);
  p.drawLine(QPointF(4, 4), QPointF(16, 4));
  p.drawLine(QPointF(10, 4), QPointF(10, 20));
  stroked(p, kAccent, 1.5);
  p.drawLine(QPointF(19, 10), QPointF(19, 21));
  p.drawLine(QPointF(17, 10), QPointF(21, 10));
  p.drawLine(QPointF(17, 21), QPointF(21, 21));
}

void drawLineStyle(QPainter& p) {
  stroked(p, kInk, 3);
  p.drawLine(QPointF(3, 5), QPointF(21, 5));
  stroked(p, kInk, 1.5, Qt::DashLine);
  p.drawLine(QPointF(3, 12), QPointF(21, 12));
  stroked(p, kInk, 1.5, Qt::DotLine);
  p.drawLine(QPointF(3, 19), QPointF(21, 19));
}

// An outline hatched inside.
void drawFill(QPainter& p) {
  const QRectF box(3.5, 3.5, 17, 17);
  p.save();
  p.setClipRect(box);
  stroked(p, kAccent, 1.2);
  // Each line rises at 45 degrees across the full grid; the clip trims it to the box.
  for (qreal at = -14; at < 24; at += 4.5) p.drawLine(QPointF(at, 24), QPointF(at + 24, 0));
  // The clip must go before the outline is drawn, or it would cut off the outer half of the 2 wide
  // stroke. This also restores the earlier pen and brush, so stroked is called after it.
  p.restore();
  stroked(p, kInk, 2);
  p.drawRect(box);
}

void drawZoomIn(QPainter& p) { magnifier(p, true); }

void drawZoomOut(QPainter& p) { magnifier(p, false); }

// Arrows to all four sides: the whole sketch moves.
void drawMove(QPainter& p) {
  const QPointF centre(12, 12);
  // Each arrow starts at the centre, where the dot drawn last covers their joined ends.
  for (const QPointF to : {QPointF(12, 2), QPointF(12, 22), QPointF(2, 12), QPointF(22, 12)})
    arrow(p, centre, to, kInk);
  dot(p, centre, 2);
}

void drawMoveArea(QPainter& p) {
  filled(p, kTint);
  polygon(p, {{2.5, 9}, {10, 6.5}, {12, 16}, {3.5, 18}});
  arrow(p, {10, 12}, {22, 12});
}

void drawRotateSketch(QPainter& p) {
  // Runs clockwise from 120 degrees to -170, leaving a gap of 70 degrees at the left.
  curvedArrow(p, {12, 12}, 8.5, 120, -290, kInk);
  dot(p, {12, 12}, 2);
}

void drawRotate(QPainter& p) {
  filled(p, kTint);
  polygon(p, {{12, 6}, {18, 12}, {12, 18}, {6, 12}});
  curvedArrow(p, {12, 12}, 10, 200, -150);
}

// An area's outline and its dashed copy.
void drawClone(QPainter& p) {
  filled(p, kTint);
  polygon(p, {{2.5, 5}, {11, 2.5}, {14, 10}, {5, 14}});
  // The copy has no brush, so the filled original shows through where they overlap.
  stroked(p, kAccent, 1.5, Qt::DashLine);
  polygon(p, {{9.5, 12}, {18, 9.5}, {21, 17}, {12, 21}});
}

void drawViewCalcs(QPainter& p) {
  filled(p, kMetal);
  p.drawRoundedRect(QRectF(5, 2.5, 14, 19), 1.5, 1.5);
  filled(p, kPaper, 1);
  p.drawRect(QRectF(7.5, 5, 9, 4));
  for (const qreal x : {8.5, 12.0, 15.5})
    for (const qreal y : {12.0, 15.0, 18.0}) dot(p, {x, y}, 1.1, kInk);
}

void drawPageLayout(QPainter& p) {
  filled(p, kPaper);
  p.drawRect(QRectF(5, 2.5, 14, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kAccent));
  p.drawRect(QRectF(7.5, 5, 9, 2.5));
  p.setBrush(QColor(kTint));
  p.drawRect(QRectF(7.5, 9.5, 9, 6));
  stroked(p, kInk, 1);
  p.drawLine(QPointF(7.5, 17.5), QPointF(16.5, 17.5));
  p.drawLine(QPointF(7.5, 19.5), QPointF(13.5, 19.5));
}

void drawConfiguration(QPainter& p) {
  QPainterPath gear;
  constexpr int kTeeth = 8;
  for (int step = 0; step < 4 * kTeeth; ++step) {
    // There are 32 steps of 11.25 degrees, four to a tooth: two at radius 10, then two at 7.5. The
    // half step back centres the first tooth on angle 0, with its corners at -5.6 and 5.6 degrees.
    const qreal angle = (step - 0.5) * std::numbers::pi * 2 / (4 * kTeeth);
    const qreal radius = step % 4 < 2 ? 10 : 7.5;
    const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
    if (step == 0)
      gear.moveTo(point);
    else
      gear.lineTo(point);
  }
  gear.closeSubpath();
  // A painter path fills by the odd-even rule by default, so this inner circle becomes a hole and
  // not a disc.
  gear.addEllipse(QPointF(12, 12), 3, 3);
  filled(p, kMetal);
  p.drawPath(gear);
}

// Two arrows chasing each other round.
void drawRefresh(QPainter& p) {
  // The arcs run from 100 to 240 and from 280 to 420 degrees, half a turn apart, which leaves two
  // equal gaps of 40 degrees for the heads.
  curvedArrow(p, {12, 12}, 8, 100, 140);
  curvedArrow(p, {12, 12}, 8, 280, 140);
}

void drawHelpIndex(QPainter& p) {
  filled(p, kAccent);
  p.drawEllipse(QPointF(12, 12), 10, 10);
  stroked(p, kPaper, 2.5);
  QPainterPath question({8.5, 9.5});
  question.cubicTo({8.5, 4.5}, {15.5, 4.5}, {15.5, 9});
  question.cubicTo({15.5, 12}, {12, 11.5}, {12, 15});
  p.drawPath(question);
  dot(p, {12, 18.5}, 1.5, kPaper);
}

void drawPageLeft(QPainter& p) {
  filled(p, kInk);
  polygon(p, {{16, 4.5}, {7, 12}, {16, 19.5}});
}

void drawPageRight(QPainter& p) {
  filled(p, kInk);
  polygon(p, {{8, 4.5}, {17, 12}, {8, 19.5}});
}

// Pairs a button's name with the function that draws its glyph in grid units.
struct Glyph {
  const char* button;
  void (*draw)(QPainter&);
};

// A new button needs a row here as well as its drawing function. The search goes from the top, so
// the first of two rows with the same name would win.
const Glyph kGlyphs[] = {
    {"sbNew", drawNew},
    {"sbOpen", drawOpen},
    {"sbSave", drawSave},
    {"sbPrint", drawPrint},
    {"sbCut", drawCut},
    {"sbCopy", drawCopy},
    {"sbPaste", drawPaste},
    {"sbFont", drawFont},
    {"sbLine", drawLine},
    {"sbMultiLine", drawMultiLine},
    {"sbPolygon", drawPolygon},
    {"sbRectangle", drawRectangle},
    {"sbCircle", drawCircle},
    {"sbArc", drawArc},
    {"sbSnap", drawSnap},
    {"sbOrtho", drawOrtho},
    {"sbGeoSnap", drawAlign},
    {"FilterButton", drawFilter},
    {"GridButton", drawGrid},
    {"sbDefine", drawDefine},
    {"sbFreeFormCmdPal", drawFreeForm},
    {"sbRescale", drawRescale},
    {"sbCurve", drawCurve},
    {"sbIcons", drawIcons},
    {"sbText", drawText},
    {"sbLinestyle", drawLineStyle},
    {"sbFill", drawFill},
    {"sbZoomIn", drawZoomIn},
    {"sbZoomOut", drawZoomOut},
    {"sbMove", drawMove},
    {"sbMoveArea", drawMoveArea},
    {"sbRotateSketch", drawRotateSketch},
    {"sbRotate", drawRotate},
    {"sbClone", drawClone},
    {"sbViewCalcs", drawViewCalcs},
    {"sbPageLayout", drawPageLayout},
    {"sbConfiguration", drawConfiguration},
    {"sbRefreshScreen", drawRefresh},
    {"sbHelpIndex", drawHelpIndex},
    {"sbPageLeft", drawPageLeft},
    {"sbPageRight", drawPageRight},
};

// A disabled button's glyph: its drawing in light grey.
void grey(QImage& image) {
  // Leaves the premultiplied format, in which a colour may not exceed its alpha, so that the grey
  // can be set without regard to the alpha at antialiased edges.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Halves the brightness and lifts it into 128 to 255: ink at 32 becomes 144, and white at
      // 255 stays 255.
      const int level = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(level, level, level, qAlpha(line[x]));
    }
  }
}

// Holds nothing but the drawing function and caches no pixels, so each request for a pixmap draws
// the glyph anew. Only the disabled mode changes the look; the on or off state is ignored.
class DrawnGlyph : public QIconEngine {
 public:
  explicit DrawnGlyph(void (*draw)(QPainter&)) : draw_(draw) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the glyphs leave much of the grid unpainted.
    image.fill(Qt::transparent);
    {
      // The painter lives in a block of its own so that painting has ended before grey replaces
      // the image.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      // The axes scale separately: 48 by 48 pixels doubles the grid, while a size that is not
      // square stretches the glyph.
      painter.scale(size.width() / kGrid, size.height() / kGrid);
      draw_(painter);
    }
    if (mode == QIcon::Disabled) grey(image);
    return QPixmap::fromImage(image);
  }

  // Drawn at the device's own pixels, so that a dense screen gets a sharper glyph.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Falls back to 1 when the painter has no device. At a ratio of 2, a 24 by 24 rectangle gets a
    // 48 by 48 pixmap, which drawPixmap fits back into the rectangle pixel for pixel.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }

  // The caller owns the new engine; the function pointer is all it needs to draw the same glyph.
  QIconEngine* clone() const override { return new DrawnGlyph(draw_); }

 private:
  // Called without a check, so it must not be null.
  void (*draw_)(QPainter&);
};

}  // namespace

// The name must match exactly, including case. An unknown name gives a null icon, and the QIcon
// returned otherwise owns its engine.
QIcon ButtonGlyph(const QString& button) {
  for (const Glyph& glyph : kGlyphs)
    if (button == QLatin1String(glyph.button)) return QIcon(new DrawnGlyph(glyph.draw));
  return {};
}

}  // namespace vorn
