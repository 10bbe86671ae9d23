// The drawing cursor moved by program: a length in a direction, and jumps to the next
// outline, to the level of the next vertex or of the first vertex, and to the nearest
// point or midpoint of what is drawn.

#include <cmath>
#include <functional>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/entity_records.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/call_template.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvrecord.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Start value of best in the nearest-point searches below. Only a real distance ever replaces it,
// so an exact comparison with it tells that nothing was found, and the cursor then stays where it
// is.
constexpr double kNoneFound = 1e37;
// Points within this of the cursor's level count as being on it, and a later point must be nearer
// by more than this to replace the best so far.
constexpr double kLevelTolerance = 0.1;
// A point closer than this is the one the cursor stands on.
constexpr double kNearestTolerance = 0.1;

double distance(const pnt_2d& a, const pnt_2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

pnt_2d point2(const pnt_3d& point) { return {point.x, point.y}; }

// Directions are 1 up, 2 down, 3 left and 4 right; up and down change y and keep x, the other two
// the reverse.
bool isVertical(int direction) { return direction == 1 || direction == 2; }

// The point of a polyline vertex list's items, in order.
std::vector<pnt_2d> vertexPoints(const entity* polyline) {
  std::vector<pnt_2d> points;
  for (list_item* item : ListItems(PolylineVertices(polyline)))
    if (ItemEntity(item)) points.push_back(VertexPoint(ItemEntity(item)));
  return points;
}

// The drawn entities of the current data area, the icon's left out.
void forEachEntity(const std::function<void(const entity&)>& visit) {
  for (list_item* item : ListItems(EntitiesOf(CurrentDataArea())))
    if (item->data && item->datatype != kBlockItem && !OnIconLayer(item))
      visit(*static_cast<entity*>(item->data));
}

// The crossings of a segment with a vertex chain (no closing edge).
std::vector<pnt_2d> crossings(const line_2d& segment, const std::vector<pnt_2d>& chain) {
  // The kernel takes the chain as a linked list of its own records, so the points are copied into
  // a temporary list, and the crossings are copied out before both lists are purged.
  std::vector<pnt_2d> found;
  list_hdr* polygon = ll_create_list();
  list_hdr* out = ll_create_list();
  if (polygon && out) {
    for (const pnt_2d& point : chain)
      if (pnt_2d* record = kv_create_pnt_2d()) {
        *record = point;
        // A record the list did not take has no other owner and is released here; the others go
        // with the list.
        if (!ll_add_list_item(polygon, LL_TAIL, record, LL_PNT_2D)) kv_purge_pnt_2d(record);
      }
    std::int32_t count = 0;
    kv_intlnpoly_2d(&segment, polygon, &count, out);
    for (list_item* item : ListItems(out))
      if (item->data) {
        const auto* record = static_cast<const poly_2d*>(item->data);
        found.push_back({record->x, record->y});
      }
  }
  // Reached also when only one of the two lists could be created.
  for (list_hdr* list : {polygon, out})
    if (list) ll_purge_all_items(list);
  return found;
}

// The middle of a side from p to q whose bulge is b: the chord's middle moved out by
// the arc's height, to the right of the chord for a counter-clockwise arc.
pnt_2d sideMiddle(const pnt_2d& p, const pnt_2d& q, double bulge) {
  // The bulge is the tangent of a quarter of the included angle, so the arc's height is the bulge
  // times half the chord. From (0, 0) to (10, 0) with bulge 1, a half circle, the result is (5,
  // -5).
  return {(p.x + q.x) / 2 + bulge * (q.y - p.y) / 2, (p.y + q.y) / 2 - bulge * (q.x - p.x) / 2};
}

}  // namespace

void TSketchPanel::MoveCursor(double length, double direction) {
  Traced("Skpanel.TSketchPanel.MoveCursor", [&] {
    const TDrawableArea* area = currentArea();
    // In a site area the length is given in the unit of the survey calls and has to be scaled to
    // the sketch's unit before it is laid off.
    if (AreaInCategory(area, kSiteCategory))
      length *= SurveyUnitToSketch(ActiveSketchUnit(), SurveyCallUnit(ActiveSketchTerms(State())));
    const pnt_2d& from = Input.CurrentCursor.World;
    pnt_2d target{};
    kv_pntangledist(0, &from, length, direction, &target);
    // A length other than zero must move the point; if the kernel's answer equals the start, the
    // offset is worked out again by PolarOffset. A zero length passes as a move in place.
    if (target.x == from.x && target.y == from.y && length != 0)
      PolarOffset(from, direction, length, target);
    MoveCursorEx(target);
  });
}

void TSketchPanel::PolarOffset(const pnt_2d& base, double direction, double length, pnt_2d& out) {
  constexpr double kTolerance = 1e-6;
  constexpr double kRadians = 3.14159265358979323846 / 180;
  // Reduced into its quadrant, so that the axes come out exact.
  double cosine = 0, sine = 0;
  // Each branch measures the angle from the start of its quadrant and swaps or negates sine and
  // cosine to match. Direction 300 with length 10 gives a = 30 degrees, cosine 0.5 and sine
  // -0.866, an offset of (5, -8.66). The tolerance leaves a boundary angle in the lower quadrant,
  // so 180 is taken as 90 past 90.
  if (direction > 270 + kTolerance) {
    const double a = (direction - 270) * kRadians;
    cosine = std::sin(a), sine = -std::cos(a);
  } else if (direction > 180 + kTolerance) {
    const double a = (direction - 180) * kRadians;
    cosine = -std::cos(a), sine = -std::sin(a);
  } else if (direction > 90 + kTolerance) {
    const double a = (direction - 90) * kRadians;
    cosine = -std::sin(a), sine = std::cos(a);
  } else {
    const double a = direction * kRadians;
    cosine = std::cos(a), sine = std::sin(a);
  }
  // Both coordinates are computed before out is assigned, so base and out may be the same point.
  out = {base.x + length * cosine, base.y + length * sine};
}

// Null when the panel has no instance block, sketch or current page, so callers that read the
// area's fields test it first.
TDrawableArea* TSketchPanel::currentArea() const {
  const InstanceBlock* block = Instance.Block.get();
  const TSketchPage* page = block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
  return page ? page->AreaList.CurrentArea : nullptr;
}

// Moves only the coordinate along the direction's axis and keeps the other. JumpFlag is raised
// before the move, so it is already set while MoveCursorEx runs.
void TSketchPanel::jumpAlongAxis(int direction, double level) {
  pnt_2d target = Input.CurrentCursor.World;
  (isVertical(direction) ? target.y : target.x) = level;
  Input.JumpFlag = true;
  MoveCursorEx(target);
}

// Lays a segment from the cursor to the window's edge in the given direction and jumps to the
// nearest place where it crosses a polyline.
void TSketchPanel::JumpToNextLine(int direction) {
  const SketchCursor& cursor = Input.CurrentCursor;
  const POINT edge = direction == 1   ? POINT{cursor.Screen.x, 1}
                     : direction == 2 ? POINT{cursor.Screen.x, height()}
                     : direction == 3 ? POINT{1, cursor.Screen.y}
                                      : POINT{width(), cursor.Screen.y};
  pnt_2d end{};
  // An edge that has no drawing coordinates leaves no segment to test, so the cursor stays.
  try {
    ConvertToPnt2D(CurrentDrawing(), edge, end);
  } catch (const ECoordOutOfRange&) {
    return;
  }
  // The edge supplies only the coordinate along the axis, rounded to a whole unit; the other comes
  // from the cursor, which keeps the segment along the axis.
  if (isVertical(direction))
    end = {cursor.World.x, std::round(end.y)};
  else
    end = {std::round(end.x), cursor.World.y};
  const double stepWidth =
      State().VornwinRegistry ? State().VornwinRegistry->Real(setting::cad::StepWidth) : 1;
  // With a step of 1 and crossings at 0.4, 6 and 9, the one at 6 wins. The margin of 1e-4 keeps
  // the first of several crossings that are practically equally far.
  double best = kNoneFound;
  pnt_2d nearest{};
  forEachEntity([&](const entity& record) {
    if (record.entity_type != ENTITY_POLYLINE) return;
    const std::vector<pnt_2d> chain = vertexPoints(&record);
    if (chain.empty()) return;
    // The chain holds vertex points without bulges, so an arc side is crossed at its chord.
    for (const pnt_2d& crossing : crossings({cursor.WorldRaw, end}, chain)) {
      const double d = distance(cursor.WorldRaw, crossing);
      // Nearer than a step is the outline the cursor stands on.
      if (d > stepWidth && d < best - 1e-4) {
        best = d;
        nearest = crossing;
      }
    }
  });
  if (best != kNoneFound) jumpAlongAxis(direction, isVertical(direction) ? nearest.y : nearest.x);
}

// Finds the nearest level strictly beyond the cursor in the given direction, however far to the
// side its point lies. With the cursor at y = 10, direction 1 and points at 10.05, 14 and 12, the
// first counts as the cursor's own level and the result is 12.
void TSketchPanel::jumpToLevel(int direction, const std::vector<pnt_2d>& points) {
  const pnt_2d& at = Input.CurrentCursor.World;
  double best = kNoneFound;
  double level = 0;
  for (const pnt_2d& point : points) {
    // World y grows upward, so a point above or to the right gives a negative t, and one below or
    // to the left a positive t.
    const double t = isVertical(direction) ? at.y - point.y : at.x - point.x;
    const bool beyond =
        (direction == 1 || direction == 4) ? t < -kLevelTolerance : t > kLevelTolerance;
    if (beyond && std::fabs(t) < best - kLevelTolerance) {
      best = std::fabs(t);
      level = isVertical(direction) ? point.y : point.x;
    }
  }
  if (best != kNoneFound) jumpAlongAxis(direction, level);
}

void TSketchPanel::JumpToNextVertexLevel(int direction) {
  std::vector<pnt_2d> vertices;
  forEachEntity([&](const entity& record) {
    if (record.entity_type != ENTITY_POLYLINE) return;
    for (const pnt_2d& point : vertexPoints(&record)) vertices.push_back(point);
  });
  jumpToLevel(direction, vertices);
}

// The outline's first vertex is the only candidate, so the cursor moves only if that vertex lies
// the way asked: from y = 5 with the vertex at y = 0, direction 1 does nothing and direction 2
// moves.
void TSketchPanel::JumpToPOBLevel(int direction) {
  const TDrawableArea* area = currentArea();
  if (!area || EntityType(area->Outline) != ENTITY_POLYLINE) return;
  const std::vector<pnt_2d> vertices = vertexPoints(area->Outline);
  if (!vertices.empty()) jumpToLevel(direction, {vertices.front()});
}

pnt_2d TSketchPanel::pointerWorld() const {
  POINT at = Input.CurrentCursor.Screen;
  // Without a pointer (the offscreen platform) the drawing cursor stands in for it.
  if (POINT pointer{}; GetCursorPos(&pointer)) {
    // The pointer comes in screen coordinates, while the drawing conversion works on the panel's
    // own.
    const QPoint local = mapFromGlobal(QPoint(pointer.x, pointer.y));
    at = {local.x(), local.y()};
  }
  pnt_2d world{};
  ConvertToPnt2D(CurrentDrawing(), at, world);
  return world;
}

// The caller's candidates function hands its points one by one to the callback it receives, so
// both closest-point jumps share this search. Distances are measured from the mouse pointer, not
// from the drawing cursor.
void TSketchPanel::jumpToNearest(
    const std::function<void(const std::function<void(const pnt_2d&)>&)>& candidates) {
  const pnt_2d search = pointerWorld();
  double best = kNoneFound;
  pnt_2d nearest{};
  candidates([&](const pnt_2d& point) {
    const double d = distance(search, point);
    // Skipping the point under the pointer lets a jump go on to another: with points 0.05 and 3
    // away, the second is taken.
    if (d >= kNearestTolerance && d < best - 1e-4) {
      best = d;
      nearest = point;
    }
  });
  if (best == kNoneFound) return;
  // The converted point itself is not needed. The conversion tests whether the target can be
  // shown, and if it cannot, the jump is dropped without trying the next nearest.
  POINT client{};
  try {
    ConvertFromPnt2D(CurrentDrawing(), nearest, client);
  } catch (const ECoordOutOfRange&) {
    return;
  }
  // Both flags are raised after the last early return, so a jump that is dropped leaves them
  // untouched.
  Input.NoSnapOnce = true;
  Input.JumpFlag = true;
  MoveCursorEx(nearest);
}

void TSketchPanel::JumpToClosestPosition() {
  Traced("Skpanel.TSketchPanel.JumpToClosestPosition", [&] {
    // Without a registry, middles are not offered.
    const bool midpoints = State().VornwinRegistry &&
                           State().VornwinRegistry->Boolean(setting::cad::MidpointGeometrics);
    jumpToNearest([&](const std::function<void(const pnt_2d&)>& consider) {
      forEachEntity([&](const entity& record) {
        switch (record.entity_type) {
          case ENTITY_LINE: {
            const auto* line = static_cast<const line_ent*>(record.geometry);
            // Returns from the visitor only; the walk goes on with the next entity.
            if (!line) return;
            consider(point2(line->start));
            consider(point2(line->end));
            if (midpoints)
              consider({(line->start.x + line->end.x) / 2, (line->start.y + line->end.y) / 2});
            return;
          }
          case ENTITY_CIRCLE:
            if (record.geometry)
              consider(point2(static_cast<const circle_ent*>(record.geometry)->centre));
            return;
          case ENTITY_ARC:
            if (record.geometry)
              consider(point2(static_cast<const arc_ent*>(record.geometry)->centre));
            return;
          case ENTITY_INSERT:
            if (record.geometry)
              consider(point2(static_cast<const insert_ent*>(record.geometry)->insertpnt));
            return;
          case ENTITY_POLYLINE: {
            const std::vector<pnt_2d> vertices = vertexPoints(&record);
            for (std::size_t index = 0; index < vertices.size(); ++index) {
              consider(vertices[index]);
              // The remainder brings the last vertex back to the first: of four vertices, index 3
              // is paired with index 0.
              const pnt_2d& next = vertices[(index + 1) % vertices.size()];
              if (midpoints)
                consider({(vertices[index].x + next.x) / 2, (vertices[index].y + next.y) / 2});
            }
            return;
          }
          default: return;
        }
      });
    });
  });
}

// Offers side middles of polylines only, and does so whatever the midpoint setting read by
// JumpToClosestPosition says.
void TSketchPanel::JumpToClosestMidpoint() {
  Traced("Skpanel.TSketchPanel.JumpToClosestMidpoint", [&] {
    jumpToNearest([&](const std::function<void(const pnt_2d&)>& consider) {
      forEachEntity([&](const entity& record) {
        if (record.entity_type != ENTITY_POLYLINE) return;
        // The entities are kept rather than their points, because the bulge of each side is needed
        // too.
        std::vector<const entity*> vertices;
        for (list_item* item : ListItems(PolylineVertices(&record)))
          if (ItemEntity(item)) vertices.push_back(ItemEntity(item));
        // Four vertices make four sides when closed and three when open. An empty open polyline
        // subtracts 0, since the unsigned count would otherwise wrap to a huge number.
        const std::size_t sides = IsClosedPolyline(&record)
                                      ? vertices.size()
                                      : vertices.size() - (vertices.empty() ? 0 : 1);
        for (std::size_t index = 0; index < sides; ++index) {
          const pnt_2d p = VertexPoint(vertices[index]);
          const pnt_2d q = VertexPoint(vertices[(index + 1) % vertices.size()]);
          consider({(p.x + q.x) / 2, (p.y + q.y) / 2});
          // A side's bulge is stored with its starting vertex. An arc side offers two points, the
          // middle of its chord and the middle of the arc itself.
          if (const double bulge = VertexBulge(vertices[index]); bulge != 0)
            consider(sideMiddle(p, q, bulge));
        }
      });
    });
  });
}

}  // namespace vorn
