// Block entities copied through the block transform of the insert being
// exploded. Planar entities keep their own coordinate system, turned with
// the insert; arcs and bulges follow a reflecting insert, so that a mirrored
// block shows the same shapes exploded as drawn.

#include "display/explode/block_copies.h"

#include "display/kvattrib.h"
#include "display/polylines/polyline_parts.h"

#include "database/kvconvert.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace kvview {

namespace {

// Rewrites a copied block entity in place so that it stands by itself where the insert shows it.
// placeCopy switches on the entity type and sends the coordinates through the context's block
// matrix, either directly or through a PlaneRule, which may also turn the copy's extrusion. The
// matrix and the current colour must therefore be set in the context before the call.
// effectiveColor makes an entity's layer and colour current for a moment, reads the result and
// restores what was there.
constexpr int32_t kBackward = 2;
constexpr int32_t kUpsideDown = 4;

pnt_3d plus(const pnt_3d& a, const pnt_3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Shifts by whole turns, so the direction is kept: 350 + 30 = 380 comes back as 20, and -90 as
// 270.
double intoTurn(double degrees) {
  while (degrees >= 360.0 - KV_TOLERANCE * 361.0) degrees -= 360.0;
  while (degrees < -KV_TOLERANCE) degrees += 360.0;
  return degrees;
}

// Points of one copy through the block transform: directly for a copy in the
// world's plane, otherwise from its coordinate system to the world, through
// the transform and into the coordinate system of its extrusion, turned by
// the insert's rotation, which the copy then keeps.
class PlaneRule {
 public:
  // Building a rule has a side effect: for a tilted copy under a turned insert it overwrites
  // copy.coordsys. Build it once for a copy, since a second rule would turn the extrusion again.
  PlaneRule(const scrn_glb& context, double rotation, entity& copy) : matrix_(context.blk_matrix) {
    const pnt_3d& extrusion = copy.coordsys;
    // An extrusion straight down, (0, 0, -1), does not count as flat, because its coordinate
    // system differs from the world's.
    flat_ = std::fabs(extrusion.x) <= KV_TOLERANCE && std::fabs(extrusion.y) <= KV_TOLERANCE &&
            extrusion.z >= -KV_TOLERANCE;
    if (flat_) return;
    const pnt_3d origin{0, 0, 0};
    // extrusion refers to copy.coordsys itself, so from_ has to be taken before the turn below
    // overwrites it, and to_ afterwards.
    kv_def_entity_coordsys(&origin, &extrusion, &from_);
    if (std::fabs(rotation) > KV_TOLERANCE) {
      sphercoord turned;
      kv_recttospher(&extrusion, &turned);
      turned.theta = std::fmod(turned.theta + rotation * vorn::kRadiansPerDegree, vorn::kTwoPi);
      if (turned.theta < 0) turned.theta += vorn::kTwoPi;
      kv_sphertorect(&turned, &copy.coordsys);
    }
    kv_def_entity_coordsys(&origin, &copy.coordsys, &to_);
  }

  pnt_3d operator()(const pnt_3d& point) const {
    pnt_3d out;
    if (flat_) {
      kv_transformpnt3d(matrix_, &point, &out);
      return out;
    }
    pnt_3d world;
    kv_ecs_to_wcs(&from_, &point, &world);
    kv_transformpnt3d(matrix_, &world, &world);
    kv_wcs_to_ecs(&to_, &world, &out);
    return out;
  }

 private:
  const double* matrix_;
  bool flat_ = true;
  ecs_def from_{};
  ecs_def to_{};
};

pnt_3d throughMatrix(const scrn_glb& context, const pnt_3d& point) {
  pnt_3d out;
  kv_transformpnt3d(context.blk_matrix, &point, &out);
  return out;
}

// A reflecting transform turns counter-clockwise sweeps clockwise.
bool reflects(const double* m) {
  // Determinant of the upper left 3 by 3 part; the translation plays no role. Scales -1, 1, 1 give
  // -1, while -1, -1, 1 give 1, a half turn that keeps the sweep.
  const double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                     m[2] * (m[4] * m[9] - m[5] * m[8]);
  return det < 0.0;
}

double degreesAbout(const pnt_3d& centre, const pnt_3d& p) {
  const double degrees = std::atan2(p.y - centre.y, p.x - centre.x) * vorn::kDegreesPerRadian;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Carries both end points through the transform and reads the new angles back from them. With x
// mirrored, an arc from 0 to 90 about the origin has its ends land at 180 and 90; swapped, they
// give an arc from 90 to 180.
void placeArc(const scrn_glb& context, const PlaneRule& rule, double scale, arc_ent& arc) {
  const auto on = [&](double degrees) {
    const double radians = degrees * vorn::kRadiansPerDegree;
    return pnt_3d{arc.centre.x + arc.radius * std::cos(radians),
                  arc.centre.y + arc.radius * std::sin(radians), arc.centre.z};
  };
  const pnt_3d& offset = context.blk_offset;
  // on() reads the arc by reference, so both ends must be worked out before the centre and radius
  // change below.
  const pnt_3d start = rule(plus(on(arc.start_angle), offset));
  const pnt_3d end = rule(plus(on(arc.end_angle), offset));
  arc.centre = rule(plus(arc.centre, offset));
  arc.radius *= scale;
  const bool reversed = reflects(context.blk_matrix);
  arc.start_angle = degreesAbout(arc.centre, reversed ? end : start);
  arc.end_angle = degreesAbout(arc.centre, reversed ? start : end);
}

void placeText(const scrn_glb& context, const PlaneRule& rule, const insert_ent& reference,
               text_ent& text) {
  int32_t flags = text.direction;
  // Toggled, not set, since two mirrorings cancel: direction 2 under a negative x scale becomes 0.
  // The mask below drops the other bits.
  if (reference.xscale < -KV_TOLERANCE) flags ^= kBackward;
  if (reference.yscale < -KV_TOLERANCE) flags ^= kUpsideDown;
  text.direction = flags & (kBackward | kUpsideDown);
  text.rotangle = intoTurn(text.rotangle + reference.rotangle);
  // The width factor is a ratio of width to height: the height carries the
  // scale already.
  text.height *= std::fabs(reference.yscale);
  const pnt_3d& offset = context.blk_offset;
  text.insertpnt = rule(plus(text.insertpnt, offset));
  text.alignpnt = rule(plus(text.alignpnt, offset));
}

// The point and, when the kind has one, the bulge of a vertex entity.
struct VertexFields {
  pnt_3d* point = nullptr;
  double* bulge = nullptr;
};

// The pointers lead into the vertex's own record, so writing through them changes the copy. Both
// are null without a record or for another type.
VertexFields fieldsOf(entity& vertex) {
  void* data = vertex.geometry;
  if (!data) return {};
  switch (vertex.entity_type) {
    case ENTITY_VERTEX: {
      auto& v = *static_cast<vertex_ent*>(data);
      return {&v.pnt, &v.bulge};
    }
    case kArcVertex: {
      auto& v = *static_cast<polyarc_geom*>(data);
      return {&v.pnt, &v.bulge};
    }
    case kWideVertex: {
      auto& v = *static_cast<wide_vertex_geom*>(data);
      return {&v.pnt, &v.bulge};
    }
    case kPointVertex: return {&static_cast<pnt_vertex_geom*>(data)->pnt, nullptr};
    default: return {};
  }
}

template <class Visit>
void forEachVertex(const polyline_ent& polyline, Visit visit) {
  const list_hdr* list = polyline.vertices;
  if (!list) return;
  list_item* item = list->head;
  for (int32_t i = 0; item && i < list->count; ++i, item = item->next)
    if (item->data) visit(*static_cast<entity*>(item->data));
}

}  // namespace

int32_t effectiveColor(scrn_glb& context, const entity& copy) {
  const int32_t color = context.color;
  const int32_t layer_slot = context.current_layer_slot;
  const int32_t block_layer = context.block_layer;
  const int32_t block_layer_set = context.block_layer_set;
  // The layer has to be current before the colour is set, since the colour may be resolved from
  // it.
  kv_set_current_layer(&context, copy.layer);
  kv_set_current_color(&context, copy.color);
  const int32_t effective = context.color;
  kv_set_current_color(&context, color);
  context.current_layer_slot = layer_slot;
  context.block_layer = block_layer;
  context.block_layer_set = block_layer_set;
  return effective;
}

bool placeCopy(scrn_glb& context, const InsertPlacement& placement, entity& copy) {
  const insert_ent& reference = placement.reference;
  // kv_explode_block refuses inserts whose scales differ in magnitude, so the x scale can serve
  // for radii.
  const double scale = std::fabs(reference.xscale);
  void* data = copy.geometry;
  switch (copy.entity_type) {
    case ENTITY_POINT: {
      auto& point = *static_cast<pnt_ent*>(data);
      point.pnt = throughMatrix(context, point.pnt);
      break;
    }
    case ENTITY_LINE: {
      auto& line = *static_cast<line_ent*>(data);
      line.start = throughMatrix(context, plus(line.start, context.blk_offset));
      line.end = throughMatrix(context, plus(line.end, context.blk_offset));
      break;
    }
    case ENTITY_CIRCLE: {
      auto& circle = *static_cast<circle_ent*>(data);
      circle.radius *= scale;
      circle.centre = PlaneRule(context, reference.rotangle, copy)(circle.centre);
      break;
    }
    case ENTITY_ARC:
      placeArc(context, PlaneRule(context, reference.rotangle, copy), scale,
               *static_cast<arc_ent*>(data));
      break;
    case ENTITY_TRACE:
    case ENTITY_SOLID: {
      // Both records begin with the four corners.
      auto& solid = *static_cast<solid_ent*>(data);
      const PlaneRule rule(context, reference.rotangle, copy);
      for (pnt_3d* corner : {&solid.corner1, &solid.corner2, &solid.corner3, &solid.corner4})
        *corner = rule(*corner);
      break;
    }
    case ENTITY_TEXT:
      placeText(context, PlaneRule(context, reference.rotangle, copy), reference,
                *static_cast<text_ent*>(data));
      break;
    case ENTITY_POLYLINE: {
      const auto& polyline = *static_cast<polyline_ent*>(data);
      // Any of the bits 8, 16 and 64 sends the vertices straight through the matrix: flags 1 is
      // planar, flags 9 is not.
      const bool planar = !(polyline.flags & (8 | 16 | 64));
      const PlaneRule rule(context, planar ? reference.rotangle : 0.0, copy);
      const bool reversed = reflects(context.blk_matrix);
      forEachVertex(polyline, [&](entity& vertex) {
        vertex.color = effectiveColor(context, vertex);
        const VertexFields fields = fieldsOf(vertex);
        if (!fields.point) return;
        if (planar) {
          // Copied after the rule was built, so the vertex gets the turned extrusion its point is
          // expressed in.
          vertex.coordsys = copy.coordsys;
          *fields.point = rule(*fields.point);
          // The sign of a bulge tells which way its arc bends, so mirroring turns 1 into -1.
          if (fields.bulge && reversed) *fields.bulge = -*fields.bulge;
        } else {
          *fields.point = throughMatrix(context, *fields.point);
        }
      });
      break;
    }
    case ENTITY_3DFACE: {
      auto& face = *static_cast<face_3d_ent*>(data);
      for (pnt_3d* corner : {&face.corner1, &face.corner2, &face.corner3, &face.corner4})
        *corner = throughMatrix(context, *corner);
      break;
    }
    case ENTITY_INSERT: {
      auto& nested = *static_cast<insert_ent*>(data);
      // Scales multiply and angles add: x scale 2 inside -1 gives -2, and 300 degrees inside 90
      // gives 30.
      nested.xscale *= reference.xscale;
      nested.yscale *= reference.yscale;
      nested.zscale *= reference.zscale;
      nested.rotangle = intoTurn(nested.rotangle + reference.rotangle);
      nested.insertpnt = PlaneRule(context, reference.rotangle, copy)(nested.insertpnt);
      break;
    }
    case ENTITY_ELLIPSE: {
      auto& ellipse = *static_cast<ellipse_ent*>(data);
      const PlaneRule rule(context, reference.rotangle, copy);
      // The axis is a direction, so its tip is placed as a point and the placed centre subtracted,
      // which cancels the translation. The tip needs the old centre and comes first. A quarter
      // turn takes centre (2, 0) to (0, 2) and tip (5, 0) to (0, 5), leaving the axis (0, 3).
      const pnt_3d end = rule(plus(ellipse.centre, ellipse.major_axis));
      ellipse.centre = rule(ellipse.centre);
      ellipse.major_axis = {end.x - ellipse.centre.x, end.y - ellipse.centre.y,
                            end.z - ellipse.centre.z};
      return true;
    }
    default: return false;
  }
  // Stored as a resolved value, because the copy leaves the block and no longer has the insert to
  // take a colour from.
  copy.color = effectiveColor(context, copy);
  return true;
}

}  // namespace kvview
