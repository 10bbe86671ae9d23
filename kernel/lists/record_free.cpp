// The record free routine. Every record and array of the kernel is one heap
// block, so all the purge names below are this one routine.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

extern "C" {

// The one real body behind the purge names. It gets an address and no count or record kind, so the
// caller must pass the start of the block as the create function returned it, not the address of
// an element inside an array, and must drop every other copy of the pointer.
void kv_purge_pnt_2d(pnt_2d* record) { kv::freeRecord(record); }

// The names differ only in the record type of their parameter, which the alias
// check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif

// An alias is a second symbol at the same address, not a wrapper, so a change to kv_purge_pnt_2d
// reaches each name in this block. The target has to be defined in this same source file and
// spelled as its linker name, which extern "C" keeps equal to the function name.
void kv_purge_arc_2d(arc_2d*) __attribute__((alias("kv_purge_pnt_2d")));
// A void* parameter accepts a pointer to any record without a cast, so the compiler cannot point
// out a mixed-up record kind here as it does for the typed names.
void kv_purge_block_solid(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_char_array(char*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_circle_2d(circle_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_cone(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_curve_stats_2d(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_curve_stats_3d(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_cylinder(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_dodecahedron(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_dwg_rec_2d(dwg_rec_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_ellipse_2d(ellipse_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_ellipsoid(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_handle(int32_t*) __attribute__((alias("kv_purge_pnt_2d")));
// No length is needed: the heap knows the size of the block, so the extra element goes with the
// rest.
void kv_purge_handle_array(int32_t*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_hexahedron(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_hyperbola_2d(hyperbola_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_hyperboloid(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_icosahedron(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_inumber(int32_t*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_inumber_array(int32_t*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_line_2d(line_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_line_3d(line_3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_matrixrec2d(matrixrec2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_matrixrec3d(matrixrec3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_octahedron(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_parabola_2d(parabola_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_paraboloid(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_planeeq(planeeq*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_ple_2d(ple_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_ple_3d(ple_3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_pnt_2d_array(pnt_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_pnt_3d(pnt_3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_pnt_3d_array(pnt_3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_poly_2d(poly_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_poly_3d(poly_3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_polyface3d_pntrarray(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_prism(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_pyramid(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_rect_2d(rect_2d*) __attribute__((alias("kv_purge_pnt_2d")));
// Not for a number that is still the data of a list item: kv_clear_rnumber_list frees that data
// itself, and the block would be freed twice.
void kv_purge_rnumber(double*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_rnumber_array(double*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_sphere(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_tetrahedron(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_torus(void*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_triag_2d(triag_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_triangle(triangle*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_vector_2d(vector_2d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_vector_3d(vector_3d*) __attribute__((alias("kv_purge_pnt_2d")));
void kv_purge_vertexpnt_pntrarray(void*) __attribute__((alias("kv_purge_pnt_2d")));
// Unlike ll_purge_list, which returns 8 and keeps a header that still has a head, this name looks
// at no header. Empty each list first, or its items can no longer be reached.
void ll_purge_list_array(list_hdr*) __attribute__((alias("kv_purge_pnt_2d")));
// Only the table of pointers goes. A list_hdr that an entry points to is a block of its own and
// has to be purged before its address is lost with the table.
void ll_purge_list_pntrarray(list_hdr**) __attribute__((alias("kv_purge_pnt_2d")));

#pragma GCC diagnostic pop

}  // extern "C"
