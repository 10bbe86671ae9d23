// Drawing an area with GDI: its fill, and its breakdown into numbered pieces with one
// of them highlighted.

#include <cmath>
#include <cstdio>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_area.h"
#include "app/model/drawing_record.h"
#include "app/model/entity_drawing.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_page.h"
#include "database/kvscreen.h"
#include "kernel/kvmath.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/window_api.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
// COLORREF keeps red in its low byte, so this value is red, not blue.
constexpr COLORREF kNegativePieceColor = 0x0000FF;
// GDI's own hatch styles run from 0 to 5, so this value is tested first and gets a solid brush
// instead of reaching CreateHatchBrush.
constexpr int kSolidPattern = 6;

POINT devicePoint(const pnt_2d& world) {
  POINT point{};
  ConvertFromPnt2D(CurrentDrawing(), world, point);
  return point;
}

pnt_2d midpoint(const pnt_2d& a, const pnt_2d& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Where the lines a1-a2 and b1-b2 cross; a1 when they are parallel.
pnt_2d crossing(const pnt_2d& a1, const pnt_2d& a2, const pnt_2d& b1, const pnt_2d& b2) {
  // Solved with cross products: t is how far along a1-a2 the crossing lies, and it is not limited
  // to 0..1, so the point may fall outside both segments. For the diagonals (0,0)-(4,4) and
  // (4,0)-(0,4) the denominator is 32, t is 16/32 = 0.5 and the result is (2,2).
  const double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y, dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  const double denominator = dx1 * dy2 - dy1 * dx2;
  if (denominator == 0) return a1;
  const double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / denominator;
  return {a1.x + t * dx1, a1.y + t * dy1};
}

pnt_2d labelPoint(const BreakdownPiece& piece) {
  if (piece.kind == BREAKDOWN_FOUR_CORNER) {
    const pnt_2d* c = piece.geometry.four_corner.corners;
    // Corners 0-2 and 1-3 are the diagonals, which relies on the corners being stored in order
    // around the piece.
    return crossing(c[0], c[2], c[1], c[3]);
  }
  if (piece.kind == BREAKDOWN_TRIANGLE) {
    const pnt_2d* c = piece.geometry.triangle.corners;
    // Two medians meet at the centroid: (0,0), (6,0), (0,6) gives (2,2).
    return crossing(c[0], midpoint(c[1], c[2]), c[1], midpoint(c[0], c[2]));
  }
  // A circular segment: halfway between the chord's middle and the arc's.
  const BreakdownSegment& segment = piece.geometry.segment;
  const pnt_2d middle = midpoint(segment.start, segment.end);
  const double half = segment.chord / 2;
  // The bulge is the arc's height over half the chord: a chord of 10 with bulge 1 is a semicircle,
  // 5 high.
  const double sagitta = std::fabs(segment.bulge) * half;
  // A positive bulge puts the arc to the right of the way from start to end. From (0,0) to (10,0)
  // with bulge 1 the direction is -90 degrees, the arc's middle is (5,-5) and the label lands at
  // (5,-2.5).
  const double side = segment.bulge < 0 ? 90 : -90;
  const double direction = DegreesToRadians(GetLineAngle(segment.start, segment.end) + side);
  const pnt_2d arc{middle.x + sagitta * std::cos(direction),
                   middle.y + sagitta * std::sin(direction)};
  return midpoint(middle, arc);
}

// The order matters: extents are ignored in the fixed mapping modes, so the mode comes first, and
// MM_ISOTROPIC needs the window extent before the viewport extent, which it adjusts to keep both
// axes at one scale.
void setMapping(HDC dc, const AreaView& view) {
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, view.WindowExtX, view.WindowExtY, nullptr);
  SetViewportExtEx(dc, view.ViewportExtX, view.ViewportExtY, nullptr);
  SetViewportOrgEx(dc, view.ViewportOrgX, view.ViewportOrgY, nullptr);
}

bool isSiteCode(TDDAList* table, const std::string& code) {
  // Without a table, or with a code the table does not know, the area counts as no site area.
  TDDA* definition = table ? FindAreaType(*table, code) : nullptr;
  return definition && table->IsInCategory(kSiteCategory, *definition);
}

// The device context of a view, or one of the current drawing's window for the call.
class ViewDc {
 public:
  // Sources are tried in turn: the view's context, the one the drawing already has, then one from
  // GetDC. Only the last is remembered in borrowed_ and released; get() is null when none is
  // found, and the callers test for that.
  explicit ViewDc(const AreaView& view) : dc_(view.Dc) {
    if (dc_ || !CurrentDrawing()) return;
    window_ = CurrentDrawing()->hwnd;
    dc_ = DrawingDc(CurrentDrawing());
    if (!dc_ && window_) dc_ = borrowed_ = GetDC(window_);
  }
  ~ViewDc() {
    if (borrowed_) ReleaseDC(window_, borrowed_);
  }
  // A copy would release the borrowed context a second time.
  ViewDc(const ViewDc&) = delete;
  ViewDc& operator=(const ViewDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HWND window_ = nullptr;
  HDC borrowed_ = nullptr;
};

}  // namespace

void TDrawableArea::Draw() {
  if (Outline && Outline->geometry) DrawEngineEntity(CurrentDrawing(), Outline);
  Associations.DrawAll();
  // With an empty view the pieces go to the current drawing's own context, while DrawOutline,
  // which insists on view.Dc, draws nothing.
  DrawBreakdownOverlay({});
}

// The circle through the chord's device ends; GDI runs counter-clockwise from the
// first point, so a negative bulge starts at the end. Device y grows downwards,
// which puts the centre on the mirrored side of the chord: the angle turns the
// other way.
void TDrawableArea::drawSegment(HDC dc, const pnt_2d& start, const pnt_2d& end, double bulge,
                                bool fill) {
  const POINT p = devicePoint(bulge >= 0 ? start : end);
  const POINT q = devicePoint(bulge >= 0 ? end : start);
  arc_ent circle{};
  ArcFromChord({static_cast<double>(p.x), static_cast<double>(p.y)},
               {static_cast<double>(q.x), static_cast<double>(q.y)},
               -std::fabs(BulgeToIncludedAngle(bulge)), circle);
  // GDI takes the circle as its bounding box in whole units. The points p and q only give the
  // directions in which the arc begins and ends, so rounding the box does not open a gap in the
  // call's input.
  const int left = static_cast<int>(std::lround(circle.centre.x - circle.radius));
  const int top = static_cast<int>(std::lround(circle.centre.y - circle.radius));
  const int right = static_cast<int>(std::lround(circle.centre.x + circle.radius));
  const int bottom = static_cast<int>(std::lround(circle.centre.y + circle.radius));
  if (fill) {
    SetROP2(dc, RasterMode);
    Chord(dc, left, top, right, bottom, p.x, p.y, q.x, q.y);
  }
  // The fill may combine with what is below through RasterMode, but the curve is drawn plainly
  // with whatever pen is selected; under NULL_PEN it leaves no line.
  SetROP2(dc, R2_COPYPEN);
  Arc(dc, left, top, right, bottom, p.x, p.y, q.x, q.y);
}

void TDrawableArea::drawPieceShape(HDC dc, const BreakdownRecord& record) {
  const BreakdownPiece& piece = record.Piece;
  HBRUSH brush = nullptr;
  // Hatching swaps the caller's pen for NULL_PEN, so the pieces show no borders; otherwise the
  // caller's pen draws them.
  if (HatchMode) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    brush = FillPattern == kSolidPattern ? CreateSolidBrush(FillColor)
                                         : CreateHatchBrush(FillPattern, FillColor);
  } else {
    brush = CreateSolidBrush(CurrentColor);
  }
  SelectObject(dc, brush);
  SetROP2(dc, RasterMode);
  // A piece of another kind, such as BREAKDOWN_POLYGON, matches neither branch and paints nothing.
  if (piece.kind == BREAKDOWN_FOUR_CORNER || piece.kind == BREAKDOWN_TRIANGLE) {
    const bool four = piece.kind == BREAKDOWN_FOUR_CORNER;
    const pnt_2d* corners =
        four ? piece.geometry.four_corner.corners : piece.geometry.triangle.corners;
    POINT points[4];
    for (int i = 0; i < (four ? 4 : 3); ++i) points[i] = devicePoint(corners[i]);
    Polygon(dc, points, four ? 4 : 3);
  } else if (piece.kind == BREAKDOWN_CIRCULAR_SEGMENT) {
    const BreakdownSegment& segment = piece.geometry.segment;
    drawSegment(dc, segment.start, segment.end, segment.bulge, true);
  }
  // A brush still selected into a context cannot be deleted, so stock objects take over first. The
  // context is left with BLACK_PEN, not the caller's pen.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(brush);
  // LabelOffColor doubles as a switch: DrawPieces sets it as the current colour to get shapes
  // without numbers.
  if (HatchMode || CurrentColor == LabelOffColor || piece.kind == BREAKDOWN_POLYGON) return;
  std::string prefix;
  PieceLabelPrefix(prefix);
  // Piece 3 of the area with ListNumber 1 reads "a3".
  const std::string label = prefix + std::to_string(PieceNumber);
  SIZE size{};
  GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &size);
  const POINT at = devicePoint(labelPoint(piece));
  SetTextAlign(dc, TA_CENTER);
  SetBkMode(dc, TRANSPARENT);
  // TA_CENTER centres the text only sideways; taking off half its height centres it the other way
  // too.
  TextOutA(dc, at.x, at.y - size.cy / 2, label.c_str(), static_cast<int>(label.size()));
}

void TDrawableArea::DrawBreakdown(const AreaView& view) {
  if (SelectedPiece <= 0) return;
  if (BreakdownRecords.empty()) CalcBreakdown();
  ViewDc dc(view);
  if (!dc.get()) return;
  // Width 0 gives a line one pixel wide whatever the mapping scales to.
  HPEN pen = CreatePen(PS_SOLID, 0, PieceColor);
  HGDIOBJ previous = SelectObject(dc.get(), pen);
  setMapping(dc.get(), view);
  const BreakdownRecord* selected = nullptr;
  for (const BreakdownRecord& record : BreakdownRecords) {
    // The selected piece is held back and drawn after the loop, so that no neighbour paints over
    // its highlight. A number that matches no record highlights nothing.
    if (record.Number == SelectedPiece) {
      selected = &record;
      continue;
    }
    CurrentColor = PieceColor;
    PieceNumber = record.Number;
    drawPieceShape(dc.get(), record);
  }
  if (selected) {
    // A piece that takes area away shows in the negative colour even when selected.
    CurrentColor = selected->Piece.area < 0 ? kNegativePieceColor : SelectedColor;
    PieceNumber = selected->Number;
    drawPieceShape(dc.get(), *selected);
  }
  CurrentColor = PieceColor;
  SelectObject(dc.get(), previous);
  DeleteObject(pen);
}

void TDrawableArea::DrawPiece(const AreaView& view, const BreakdownRecord& piece) {
  ViewDc dc(view);
  if (dc.get()) {
    // No mapping is set here: the piece is drawn with the one the context already has.
    CurrentColor = SelectedColor;
    PieceNumber = piece.Number;
    drawPieceShape(dc.get(), piece);
  }
  CurrentColor = PieceColor;
}

void TDrawableArea::DrawPieces(const AreaView& view) {
  ViewDc dc(view);
  if (!dc.get()) return;
  // Only a context handed in by the view is mapped; the drawing's own keeps its mapping.
  if (view.Dc) setMapping(dc.get(), view);
  CurrentColor = AllPiecesSilver ? PieceColor : LabelOffColor;
  HPEN pen = CreatePen(PS_SOLID, 0, AllPiecesSilver ? kBlack : LabelOffColor);
  HGDIOBJ previous = SelectObject(dc.get(), pen);
  for (const BreakdownRecord& record : BreakdownRecords) {
    PieceNumber = record.Number;
    drawPieceShape(dc.get(), record);
    // drawPieceShape leaves BLACK_PEN selected, so the pen goes back in before the next piece.
    SelectObject(dc.get(), pen);
  }
  SelectObject(dc.get(), previous);
  DeleteObject(pen);
  CurrentColor = PieceColor;
}

void TDrawableArea::DrawOutline(const AreaView& view) {
  if (BreakdownVertices.empty() || !view.Dc) return;
  HDC dc = view.Dc;
  HPEN pen = CreatePen(PS_SOLID, OutlinePenWidth, kBlack);
  HGDIOBJ previous = SelectObject(dc, pen);
  setMapping(dc, view);
  const BreakdownVertex& first = BreakdownVertices.front();
  const POINT start = devicePoint({first.x, first.y});
  MoveToEx(dc, start.x, start.y, nullptr);
  for (std::size_t i = 0; i < BreakdownVertices.size(); ++i) {
    const BreakdownVertex& from = BreakdownVertices[i];
    // The index wraps, so the last side returns to the first vertex: with 4 vertices, i = 3 leads
    // to vertex 0.
    const BreakdownVertex& to = BreakdownVertices[(i + 1) % BreakdownVertices.size()];
    const POINT end = devicePoint({to.x, to.y});
    // A bulge belongs to the side that starts at its vertex.
    if (from.bulge == 0) {
      LineTo(dc, end.x, end.y);
    } else {
      drawSegment(dc, {from.x, from.y}, {to.x, to.y}, from.bulge, false);
      // Arc does not move the current position, so the next LineTo would otherwise start from
      // before the curve.
      MoveToEx(dc, end.x, end.y, nullptr);
    }
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void TDrawableArea::DrawBreakdownOverlay(const AreaView& view) {
  if (!ShowBreakdown) return;
  // Site areas need both switches on; other areas only the first.
  if (!ShowSiteBreakdown && isSiteCode(State.DDAList, AreaType)) return;
  // The order is the stacking: pieces at the bottom, the outline over them, the highlighted piece
  // on top.
  DrawPieces(view);
  DrawOutline(view);
  DrawBreakdown(view);
}

void TDrawableArea::DrawFill(scrn_glb* drawing) {
  HDC dc = drawing ? DrawingDc(drawing) : nullptr;
  if (!dc) return;
  BreakdownChain chain = BuildBreakdownVertices();
  // devicePoint converts through CurrentDrawing(), so the drawing being filled has to be the
  // current one while points are computed.
  const CurrentPageScope filling(CurrentDataArea(), drawing, CurrentTextList());
  std::vector<POINT> points;
  for (const BreakdownVertex& vertex : chain) points.push_back(devicePoint({vertex.x, vertex.y}));
  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH brush = FillPattern == kSolidPattern ? CreateSolidBrush(FillColor)
                                              : CreateHatchBrush(FillPattern, FillColor);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  // This fills the area as if each side were straight; the loop below corrects the curved sides.
  Polygon(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, previousBrush);
  DeleteObject(brush);
  HatchMode = 1;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const BreakdownVertex& from = chain[i];
    if (from.bulge == 0) continue;
    const BreakdownVertex& to = chain[(i + 1) % chain.size()];
    try {
      // The sign of the product tells on which side of the chord the arc lies. With a positive
      // Orientation, a bulge of -0.5 curves inward, so its segment is painted white over the
      // polygon's fill; an outward one is added with the area's own brush.
      const bool inward = kv_parmltzero(Orientation * from.bulge, 1e-4);
      HBRUSH segmentBrush = inward ? CreateSolidBrush(kWhite)
                            : FillPattern == kSolidPattern
                                ? CreateSolidBrush(FillColor)
                                : CreateHatchBrush(FillPattern, FillColor);
      HGDIOBJ previous = SelectObject(dc, segmentBrush);
      SelectObject(dc, GetStockObject(NULL_PEN));
      drawSegment(dc, {from.x, from.y}, {to.x, to.y}, from.bulge, true);
      SelectObject(dc, previous);
      DeleteObject(segmentBrush);
    } catch (const std::exception& error) {
      // A failure is reported for its own segment, and the loop goes on with the next side.
      MessageBoxA(nullptr, error.what(), "ERROR", MB_OK);
    }
  }
  HatchMode = 0;
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
}

void TDrawableAreaList::DrawAll() {
  for (TDrawableArea* area : Areas()) area->Draw();
}

// Every repaint takes these two passes over the areas, which neither adds nor removes
// any: they walk the list in place.
void TDrawableAreaList::DrawBreakdownAreas() {
  ForEach([](void* item) {
    auto* area = static_cast<TDrawableArea*>(item);
    if (area->ShowBreakdown) area->Draw();
  });
}

void TDrawableAreaList::DrawFills(scrn_glb* drawing) {
  ForEach([drawing](void* item) {
    auto* area = static_cast<TDrawableArea*>(item);
    // An area that has a FillEntity is passed over here.
    if (area->FillPattern != kNoFill && !area->FillEntity) area->DrawFill(drawing);
  });
}

void TDrawableAreaList::DrawAllOverlays(const AreaView& view) {
  for (TDrawableArea* area : Areas()) {
    // DrawBreakdownOverlay returns at once while the flag is off, so it is turned on for the call
    // and then put back. Its test for site areas still applies.
    const bool shown = area->ShowBreakdown;
    area->SetShowBreakdown(true);
    area->DrawBreakdownOverlay(view);
    area->SetShowBreakdown(shown);
  }
}

}  // namespace vorn
