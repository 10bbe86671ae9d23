// Whole-record fields of hatches and of fill pattern lines.

#include "database/entities/owned_text.h"
#include "database/imported/embedded_lists.h"
#include "database/kvimported.h"
#include "database/tables/record_memory.h"
#include "kernel/kvpolygon.h"

#include <algorithm>

namespace {

void clearPaths(list_hdr* paths) {
  // Each path goes through its own purge function because it owns a list of edges besides its own
  // memory. The list header is part of the hatch and is not an allocation to free.
  kv::drainList(paths, [](void* path, int32_t) {
    kv_purge_boundary_path(static_cast<boundary_path*>(path));
  });
}

}  // namespace

extern "C" {

void kv_get_hatch_ent(char* name, pnt_3d* elevation, int32_t* solid, int32_t* assoc,
                      int32_t* npaths, list_hdr* paths, int32_t* style, int32_t* ptype,
                      int32_t* nlines, list_hdr* lines, double* angle, double* scale,
                      int32_t* pdouble, double* pixel_size, int32_t* nseeds, list_hdr* seeds,
                      const hatch_ent* record) {
  // A null record leaves the outputs unwritten. Otherwise the three lists come out as header
  // copies that share the hatch's nodes, so the caller must not free their items.
  if (!record) return;
  kv::copyOut(name, record->name);
  *elevation = record->elevation;
  *solid = record->solid;
  *assoc = record->assoc;
  *npaths = record->npaths;
  *paths = record->paths;
  *style = record->style;
  *ptype = record->ptype;
  *nlines = record->nlines;
  *lines = record->lines;
  *angle = record->angle;
  *scale = record->scale;
  *pdouble = record->pdouble;
  *pixel_size = record->pixel_size;
  *nseeds = record->nseeds;
  *seeds = record->seeds;
}

void kv_set_hatch_ent(const char* name, const pnt_3d* elevation, int32_t solid, int32_t assoc,
                      int32_t npaths, const list_hdr* paths, int32_t style, int32_t ptype,
                      int32_t nlines, const list_hdr* lines, double angle, double scale,
                      int32_t pdouble, double pixel_size, int32_t nseeds, const list_hdr* seeds,
                      hatch_ent* record) {
  if (!record) return;
  // The size of the record's own array bounds the copy of the name.
  kv_strcpy(record->name, sizeof record->name, name);
  record->elevation = *elevation;
  record->solid = solid;
  record->assoc = assoc;
  // The count is stored as given and not compared with the list. Since a null list keeps the old
  // paths, a caller that changes only one of the two must keep them in step itself.
  record->npaths = npaths;
  // Each list is adopted with the clearing function for its own kind of item: paths here, pattern
  // lines and seed points below. After the call the hatch owns the items, and the caller may
  // discard only its header.
  kv::adoptEmbeddedList(record->paths, paths, clearPaths);
  record->style = style;
  record->ptype = ptype;
  record->nlines = nlines;
  kv::adoptEmbeddedList(record->lines, lines, kv_purge_fill_pattern_data);
  record->angle = angle;
  record->scale = scale;
  record->pdouble = pdouble;
  record->pixel_size = pixel_size;
  record->nseeds = nseeds;
  // The seeds are points, so the polygon function clears them.
  kv::adoptEmbeddedList(record->seeds, seeds, kv_clear_polygon);
}

fill_pattern* kv_set_fill_pattern(double angle, double base_x, double base_y, double offset_x,
                                  double offset_y, double dash1, double dash2, double dash3,
                                  double dash4, double dash5, double dash6, int32_t aux1,
                                  int32_t aux2, int32_t aux3, int32_t aux4, int32_t aux5,
                                  int32_t aux6, int32_t ndash, double scale, fill_pattern* record) {
  if (!record) return nullptr;
  // Built-in patterns are given in unit lengths; the record keeps them scaled.
  record->angle = angle;
  // The scale is kept beside lengths that already include it. Setting a record again from the
  // getter's values would scale twice: a base of 1 at scale 2 is stored as 2, then as 4.
  record->scale = scale;
  record->base_x = base_x * scale;
  record->base_y = base_y * scale;
  record->offset_x = offset_x * scale;
  record->offset_y = offset_y * scale;
  const double dashes[6] = {dash1, dash2, dash3, dash4, dash5, dash6};
  // All six dashes are scaled, whatever ndash says, and a negative one keeps its sign: -0.25 at
  // scale 2 becomes -0.5.
  std::ranges::transform(dashes, record->dash, [scale](double length) { return length * scale; });
  const int32_t aux[6] = {aux1, aux2, aux3, aux4, aux5, aux6};
  // The aux values, like the angle, are not lengths and are stored unscaled.
  std::ranges::copy(aux, record->aux);
  record->ndash = ndash;
  return record;
}

void kv_get_fill_pattern(double* angle, double* base_x, double* base_y, double* offset_x,
                         double* offset_y, double* dash1, double* dash2, double* dash3,
                         double* dash4, double* dash5, double* dash6, int32_t* aux1, int32_t* aux2,
                         int32_t* aux3, int32_t* aux4, int32_t* aux5, int32_t* aux6, int32_t* ndash,
                         double* scale, const fill_pattern* record) {
  // Lengths come out as stored, with the scale applied, and are not divided back to unit lengths.
  if (!record) return;
  *angle = record->angle;
  *base_x = record->base_x;
  *base_y = record->base_y;
  *offset_x = record->offset_x;
  *offset_y = record->offset_y;
  // The arrays hold the caller's pointers in record order, so that one loop can fill the separate
  // outputs. Each pointer is written through and must not be null.
  double* const dashes[6] = {dash1, dash2, dash3, dash4, dash5, dash6};
  for (int k = 0; k < 6; ++k) *dashes[k] = record->dash[k];
  int32_t* const aux[6] = {aux1, aux2, aux3, aux4, aux5, aux6};
  for (int k = 0; k < 6; ++k) *aux[k] = record->aux[k];
  *ndash = record->ndash;
  *scale = record->scale;
}

}  // extern "C"
