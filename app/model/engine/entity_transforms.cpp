// Moving, turning, scaling and mirroring entities and lists of them, the UCS icon excepted.

#include "app/model/entity_transforms.h"

#include <cmath>
#include <functional>
#include <utility>

#include "app/model/bulge_geometry.h"
#include "app/model/engine_text.h"
#include "app/model/list_walk.h"
#include "app/model/unit_tables.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

using PointOp = std::function<void(double& x, double& y)>;

// A circle or an arc seen from below, its extrusion downward, keeps its centre and angles in
// its own coordinate system, whose x runs against the world's.
bool seenFromBelow(const entity* record) {
  const pnt_3d& extrusion = record->coordsys;
  return (record->entity_type == ENTITY_CIRCLE || record->entity_type == ENTITY_ARC) &&
         std::fabs(extrusion.x) <= KV_TOLERANCE && std::fabs(extrusion.y) <= KV_TOLERANCE &&
         extrusion.z < -KV_TOLERANCE;
}

// The points that move with the entity, a polyline's through its vertex entities; a
// centre seen from below moves in the world and is taken back.
void forEachPoint(entity* record, const PointOp& op) {
  const double xSign = seenFromBelow(record) ? -1 : 1;
  auto apply = [&](pnt_3d& p) {
    p.x *= xSign;
    op(p.x, p.y);
    p.x *= xSign;
  };
  switch (record->entity_type) {
    case ENTITY_POINT: apply(GeometryOf<pnt_ent>(record)->pnt); break;
    case ENTITY_LINE:
      apply(GeometryOf<line_ent>(record)->start);
      apply(GeometryOf<line_ent>(record)->end);
      break;
    case ENTITY_CIRCLE: apply(GeometryOf<circle_ent>(record)->centre); break;
    case ENTITY_ARC: apply(GeometryOf<arc_ent>(record)->centre); break;
    case ENTITY_VERTEX: apply(GeometryOf<vertex_ent>(record)->pnt); break;
    case ENTITY_INSERT: apply(GeometryOf<insert_ent>(record)->insertpnt); break;
    case ENTITY_ELLIPSE: apply(GeometryOf<ellipse_ent>(record)->centre); break;
    case ENTITY_SPLINE: ForEachSplinePoint(*GeometryOf<spline_ent>(record), apply); break;
    case ENTITY_TEXT:
      apply(GeometryOf<text_ent>(record)->insertpnt);
      apply(GeometryOf<text_ent>(record)->alignpnt);
      break;
    default: break;
  }
}

void forEachVertex(const entity* polyline, const std::function<void(entity*)>& visit) {
  if (polyline->entity_type != ENTITY_POLYLINE || !polyline->geometry) return;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(polyline)->vertices))
    if (item->data) visit(static_cast<entity*>(item->data));
}

// The points, the two corners of the entity's own box and every vertex entity.
void transformEntity(entity* record, const PointOp& op, const std::function<void(entity*)>& extra) {
  if (!record->geometry) return;
  forEachPoint(record, op);
  op(record->bdry[0], record->bdry[1]);
  op(record->bdry[3], record->bdry[4]);
  extra(record);
  forEachVertex(record, [&](entity* vertex) { transformEntity(vertex, op, extra); });
}

bool transformable(const list_item* item) {
  if (item->datatype == kBlockItem || !item->data || OnIconLayer(item)) return false;
  int type = static_cast<const entity*>(item->data)->entity_type;
  return type == ENTITY_INSERT || type == ENTITY_TEXT || IsGeometryEntity(type);
}

void forEachTransformable(const list_hdr* list, const std::function<void(entity*)>& visit) {
  for (list_item* item : ListItems(list))
    if (transformable(item)) visit(static_cast<entity*>(item->data));
}

void scaleVertex(vertex_ent& vertex, double factor) {
  vertex.pnt = {vertex.pnt.x * factor, vertex.pnt.y * factor, vertex.pnt.z * factor};
  vertex.start_width *= factor;
  vertex.end_width *= factor;
}

// The turn of an insert or a text; null for entities that carry none.
double* rotationOf(entity* record) {
  switch (record->entity_type) {
    case ENTITY_INSERT: return &GeometryOf<insert_ent>(record)->rotangle;
    case ENTITY_TEXT: return &GeometryOf<text_ent>(record)->rotangle;
    default: return nullptr;
  }
}

void scalePoint(pnt_3d& p, double factor) { p = {p.x * factor, p.y * factor, p.z * factor}; }

// Degrees brought back within a turn after one turn or mirror: 360 itself stays.
double withinTurn(double degrees) {
  if (degrees > 360) return degrees - 360;
  if (degrees < 0) return degrees + 360;
  return degrees;
}

// What points one way besides the entity's points: an insert's or a text's rotation,
// an arc's start and end (which turn the other way seen from below), an ellipse's major
// axis.
void turnDirections(entity* record, double angle) {
  if (double* rotation = rotationOf(record)) *rotation = withinTurn(*rotation + angle);
  if (record->entity_type == ENTITY_ARC) {
    auto* arc = GeometryOf<arc_ent>(record);
    const double turn = seenFromBelow(record) ? -angle : angle;
    arc->start_angle = withinTurn(arc->start_angle + turn);
    arc->end_angle = withinTurn(arc->end_angle + turn);
  }
  if (record->entity_type == ENTITY_ELLIPSE) {
    pnt_3d& axis = GeometryOf<ellipse_ent>(record)->major_axis;
    const pnt_2d origin{0, 0};
    const pnt_2d along{axis.x, axis.y};
    pnt_2d turned{};
    kv_rotatepnt2d(angle, &origin, &along, &turned);
    axis.x = turned.x;
    axis.y = turned.y;
  }
}

// A mirror reverses the way a curve runs: the arc's end becomes its start, and an
// ellipse's parameters run backwards about its mirrored major axis.
void mirrorCurve(entity* record, bool vertical) {
  if (record->entity_type == ENTITY_ARC) {
    auto* arc = GeometryOf<arc_ent>(record);
    const double axis = vertical ? 360 : 180;
    const double start = arc->start_angle;
    arc->start_angle = withinTurn(axis - arc->end_angle);
    arc->end_angle = withinTurn(axis - start);
  }
  if (record->entity_type == ENTITY_ELLIPSE) {
    auto* ellipse = GeometryOf<ellipse_ent>(record);
    (vertical ? ellipse->major_axis.y : ellipse->major_axis.x) *= -1;
    const double start = ellipse->start_param;
    ellipse->start_param = kTwoPi - ellipse->end_param;
    ellipse->end_param = kTwoPi - start;
  }
}

}  // namespace

void OffsetEntity(entity* record, const pnt_2d& offset) {
  transformEntity(
      record,
      [&](double& x, double& y) {
        x -= offset.x;
        y -= offset.y;
      },
      [](entity*) {});
}

void OffsetEntityList(const list_hdr* list, const pnt_2d& offset) {
  forEachTransformable(list, [&](entity* record) { OffsetEntity(record, offset); });
}

void RotateEntity(entity* record, const pnt_2d& centre, double angle) {
  transformEntity(
      record,
      [&](double& x, double& y) {
        pnt_2d p{x, y};
        pnt_2d turned{};
        kv_rotatepnt2d(angle, &centre, &p, &turned);
        x = turned.x;
        y = turned.y;
      },
      [&](entity* e) { turnDirections(e, angle); });
}

void RotateEntityList(const list_hdr* list, const pnt_2d& centre, double angle) {
  forEachTransformable(list, [&](entity* record) { RotateEntity(record, centre, angle); });
}

namespace {

void scaleEntityBy(entity* record, double factor) {
  if (!record->geometry) return;
  switch (record->entity_type) {
    case ENTITY_POINT: {
      pnt_3d& p = GeometryOf<pnt_ent>(record)->pnt;
      p.x *= factor;
      p.y *= factor;
      break;
    }
    case ENTITY_ELLIPSE: {
      auto* ellipse = GeometryOf<ellipse_ent>(record);
      scalePoint(ellipse->centre, factor);
      scalePoint(ellipse->major_axis, factor);
      break;
    }
    case ENTITY_LINE:
      scalePoint(GeometryOf<line_ent>(record)->start, factor);
      scalePoint(GeometryOf<line_ent>(record)->end, factor);
      break;
    case ENTITY_CIRCLE:
      scalePoint(GeometryOf<circle_ent>(record)->centre, factor);
      GeometryOf<circle_ent>(record)->radius *= factor;
      break;
    case ENTITY_ARC:
      scalePoint(GeometryOf<arc_ent>(record)->centre, factor);
      GeometryOf<arc_ent>(record)->radius *= factor;
      break;
    case ENTITY_POLYLINE:
      forEachVertex(record, [&](entity* vertex) { scaleEntityBy(vertex, factor); });
      break;
    case ENTITY_VERTEX: scaleVertex(*GeometryOf<vertex_ent>(record), factor); break;
    case ENTITY_SPLINE:
      ForEachSplinePoint(*GeometryOf<spline_ent>(record),
                         [&](pnt_3d& p) { scalePoint(p, factor); });
      break;
    case ENTITY_INSERT: {
      auto* insert = GeometryOf<insert_ent>(record);
      scalePoint(insert->insertpnt, factor);
      insert->xscale *= factor;
      insert->yscale *= factor;
      insert->zscale *= factor;
      break;
    }
    case ENTITY_TEXT: {
      auto* text = GeometryOf<text_ent>(record);
      scalePoint(text->insertpnt, factor);
      scalePoint(text->alignpnt, factor);
      text->height *= factor;
      break;
    }
    default: break;
  }
}

// A mirrored text still reads forwards: it takes the negated turn, as an insert does,
// and the mirrored justification, moved along or up its line to cover the mirror image
// of its old box (by the font's descent for one set off from its bottom or middle, by
// its height for one fitted between its points). Its points are mirrored already.
void mirrorText(entity* record, bool vertical) {
  text_ent& text = *GeometryOf<text_ent>(record);
  text.rotangle = std::fmod(360 - std::fmod(text.rotangle, 360), 360);
  if (FitsBetweenItsPoints(text) && !vertical) {
    std::swap(text.insertpnt, text.alignpnt);
    return;
  }
  const TextCell was = CellWritten(record);
  const pnt_3d* origin = &TextOrigin(text);
  if (!vertical && (text.hjust == kTextLeft || text.hjust == kTextRight))
    text.hjust = text.hjust == kTextLeft ? kTextRight : kTextLeft;
  if (vertical && text.hjust <= kTextRight && text.vjust != kTextCentreLine)
    text.vjust = text.vjust == kTextTop ? kTextBaseline : kTextTop;
  // Written from the other point now: the two change places, so that a second flip gives
  // the text back as it was.
  if (&TextOrigin(text) != origin) std::swap(text.insertpnt, text.alignpnt);
  const TextCell now = CellWritten(record);
  const double by = vertical ? -was.top - now.bottom : -was.right - now.left;
  const double turn = (text.rotangle + (vertical ? 90 : 0)) * kPi / 180;
  for (pnt_3d* point : {&text.insertpnt, &text.alignpnt}) {
    point->x += by * std::cos(turn);
    point->y += by * std::sin(turn);
  }
}

}  // namespace

void ScaleEntity(entity* record, std::int32_t from, std::int32_t to) {
  scaleEntityBy(record,
                UnitFactors.at(static_cast<std::size_t>(from)).at(static_cast<std::size_t>(to)));
}

void ScaleEntityList(const list_hdr* list, std::int32_t from, std::int32_t to) {
  forEachTransformable(list, [&](entity* record) { ScaleEntity(record, from, to); });
}

void ScaleEntityListBy(const list_hdr* list, double factor) {
  forEachTransformable(list, [&](entity* record) { scaleEntityBy(record, factor); });
}

void FlipEntity(entity* record, const Extents& box, bool vertical) {
  transformEntity(
      record,
      [&](double& x, double& y) {
        if (vertical)
          y = box[1] + box[4] - y;
        else
          x = box[0] + box[3] - x;
      },
      [&](entity* e) {
        if (e->entity_type == ENTITY_VERTEX) GeometryOf<vertex_ent>(e)->bulge *= -1;
        if (e->entity_type == ENTITY_TEXT) mirrorText(e, vertical);
        mirrorCurve(e, vertical);
        if (e->entity_type != ENTITY_INSERT) return;
        auto* insert = GeometryOf<insert_ent>(e);
        (vertical ? insert->yscale : insert->xscale) *= -1;
        insert->rotangle *= -1;
      });
}

void FlipEntityList(const list_hdr* list, const Extents& box, bool vertical) {
  forEachTransformable(list, [&](entity* record) { FlipEntity(record, box, vertical); });
}

}  // namespace vorn
