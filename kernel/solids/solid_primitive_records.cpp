// The parameter records of the solid primitives: create, set, get and the
// purge routines of the records that own a profile or share a routine with
// another name. The other records are freed by the record free routine.

#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"

#include <cstddef>

namespace {

// This is the direction turnUpOnto starts from, so an axis left at this value calls for no turn.
constexpr pnt_3d kUpAxis{0.0, 0.0, 1.0};

// A zeroed record whose axis points up.
template <class T>
T* createUpright(const char* location) {
  T* record = kv::createRecord<T>(location);
  // A null from createRecord is passed through, so callers of the create functions must check for
  // it.
  if (record) record->axis = kUpAxis;
  return record;
}

// A null axis keeps whatever the field holds: +z on a record fresh from createUpright, but the
// earlier axis on a record that was set before. It does not reset the axis to +z.
void storeAxis(pnt_3d& field, const pnt_3d* axis) {
  if (axis) field = *axis;
}

// The axis may be skipped by passing null. The getters write their plain number outputs without
// such a check.
void loadAxis(pnt_3d* out, const pnt_3d& field) {
  if (out) *out = field;
}

// All three coordinates are replaced on each call; unlike the axis, a point has no way to say that
// the old value should stay.
void storePoint(pnt_3d& field, double x, double y, double z) { field = {x, y, z}; }

// The three pointers are written unchecked, so a getter needs valid ones for every coordinate,
// even if the caller wants just one.
void loadPoint(double* x, double* y, double* z, const pnt_3d& field) {
  *x = field.x;
  *y = field.y;
  *z = field.z;
}

}  // namespace

// The two swept records keep their profile at one place, so that one routine
// frees both.
static_assert(offsetof(bodyrev_rec, profile) == offsetof(extbody_rec, profile));

extern "C" {

// Starting upright lets kv_set_block be called with a null axis and still leave a usable direction
// in the record.
block_rec* kv_create_block(void) { return createUpright<block_rec>("kv_create_block"); }
cone_rec* kv_create_cone(void) { return createUpright<cone_rec>("kv_create_cone"); }
// Cylinders use the cone's record type, which is what allows the cylinder set and get names to be
// aliases of the cone ones. A field added for one is there for both.
cone_rec* kv_create_cylinder(void) { return createUpright<cone_rec>("kv_create_cylinder"); }
// Neither kv_set_sphere nor kv_get_sphere handles an axis, so there is no direction to prepare
// here.
sphere_rec* kv_create_sphere(void) { return kv::createRecord<sphere_rec>("kv_create_sphere"); }
// Unlike the upright records, this one starts with a zero axis and keeps it until kv_set_ellipsoid
// is given one. turnUpOnto leaves its matrix alone for a direction of zero length.
ellipsoid_rec* kv_create_ellipsoid(void) {
  return kv::createRecord<ellipsoid_rec>("kv_create_ellipsoid");
}
// The axis starts at zero here too, and stays so if kv_set_prism gets a null axis; the two centres
// are stored apart from it.
prism_rec* kv_create_prism(void) { return kv::createRecord<prism_rec>("kv_create_prism"); }
pyramid_rec* kv_create_pyramid(void) { return createUpright<pyramid_rec>("kv_create_pyramid"); }
hcylinder_rec* kv_create_hcylinder(void) {
  return createUpright<hcylinder_rec>("kv_create_hcylinder");
}
hyperboloid_rec* kv_create_hyperboloid(void) {
  return createUpright<hyperboloid_rec>("kv_create_hyperboloid");
}
paraboloid_rec* kv_create_paraboloid(void) {
  return createUpright<paraboloid_rec>("kv_create_paraboloid");
}
torus_rec* kv_create_torus(void) { return createUpright<torus_rec>("kv_create_torus"); }
// The record starts zeroed, so its profile is null; the first kv_set_bodyrev makes the list header
// through adoptItems.
bodyrev_rec* kv_create_bodyrev(void) { return createUpright<bodyrev_rec>("kv_create_bodyrev"); }
// The profile starts null, so the first kv_set_extbody has no old list to purge.
extbody_rec* kv_create_extbody(void) { return createUpright<extbody_rec>("kv_create_extbody"); }
// All five regular polyhedra share this record type, and the setter stores nothing that tells them
// apart. Whoever holds the record must keep track of which solid it describes.
polyhedron_rec* kv_create_tetrahedron(void) {
  return createUpright<polyhedron_rec>("kv_create_tetrahedron");
}
polyhedron_rec* kv_create_hexahedron(void) {
  return createUpright<polyhedron_rec>("kv_create_hexahedron");
}
polyhedron_rec* kv_create_octahedron(void) {
  return createUpright<polyhedron_rec>("kv_create_octahedron");
}
polyhedron_rec* kv_create_dodecahedron(void) {
  return createUpright<polyhedron_rec>("kv_create_dodecahedron");
}
polyhedron_rec* kv_create_icosahedron(void) {
  return createUpright<polyhedron_rec>("kv_create_icosahedron");
}

// The sizes come in the order z, x, y, not x, y, z. Sizes passed as 2, 3, 4 are stored as size_z
// 2, size_x 3 and size_y 4. Since all are doubles, the compiler cannot catch a swapped pair.
block_rec* kv_set_block(double cx, double cy, double cz, double size_z, double size_x,
                        double size_y, const pnt_3d* axis, block_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->size_z = size_z;
  record->size_x = size_x;
  record->size_y = size_y;
  storeAxis(record->axis, axis);
  return record;
}

// The outputs follow the setter's z, x, y order. A null record returns null and leaves every
// output as it was, so the result should be checked before the values are read.
block_rec* kv_get_block(double* cx, double* cy, double* cz, double* size_z, double* size_x,
                        double* size_y, pnt_3d* axis, block_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *size_z = record->size_z;
  *size_x = record->size_x;
  *size_y = record->size_y;
  loadAxis(axis, record->axis);
  return record;
}

// Values are stored as given, with no range check on the sizes, the height or side_count; whoever
// builds the solid from the record has to cope with them. The return value is the record passed
// in, not a new one.
cone_rec* kv_set_cone(double cx, double cy, double cz, double size_x, double size_y, double height,
                      int32_t side_count, const pnt_3d* axis, cone_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->size_x = size_x;
  record->size_y = size_y;
  record->height = height;
  record->side_count = side_count;
  storeAxis(record->axis, axis);
  return record;
}

// Apart from the axis, every output pointer must be valid, since the fields are written without a
// check.
cone_rec* kv_get_cone(double* cx, double* cy, double* cz, double* size_x, double* size_y,
                      double* height, int32_t* side_count, pnt_3d* axis, cone_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *size_x = record->size_x;
  *size_y = record->size_y;
  *height = record->height;
  *side_count = record->side_count;
  loadAxis(axis, record->axis);
  return record;
}

// An alias is a second symbol for the same code, so any change to kv_set_cone changes cylinders as
// well. The target must be defined in this source file under its plain C name, which the extern
// "C" block provides.
cone_rec* kv_set_cylinder(double, double, double, double, double, double, int32_t, const pnt_3d*,
                          cone_rec*) __attribute__((alias("kv_set_cone")));
// The parameter list has to stay in step with kv_get_cone by hand, because it is that function's
// body that runs.
cone_rec* kv_get_cylinder(double*, double*, double*, double*, double*, double*, int32_t*, pnt_3d*,
                          cone_rec*) __attribute__((alias("kv_get_cone")));

// The two counts sit side by side and have the same type: lat_count comes first, around_count
// second, here and in the getter.
sphere_rec* kv_set_sphere(double cx, double cy, double cz, double radius, int32_t lat_count,
                          int32_t around_count, sphere_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->radius = radius;
  record->lat_count = lat_count;
  record->around_count = around_count;
  return record;
}

// Nothing is returned, so a caller cannot tell from the call that the record was null; the outputs
// then simply keep their old values.
void kv_get_sphere(double* cx, double* cy, double* cz, double* radius, int32_t* lat_count,
                   int32_t* around_count, sphere_rec* record) {
  if (!record) return;
  loadPoint(cx, cy, cz, record->centre);
  *radius = record->radius;
  *lat_count = record->lat_count;
  *around_count = record->around_count;
}

// Sizes come in x, y, z order here, unlike the block's. With a null axis a new record keeps its
// zero axis, because kv_create_ellipsoid does not set it upright.
ellipsoid_rec* kv_set_ellipsoid(double cx, double cy, double cz, double size_x, double size_y,
                                double size_z, int32_t lat_count, int32_t around_count,
                                const pnt_3d* axis, ellipsoid_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->size_x = size_x;
  record->size_y = size_y;
  record->size_z = size_z;
  record->lat_count = lat_count;
  record->around_count = around_count;
  storeAxis(record->axis, axis);
  return record;
}

ellipsoid_rec* kv_get_ellipsoid(double* cx, double* cy, double* cz, double* size_x, double* size_y,
                                double* size_z, int32_t* lat_count, int32_t* around_count,
                                pnt_3d* axis, ellipsoid_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *size_x = record->size_x;
  *size_y = record->size_y;
  *size_z = record->size_z;
  *lat_count = record->lat_count;
  *around_count = record->around_count;
  // The axis read back can be the zero vector if none was ever set, so it should not be normalised
  // without a check.
  loadAxis(axis, record->axis);
  return record;
}

// The second centre comes before the first in the parameters. Passing 0, 0, 5 and then 0, 0, 0
// stores second_centre at z 5 and first_centre at z 0.
prism_rec* kv_set_prism(double second_x, double second_y, double second_z, double first_x,
                        double first_y, double first_z, double radius, double extra,
                        int32_t face_count, const pnt_3d* axis, prism_rec* record) {
  if (!record) return nullptr;
  storePoint(record->second_centre, second_x, second_y, second_z);
  storePoint(record->first_centre, first_x, first_y, first_z);
  record->radius = radius;
  record->extra = extra;
  record->face_count = face_count;
  // The axis is stored as passed and is not derived from the two centres, so keeping the three
  // consistent is up to the caller.
  storeAxis(record->axis, axis);
  return record;
}

// The centres come back in the setter's order, second before first, so the outputs can be handed
// straight back to kv_set_prism.
prism_rec* kv_get_prism(double* second_x, double* second_y, double* second_z, double* first_x,
                        double* first_y, double* first_z, double* radius, double* extra,
                        int32_t* face_count, pnt_3d* axis, prism_rec* record) {
  if (!record) return nullptr;
  loadPoint(second_x, second_y, second_z, record->second_centre);
  loadPoint(first_x, first_y, first_z, record->first_centre);
  *radius = record->radius;
  *extra = record->extra;
  *face_count = record->face_count;
  loadAxis(axis, record->axis);
  return record;
}

// One radius serves the whole base, followed by the height and the face count; none of them is
// checked against the others.
pyramid_rec* kv_set_pyramid(double cx, double cy, double cz, double radius, double height,
                            int32_t face_count, const pnt_3d* axis, pyramid_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->radius = radius;
  record->height = height;
  record->face_count = face_count;
  storeAxis(record->axis, axis);
  return record;
}

pyramid_rec* kv_get_pyramid(double* cx, double* cy, double* cz, double* radius, double* height,
                            int32_t* face_count, pnt_3d* axis, pyramid_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *radius = record->radius;
  *height = record->height;
  *face_count = record->face_count;
  loadAxis(axis, record->axis);
  return record;
}

// Both inner sizes come before both outer ones. Inner 1, 1 and outer 2, 2 are stored just so; a
// swapped pair is stored without complaint, since the two are not compared.
hcylinder_rec* kv_set_hcylinder(double cx, double cy, double cz, double inner_x, double inner_y,
                                double outer_x, double outer_y, double height, int32_t side_count,
                                const pnt_3d* axis, hcylinder_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->inner_x = inner_x;
  record->inner_y = inner_y;
  record->outer_x = outer_x;
  record->outer_y = outer_y;
  record->height = height;
  record->side_count = side_count;
  storeAxis(record->axis, axis);
  return record;
}

// The inner pair is written before the outer pair, matching the setter; all five sizes need valid
// pointers.
hcylinder_rec* kv_get_hcylinder(double* cx, double* cy, double* cz, double* inner_x,
                                double* inner_y, double* outer_x, double* outer_y, double* height,
                                int32_t* side_count, pnt_3d* axis, hcylinder_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *inner_x = record->inner_x;
  *inner_y = record->inner_y;
  *outer_x = record->outer_x;
  *outer_y = record->outer_y;
  *height = record->height;
  *side_count = record->side_count;
  loadAxis(axis, record->axis);
  return record;
}

hyperboloid_rec* kv_set_hyperboloid(int32_t kind, double cx, double cy, double cz,
                                    const rect_2d* rect, double length, int32_t axis_count,
                                    int32_t around_count, const pnt_3d* axis,
                                    hyperboloid_rec* record) {
  if (!record) return nullptr;
  record->kind = kind;
  storePoint(record->centre, cx, cy, cz);
  // The rectangle is copied by value, so the caller's may go out of scope afterwards. A null one
  // keeps the rectangle already stored, which on a new record is all zeros.
  if (rect) record->rect = *rect;
  record->length = length;
  record->axis_count = axis_count;
  record->around_count = around_count;
  storeAxis(record->axis, axis);
  return record;
}

// Here two outputs may be null, rect and axis; kind and the other numbers are written unchecked.
hyperboloid_rec* kv_get_hyperboloid(int32_t* kind, double* cx, double* cy, double* cz,
                                    rect_2d* rect, double* length, int32_t* axis_count,
                                    int32_t* around_count, pnt_3d* axis, hyperboloid_rec* record) {
  if (!record) return nullptr;
  *kind = record->kind;
  loadPoint(cx, cy, cz, record->centre);
  if (rect) *rect = record->rect;
  *length = record->length;
  *axis_count = record->axis_count;
  *around_count = record->around_count;
  loadAxis(axis, record->axis);
  return record;
}

// The mode is stored without being interpreted, and so are focal and height; how mode affects them
// is not decided here.
paraboloid_rec* kv_set_paraboloid(int32_t mode, double cx, double cy, double cz, double focal,
                                  double height, int32_t axis_count, int32_t around_count,
                                  const pnt_3d* axis, paraboloid_rec* record) {
  if (!record) return nullptr;
  record->mode = mode;
  storePoint(record->centre, cx, cy, cz);
  record->focal = focal;
  record->height = height;
  record->axis_count = axis_count;
  record->around_count = around_count;
  storeAxis(record->axis, axis);
  return record;
}

paraboloid_rec* kv_get_paraboloid(int32_t* mode, double* cx, double* cy, double* cz, double* focal,
                                  double* height, int32_t* axis_count, int32_t* around_count,
                                  pnt_3d* axis, paraboloid_rec* record) {
  if (!record) return nullptr;
  *mode = record->mode;
  loadPoint(cx, cy, cz, record->centre);
  *focal = record->focal;
  *height = record->height;
  *axis_count = record->axis_count;
  *around_count = record->around_count;
  loadAxis(axis, record->axis);
  return record;
}

// The major radius precedes the tube radius, and the counts follow the same pattern, ring before
// tube. A torus with radii 5 and 1 is passed as 5, 1.
torus_rec* kv_set_torus(double cx, double cy, double cz, double major_radius, double tube_radius,
                        int32_t ring_count, int32_t tube_count, const pnt_3d* axis,
                        torus_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->major_radius = major_radius;
  record->tube_radius = tube_radius;
  record->ring_count = ring_count;
  record->tube_count = tube_count;
  storeAxis(record->axis, axis);
  return record;
}

torus_rec* kv_get_torus(double* cx, double* cy, double* cz, double* major_radius,
                        double* tube_radius, int32_t* ring_count, int32_t* tube_count, pnt_3d* axis,
                        torus_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *major_radius = record->major_radius;
  *tube_radius = record->tube_radius;
  *ring_count = record->ring_count;
  *tube_count = record->tube_count;
  loadAxis(axis, record->axis);
  return record;
}

// The record takes the profile's items over, so that purging the record
// frees them once, whatever the caller does with its header afterwards.
void kv_set_bodyrev(double origin_x, double origin_y, double origin_z, int32_t segment_count,
                    double sweep, const pnt_3d* axis, list_hdr* profile, bodyrev_rec* record) {
  if (!record) return;
  storePoint(record->origin, origin_x, origin_y, origin_z);
  record->segment_count = segment_count;
  record->sweep = sweep;
  storeAxis(record->axis, axis);
  // The items move but the caller keeps its header, now empty. A null profile clears the record's
  // own items. A header filled by kv_get_bodyrev can be passed back: adoptItems sees the same head
  // and leaves the items in place.
  kv::adoptItems(record->profile, profile, kv_clear_polygon);
}

void kv_get_bodyrev(double* origin_x, double* origin_y, double* origin_z, int32_t* segment_count,
                    double* sweep, pnt_3d* axis, list_hdr* profile, bodyrev_rec* record) {
  if (!record) return;
  loadPoint(origin_x, origin_y, origin_z, record->origin);
  *segment_count = record->segment_count;
  *sweep = record->sweep;
  loadAxis(axis, record->axis);
  // The caller gets a view: the items still belong to the record, must not be freed through this
  // header, and are gone once the record is purged or given another profile.
  kv::viewItems(profile, record->profile);
}

// Here the record takes the list header itself, not just its items as kv_set_bodyrev does. After
// the call the caller must not purge that header, for kv_purge_extbody will.
extbody_rec* kv_set_extbody(double origin_x, double origin_y, double origin_z, double depth,
                            const pnt_3d* axis, list_hdr* profile, extbody_rec* record) {
  if (!record) return nullptr;
  storePoint(record->origin, origin_x, origin_y, origin_z);
  record->depth = depth;
  storeAxis(record->axis, axis);
  // Setting the same header again, perhaps to change just the depth, must not purge it, or the
  // record would keep a pointer to a freed list. A null profile purges the old one and leaves
  // none.
  if (record->profile != profile) {
    if (record->profile) kv_purge_polygon(record->profile);
    record->profile = profile;
  }
  return record;
}

void kv_get_extbody(double* origin_x, double* origin_y, double* origin_z, double* depth,
                    pnt_3d* axis, list_hdr* profile, extbody_rec* record) {
  if (!record) return;
  loadPoint(origin_x, origin_y, origin_z, record->origin);
  *depth = record->depth;
  loadAxis(axis, record->axis);
  // The caller's header is filled in place and does not become the record's own, so its items are
  // borrowed and last no longer than the record's profile.
  kv::viewItems(profile, record->profile);
}

// The single size stands for the whole solid and is stored as given. The code that builds each
// polyhedron decides what it measures, as five names share this body.
polyhedron_rec* kv_set_tetrahedron(double cx, double cy, double cz, double size, const pnt_3d* axis,
                                   polyhedron_rec* record) {
  if (!record) return nullptr;
  storePoint(record->centre, cx, cy, cz);
  record->size = size;
  storeAxis(record->axis, axis);
  return record;
}

polyhedron_rec* kv_get_tetrahedron(double* cx, double* cy, double* cz, double* size, pnt_3d* axis,
                                   polyhedron_rec* record) {
  if (!record) return nullptr;
  loadPoint(cx, cy, cz, record->centre);
  *size = record->size;
  loadAxis(axis, record->axis);
  return record;
}

// This and the three names below run kv_set_tetrahedron itself; a step meant for one polyhedron
// alone needs a function of its own first.
polyhedron_rec* kv_set_hexahedron(double, double, double, double, const pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_set_tetrahedron")));
polyhedron_rec* kv_set_octahedron(double, double, double, double, const pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_set_tetrahedron")));
polyhedron_rec* kv_set_dodecahedron(double, double, double, double, const pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_set_tetrahedron")));
polyhedron_rec* kv_set_icosahedron(double, double, double, double, const pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_set_tetrahedron")));
// The get names follow the same scheme over kv_get_tetrahedron, so a null record gives null for
// each of them too.
polyhedron_rec* kv_get_hexahedron(double*, double*, double*, double*, pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_get_tetrahedron")));
polyhedron_rec* kv_get_octahedron(double*, double*, double*, double*, pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_get_tetrahedron")));
polyhedron_rec* kv_get_dodecahedron(double*, double*, double*, double*, pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_get_tetrahedron")));
polyhedron_rec* kv_get_icosahedron(double*, double*, double*, double*, pnt_3d*, polyhedron_rec*)
    __attribute__((alias("kv_get_tetrahedron")));

void kv_purge_bodyrev(bodyrev_rec* record) {
  if (!record) return;
  // The profile goes first, because the pointer to it is lost with the record.
  if (record->profile) kv_purge_polygon(record->profile);
  kv::freeRecord(record);
}

// Just the record's own memory is released. The body also serves kv_purge_ile_2d, so it must not
// come to read any hcylinder_rec field.
void kv_purge_hcylinder(hcylinder_rec* record) { kv::freeRecord(record); }

// The names differ only in the record type of their parameter, which the
// alias check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif
// The shared body reads profile through bodyrev_rec although the record is an extbody_rec, which
// works because the assertion above keeps both fields at one offset. It must touch no other field.
void kv_purge_extbody(extbody_rec*) __attribute__((alias("kv_purge_bodyrev")));
// An ile_2d is released as a single record; anything it might point to is not followed.
void kv_purge_ile_2d(ile_2d*) __attribute__((alias("kv_purge_hcylinder")));
#pragma GCC diagnostic pop

}  // extern "C"
