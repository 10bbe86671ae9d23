// Moving and turning areas as rubber lines, one per outline side.

#include "app/sketch/rubber_poly.h"

#include <algorithm>
#include <cmath>

#include "app/model/area.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/feedback/device_point.h"
#include "app/sketch/traced.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Compared with a vertex's bulge, not with an angle.
constexpr double kStraightTurn = 1e-6;

pnt_2d plus(const pnt_2d& p, const pnt_2d& d) { return {p.x + d.x, p.y + d.y}; }

pnt_2d turned(const pnt_2d& p, const pnt_2d& centre, double angle) {
  pnt_2d out{};
  kv_rotatepnt2d(angle, &centre, &p, &out);
  return out;
}

// Corrects by one turn at most: -30 becomes 330 and 370 becomes 10, while exactly 360 stays 360.
double normalised(double angle) {
  if (angle < 0) return angle + 360;
  if (angle > 360) return angle - 360;
  return angle;
}

}  // namespace

void DisposeRubberPolyData(RubberLines& lines) {
  Traced("Rubber.DisposeRubberPolyData", [&] { lines.clear(); });
}

TRubberPoly::TRubberPoly(TSketchPanel* panel) : TDCRubberPrimative(panel) {}

TRubberPoly::~TRubberPoly() { DisposeRubberPolyData(Lines); }

// Adds one rubber line per side, including the side from the last vertex back to the first. The
// counter runs on across the areas of a list: the first vertex met starts Bounds and supplies the
// initial angle, and later ones only widen Bounds. firstAreaTurns chooses whether that angle goes
// to Rotation or TurnAngle.
void TRubberPoly::addOutline(const TArea& area, int& counter, bool firstAreaTurns) {
  const list_hdr* vertices = PolylineVertices(area.Outline);
  if (ItemCount(vertices) == 0) return;
  for (list_item* item = FirstItem(vertices); item;
       item = item == LastItem(vertices) ? nullptr : item->next) {
    const entity* vertex = ItemEntity(item);
    // The last vertex is paired with the first, so four vertices give four lines.
    const entity* next = ItemEntity(item == LastItem(vertices) ? FirstItem(vertices) : item->next);
    const pnt_2d v = VertexPoint(vertex);
    const pnt_2d n = VertexPoint(next);
    const pnt_3d at{v.x, v.y, 0};
    if (++counter == 1) {
      (firstAreaTurns ? Rotation : TurnAngle) = GetLineAngle(v, n);
      kv_init_entity_bdry(Bounds);
      kv_update_bdry(Bounds, &at);
    } else {
      kv_update_bdry(Bounds, &at);
    }
    auto line = std::make_unique<TRubberLine>(panel_);
    line->Activate(DC);
    line->SetOption(true);
    const double bulge = VertexBulge(vertex);
    // A straight side keeps the line's own default angle and direction.
    if (!kv_parmzero(bulge, kStraightTurn)) {
      line->Direction = bulge > 0;
      line->SetBulge(BulgeToIncludedAngle(bulge));
    }
    line->SetAnchor(v);
    line->Size(n);
    Lines.push_back(std::move(line));
  }
}

void TRubberPoly::SetArea(TArea* area) {
  Traced("Rubber.TRubberPoly.SetArea", [&] {
    Area = area;
    if (!area) return;
    // An area filled by an insert starts from the insert's angle, so that Rotate turns the outline
    // only by the difference from it.
    if (area->FillEntity && area->FillEntity->geometry &&
        area->FillEntity->entity_type == ENTITY_INSERT)
      Rotation = static_cast<const insert_ent*>(area->FillEntity->geometry)->rotangle;
    DisposeRubberPolyData(Lines);
    const list_hdr* vertices = PolylineVertices(area->Outline);
    if (ItemCount(vertices) == 0) return;  // an outline lost or never drawn shows nothing
    ReferencePoint = VertexPoint(ItemEntity(FirstItem(vertices)));
    Anchor = Current = ReferencePoint;
    int counter = 0;
    addOutline(*area, counter, false);
    // Bounds holds x and y of one corner at 0 and 1 and of the opposite corner at 3 and 4. An
    // outline from (0,0) to (10,4) has its centre at (5,2).
    Centre = {(Bounds[0] + Bounds[3]) / 2, (Bounds[1] + Bounds[4]) / 2};
  });
}

// Shows several areas as one figure with a common centre. The list is kept by pointer, not copied,
// and its entries are dereferenced, so none may be null.
void TRubberPoly::SetAreaList(const std::vector<TArea*>* areas) {
  Traced("Rubber.TRubberPoly.SetArea", [&] {
    AreaList = areas;
    if (!areas || areas->empty()) return;
    DisposeRubberPolyData(Lines);
    int counter = 0;
    for (TArea* area : *areas) addOutline(*area, counter, true);
    const list_hdr* first = PolylineVertices(areas->front()->Outline);
    if (ItemCount(first) > 0) {
      // The setting decides whether the group is held by the last or the first vertex of its first
      // area.
      const bool fromLast = panel_->State().VornwinRegistry->Boolean(setting::cad::MoveState);
      ReferencePoint = VertexPoint(ItemEntity(fromLast ? LastItem(first) : FirstItem(first)));
      Anchor = Current = ReferencePoint;
    }
    Centre = {(Bounds[0] + Bounds[3]) / 2, (Bounds[1] + Bounds[4]) / 2};
  });
}

void TRubberPoly::Size(const pnt_2d& point) {
  Traced("Rubber.TRubberPoly.Size", [&] {
    // While this object lives, the strokes of the lines share its canvas for the panel's window
    // instead of opening one each, so it must outlast the loop.
    const TRubberStrokes strokes(panel_);
    // Lines move by the step since the last point: from (10,10) to (12,15) both ends of each shift
    // by (2,5), which keeps the shape.
    const pnt_2d d{point.x - Current.x, point.y - Current.y};
    Current = point;
    for (const auto& line : Lines) line->Move(plus(line->Anchor, d), plus(line->Current, d));
    Centre = plus(Centre, d);
  });
}

void TRubberPoly::Rotate(const pnt_2d& point) {
  Traced("Rubber.TRubberPoly.Rotate", [&] {
    // On the first turn there is no pivot line yet. Later the old one is inverted away, which has
    // to happen before Current changes.
    if (Erased)
      Erased = false;
    else
      DrawPivot();
    Current = point;
    TurnAngle = normalised(GetLineAngle(Centre, Current) - BaseAngle);
    if (TurnAngle != Rotation && TurnAngle >= 0 && !Lines.empty()) {
      // The lines already stand at Rotation, so they turn only by the rest: from 30 to 75 that is
      // 45.
      const double delta = TurnAngle - Rotation;
      Rotation = TurnAngle;
      for (const auto& line : Lines)
        line->Move(turned(line->Anchor, Centre, delta), turned(line->Current, Centre, delta));
    }
    // If the new angle was not applied, this brings TurnAngle back to the angle the lines really
    // have.
    TurnAngle = Rotation;
    DrawPivot();
  });
}

// Builds a point at the given angle from Centre, as far away as Current is now, and lets Rotate do
// the work; BaseAngle is therefore subtracted here too.
void TRubberPoly::RotateTo(double angle) {
  Traced("Rubber.TRubberPoly.RotateTo", [&] {
    pnt_2d target{};
    kv_pntangledist(0, &Centre, PointDistance(Centre, Current), angle, &target);
    Rotate(target);
  });
}

void TRubberPoly::FlipHorizontal() {
  Traced("Rubber.TRubberPoly.FlipHorizontal", [&] {
    if (Lines.empty()) return;
    // The extremes are gathered before any line changes, since the mirror axis must be the same
    // for the whole outline.
    double currentMin = Lines.front()->Current.x;
    double currentMax = currentMin;
    double anchorMin = Lines.front()->Anchor.x;
    double anchorMax = anchorMin;
    for (const auto& line : Lines) {
      currentMin = std::min(currentMin, line->Current.x);
      currentMax = std::max(currentMax, line->Current.x);
      anchorMin = std::min(anchorMin, line->Anchor.x);
      anchorMax = std::max(anchorMax, line->Anchor.x);
    }
    for (const auto& line : Lines) {
      line->Draw();
      // Reflects about the middle of the range: with x from 2 to 10, a point at 3 goes to 9. The
      // Draw before removes the old image and the one after shows the new.
      line->Current.x = currentMax + currentMin - line->Current.x;
      line->Anchor.x = anchorMax + anchorMin - line->Anchor.x;
      line->Draw();
    }
  });
}

void TRubberPoly::Offset(const pnt_2d& d) {
  TDCRubberPrimative::Offset(d);
  ReferencePoint = {ReferencePoint.x - d.x, ReferencePoint.y - d.y};
  // Moves x and y of both corners of Bounds; the z values at 2 and 5 stay.
  for (int corner : {0, 3}) {
    Bounds[corner] -= d.x;
    Bounds[corner + 1] -= d.y;
  }
  Centre = {Centre.x - d.x, Centre.y - d.y};
}

void TRubberPoly::Draw() {
  Traced("Rubber.TRubberPoly.Draw", [&] {
    if (Hidden) return;
    for (const auto& line : Lines) line->Draw();
    DrawPivot();
  });
}

// Inverts the line from Centre to Current, so a second call with both points unchanged removes it.
void TRubberPoly::DrawPivot() {
  Traced("Rubber.TRubberPoly.DrawPivot", [&] {
    if (!ShowPivot) return;
    POINT centre{};
    POINT current{};
    if (!ToDevicePoint(Centre, centre) || !ToDevicePoint(Current, current)) return;
    DrawRubberPanLine(panel_, centre, current, kSecondaryRubberColor);
  });
}

void TRubberPoly::Clear() {
  Traced("Rubber.TRubberPoly.Clear", [&] {
    if (Erased && ShowPivot) DrawPivot();
    TDCRubberPrimative::Clear();
  });
}

void TRubberPoly::Deactivate() {
  Traced("Rubber.TRubberPoly.Deactivate", [&] {
    if (Active()) {
      Clear();
      active_ = false;
    }
    // Reset last, because Clear still reads it to decide about the pivot line.
    ShowPivot = false;
  });
}

}  // namespace vorn
