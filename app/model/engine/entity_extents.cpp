// Bounding boxes of engine entities, minimum corner then maximum corner.

#include "app/model/entity_extents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/model/bulge_geometry.h"
#include "app/model/drawing_record.h"
#include "app/model/engine_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "database/support/extrusion.h"
#include "support/member_budget.h"
#include "support/open_chain.h"

namespace vorn {
namespace {

bool isFillBlock(const char* name) {
  return std::strncmp(name, kFillBlockPrefix, std::strlen(kFillBlockPrefix)) == 0;
}

void extendByPoint(Extents& box, double x, double y, double z = 0) {
  UpdateBoundary(box, pnt_3d{x, y, z});
}

// A text, insert, circle, arc or flat polyline lies in the plane of its extrusion: the
// display takes the points it is given in, those of the entity's own coordinate system, into
// the world, mirrored across the y axis under (0, 0, -1). A box there is the box of its
// corners taken into the world.
void extendByPlanarBox(Extents& box, const entity& record, const Extents& planar) {
  if (planar[0] > planar[3]) return;
  const ExtrusionFrame frame(record.coordsys);
  for (double x : {planar[0], planar[3]})
    for (double y : {planar[1], planar[4]})
      for (double z : {planar[2], planar[5]}) UpdateBoundary(box, frame.toWorld({x, y, z}));
}

// The box of points given in an entity's own coordinate system; the first point sets both
// its corners.
struct PlanarBox {
  Extents corners{HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  void add(const pnt_3d& p) {
    const double coordinates[] = {p.x, p.y, p.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
      corners[axis] = std::min(corners[axis], coordinates[axis]);
      corners[axis + 3] = std::max(corners[axis + 3], coordinates[axis]);
    }
  }
};

bool isFlatPolyline(const polyline_ent& polyline) {
  return (polyline.flags & (POLYLINE_3D | POLYLINE_MESH | POLYLINE_POLYFACE)) == 0;
}

// Where the walk is inside inserts: the blocks opened on the way from the top-level
// insert, innermost first, and the members that insert may still reach. A file can hold
// a block that inserts itself, directly or through others, or blocks nested so deep that
// every level doubles the members: a block is not entered again inside itself, and the
// walk stops at the budget the engine's renderer draws to.
struct InsertWalk {
  const OpenChain<block_ent>* open;
  MemberBudget& budget;
};

void extendByEntity(Extents& box, entity* record, const InsertWalk* walk);

void extendByList(Extents& box, const list_hdr* list, const InsertWalk* walk) {
  for (list_item* item : ListItems(list)) {
    if (!item->data) continue;
    if (walk && !walk->budget.take()) return;
    if (item->datatype == kBlockItem)
      extendByList(box, static_cast<block_ent*>(item->data)->entities, walk);
    else
      extendByEntity(box, static_cast<entity*>(item->data), walk);
  }
}

void extendByInsert(Extents& box, entity* record, const InsertWalk* enclosing) {
  auto* insert = GeometryOf<insert_ent>(record);
  block_ent* block = FindBlockByName(insert->name);
  if (!block || isFillBlock(insert->name)) return;
  const OpenChain<block_ent>* open = enclosing ? enclosing->open : nullptr;
  if (isOpen<block_ent>(block, open)) return;
  const POINT device = CurrentDrawing() ? DrawingDeviceSize(CurrentDrawing()) : POINT{};
  MemberBudget own(device.x, device.y);
  const OpenChain<block_ent> inside{block, open};
  const InsertWalk walk{&inside, enclosing ? enclosing->budget : own};
  Extents measured{};
  if (insert->xscale != 1 || insert->yscale != 1) {
    // The renderer measures the insert where it draws it, in the world.
    MeasureInsert(CurrentDrawing(), record);
    std::memcpy(measured.data(), record->bdry, sizeof record->bdry);
    extendByPoint(box, measured[0], measured[1], measured[2]);
    extendByPoint(box, measured[3], measured[4], measured[5]);
    return;
  }
  // Starting from the origin keeps the block's base point inside.
  extendByList(measured, block->entities, &walk);
  for (std::size_t corner : {0u, 3u}) {
    measured[corner] += insert->insertpnt.x;
    measured[corner + 1] += insert->insertpnt.y;
  }
  extendByPlanarBox(box, *record, measured);
}

// The box the engine writes a text in, turned about the point it is written from.
void extendByText(Extents& box, entity* record) {
  const auto& text = *GeometryOf<text_ent>(record);
  if (!text.text) return;
  const TextCell cell = CellWritten(record);
  const double turn = text.rotangle * kPi / 180;
  const pnt_3d& origin = TextOrigin(text);
  PlanarBox planar;
  for (double x : {cell.left, cell.right}) {
    for (double y : {cell.bottom, cell.top}) {
      planar.add({origin.x + x * std::cos(turn) - y * std::sin(turn),
                  origin.y + x * std::sin(turn) + y * std::cos(turn), origin.z});
    }
  }
  extendByPlanarBox(box, *record, planar.corners);
}

void extendByEntity(Extents& box, entity* record, const InsertWalk* walk) {
  if (record->entity_type == ENTITY_INSERT) {
    extendByInsert(box, record, walk);
    return;
  }
  if (record->entity_type == ENTITY_TEXT && !OnIconLayer(record)) {
    extendByText(box, record);
    return;
  }
  if (!IsGeometryEntity(record->entity_type) || OnIconLayer(record)) return;
  PlanarBox planar;
  switch (record->entity_type) {
    case ENTITY_POINT: UpdateBoundary(box, GeometryOf<pnt_ent>(record)->pnt); break;
    case ENTITY_LINE:
      UpdateBoundary(box, GeometryOf<line_ent>(record)->start);
      UpdateBoundary(box, GeometryOf<line_ent>(record)->end);
      break;
    case ENTITY_CIRCLE: {
      const auto* circle = GeometryOf<circle_ent>(record);
      planar.add({circle->centre.x - circle->radius, circle->centre.y - circle->radius, 0});
      planar.add({circle->centre.x + circle->radius, circle->centre.y + circle->radius, 0});
      extendByPlanarBox(box, *record, planar.corners);
      break;
    }
    case ENTITY_ARC: {
      pnt_2d s{}, e{}, s2{}, e2{};
      ArcEndTangents(*GeometryOf<arc_ent>(record), s, e, s2, e2);
      for (const pnt_2d& p : {s, e, s2, e2}) planar.add({p.x, p.y, 0});
      extendByPlanarBox(box, *record, planar.corners);
      break;
    }
    case ENTITY_POLYLINE: {
      const auto& polyline = *GeometryOf<polyline_ent>(record);
      const bool flat = isFlatPolyline(polyline);
      for (list_item* item : ListItems(polyline.vertices)) {
        const pnt_3d& point = GeometryOf<vertex_ent>(static_cast<entity*>(item->data))->pnt;
        if (flat)
          planar.add(point);
        else
          UpdateBoundary(box, point);
      }
      extendByPlanarBox(box, *record, planar.corners);
      break;
    }
    case ENTITY_VERTEX: UpdateBoundary(box, GeometryOf<vertex_ent>(record)->pnt); break;
    // The curve keeps within the hull of its control points, and passes through its fit
    // points.
    case ENTITY_SPLINE:
      ForEachSplinePoint(*GeometryOf<spline_ent>(record),
                         [&](const pnt_3d& p) { UpdateBoundary(box, p); });
      break;
    // The box of the whole ellipse holds any arc of it; the minor axis is the major one
    // turned a quarter and shortened by the ratio.
    default: {
      const auto& ellipse = *GeometryOf<ellipse_ent>(record);
      const pnt_3d& c = ellipse.centre;
      const pnt_3d& a = ellipse.major_axis;
      const double halfWidth = std::hypot(a.x, ellipse.ratio * a.y);
      const double halfHeight = std::hypot(a.y, ellipse.ratio * a.x);
      UpdateBoundary(box, {c.x - halfWidth, c.y - halfHeight, c.z});
      UpdateBoundary(box, {c.x + halfWidth, c.y + halfHeight, c.z});
      break;
    }
  }
}

}  // namespace

const Extents EmptyExtents = {2147483647, 2147483647, 0, 0, 0, 0};

void UpdateBoundary(Extents& box, const pnt_3d& point) { kv_update_bdry(box.data(), &point); }

void ExtendBoundaryByEntity(Extents& box, entity* record) { extendByEntity(box, record, nullptr); }

void GetEntityListExtents(Extents& box, const list_hdr* list) { extendByList(box, list, nullptr); }

void RecomputeEntityBoundaries(const list_hdr* list) {
  for (list_item* item : ListItems(list)) {
    if (!item->data || item->datatype == kBlockItem) continue;
    auto* record = static_cast<entity*>(item->data);
    Extents box = EmptyExtents;
    ExtendBoundaryByEntity(box, record);
    std::memcpy(record->bdry, box.data(), sizeof record->bdry);
  }
}

}  // namespace vorn
