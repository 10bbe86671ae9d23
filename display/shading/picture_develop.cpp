// A picture developed from the faces a draw collected in the render list.

#include "display/kvshade.h"
#include "display/shading/picture_tables.h"

#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"

#include <algorithm>
#include <array>

namespace {

// Turns the faces waiting in the context's render list into a picture, orders them for drawing and
// shows the result. Each accepted entity becomes a face with vertices of its own, and the bounding
// box gathered on the way gives the picture's centre. Materials, palette, lights and ambient level
// are copied in before the hidden-surface pass runs, since that pass also moves the lights into
// eye space. Developing a picture empties the render list, so a second picture needs a new draw.
// Once development has begun, a failure clears the picture.
constexpr int32_t kDefaultPaletteCount = 16;

// Gives null for a slot number outside the table, so callers must check the result.
const vport_tbl* currentViewport(const scrn_glb& context) {
  const int32_t slot = context.current_viewport;
  return slot >= 0 && slot < KV_VPORT_SLOTS ? context.vport_slot[slot] : nullptr;
}

// The view direction as a spherical point at the viewport's view distance.
sphercoord viewOf(const vport_tbl& viewport) {
  sphercoord view;
  kv_recttospher(&viewport.view_direction, &view);
  view.r = viewport.view_distance;
  return view;
}

// The old materials go first, so a context without a drawing or a material list adds none. The
// walk stops at the list's count or at the end of the chain, whichever comes first.
void copyMaterials(const scrn_glb& context, picture_area& picture) {
  kvview::clearMaterials(picture);
  const list_hdr* materials = context.drawing ? context.drawing->material_list : nullptr;
  const list_item* item = materials ? materials->head : nullptr;
  for (int32_t i = 0; materials && i < materials->count && item; ++i, item = item->next)
    kvview::storeMaterial(picture, *static_cast<const material_tbl*>(item->data));
}

// A face of four new vertices from the entity's corners.
bool addFace(picture_area& picture, const entity& record, pnt_3d& low, pnt_3d& high) {
  const auto* geometry = static_cast<const face_3d_ent*>(record.geometry);
  polyface_3d* face = kv_create_polyface_3d();
  if (!face) return false;
  const int32_t number = picture.face_count;
  // Until the list accepts the face, this function must release it. From then on the picture holds
  // it, so the later failures just return false and leave the clearing to the caller.
  if (!ll_add_list_item(picture.face_list, LL_TAIL, face, LL_POLYFACE_3D)) {
    kv_purge_polyface_3d(face);
    return false;
  }
  // There is no bounds check here: the array is sized from the render list's count, and each
  // entity adds at most one face.
  picture.face_array[picture.face_count++] = face;
  face->face_number = number;
  face->vertex_count = 4;
  face->color = record.color;
  face->material = record.reserved;
  const std::array<pnt_3d, 4> corners{geometry->corner1, geometry->corner2, geometry->corner3,
                                      geometry->corner4};
  // Corners shared by neighbouring faces are not merged, so 10 faces give 40 vertices. The running
  // count serves as the vertex's own index, the face's reference to it and its place in the array.
  for (int32_t k = 0; k < 4; ++k) {
    vertex_pnt* vertex = kv_create_vertex_pnt();
    if (!vertex) return false;
    if (!ll_add_list_item(picture.vertex_list, LL_TAIL, vertex, LL_VERTEX_PNT)) {
      kv_purge_vertex_pnt(vertex);
      return false;
    }
    vertex->index = face->vertex_index[k] = picture.vertex_count;
    vertex->pnt = corners[k];
    picture.vertex_array[picture.vertex_count++] = vertex;
    low = {std::min(low.x, vertex->pnt.x), std::min(low.y, vertex->pnt.y),
           std::min(low.z, vertex->pnt.z)};
    high = {std::max(high.x, vertex->pnt.x), std::max(high.y, vertex->pnt.y),
            std::max(high.z, vertex->pnt.z)};
  }
  return true;
}

// Takes every entity off the render list; false when memory ran out.
bool addFaces(scrn_glb& context, picture_area& picture) {
  pnt_3d low{1.7e200, 1.7e200, 1.7e200}, high{-1.7e200, -1.7e200, -1.7e200};
  bool built = true;
  // The loop goes on after a failure so that the remaining entities are still taken off and
  // purged; the flag just stops further faces from being built.
  while (context.render_list.count > 0) {
    auto* record =
        static_cast<entity*>(ll_delete_list_item(&context.render_list, LL_HEAD, LL_HEAD));
    if (record && record->entity_type == ENTITY_3DFACE && record->geometry && built)
      built = addFace(picture, *record, low, high);
    // The corners, colour and material number have been copied by now, so the entity can go.
    kv_purge_entity(record);
  }
  // If no face was added, the starting limits cancel out and the centre is the origin.
  picture.centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  return built;
}

}  // namespace

extern "C" {

// Returns 1 on success and 0 otherwise. The checks before the first clearing call leave both the
// picture and the render list as they were.
int32_t kv_develop_picture(scrn_glb* context, picture_area* picture, vport_tbl* viewport) {
  if (!context || !picture || !viewport || !currentViewport(*context)) return 0;
  const int32_t count = context->render_list.count;
  if (count == 0 || count > context->picture_limit) return 0;
  kv_clear_picture_area(picture);
  picture->face_count = picture->vertex_count = 0;
  picture->face_list = ll_create_list();
  picture->vertex_list = ll_create_list();
  picture->face_array = kv_create_polyface3d_pntrarray(count);
  // Four slots per listed entity, matching the four vertices addFace makes for each face.
  picture->vertex_array = kv_create_vertexpnt_pntrarray(4 * count);
  copyMaterials(*context, *picture);
  // Lit colours that match none of these default entries are appended after them, starting at
  // index 16.
  picture->palette_count = kDefaultPaletteCount;
  kv_get_default_palette(context, picture->palette);
  if (!picture->face_list || !picture->vertex_list || !picture->face_array ||
      !picture->vertex_array || !addFaces(*context, *picture)) {
    kv_clear_picture_area(picture);
    return 0;
  }
  // Limiting the number to two bounds the copy below and matches the number of lights the
  // hidden-surface pass transforms.
  picture->light_count = std::clamp(viewport->render_count, 0, 2);
  std::copy_n(viewport->render_points, picture->light_count, picture->light);
  picture->ambient = viewport->render_factor;
  const sphercoord view = viewOf(*viewport);
  // A negative result means memory ran out. Zero is accepted: the picture is then developed but
  // has no faces to draw.
  if (kv_hidesurface(picture, &view) < 0) {
    kv_clear_picture_area(picture);
    return 0;
  }
  return 1;
}

// The caller owns the returned picture. Null means there was no current viewport, nothing in the
// render list, or a failed development. The result of showing the picture is not passed on.
picture_area* kv_render_drawing(scrn_glb* context, int32_t kind, int32_t value, int32_t color) {
  vport_tbl* viewport = context ? const_cast<vport_tbl*>(currentViewport(*context)) : nullptr;
  if (!viewport || context->render_list.count == 0) return nullptr;
  picture_area* picture = kv_create_picture_area();
  if (!picture) return nullptr;
  sphercoord eye = viewOf(*viewport);
  kv_sphertorect(&eye, &picture->eye);
  viewport->render_mode = kind;
  picture->shading_value = value;
  picture->shading_color = color;
  if (kv_develop_picture(context, picture, viewport) != 1) {
    kv_purge_picture_area(picture);
    return nullptr;
  }
  kv_show_the_picture(context, picture, kind, viewport->render_text);
  return picture;
}

}  // extern "C"
