#ifndef KERNEL_KVSOLID_H
#define KERNEL_KVSOLID_H
/* kvgeom: the boundary model of 3D bodies. Faces, shaded-picture vertices,
   surfaces and solids with the parameter records of the solid primitives; the
   picture area of the display library's shading; face operations, solid and
   surface transforms, and the intersections of lines and planes with solids.

   A face indexes the vertex list of its owner: for the faces of a solid or a
   surface an index is the sequence number of a poly_3d vertex, and those run
   0, 1, 2, ... in list order, so an index is also a position in the list.
   Edge flag k belongs to the edge from vertex k to vertex k + 1 (the last back
   to the first): 0 visible, anything else invisible.

   Owners free what they hold: a face its two lists, a solid its lists, faces,
   vertices and parameter record, a surface its six lists. Headers handed to a
   setter give their items to the record and come back empty, so that every
   item has one owner; headers filled by a getter only look at the record's
   items, which stay the record's. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Datatypes the display library gives its picture items. */
enum { LL_VERTEX_PNT = 76, LL_FACE_INDEX = 77 };

/* Primitive type codes (solid_type) and the parameter record each one keeps. */
enum {
  KV_SOLID_SPHERE = 1,        /* sphere_rec */
  KV_SOLID_CYLINDER = 2,      /* cone_rec, diameters in size_x and size_y */
  KV_SOLID_ELLIPSOID = 3,     /* ellipsoid_rec */
  KV_SOLID_BLOCK = 5,         /* block_rec */
  KV_SOLID_PRISM = 6,         /* prism_rec */
  KV_SOLID_CONE = 7,          /* cone_rec, radii in size_x and size_y */
  KV_SOLID_HCYLINDER = 8,     /* hcylinder_rec */
  KV_SOLID_HYPERBOLOID1 = 9,  /* hyperboloid_rec, one sheet */
  KV_SOLID_HYPERBOLOID2 = 10, /* hyperboloid_rec, two sheets */
  KV_SOLID_PARABOLOID = 11,   /* paraboloid_rec */
  KV_SOLID_PYRAMID = 12,      /* pyramid_rec */
  KV_SOLID_TORUS = 13,        /* torus_rec */
  KV_SOLID_BODYREV = 15,      /* bodyrev_rec */
  KV_SOLID_EXTBODY = 16,      /* extbody_rec */
  KV_SOLID_TETRAHEDRON = 17,  /* polyhedron_rec, as the four below */
  KV_SOLID_HEXAHEDRON = 18,
  KV_SOLID_OCTAHEDRON = 19,
  KV_SOLID_DODECAHEDRON = 20,
  KV_SOLID_ICOSAHEDRON = 21,
  KV_SOLID_HYPERBOLOID3 = 22 /* hyperboloid_rec */
};

/* One planar face (list datatype 78). */
typedef struct polyface_3d {
  int32_t vertex_count;
  int32_t face_number;
  vector_3d normal;
  int32_t vertex_index[4];
  int32_t edge_flag[4];
  /* The kernel carries it; a shaded picture's face keeps its plane here. */
  union {
    double aux_value[4];
    planeeq plane;
  };
  int32_t color; /* the display library's colour index */
  union {
    int32_t user_word;
    int32_t material; /* of a shaded picture's face */
  };
  list_hdr* extra_indices; /* indices after the fourth, inumber items (77) */
  list_hdr* aux_list;      /* a polygon list a caller attaches; copied deeply */
} polyface_3d;

/* One vertex of a shaded picture. The face_refs items' data belong to
   whoever adds them; the vertex owns the header. */
typedef struct vertex_pnt {
  pnt_3d pnt;
  union {
    pnt_3d pnt_b;
    pnt_3d projected; /* x, y and the eye-space depth */
  };
  pnt_3d pnt_c;
  int32_t index;
  list_hdr* face_refs;
} vertex_pnt;

/* A parametric surface patch or a mesh built from one. */
typedef struct surface {
  int32_t surf_type;
  int32_t surf_subtype;
  pnt_3d box_min;
  pnt_3d box_max;
  double coef_x[4][4];
  double coef_y[4][4];
  double coef_z[4][4];
  double step_u;
  double step_v;
  int32_t count_v;
  int32_t count_u;
  list_hdr* control_points; /* poly_3d (63) or pnt_3d (51) */
  list_hdr* vertices;       /* poly_3d numbered 0, 1, 2, ... */
  list_hdr* faces;          /* polyface_3d over vertices */
  list_hdr* weights;        /* rnumber items */
  list_hdr* knots_u;
  list_hdr* knots_v;
} surface;

/* A body made by a primitive generator. */
typedef struct solid {
  int32_t solid_type;
  int32_t face_count;
  int32_t vertex_count;
  pnt_3d box_min;
  pnt_3d box_max;
  list_hdr* face_list;   /* polyface_3d, datatype 78 */
  list_hdr* vertex_list; /* poly_3d, datatype 63, numbered 0, 1, 2, ... */
  void* prim_data;       /* the parameter record of solid_type */
} solid;

/* Parameter records of the primitives. Lengths in drawing units, angles in
   degrees; axis is the direction of the primitive's own z axis. The reserved
   words are set to 0 on creation and otherwise only copied. */
typedef struct sphere_rec {
  pnt_3d centre;
  double radius;
  int32_t lat_count;
  int32_t around_count;
} sphere_rec;

typedef struct cone_rec {
  uint32_t reserved;
  pnt_3d centre; /* of the base for a cone, of the middle for a cylinder */
  double size_x;
  double size_y;
  double height;
  int32_t side_count;
  pnt_3d axis;
} cone_rec;

typedef struct ellipsoid_rec {
  uint32_t reserved;
  pnt_3d centre;
  double size_x;
  double size_y;
  double size_z;
  int32_t lat_count;
  int32_t around_count;
  pnt_3d axis;
} ellipsoid_rec;

typedef struct block_rec {
  pnt_3d centre;
  double size_x;
  double size_y;
  double size_z;
  pnt_3d axis;
} block_rec;

typedef struct prism_rec {
  pnt_3d first_centre;
  pnt_3d second_centre;
  double radius;
  double extra;
  int32_t face_count;
  pnt_3d axis;
} prism_rec;

typedef struct pyramid_rec {
  uint32_t reserved;
  pnt_3d centre;
  int32_t face_count;
  double radius;
  double height;
  pnt_3d axis;
} pyramid_rec;

typedef struct hcylinder_rec {
  uint32_t reserved;
  pnt_3d centre;
  double inner_x;
  double inner_y;
  double outer_x;
  double outer_y;
  double height;
  int32_t side_count;
  pnt_3d axis;
} hcylinder_rec;

typedef struct hyperboloid_rec {
  int32_t kind;
  pnt_3d centre;
  double length;
  rect_2d rect; /* the rectangle of the generating hyperbola */
  int32_t around_count;
  int32_t axis_count;
  pnt_3d axis;
} hyperboloid_rec;

typedef struct paraboloid_rec {
  int32_t mode;
  pnt_3d centre;
  double focal;
  double height;
  uint32_t reserved;
  int32_t axis_count;
  int32_t around_count;
  pnt_3d axis;
} paraboloid_rec;

typedef struct torus_rec {
  uint32_t reserved;
  pnt_3d centre;
  double major_radius;
  double tube_radius;
  int32_t ring_count;
  int32_t tube_count;
  pnt_3d axis;
} torus_rec;

/* The two swept records own their profile list. */
typedef struct bodyrev_rec {
  pnt_3d origin;
  int32_t segment_count;
  double sweep;
  list_hdr* profile;
  pnt_3d axis;
} bodyrev_rec;

typedef struct extbody_rec {
  uint32_t reserved;
  pnt_3d origin;
  double depth;
  list_hdr* profile;
  pnt_3d axis;
} extbody_rec;

typedef struct polyhedron_rec {
  pnt_3d centre;
  double size;
  pnt_3d axis;
} polyhedron_rec;

/* The work record of the display library's shaded pictures. The kernel
   creates, clears and frees it; the fields it gives no meaning are named by
   what a clear does to them, and the display library's roles share their
   storage. */
typedef struct picture_named_entry {
  int32_t number;
  char text[128];
  char name[32];
  int32_t values[7];
} picture_named_entry;

typedef struct picture_area {
  int32_t list_count;
  union {
    int32_t value_a;
    int32_t face_count;
  };
  union {
    int32_t value_b;
    int32_t vertex_count;
  };
  union {
    int32_t kept_values[3];
    struct {
      int32_t palette_count;
      int32_t material_count;
      int32_t light_count;
    };
  };
  union {
    void* buffer_a;
    int32_t* face_order; /* face numbers, back to front */
  };
  /* Per face the faces to draw before it; -1 for a back face. */
  union {
    void* buffer_b;
    int32_t* before_counts;
  };
  union {
    int32_t buffer_values[2];
    struct {
      int32_t order_count; /* entries of face_order */
      int32_t order_spare;
    };
  };
  char name[20];
  list_hdr item_list;    /* items' data are single blocks */
  list_hdr** lists;      /* list_count lists whose items' data are single blocks */
  list_hdr* vertex_list; /* vertex_pnt */
  list_hdr* face_list;   /* polyface_3d */
  /* min x, min y, max x, max y; of the projected vertices for a picture */
  rect_2d extent;
  union {
    int32_t extent_values[2];
    struct {
      int32_t shading_value;
      int32_t shading_color;
    };
  };
  union {
    pnt_3d point_a;
    pnt_3d eye;
  };
  union {
    pnt_3d point_b;
    pnt_3d centre; /* of the vertices' extents */
  };
  union {
    unsigned char display_block[72];
    struct {
      pnt_3d light[2];
      double ambient;
    };
  };
  union {
    int32_t index_table[256][3];
    rgb_color palette[256];
  };
  /* MATERIAL records by material number. */
  picture_named_entry named_entries[100];
  polyface_3d** face_array;  /* the face table */
  vertex_pnt** vertex_array; /* the vertex table */
} picture_area;

/* The four-corner face that kv_clip_3dface reads and writes. A face whose
   third and fourth corners coincide is a triangle with edge bits 1, 2, 4. */
typedef struct face4_3d {
  pnt_3d corner[4];
  int32_t invisible_edges; /* bit k set: edge k (corner k to k + 1) is invisible */
} face4_3d;

/* A line-solid hit, appended with datatype 0; the caller frees it with free. */
typedef struct solid_hit {
  pnt_3d pnt;
  int32_t face_number;
  pnt_3d normal_dir; /* the face's normal as stored in the face */
  double distance;   /* from the line's first point or base point */
} solid_hit;

/* Faces. */
polyface_3d* kv_create_polyface_3d(void);
/* Replaces everything the face held. Indices after the fourth go into a new
   extra_indices list. 0; 1 for a null face; 80 when that list cannot be made.
   A null flag array leaves the edges visible. */
int32_t kv_set_polyface_3d(int32_t face_number, int32_t vertex_count, const int32_t* indices,
                           const int32_t* flags, const vector_3d* normal, polyface_3d* face);
/* Writes the four indices and flags of the record and the further indices
   after them. 0; 1 for a null face; 2 when extra_indices holds too few. */
int32_t kv_get_polyface_3d(int32_t* face_number, int32_t* vertex_count, int32_t* indices,
                           int32_t* flags, vector_3d* normal, const polyface_3d* face);
/* Null for a null face or when memory runs out. */
polyface_3d* kv_copy_polyface_3d(const polyface_3d* face);
/* Frees the extra indices and keeps their emptied list. */
void kv_clear_polyface_3d(polyface_3d* face);
void kv_purge_polyface_3d(polyface_3d* face);
/* n + 1 slots; the slots are not cleared. Null when memory runs out. */
polyface_3d** kv_create_polyface3d_pntrarray(int32_t n);

/* Shaded-picture vertices. */
/* Null when memory runs out, without the memory-error box. */
vertex_pnt* kv_create_vertex_pnt(void);
void kv_purge_vertex_pnt(vertex_pnt* vertex);
/* n + 1 slots, the first n null. Null when memory runs out. */
vertex_pnt** kv_create_vertexpnt_pntrarray(int32_t n);

/* Solids. */
solid* kv_create_solid(void);
/* Sets every field to 0 or null without freeing anything. 0. */
int32_t kv_init_solid(solid* body);
/* The solid takes over the items of the two headers, which come back empty;
   what it held before is freed (a parameter record only when another takes
   its place). */
void kv_set_solid(int32_t solid_type, int32_t face_count, int32_t vertex_count, double min_x,
                  double min_y, double min_z, double max_x, double max_y, double max_z,
                  list_hdr* faces, list_hdr* vertices, void* prim_data, solid* body);
/* The headers receive views of the solid's lists. Returns faces_out; null
   for a null solid. */
list_hdr* kv_get_solid(int32_t* solid_type, int32_t* face_count, int32_t* vertex_count,
                       double* min_x, double* min_y, double* min_z, double* max_x, double* max_y,
                       double* max_z, list_hdr* faces_out, list_hdr* vertices_out,
                       const solid* body);
void* kv_get_solid_data(const solid* body);
/* Frees the lists and the parameter record; counts and box stay. 0. */
int32_t kv_clear_solid(solid* body);
int32_t kv_purge_solid(solid* body);
/* An independent copy; null for a null solid or when memory runs out. */
solid* kv_copy_solid(const solid* body);
/* A copy of a parameter record of the kind that solid_type names, profile
   included. Null for a null record, a type without a record (4, 14, and
   anything outside 1 to 22) or when memory runs out. */
void* kv_copy_solid_data(int32_t solid_type, const void* record);

/* Faces and vertices of a solid; the counts follow every change. */
/* The normal is kv_get_face_normal of the first three indices (zero when
   that fails). 1; 0 for a null solid or when memory runs out. */
int32_t kv_add_face(int32_t face_number, const int32_t* indices, const int32_t* flags,
                    int32_t vertex_count, solid* body);
/* Moves the face list's cursor by the position code, then removes the face
   that a removal with the same code takes. 1; 0 when there is none. */
int32_t kv_delete_face(solid* body, int32_t position);
/* The number of faces deleted; the emptied header stays. */
int32_t kv_delete_face_list(solid* body);
/* At the head for code 0, else at the tail; widens the box. 1; 0 for a null
   solid or when memory runs out. */
int32_t kv_add_vertex(solid* body, int32_t seqnr, const pnt_3d* point, int32_t position);
/* Removes the vertex at the position (0 to 4), which the cursor must reach.
   1; 0 when nothing was removed. The box is not narrowed. */
int32_t kv_delete_vertex(solid* body, int32_t position);
int32_t kv_delete_vertex_list(solid* body);

/* Surfaces. */
surface* kv_create_surface(void);
/* Every field 0 or null without freeing anything. 0; 1 for a null surface. */
int32_t kv_init_surface(surface* patch);
/* Empties the six lists and keeps their headers. */
void kv_clear_surface(surface* patch);
void kv_purge_surface(surface* patch);
/* Copies into target, or into a new surface for a null target; a list the
   target lacks is created. The target; null for a null source or when memory
   runs out (a new surface is then freed). */
surface* kv_copy_surface(const surface* source, surface* target);

/* Lookups and normals. */
/* Copies the face with that number: its normal direction, four flags and all
   vertex_count indices. Its vertex_count; 0 when there is no such face. */
int32_t kv_get_face(list_hdr* faces, int32_t face_number, pnt_3d* normal_dir, int32_t* flags,
                    int32_t* indices);
/* Moves the cursor by the position code (another code counts as 0) and
   copies the face it lands on. 1; 0 for a null list or no face. */
int32_t kv_get_next_face_loc(list_hdr* faces, int32_t* face_number, int32_t* vertex_count,
                             int32_t* indices, int32_t* flags, vector_3d* normal, int32_t position);
/* 1 with the point of the poly_3d numbered seqnr; 0 when there is none. */
int32_t kv_get_facevertex(const list_hdr* vertices, int32_t seqnr, pnt_3d* point);
/* Writes every item's data pointer in list order; the number written. */
int32_t kv_get_vertex_list(const list_hdr* list, void** array);
/* (P0 - P1) x (P2 - P1) of the first three vertices in list order whose
   numbers are among i, j, k; not normalised. 0; 1 for a null list, 2 for
   fewer than three items, 3 when fewer than three were found. */
int32_t kv_get_face_normal(int32_t i, int32_t j, int32_t k, list_hdr* vertices, vector_3d* out);
/* Every face's dx, dy, dz become the end of its normal drawn from its second
   vertex (indices as positions). 0; 1 for a null list; 80 when memory runs out. */
int32_t kv_create_face_normal(const list_hdr* vertices, list_hdr* faces);

/* Picture area. */
/* Null when memory runs out, without the memory-error box. */
picture_area* kv_create_picture_area(void);
void kv_clear_picture_area(picture_area* picture);
void kv_purge_picture_area(picture_area* picture);

/* Primitive parameter records. Creates return a zeroed record whose axis is
   (0, 0, 1) (ellipsoid and prism: (0, 0, 0)), or null after the memory-error
   box. Setters take the values first and return the record; getters write one
   output per value. A null record or axis is left alone. */
block_rec* kv_create_block(void);
cone_rec* kv_create_cone(void);
cone_rec* kv_create_cylinder(void);
sphere_rec* kv_create_sphere(void);
ellipsoid_rec* kv_create_ellipsoid(void);
prism_rec* kv_create_prism(void);
pyramid_rec* kv_create_pyramid(void);
hcylinder_rec* kv_create_hcylinder(void);
hyperboloid_rec* kv_create_hyperboloid(void);
paraboloid_rec* kv_create_paraboloid(void);
torus_rec* kv_create_torus(void);
bodyrev_rec* kv_create_bodyrev(void);
extbody_rec* kv_create_extbody(void);
polyhedron_rec* kv_create_tetrahedron(void);
polyhedron_rec* kv_create_hexahedron(void);
polyhedron_rec* kv_create_octahedron(void);
polyhedron_rec* kv_create_dodecahedron(void);
polyhedron_rec* kv_create_icosahedron(void);

/* The fourth value is size_z, then size_x and size_y. */
block_rec* kv_set_block(double cx, double cy, double cz, double size_z, double size_x,
                        double size_y, const pnt_3d* axis, block_rec* record);
block_rec* kv_get_block(double* cx, double* cy, double* cz, double* size_z, double* size_x,
                        double* size_y, pnt_3d* axis, block_rec* record);
/* One routine serves cone and cylinder. */
cone_rec* kv_set_cone(double cx, double cy, double cz, double size_x, double size_y, double height,
                      int32_t side_count, const pnt_3d* axis, cone_rec* record);
cone_rec* kv_set_cylinder(double cx, double cy, double cz, double size_x, double size_y,
                          double height, int32_t side_count, const pnt_3d* axis, cone_rec* record);
cone_rec* kv_get_cone(double* cx, double* cy, double* cz, double* size_x, double* size_y,
                      double* height, int32_t* side_count, pnt_3d* axis, cone_rec* record);
cone_rec* kv_get_cylinder(double* cx, double* cy, double* cz, double* size_x, double* size_y,
                          double* height, int32_t* side_count, pnt_3d* axis, cone_rec* record);
sphere_rec* kv_set_sphere(double cx, double cy, double cz, double radius, int32_t lat_count,
                          int32_t around_count, sphere_rec* record);
void kv_get_sphere(double* cx, double* cy, double* cz, double* radius, int32_t* lat_count,
                   int32_t* around_count, sphere_rec* record);
ellipsoid_rec* kv_set_ellipsoid(double cx, double cy, double cz, double size_x, double size_y,
                                double size_z, int32_t lat_count, int32_t around_count,
                                const pnt_3d* axis, ellipsoid_rec* record);
ellipsoid_rec* kv_get_ellipsoid(double* cx, double* cy, double* cz, double* size_x, double* size_y,
                                double* size_z, int32_t* lat_count, int32_t* around_count,
                                pnt_3d* axis, ellipsoid_rec* record);
/* The second end's centre comes first. */
prism_rec* kv_set_prism(double second_x, double second_y, double second_z, double first_x,
                        double first_y, double first_z, double radius, double extra,
                        int32_t face_count, const pnt_3d* axis, prism_rec* record);
prism_rec* kv_get_prism(double* second_x, double* second_y, double* second_z, double* first_x,
                        double* first_y, double* first_z, double* radius, double* extra,
                        int32_t* face_count, pnt_3d* axis, prism_rec* record);
pyramid_rec* kv_set_pyramid(double cx, double cy, double cz, double radius, double height,
                            int32_t face_count, const pnt_3d* axis, pyramid_rec* record);
pyramid_rec* kv_get_pyramid(double* cx, double* cy, double* cz, double* radius, double* height,
                            int32_t* face_count, pnt_3d* axis, pyramid_rec* record);
hcylinder_rec* kv_set_hcylinder(double cx, double cy, double cz, double inner_x, double inner_y,
                                double outer_x, double outer_y, double height, int32_t side_count,
                                const pnt_3d* axis, hcylinder_rec* record);
hcylinder_rec* kv_get_hcylinder(double* cx, double* cy, double* cz, double* inner_x,
                                double* inner_y, double* outer_x, double* outer_y, double* height,
                                int32_t* side_count, pnt_3d* axis, hcylinder_rec* record);
/* axis_count comes before around_count, the reverse of the record. */
hyperboloid_rec* kv_set_hyperboloid(int32_t kind, double cx, double cy, double cz,
                                    const rect_2d* rect, double length, int32_t axis_count,
                                    int32_t around_count, const pnt_3d* axis,
                                    hyperboloid_rec* record);
hyperboloid_rec* kv_get_hyperboloid(int32_t* kind, double* cx, double* cy, double* cz,
                                    rect_2d* rect, double* length, int32_t* axis_count,
                                    int32_t* around_count, pnt_3d* axis, hyperboloid_rec* record);
paraboloid_rec* kv_set_paraboloid(int32_t mode, double cx, double cy, double cz, double focal,
                                  double height, int32_t axis_count, int32_t around_count,
                                  const pnt_3d* axis, paraboloid_rec* record);
paraboloid_rec* kv_get_paraboloid(int32_t* mode, double* cx, double* cy, double* cz, double* focal,
                                  double* height, int32_t* axis_count, int32_t* around_count,
                                  pnt_3d* axis, paraboloid_rec* record);
torus_rec* kv_set_torus(double cx, double cy, double cz, double major_radius, double tube_radius,
                        int32_t ring_count, int32_t tube_count, const pnt_3d* axis,
                        torus_rec* record);
torus_rec* kv_get_torus(double* cx, double* cy, double* cz, double* major_radius,
                        double* tube_radius, int32_t* ring_count, int32_t* tube_count, pnt_3d* axis,
                        torus_rec* record);
/* The record takes over the profile's items (its former profile is freed) and
   the caller's header comes back empty. */
void kv_set_bodyrev(double origin_x, double origin_y, double origin_z, int32_t segment_count,
                    double sweep, const pnt_3d* axis, list_hdr* profile, bodyrev_rec* record);
/* The profile header receives a view of the record's profile (empty when it
   has none). */
void kv_get_bodyrev(double* origin_x, double* origin_y, double* origin_z, int32_t* segment_count,
                    double* sweep, pnt_3d* axis, list_hdr* profile, bodyrev_rec* record);
/* The record takes the list itself and frees the one it held before. */
extbody_rec* kv_set_extbody(double origin_x, double origin_y, double origin_z, double depth,
                            const pnt_3d* axis, list_hdr* profile, extbody_rec* record);
void kv_get_extbody(double* origin_x, double* origin_y, double* origin_z, double* depth,
                    pnt_3d* axis, list_hdr* profile, extbody_rec* record);
/* One routine serves the five regular polyhedra. */
polyhedron_rec* kv_set_tetrahedron(double cx, double cy, double cz, double size, const pnt_3d* axis,
                                   polyhedron_rec* record);
polyhedron_rec* kv_set_hexahedron(double cx, double cy, double cz, double size, const pnt_3d* axis,
                                  polyhedron_rec* record);
polyhedron_rec* kv_set_octahedron(double cx, double cy, double cz, double size, const pnt_3d* axis,
                                  polyhedron_rec* record);
polyhedron_rec* kv_set_dodecahedron(double cx, double cy, double cz, double size,
                                    const pnt_3d* axis, polyhedron_rec* record);
polyhedron_rec* kv_set_icosahedron(double cx, double cy, double cz, double size, const pnt_3d* axis,
                                   polyhedron_rec* record);
polyhedron_rec* kv_get_tetrahedron(double* cx, double* cy, double* cz, double* size, pnt_3d* axis,
                                   polyhedron_rec* record);
polyhedron_rec* kv_get_hexahedron(double* cx, double* cy, double* cz, double* size, pnt_3d* axis,
                                  polyhedron_rec* record);
polyhedron_rec* kv_get_octahedron(double* cx, double* cy, double* cz, double* size, pnt_3d* axis,
                                  polyhedron_rec* record);
polyhedron_rec* kv_get_dodecahedron(double* cx, double* cy, double* cz, double* size, pnt_3d* axis,
                                    polyhedron_rec* record);
polyhedron_rec* kv_get_icosahedron(double* cx, double* cy, double* cz, double* size, pnt_3d* axis,
                                   polyhedron_rec* record);
/* Free the record with its profile; one routine. Null does nothing. The other
   primitive records are freed by the record free routine (kvrecord.h). */
void kv_purge_bodyrev(bodyrev_rec* record);
void kv_purge_extbody(extbody_rec* record);
/* One routine for two records that own nothing else. */
void kv_purge_hcylinder(hcylinder_rec* record);
void kv_purge_ile_2d(ile_2d* record);

/* Face operations. */
/* Snaps the points' coordinates within 1e-7 of 0 to 0 in place. 1 when the
   triangle faces away from the eye at the origin (degenerate ones do), else 0. */
int32_t kv_backface(pnt_3d* p1, pnt_3d* p2, pnt_3d* p3);
/* Keeps the part of the face on the keep point's side of the plane through
   the three points, adding the cut points to the list (datatype 51; null
   drops them). -1 nothing kept (out untouched), 0 the face kept whole in
   out[0], 1 one face in out[0], 2 two faces in out[0] and out[1]. */
int32_t kv_clip_3dface(const face4_3d* face, const pnt_3d plane[3], const pnt_3d* keep,
                       face4_3d out[2], list_hdr* cut_points);
/* Splits a poly_2d or poly_3d outline into triangular faces numbered on from
   *face_number, appended to faces (datatype 78). A poly_2d outline is put
   into counter-clockwise order and renumbered in place. Mode 0 turns back
   faces round, mode 1 front faces, another mode none. The face number after
   the last face; 0 on failure. */
int32_t kv_decompose_face(list_hdr* outline, int32_t* face_number, int32_t mode, list_hdr* faces);
/* Appends copies of the vertices raised by the thickness at the tail of out
   (poly_3d). 0 for a null input list, 1 when nothing was added, 2 done. */
int32_t kv_extrude_polyline(const list_hdr* vertices, double thickness, list_hdr* out);
/* out[i] = points[i] raised by the thickness. 0 for a null array, 1 for a
   thickness within 1e-7 of 0, 2 done. */
int32_t kv_extrude_polylineA(const pnt_3d* points, int32_t count, double thickness, pnt_3d* out);

/* Transforms by a 4x4 row-vector matrix. Normals turn as directions. */
/* Appends the transformed vertices and faces to target (a new solid for
   null); the parameter record is copied untransformed. The target; null when
   memory runs out (a new target is then freed). */
solid* kv_transform_solid(const double matrix[16], const solid* source, solid* target);
/* Moves the solid's base point to the origin and turns its z axis onto the
   vector. Returns the turned copy and empties the given solid; the given
   solid itself when it is a sphere or prism, or the copy cannot be made. */
solid* kv_transform_solid_vector(solid* body, const pnt_3d* axis);
/* Vertices and face normals transformed, the other lists copied. 0; 2 for a
   null surface; 80 when memory runs out. */
int32_t kv_transform_surface(const double matrix[16], const surface* source, surface* target);

/* Intersections with solids. */
/* Appends a solid_hit per face the line meets inside or on its outline and
   adds to *hit_count; then orders the whole list (which holds solid hits
   only) by distance and keeps one hit per distance. 1 when *hit_count is
   above 0. */
int32_t kv_int_line_solid_ls(const line_3d* segment, const solid* body, int32_t* hit_count,
                             list_hdr* hits);
int32_t kv_int_line_solid_ple(const ple_3d* line, const solid* body, int32_t* hit_count,
                              list_hdr* hits);
/* The line against the quadric of a sphere, cylinder, ellipsoid or paraboloid
   placed at the origin. 1 when *count (0, 1 or 2) is above 0. */
int32_t kv_int_line_quadric(const ple_3d* line, const solid* body, int32_t* count, pnt_3d* first,
                            pnt_3d* second);
/* Appends the points where the plane crosses the edges of every face
   (poly_3d numbered by *count; a null list only counts). 1 when *count is
   above 0. */
int32_t kv_int_plane_solid(const planeeq* plane, const solid* body, int32_t* count,
                           list_hdr* points);

#ifdef __cplusplus
}
#endif

#endif
