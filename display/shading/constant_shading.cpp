// Constant shading: one colour per face, lit at its centroid with the
// normal of its first three vertices.

#include "display/kvshade.h"
#include "display/shading/lit_colour.h"
#include "display/shading/picture_tables.h"
#include "display/shading/shade_records.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using kvview::ShadeFacet;

// Builds a single-colour facet from one face of a picture, then writes it to a file or fills it on
// the screen. constantFacet serves both ways: it lights the face from the picture's own vertices
// but takes the outline from the caller's 2D points, and returns nothing for missing input or
// fewer than three vertices.
std::optional<ShadeFacet> constantFacet(const scrn_glb* context, int32_t face_number,
                                        picture_area* picture, const pnt_2d* points) {
  const polyface_3d* face = picture ? kvview::pictureFace(*picture, face_number) : nullptr;
  if (!face || !points) return std::nullopt;
  std::vector<pnt_3d> corners(face->vertex_count);
  const int32_t count = kv_get_facet_vertices(face_number, picture->face_array,
                                              picture->vertex_array, corners.data());
  if (count < 3) return std::nullopt;
  pnt_3d centre, normal;
  kv_midpoint_face(face_number, picture->face_array, picture->vertex_array, &centre);
  kv_get_facet_normal(&corners[0], &corners[1], &corners[2], &normal);
  ShadeFacet facet{};
  facet.index = kvview::litPaletteIndex(context, *picture, kvview::faceMaterial(*picture, *face),
                                        centre, normal);
  // A facet holds four points at most, so points needs three entries for a triangle and four for
  // any larger face.
  facet.count = std::min(count, 4);
  std::copy_n(points, facet.count, facet.points.begin());
  facet.value = picture->shading_value;
  facet.colour = picture->shading_color;
  return facet;
}

}  // namespace

extern "C" {

int32_t kv_constant_shade_facet(scrn_glb* context, int32_t face_number, picture_area* picture,
                                const pnt_2d* points, FILE* shade_file) {
  const std::optional<ShadeFacet> facet = constantFacet(context, face_number, picture, points);
  return facet && shade_file && kvview::writeFacet(shade_file, *facet) ? 1 : 0;
}

void kv_constant_shade_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                            const pnt_2d* points) {
  // Read before the facet is built, because lighting may add colours to the picture's palette. The
  // difference tells showAddedColours what is new, and that has to happen before the fill uses the
  // index.
  int32_t known = picture ? picture->palette_count : 0;
  const std::optional<ShadeFacet> facet = constantFacet(context, face_number, picture, points);
  if (!facet) return;
  kvview::showAddedColours(context, *picture, known);
  kv_fill_facet(context, facet->points.data(), facet->count, facet->index, facet->value,
                facet->colour);
}

}  // extern "C"
