#ifndef KERNEL_KVSOLIDGEN_H
#define KERNEL_KVSOLIDGEN_H
/* kvgeom: the solid primitive generators. Each turns a few parameters into a
   solid: poly_3d vertices numbered 0, 1, 2, ... in list order, polyface_3d
   faces running counter-clockwise seen from outside, the type code, the
   counts, the box and the parameter record of the primitive.

   A generator rebuilds the solid it is given (after kv_clear_solid) or makes
   a new one when given null, and returns the solid, or null when nothing could
   be made; a build cut short by a lack of memory keeps what it made. Counts
   are those of the ideal polyhedron where a cap is split into a fan around an
   added centre vertex (an n-sided cylinder counts n + 2 faces and 2n
   vertices); the swept solids and the hyperboloids count the faces they make.

   The primitive is built along +z. An axis whose x or y lies beyond 1e-7 of 0
   turns it with kv_transform_solid_vector: the result is then a new solid,
   and a solid the caller passed in is left empty for the caller to free.
   Counts passed by pointer are raised to the primitive's minimums; those of
   the hyperboloids only in the record. */

#include "kernel/kvsolid.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Appends the fan of n triangles (centre, centre + 1 + i, centre + 2 + i), the
   last wrapping to centre + 1, or (centre, centre + 2 + i, centre + 1 + i) for
   a reverse other than 0; the spokes are inner edges (flags 1, 0, 1). Each
   triangle takes the number *face_number, which then grows by one. The final
   face number; 1 when a face cannot be made or there is no face list. */
int32_t kv_arc_faces(int32_t* face_number, int32_t n, int32_t centre, int32_t reverse,
                     const list_hdr* vertices, list_hdr* faces);

/* The straight-sided primitives. Side counts below 3 are raised to 3, and to
   a multiple of 4 (at least 4) where a ring is an ellipse. */
solid* kv_block_pnts(const pnt_3d* centre, double size_y, double size_z, double size_x,
                     const pnt_3d* axis, solid* body);
/* Diameters; the base is elliptic when they differ. */
solid* kv_cone_pnts(const pnt_3d* base_centre, double diameter_x, double diameter_y, double height,
                    int32_t sides, const pnt_3d* axis, solid* body);
/* The side count is raised in place. */
solid* kv_cylinder_pnts(const pnt_3d* centre, double diameter_x, double diameter_y, double height,
                        int32_t* sides, const pnt_3d* axis, solid* body);
/* End polygons of circumradius r in planes of constant z about the two
   centres; the axis is not used. Null for fewer than 3 sides. */
solid* kv_prism_pnts(const pnt_3d* first_centre, const pnt_3d* second_centre, double radius,
                     double extra, int32_t* sides, const pnt_3d* axis, solid* body);
/* A square base of circumradius r. */
solid* kv_pyramid_pnts(const pnt_3d* base_centre, double radius, double height, const pnt_3d* axis,
                       solid* body);
/* The smaller radius of each axis is the inner one, whatever the order. */
solid* kv_hcylinder_pnts(const pnt_3d* centre, double radius_x1, double radius_y1, double radius_x2,
                         double radius_y2, double height, int32_t sides, const pnt_3d* axis,
                         solid* body);

/* The polyhedra about the centre, scaled by size: the edge of the
   hexahedron, twice the apex height of the octahedron, the radius of the
   rings of the tetrahedron and the icosahedron, the circumradius of the
   dodecahedron's pentagons. */
solid* kv_tetrahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body);
solid* kv_hexahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body);
solid* kv_octahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body);
solid* kv_dodecahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body);
solid* kv_icosahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body);
/* Kind 0 tetrahedron, 1 hexahedron, 2 octahedron, 3 dodecahedron, 4
   icosahedron; null for any other kind. */
solid* kv_regpolyhedronpnts(int32_t kind, const pnt_3d* centre, double size, const pnt_3d* axis,
                            solid* body);

/* The curved solids. */
/* At least 3 points round and 2 latitude bands. */
solid* kv_sphere_pnts(const pnt_3d* centre, double radius, int32_t around, int32_t latitudes,
                      solid* body);
/* Full extents; around becomes a multiple of 4 and latitudes an even count. */
solid* kv_ellipsoid_pnts(const pnt_3d* centre, double size_x, double size_y, double size_z,
                         int32_t* around, int32_t* latitudes, const pnt_3d* axis, solid* body);
/* The open bowl r^2 = 4 |p| h from its tip at the centre out to the height,
   its axis along x (mode 0), y (mode 1) or z (mode 2). Null for a p within
   1e-7 of 0 and for a height not above 1e-7. */
solid* kv_paraboloid_pnts(int32_t mode, const pnt_3d* centre, double focal, double height,
                          int32_t* axis_count, int32_t* around, const pnt_3d* axis, solid* body);
/* The larger radius is the major one. */
solid* kv_torus_pnts(const pnt_3d* centre, double radius1, double radius2, int32_t rings,
                     int32_t tube_points, const pnt_3d* axis, solid* body);
/* The hyperboloid of the hyperbola inscribed in rect and drawn length beyond
   its vertices, turned about the z axis with x as radius and y as height:
   one sheet (sheets 0) from the hyperbola whose transverse axis runs along x,
   or one sheet of two from the upper branch of the one whose transverse axis
   runs along y, closed at its far end. A bad rect or length shows the
   hyperbola points' message and leaves the solid empty. */
solid* kv_hyperboloid_pnts(int32_t sheets, const rect_2d* rect, double length,
                           const int32_t* axis_count, const int32_t* around, const pnt_3d* axis,
                           solid* body);
solid* kv_hyperboloid1s(const rect_2d* rect, double length, const int32_t* axis_count,
                        const int32_t* around, const pnt_3d* axis, solid* body);
/* Both sheets: the first into first, its mirror image into second, which
   are rebuilt. 0; 80 for a null solid or when memory runs out; 74 or 75 for
   a bad length or rect. */
int32_t kv_hyperboloid2s(const rect_2d* rect, double length, const int32_t* axis_count,
                         const int32_t* around, const pnt_3d* axis, solid* first, solid* second);

/* The swept solids. A profile or section whose last point repeats its first
   is closed. */
/* The profile's points (x, y), of one point or vertex kind, turned about the
   z axis as radius and height through the sweep in degrees (0 a full turn).
   A partial sweep is closed by caps. */
solid* kv_bodyrevolution(const list_hdr* profile, int32_t segments, double sweep,
                         const pnt_3d* axis, solid* body);
/* The arc of the sphere from its equator (dome) or its south pole (cup)
   through the arc angle in degrees, turned about the z axis. */
solid* kv_spherical_dome_pnts(int32_t unused1, double radius, double arc_angle, int32_t segments,
                              int32_t unused2, const pnt_3d* axis, solid* body);
solid* kv_spherical_cup_pnts(int32_t unused1, double radius, double arc_angle, int32_t segments,
                             int32_t unused2, const pnt_3d* axis, solid* body);
/* The section's x and y extruded from z = 0 to z = depth. */
solid* kv_extrude_solid(const list_hdr* section, double depth, const pnt_3d* axis, solid* body);

#ifdef __cplusplus
}
#endif

#endif
