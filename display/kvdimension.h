#ifndef DISPLAY_KVDIMENSION_H
#define DISPLAY_KVDIMENSION_H
/* kvview: dimensions, built from their definition points and the settings of
   their dimension style, or drawn from their block. The wcs functions work in
   the XY plane, the ecs functions in the dimension's entity coordinate
   system. Points 10 to 16 of a DIMENSION are defpnt (10), textpnt
   (11), clonepnt (12), defpnt2 to defpnt5 (13 to 16). */

#include "database/kvconvert.h"
#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Barbs of an arrowhead of the size at the tip pointing along the angle
   (radians): (-size, +-size * 0.17633) in the arrow's frame. */
void kv_get_arrow_head_wcs(double angle, double size, const pnt_3d* tip, pnt_3d* barb1,
                           pnt_3d* barb2);
/* The text box of a text of length L and height h with the gap: corners 0 to
   3 counterclockwise from the lower left, then the text's insertion point;
   the ecs form gives the corners at z = +gap and -gap, then that point. */
void kv_box_text_wcs(double length, double gap, double height, pnt_2d* box);
void kv_box_text_ecs(double length, double gap, double height, pnt_3d* box);
/* Box points b to text point + b turned by the angle (degrees). */
void kv_position_text_box_wcs(const pnt_2d* at, double angle, double matrix[9]);
void kv_position_text_box_ecs(const pnt_3d* at, double angle, double matrix[16]);
/* The arrowhead turned about the z axis of the entity coordinate system
   and carried into the world, added to the tip. */
void kv_get_arrow_head_ecs(const ecs_def* coordsys, double angle, double size, const pnt_3d* tip,
                           pnt_3d* barb1, pnt_3d* barb2);
/* The crossings of the segment a-b with the faces of the dimension's text
   box in space: their number; near_a the one nearest a (b without any),
   near_b the farthest from a (a without any), and the box's text point in
   world coordinates. */
int32_t kv_get_txtdimline_ecs(scrn_glb* context, entity* dimension, const ecs_def* coordsys,
                              const pnt_3d* a, const pnt_3d* b, pnt_3d* near_a, pnt_3d* near_b,
                              pnt_3d* text_point);
/* An arc given in a plane (angles in degrees) drawn through the plane's
   matrix into the world and recorded as one polyline. */
void kv_draw_dimarc_ecs(scrn_glb* context, const arc_ent* arc, const double plane_to_world[16]);
/* Writes the dimension's text at the point; nothing without text. 0. */
int32_t kv_draw_dim_txt(scrn_glb* context, entity* dimension, const pnt_3d* at, double angle,
                        double height);

/* The kinds in the XY plane. 0. */
int32_t kv_draw_linear_dim_wcs(scrn_glb* context, entity* dimension);
int32_t kv_draw_angular_dim_wcs(scrn_glb* context, entity* dimension);
int32_t kv_draw_angle3p_dim_wcs(scrn_glb* context, entity* dimension);
int32_t kv_draw_diameter_dim_wcs(scrn_glb* context, entity* dimension);
int32_t kv_draw_radius_dim_wcs(scrn_glb* context, entity* dimension);
int32_t kv_draw_ordinate_dim_wcs(scrn_glb* context, entity* dimension);

/* The kinds off the XY plane, whose extrusion is not the z axis. 0. */
int32_t kv_draw_linear_dim_ecs(scrn_glb* context, entity* dimension);
int32_t kv_draw_angular_dim_ecs(scrn_glb* context, entity* dimension);
int32_t kv_draw_angle3p_dim_ecs(scrn_glb* context, entity* dimension);
int32_t kv_draw_diameter_dim_ecs(scrn_glb* context, entity* dimension);
int32_t kv_draw_radius_dim_ecs(scrn_glb* context, entity* dimension);
int32_t kv_draw_ordinate_dim_ecs(scrn_glb* context, entity* dimension);
/* 0 drawn, hidden or frozen; 2 null context or entity; 3 no DIMENSION record. */
int32_t kv_draw_dim_entity(scrn_glb* context, entity* dimension);
/* The entities of the named block shifted by the dimension's point 12: 0
   (also for a missing or empty block), 2 no context or drawing, 3 no name. */
int32_t kv_draw_psuedo_block(scrn_glb* context, const char* name, entity* dimension);

#ifdef __cplusplus
}
#endif

#endif
