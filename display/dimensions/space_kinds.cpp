// The dimension kinds off the XY plane, for dimensions whose extrusion is not
// the world z axis. Points 10, 13, 14 and 15 are world points; 11 and 16 lie
// in the entity coordinate system, as does the written text.

#include "display/kvdimension.h"

#include "display/dimensions/angular_figures.h"

#include "database/kvdim.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace kvview {
namespace {

// The system is set at the world origin and takes its orientation from the dimension's own
// coordsys.
ecs_def coordsysOf(const entity* dimension) {
  ecs_def coordsys{};
  const pnt_3d origin{0, 0, 0};
  kv_def_entity_coordsys(&origin, &dimension->coordsys, &coordsys);
  return coordsys;
}

// Needed for point 16, which is stored in entity coordinates while the other definition points are
// in world ones.
pnt_3d toWorld(const ecs_def& coordsys, const pnt_3d& p) {
  pnt_3d world;
  kv_ecs_to_wcs(&coordsys, &p, &world);
  return world;
}

// Used to read directions in the dimension's plane and to hand the text point back in the form the
// text call takes.
pnt_3d toEntity(const ecs_def& coordsys, const pnt_3d& p) {
  pnt_3d local;
  kv_wcs_to_ecs(&coordsys, &p, &local);
  return local;
}

// The axis is not brought to unit length: callers pass a unit axis or divide the length
// beforehand.
pnt_3d plus(const pnt_3d& p, const pnt_3d& axis, double length) {
  return {p.x + axis.x * length, p.y + axis.y * length, p.z + axis.z * length};
}

double textAngle(const dim_ent& d) { return d.textrot + d.angle; }

// The angle is measured in the entity system's XY plane, while the tip and the drawn segments are
// in world coordinates.
void spaceArrowhead(scrn_glb* context, const ecs_def& coordsys, double radians, double size,
                    const pnt_3d& tip) {
  pnt_3d barb1, barb2;
  kv_get_arrow_head_ecs(&coordsys, radians, size, &tip, &barb1, &barb2);
  segment(context, tip, barb1);
  segment(context, barb1, barb2);
  segment(context, barb2, tip);
}

// The dimension line from a to b, broken around the text box in space; the
// piece at a left out when asked.
void brokenSpaceLine(scrn_glb* context, entity* dimension, const ecs_def& coordsys, const pnt_3d& a,
                     const pnt_3d& b, bool leave_out_a) {
  pnt_3d near_a, near_b, text_point;
  // The count covers crossings with the box's six faces that lie on the segment itself. Fewer than
  // two means the line does not pass through the box, and the near points are then not used.
  if (kv_get_txtdimline_ecs(context, dimension, &coordsys, &a, &b, &near_a, &near_b, &text_point) <
      2) {
    segment(context, a, b);
    return;
  }
  segment(context, near_b, b);
  if (!leave_out_a) segment(context, a, near_a);
}

// The direction from one world point to another seen in the entity
// coordinate system's XY plane, in radians.
double spaceDirection(const ecs_def& coordsys, const pnt_3d& from, const pnt_3d& to) {
  // The entity z is dropped, so only the part of the direction within the dimension's plane
  // counts. The result comes from atan2 and may be negative.
  return direction(flat(toEntity(coordsys, from)), flat(toEntity(coordsys, to)));
}

// The figure draws in the dimension's layer and colour and gives the text's
// world point; the text is written there in entity coordinates.
template <class Figure>
int32_t drawSpaceKind(scrn_glb* context, entity* dimension, double angle, Figure figure) {
  // Returns 0 before the context or geometry is touched; past this point the result is that of the
  // text call.
  if (!context || !dimension || !dimension->geometry || !context->drawing) return 0;
  const dim_ent& d = dimensionOf(dimension);
  const DimSettings settings = dimSettings(context);
  const ecs_def coordsys = coordsysOf(dimension);
  pnt_3d text_point;
  {
    DimensionFrame frame(context, dimension);
    // The frame must last through the whole figure, as its segments take the current layer and
    // colour; it ends before the text is written.
    text_point = figure(d, settings, coordsys);
  }
  // The figure returns a world point, because spaceTextBox already carried it out of the entity
  // system, so it has to be converted back here.
  const pnt_3d at = toEntity(coordsys, text_point);
  return kv_draw_dim_txt(context, dimension, &at, angle, settings.text_height);
}

// The angular figures are built in the plane of three of their points and
// carried back into the world.
template <class Build>
pnt_3d angleInPlane(scrn_glb* context, const dim_ent& d, const DimSettings& s,
                    const ecs_def& coordsys, const pnt_3d (&plane)[3], Build build) {
  double to_plane[16], to_world[16];
  // If no plane can be made from the three points, the angular figure is left out but the text
  // point is still returned, so the text gets written.
  if (kv_plane_to_xy(plane, 3, to_plane, to_world) != 0)
    return spaceTextBox(context, d, s, coordsys, textAngle(d))[8];
  const auto in_plane = [&](const pnt_3d& p) {
    pnt_3d mapped;
    kv_transformpnt3d(to_plane, &p, &mapped);
    return mapped;
  };
  // The order matches the fields the angular builders read. The first four are world points and go
  // straight into the plane; defpnt5 has to be carried into the world first, or it would be mapped
  // from the wrong system.
  const AngularPoints points{in_plane(d.defpnt), in_plane(d.defpnt2), in_plane(d.defpnt3),
                             in_plane(d.defpnt4), in_plane(toWorld(coordsys, d.defpnt5))};
  // The text box in space, seen in the plane.
  const auto space_box = spaceTextBox(context, d, s, coordsys, textAngle(d));
  TextBox box{};
  // Only the first four corners, one face of the box, are taken, and their height above the plane
  // is dropped, which gives the flat outline that the crossing tests work on. The flat box's own
  // text point stays zero; the caller gets the one from space instead.
  for (int k = 0; k < 4; ++k) box.corners[k] = flat(in_plane(space_box[k]));
  // The builder works wholly in plane coordinates, and FigureOut applies to_world to each piece as
  // it is drawn.
  build(FigureOut(context, to_world), points, box);
  return space_box[8];
}

}  // namespace
}  // namespace kvview

using namespace kvview;

extern "C" {

int32_t kv_draw_linear_dim_ecs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawSpaceKind(context, dimension, textAngle(dimensionOf(dimension)),
                       [&](const dim_ent& d, const DimSettings& s, const ecs_def& coordsys) {
                         const pnt_3d &a = d.defpnt3, &dp = d.defpnt, &c = d.defpnt2;
                         const pnt_3d along = minus(dp, a);
                         // c is moved by the same vector that leads from a to dp, so the two
                         // extension lines are parallel and the dimension line runs parallel to
                         // the line from a to c. With a = (10, 0, 0), dp = (10, 0, 5) and c = (0,
                         // 0, 0), u is (0, 0, 5).
                         const pnt_3d u{c.x + along.x, c.y + along.y, c.z + along.z};
                         // The z step is asked for here, since an extension line off the XY plane
                         // may run partly or wholly along z; without it, the line in the example
                         // above would get neither offset nor overrun.
                         segment(context, movedAlong(a, along, s.offset, true),
                                 movedAlong(dp, along, s.beyond, true));
                         segment(context, movedAlong(c, along, s.offset, true),
                                 movedAlong(u, along, s.beyond, true));
                         brokenSpaceLine(context, dimension, coordsys, dp, u, s.text_above);
                         const double rotation = d.angle * vorn::kRadiansPerDegree;
                         // The rotation is an angle within the dimension's plane, so the heads go
                         // through the entity system, turned half a circle apart.
                         spaceArrowhead(context, coordsys, rotation + vorn::kPi, s.arrow, u);
                         spaceArrowhead(context, coordsys, rotation, s.arrow, dp);
                         return spaceTextBox(context, d, s, coordsys, textAngle(d))[8];
                       });
}

int32_t kv_draw_diameter_dim_ecs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawSpaceKind(context, dimension, textAngle(dimensionOf(dimension)),
                       [&](const dim_ent& d, const DimSettings& s, const ecs_def& coordsys) {
                         // Taken in the entity system because spaceArrowhead expects its angle
                         // there; the direction in world x and y would turn the heads wrongly on a
                         // tilted plane.
                         const double f = spaceDirection(coordsys, d.defpnt4, d.defpnt);
                         brokenSpaceLine(context, dimension, coordsys, d.defpnt4, d.defpnt,
                                         s.text_above);
                         spaceArrowhead(context, coordsys, f, s.arrow, d.defpnt);
                         spaceArrowhead(context, coordsys, f + vorn::kPi, s.arrow, d.defpnt4);
                         return spaceTextBox(context, d, s, coordsys, textAngle(d))[8];
                       });
}

int32_t kv_draw_radius_dim_ecs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawSpaceKind(
      context, dimension, textAngle(dimensionOf(dimension)),
      [&](const dim_ent& d, const DimSettings& s, const ecs_def& coordsys) {
        const pnt_3d &c = d.defpnt, &q = d.defpnt4;
        const pnt_3d h = movedAlong(q, minus(q, c), d.leader_length, true);
        double r = spaceDirection(coordsys, c, q) * vorn::kDegreesPerRadian;
        // atan2 gives -180 to 180, but shoulderSide works on 0 to 360: -45 becomes 315, which
        // turns the shoulder right.
        if (r < 0) r += 360.0;
        const double m = s.centre_mark;
        segment(context, c, q);
        // The centre mark follows the entity axes, so its cross lies in the dimension's plane;
        // each arm reaches m from the centre.
        segment(context, plus(c, coordsys.x_axis, -m), plus(c, coordsys.x_axis, m));
        segment(context, plus(c, coordsys.y_axis, m), plus(c, coordsys.y_axis, -m));
        segment(context, q, h);
        // Left and right are meant along the entity x axis, and side 0 leaves the leader without a
        // shoulder.
        if (const int side = shoulderSide(r))
          segment(context, h, plus(h, coordsys.x_axis, side * s.arrow));
        spaceArrowhead(context, coordsys, r * vorn::kRadiansPerDegree, s.arrow, q);
        return spaceTextBox(context, d, s, coordsys, textAngle(d))[8];
      });
}

int32_t kv_draw_ordinate_dim_ecs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  // One angle serves both the text box inside the figure and the text written after it, so the two
  // agree.
  const double angle = (dimensionOf(dimension).dimtype & DIM_ORDINATE_X) != 0 ? 90.0 : 0.0;
  return drawSpaceKind(
      context, dimension, angle,
      [&](const dim_ent& d, const DimSettings& s, const ecs_def& coordsys) {
        const pnt_3d leader = minus(d.defpnt3, d.defpnt2);
        const double length =
            std::sqrt(leader.x * leader.x + leader.y * leader.y + leader.z * leader.z);
        // The leader is not a unit vector, so the offset is divided by its length: leader (0, 3,
        // 4) and offset 0.5 give a factor of 0.1 and move the start by (0, 0.3, 0.4). A leader of
        // length 0 has no direction, so its start stays put and the division is avoided.
        const pnt_3d from = length > 0 ? plus(d.defpnt2, leader, s.offset / length) : d.defpnt2;
        segment(context, from, d.defpnt3);
        return spaceTextBox(context, d, s, coordsys, angle)[8];
      });
}

int32_t kv_draw_angular_dim_ecs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawSpaceKind(context, dimension, textAngle(dimensionOf(dimension)),
                       [&](const dim_ent& d, const DimSettings& s, const ecs_def& coordsys) {
                         // These three world points fix the plane in which the two-line figure is
                         // built; point 15 and the converted point 16 are then mapped into it as
                         // well.
                         const pnt_3d plane[3] = {d.defpnt3, d.defpnt2, d.defpnt};
                         return angleInPlane(
                             context, d, s, coordsys, plane,
                             [&](const FigureOut& out, const AngularPoints& p, const TextBox& box) {
                               twoLineAngle(out, p, s, box);
                             });
                       });
}

int32_t kv_draw_angle3p_dim_ecs(scrn_glb* context, entity* dimension) {
  if (!dimension || !dimension->geometry) return 0;
  return drawSpaceKind(context, dimension, textAngle(dimensionOf(dimension)),
                       [&](const dim_ent& d, const DimSettings& s, const ecs_def& coordsys) {
                         // Points 15, 10 and 14 fix the plane here, unlike in the two-line kind.
                         const pnt_3d plane[3] = {d.defpnt4, d.defpnt, d.defpnt3};
                         return angleInPlane(
                             context, d, s, coordsys, plane,
                             [&](const FigureOut& out, const AngularPoints& p, const TextBox& box) {
                               // The last argument is the style's offset, where the kind in the XY
                               // plane passes 0.
                               threePointAngle(out, p, s, box, s.offset);
                             });
                       });
}

}  // extern "C"
