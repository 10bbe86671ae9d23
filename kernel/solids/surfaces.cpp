// Surface records: making, clearing, copying and freeing them with their six
// lists.

#include "kernel/curves/curve_support.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"

#include <algorithm>
#include <array>

namespace {

// The five lists of points and numbers, which the polygon functions free.
constexpr std::array<list_hdr * surface::*, 5> kPointLists{&surface::control_points,
                                                           &surface::vertices, &surface::weights,
                                                           &surface::knots_u, &surface::knots_v};

}  // namespace

extern "C" {

surface* kv_create_surface(void) { return kv::createRecord<surface>("kv_create_surface"); }

// Returns 1 for null and 0 on success. The list pointers are overwritten unfreed, so a surface in
// use must be released before it is initialized again.
int32_t kv_init_surface(surface* patch) {
  if (!patch) return 1;
  *patch = surface{};
  return 0;
}

// Empties the lists but leaves their pointers in the surface, ready to be filled again. Types,
// coefficients, steps, counts and box stay as they are.
void kv_clear_surface(surface* patch) {
  if (!patch) return;
  for (auto list : kPointLists) kv_clear_polygon(patch->*list);
  kv::purgeFaces(patch->faces);
}

// The lists are released before the record, because their pointers are read from it.
void kv_purge_surface(surface* patch) {
  if (!patch) return;
  for (auto list : kPointLists)
    if (patch->*list) kv_purge_polygon(patch->*list);
  kv::purgeFaceList(patch->faces);
  kv::freeRecord(patch);
}

// Fills the given target, or a new surface when target is null, and returns the one it filled.
// Null means that there was no source or that a step failed.
surface* kv_copy_surface(const surface* source, surface* target) {
  if (!source) return nullptr;
  surface* copy = target ? target : kv_create_surface();
  if (!copy) return nullptr;
  bool complete = true;
  // Once a step fails, the && skips the copying of the later lists. Lists the source doesn't have
  // are passed over.
  for (auto list : kPointLists)
    if (source->*list)
      complete = complete && kv::ensureList(copy->*list) &&
                 kv_copy_polygon(source->*list, copy->*list) >= 0;
  if (source->faces)
    complete =
        complete && kv::ensureList(copy->faces) && kv::appendFaceCopies(source->faces, copy->faces);
  if (!complete) {
    // Only a surface made here is purged; a caller's target stays the caller's, with the lists
    // copied so far.
    if (!target) kv_purge_surface(copy);
    return nullptr;
  }
  // The plain values follow the lists, so a failed copy leaves those of the target unchanged.
  copy->surf_type = source->surf_type;
  copy->surf_subtype = source->surf_subtype;
  // Each coefficient table is copied as one run of 16 values starting at its first element.
  std::copy_n(&source->coef_x[0][0], 16, &copy->coef_x[0][0]);
  std::copy_n(&source->coef_y[0][0], 16, &copy->coef_y[0][0]);
  std::copy_n(&source->coef_z[0][0], 16, &copy->coef_z[0][0]);
  copy->step_u = source->step_u;
  copy->step_v = source->step_v;
  copy->count_v = source->count_v;
  copy->count_u = source->count_u;
  copy->box_min = source->box_min;
  copy->box_max = source->box_max;
  return copy;
}

}  // extern "C"
