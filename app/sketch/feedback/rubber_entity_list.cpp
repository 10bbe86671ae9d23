// An icon's entities as rubber lines and circles that move, scale and turn together.

#include "app/sketch/rubber_entity_list.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/sketch/feedback/device_point.h"
#include "app/sketch/traced.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvangle.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Serves included angles, slopes and radii alike wherever the filters below compare an added item
// with an existing one.
constexpr double kEqual = 1e-6;
// For this answer from kv_slope the slope is not compared and the pair is passed over.
constexpr std::int32_t kNoLength = 7;
// kv_lineloc's answers for segments that lie along each other.
constexpr std::int32_t kWithin = 3;
constexpr std::int32_t kOverEnd = 4;
constexpr std::int32_t kOverStart = 5;

pnt_2d point2(const pnt_3d& p) { return {p.x, p.y}; }

// Left squared because moveNearerEnd only asks which distance is smaller, and a square root would
// not change that.
double squaredDistance(const pnt_2d& a, const pnt_2d& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The item's end nearer to `target` moves onto it.
void moveNearerEnd(TRubberLine& item, const pnt_2d& target) {
  (squaredDistance(item.Anchor, target) <= squaredDistance(item.Current, target) ? item.Anchor
                                                                                 : item.Current) =
      target;
}

}  // namespace

pnt_2d ScalePoint(const pnt_2d& point, const pnt_2d& base, double xScale, double yScale) {
  return Traced("Rubber.ScalePoint", [&] {
    pnt_2d scaled{};
    kv_scalepnt2d(xScale, yScale, &base, &point, &scaled);
    return scaled;
  });
}

pnt_2d RotatePoint(const pnt_2d& point, const pnt_2d& base, double angle) {
  return Traced("Rubber.RotatePoint", [&] {
    pnt_2d turned{};
    kv_rotatepnt2d(angle, &base, &point, &turned);
    return turned;
  });
}

// The items are freed without being deactivated, so a caller that wants them taken off the screen
// does that first, as Deactivate does.
void DisposeRubberEntityListData(RubberItems& items) {
  Traced("Rubber.DisposeRubberEntityListData", [&] { items.clear(); });
}

TRubberEntityList::TRubberEntityList(TSketchPanel* panel) : TDCRubberPrimative(panel) {}

TRubberEntityList::~TRubberEntityList() { DisposeRubberEntityListData(Items); }

// Builds the items from the icon's entities. The base class is activated first because
// AddRubberLine hands DC on to the lines, and Erased is set before the building because each new
// item copies it. ListAngle and LastAngle start at the rotation already built into the points, so
// that later turns add only the difference.
void TRubberEntityList::Activate(HDC dc, const list_hdr* entities, const pnt_2d& base,
                                 double xOffset, double yOffset, double rotation, double xScale,
                                 double yScale) {
  Traced("Rubber.TRubberEntityList.Activate", [&] {
    TDCRubberPrimative::Activate(dc);
    Erased = true;
    Anchor = Current = base;
    EntityPlacement placement{
        base,  {base.x + xOffset, base.y + yOffset}, xOffset != 0 || yOffset != 0, rotation, xScale,
        yScale};
    RubberizeEntityList(entities, placement);
    ListAngle = rotation;
    LastAngle = rotation;
  });
}

// Shifts, then scales, then rotates. Scaling comes before the rotation so that the x and y factors
// act along the entity's own axes; the other way round, unequal factors would skew a turned icon.
// Scaling and rotation both use placement.Base as their fixed point.
pnt_2d TRubberEntityList::AdjustPoint(pnt_2d point, const EntityPlacement& placement) const {
  return Traced("Rubber.TRubberEntityList.AdjustPoint", [&] {
    if (placement.Shifted) point = {point.x + placement.Shift.x, point.y + placement.Shift.y};
    // Two factors of zero mean "no scaling", not a collapse onto the base point.
    if (placement.XScale != 0 || placement.YScale != 0)
      point = ScalePoint(point, placement.Base, placement.XScale, placement.YScale);
    if (placement.Rotation != 0) point = RotatePoint(point, placement.Base, placement.Rotation);
    return point;
  });
}

// Turns each supported entity into rubber items. An insert leads back here through AddRubberInsert
// with the block's own list and a new placement, so nested blocks are flattened into the one Items
// list.
void TRubberEntityList::RubberizeEntityList(const list_hdr* entities,
                                            const EntityPlacement& placement) {
  Traced("Rubber.TRubberEntityList.RubberizeEntityList", [&] {
    const list_item* last = LastItem(entities);
    // The walk stops at the last item by identity, whatever that item's next pointer holds, and
    // also on a null item.
    for (const list_item* item = FirstItem(entities); item;
         item = item == last ? nullptr : item->next) {
      const entity* record = ItemEntity(item);
      if (!record || !record->geometry) continue;
      switch (record->entity_type) {
        case ENTITY_LINE: {
          const auto* line = static_cast<const line_ent*>(record->geometry);
          AddRubberLine(point2(line->start), point2(line->end), 0, true, placement);
          break;
        }
        case ENTITY_CIRCLE: {
          const auto* circle = static_cast<const circle_ent*>(record->geometry);
          AddRubberCircle(point2(circle->centre), circle->radius, placement);
          break;
        }
        case ENTITY_ARC:
          AddRubberArc(*static_cast<const arc_ent*>(record->geometry), placement);
          break;
        case ENTITY_POLYLINE: AddRubberPolyLine(*record, placement); break;
        case ENTITY_INSERT:
          AddRubberInsert(*static_cast<const insert_ent*>(record->geometry), placement);
          break;
        // Other entity types add no item and so do not show while the icon is dragged.
        default: break;
      }
    }
  });
}

// An arc becomes a rubber line whose ends are the arc's ends and whose angle is the sweep. Only
// the ends go through the placement: shifting, turning and even scaling leave the sweep as it is.
void TRubberEntityList::AddRubberArc(const arc_ent& arc, const EntityPlacement& placement) {
  Traced("Rubber.TRubberEntityList.AddRubberArc", [&] {
    pnt_2d start{};
    pnt_2d end{};
    double sweep = 0;
    ArcSweep(arc, start, end, sweep);
    AddRubberLine(start, end, sweep, true, placement);
  });
}

// Adds one line for each pair of neighbouring vertices, so three vertices give two sides, and a
// closed polyline gets one more below. A side takes its bend from the vertex it leaves.
void TRubberEntityList::AddRubberPolyLine(const entity& polyline,
                                          const EntityPlacement& placement) {
  Traced("Rubber.TRubberEntityList.AddRubberPolyLine", [&] {
    const list_hdr* vertices = PolylineVertices(&polyline);
    const list_item* lastVertex = LastItem(vertices);
    // Stopping before the last vertex keeps v->next valid, and an empty or single-vertex polyline
    // adds nothing here.
    for (const list_item* v = FirstItem(vertices); v && v != lastVertex; v = v->next) {
      const double bulge = VertexBulge(ItemEntity(v));
      AddRubberLine(VertexPoint(ItemEntity(v)), VertexPoint(ItemEntity(v->next)),
                    BulgeToIncludedAngle(bulge), bulge >= 0, placement);
    }
    // The closing side runs from the first vertex to the last. It keeps the bend of the
    // polyline's own closing side (the last vertex's bulge), which turns the other way
    // when walked this way round.
    const auto* record = static_cast<const polyline_ent*>(polyline.geometry);
    if ((record->flags & 1) && ItemCount(vertices) > 1) {
      const double bulge = VertexBulge(ItemEntity(lastVertex));
      // A bulge of 0 passes this test as it passes the one in the loop, so straight sides get
      // Direction true whichever way they are walked.
      AddRubberLine(VertexPoint(ItemEntity(FirstItem(vertices))),
                    VertexPoint(ItemEntity(lastVertex)), BulgeToIncludedAngle(bulge), bulge <= 0,
                    placement);
    }
  });
}

// Places the block's entities by a placement of their own, built from the insert and the placement
// around it. A name with no block adds nothing.
void TRubberEntityList::AddRubberInsert(const insert_ent& insert,
                                        const EntityPlacement& placement) {
  Traced("Rubber.TRubberEntityList.AddRubberInsert", [&] {
    // Draw and Clear do nothing while Hidden is set. The old value is put back at the end, not
    // false, so that an insert nested in a block does not end the hiding begun by the outer one.
    const bool hidden = Hidden;
    Hidden = true;
    // The insertion point goes through the outer placement first, since it then serves as the
    // fixed point for the block's own scaling and rotation.
    const pnt_2d at = AdjustPoint(point2(insert.insertpnt), placement);
    // With the insertion point at (100,50) and the block's base at (10,0), the shift is (90,50).
    // The base itself lands on (100,50), and a block point at (12,0) on (102,50), which an x scale
    // of 2 takes to (104,50).
    if (const block_ent* block = FindBlockByName(insert.name)) {
      // The block's entities are drawn from its base point at the insertion point.
      EntityPlacement inner{at,
                            {at.x - block->basepnt.x, at.y - block->basepnt.y},
                            true,
                            insert.rotangle,
                            insert.xscale,
                            insert.yscale};
      // The position already carries the outer turn, but the block's contents do not, so the
      // angles are added: an insert at 30 inside a placement at 45 is drawn at 75.
      inner.Rotation += placement.Rotation;
      RubberizeEntityList(block->entities, inner);
    }
    Hidden = hidden;
  });
}

// Takes the ends in the entity's coordinates and places them itself, so callers pass them
// unplaced. The line stays hidden until its bend, direction and both ends are set, which keeps
// half-built states off the screen.
void TRubberEntityList::AddRubberLine(pnt_2d start, pnt_2d end, double arcAngle, bool direction,
                                      const EntityPlacement& placement) {
  Traced("Rubber.TRubberEntityList.AddRubberLine", [&] {
    auto line = std::make_unique<TRubberLine>(panel_);
    line->SetOption(NoOrtho);
    line->Hidden = true;
    start = AdjustPoint(start, placement);
    end = AdjustPoint(end, placement);
    // An existing item already covers the segment, or has just been stretched to cover it; the new
    // line is freed before it is activated.
    if (FilterRubberLine(start, end, arcAngle)) return;
    line->Activate(DC);
    line->SetBulge(arcAngle);
    line->Direction = direction;
    line->SetAnchor(start);
    line->Size(end);
    // The item has to agree with the list on whether an image is on the screen.
    line->Erased = Erased;
    line->Hidden = false;
    Items.push_back(std::move(line));
  });
}

// Returns true when the segment needs no item of its own. The strokes invert, so two lines over
// the same pixels would cancel and leave a gap. More than a test, it may lengthen an existing item
// to take the segment in.
bool TRubberEntityList::FilterRubberLine(const pnt_2d& start, const pnt_2d& end, double arcAngle) {
  return Traced("Rubber.TRubberEntityList.FilterRubberLine", [&] {
    const line_2d added{start, end};
    for (const auto& item : Items) {
      auto* line = dynamic_cast<TRubberLine*>(item.get());
      // Circles are passed over here, and so are lines with a different included angle, because a
      // straight side and an arc on the same chord are different pictures.
      if (!line || !kv_parmeq(line->Angle, arcAngle, kEqual)) continue;
      const line_2d existing{line->Anchor, line->Current};
      double addedSlope = 0;
      double existingSlope = 0;
      const std::int32_t addedCode = kv_slope(&added, &addedSlope);
      const std::int32_t existingCode = kv_slope(&existing, &existingSlope);
      if (addedCode == kNoLength || existingCode == kNoLength ||
          !kv_parmeq(addedSlope, existingSlope, kEqual))
        continue;
      // The first item that takes the segment in answers for all: the segment is then
      // drawn once, as part of that item.
      switch (kv_lineloc(&added, &existing)) {
        case kWithin:
          // The ends are written directly, so nothing is drawn at this point.
          line->Anchor = start;
          line->Current = end;
          return true;
        // Choosing the nearer end works whichever way the item runs. For an item from (0,0) to
        // (10,0) and an end at (15,0), the squared distances are 225 and 25, so Current moves and
        // the item reaches from 0 to 15.
        case kOverEnd: moveNearerEnd(*line, end); return true;
        case kOverStart: moveNearerEnd(*line, start); return true;
        // For these two answers the segment is dropped and the item stays as it was.
        case 8:
        case 9: return true;
        default:
          // The same question with the arguments swapped finds a segment that the item already
          // contains.
          if (kv_lineloc(&existing, &added) == kWithin) return true;
          break;
      }
    }
    return false;
  });
}

void TRubberEntityList::AddRubberCircle(pnt_2d centre, double radius,
                                        const EntityPlacement& placement) {
  Traced("Rubber.TRubberEntityList.AddRubberCircle", [&] {
    // A point on the rim is placed along with the centre, and the radius is measured again between
    // the two. With the base at the centre, a radius of 5 and an x scale of 2 give 10. The rim
    // point must be worked out before the next statement overwrites the centre.
    pnt_2d edge = AdjustPoint({centre.x + radius, centre.y}, placement);
    centre = AdjustPoint(centre, placement);
    const double scaledRadius = PointDistance(centre, edge);
    if (FilterRubberCircle(centre, scaledRadius)) return;
    auto circle = std::make_unique<TRubberCircle>(panel_);
    circle->SetOption(NoOrtho);
    circle->Hidden = true;
    circle->Activate();
    circle->ByRadius = true;
    circle->SetAnchor(centre);
    circle->Size(edge);
    circle->SetRadius(scaledRadius);
    circle->Erased = Erased;
    circle->Hidden = false;
    Items.push_back(std::move(circle));
  });
}

// Finds a circle that would cancel an equal one already in the list. Centres are compared as
// device pixels and radii in drawing units. If a centre has no device point the answer is false,
// and the circle is added.
bool TRubberEntityList::FilterRubberCircle(const pnt_2d& centre, double radius) const {
  return Traced("Rubber.TRubberEntityList.FilterRubberCircle", [&] {
    POINT device{};
    if (!ToDevicePoint(centre, device)) return false;
    for (const auto& item : Items) {
      const auto* circle = dynamic_cast<const TRubberCircle*>(item.get());
      if (!circle) continue;
      POINT other{};
      if (!ToDevicePoint(circle->Anchor, other)) return false;
      if (other.x == device.x && other.y == device.y && kv_parmeq(circle->Radius, radius, kEqual))
        return true;
    }
    return false;
  });
}

// The items are deactivated while the list still owns them, and only then freed.
void TRubberEntityList::Deactivate() {
  Traced("Rubber.TRubberEntityList.Deactivate", [&] {
    for (const auto& item : Items) item->Deactivate();
    DisposeRubberEntityListData(Items);
  });
}

void TRubberEntityList::Draw() {
  Traced("Rubber.TRubberEntityList.Draw", [&] {
    if (Hidden) return;
    for (const auto& item : Items) item->Draw();
  });
}

void TRubberEntityList::Clear() {
  Traced("Rubber.TRubberEntityList.Clear", [&] {
    if (Hidden) return;
    for (const auto& item : Items) item->Clear();
  });
}

void TRubberEntityList::Size(const pnt_2d& point) {
  for (const auto& item : Items) item->Size(point);
}

void TRubberEntityList::SnapSize(const pnt_2d& point, const pnt_2d& reference) {
  for (const auto& item : Items) item->SnapSize(point, reference);
}

void TRubberEntityList::SizeEx(const pnt_2d& point, const pnt_2d* reference, bool snap) {
  for (const auto& item : Items) item->SizeEx(point, reference, snap);
}

// TRubberLine turns its points without drawing, so the callers here clear the old image first and
// draw the new one afterwards.
void TRubberEntityList::RotateEntity(const pnt_2d& centre, double angle) {
  for (const auto& item : Items) item->RotateEntity(centre, angle);
}

// The first argument is the new position, and the second is ignored. Items move by the step since
// the last position: from (10,10) to (13,14) each end shifts by (3,4). Afterwards Anchor holds the
// position before this move.
void TRubberEntityList::Move(const pnt_2d& anchor, const pnt_2d&) {
  Traced("Rubber.TRubberEntityList.Move", [&] {
    Anchor = Current;
    Current = anchor;
    const pnt_2d d{Current.x - Anchor.x, Current.y - Anchor.y};
    for (const auto& item : Items)
      item->Move({item->Anchor.x + d.x, item->Anchor.y + d.y},
                 {item->Current.x + d.x, item->Current.y + d.y});
  });
}

void TRubberEntityList::Rotate(const pnt_2d& point) {
  Traced("Rubber.TRubberPrimative.Rotate", [&] {
    // After Activate nothing has been drawn yet, and clearing with an inverting pen would paint an
    // image instead of removing one.
    if (!Erased) Clear();
    Erased = false;
    Current = point;
    snapToOrtho(Anchor, Current);
    const double angle = GetLineAngle(Anchor, Current);
    // The items already stand at LastAngle, so only the difference is applied: from 30 to 45 they
    // turn by 15.
    const double delta = angle - LastAngle;
    LastAngle = angle;
    RotateEntity(Anchor, delta);
    ListAngle = LastAngle;
    Draw();
  });
}

// Turns the list to an absolute angle in degrees, where Rotate takes it from a point.
void TRubberEntityList::SetAngle(double angle) {
  Traced("Rubber.TRubberEntityList.SetAngle", [&] {
    Clear();
    // Whole turns are dropped: 750 loses two of them and becomes 30.
    if (angle >= 360) angle -= 360 * std::trunc(angle / 360);
    double delta = angle - ListAngle;
    // Keeps the turn from being negative: from 350 to 10 the difference of -340 becomes 20, which
    // ends in the same place.
    if (angle < ListAngle) delta += 360;
    RotateEntity(Anchor, delta);
    ListAngle = angle;
    Draw();
  });
}

}  // namespace vorn
