// Create functions of the plain records: each returns a zeroed record, or null
// after the memory-error box naming the function.

#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

using kv::createRecord;

extern "C" {

// The string is what the user sees as the location, and nothing ties it to the function name, so a
// rename must change both. The box has room for 37 characters of it. The caller owns the record
// and returns it through the purge function of the same kind.
pnt_2d* kv_create_pnt_2d(void) { return createRecord<pnt_2d>("kv_create_pnt_2d"); }
pnt_3d* kv_create_pnt_3d(void) { return createRecord<pnt_3d>("kv_create_pnt_3d"); }
poly_2d* kv_create_poly_2d(void) { return createRecord<poly_2d>("kv_create_poly_2d"); }
// This location has always been reported with a capital D.
poly_3d* kv_create_poly_3d(void) { return createRecord<poly_3d>("kv_create_poly_3D"); }
line_2d* kv_create_line_2d(void) { return createRecord<line_2d>("kv_create_line_2d"); }
line_3d* kv_create_line_3d(void) { return createRecord<line_3d>("kv_create_line_3d"); }
ile_2d* kv_create_ile_2d(void) { return createRecord<ile_2d>("kv_create_ile_2d"); }
ple_2d* kv_create_ple_2d(void) { return createRecord<ple_2d>("kv_create_ple_2d"); }
ple_3d* kv_create_ple_3d(void) { return createRecord<ple_3d>("kv_create_ple_3d"); }
arc_2d* kv_create_arc_2d(void) { return createRecord<arc_2d>("kv_create_arc_2d"); }
circle_2d* kv_create_circle_2d(void) { return createRecord<circle_2d>("kv_create_circle_2d"); }
rect_2d* kv_create_rect_2d(void) { return createRecord<rect_2d>("kv_create_rect_2d"); }
triag_2d* kv_create_triag_2d(void) { return createRecord<triag_2d>("kv_create_triag_2d"); }
triangle* kv_create_triangle(void) { return createRecord<triangle>("kv_create_triangle"); }
// The zeros agree with each other: no components, no length, angle 0. Filling in dx and dy later
// does not update the other two.
vector_2d* kv_create_vector_2d(void) { return createRecord<vector_2d>("kv_create_vector_2d"); }
vector_3d* kv_create_vector_3d(void) { return createRecord<vector_3d>("kv_create_vector_3d"); }
planeeq* kv_create_planeeq(void) { return createRecord<planeeq>("kv_create_planeeq"); }
ellipse_2d* kv_create_ellipse_2d(void) { return createRecord<ellipse_2d>("kv_create_ellipse_2d"); }

parabola_2d* kv_create_parabola_2d(void) {
  return createRecord<parabola_2d>("kv_create_parabola_2d");
}

hyperbola_2d* kv_create_hyperbola_2d(void) {
  return createRecord<hyperbola_2d>("kv_create_hyperbola_2d");
}

dwg_rec_2d* kv_create_dwg_rec_2d(void) { return createRecord<dwg_rec_2d>("kv_create_dwg_rec_2d"); }
// A single double in a heap block of its own, which is the form kv_clear_rnumber_list needs for
// item data because it frees each one separately.
double* kv_create_rnumber(void) { return createRecord<double>("kv_create_rnumber"); }
int32_t* kv_create_inumber(void) { return createRecord<int32_t>("kv_create_inumber"); }
// The same int32_t record as kv_create_inumber; the separate name shows in the memory-error box
// which of the two failed.
int32_t* kv_create_handle(void) { return createRecord<int32_t>("kv_create_handle"); }

// n + 1 characters, so the array holds a text of n characters and its end.
char* kv_create_char_array(int32_t n) { return kv::createArray<char>(n, "kv_create_char_array"); }

}  // extern "C"
