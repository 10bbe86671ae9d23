// Checked lookups in a shaded picture's tables.

#include "display/shading/picture_tables.h"

#include "display/kvpalette.h"
#include "display/kvshade.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvlist.h"

#include <cstddef>
#include <cstring>

namespace kvview {

// A MATERIAL record and a picture's named entry share their 192 bytes.
static_assert(sizeof(material_tbl) == sizeof(picture_named_entry));
// storeMaterial and faceMaterial copy raw bytes between the two types, so equal sizes are not
// enough: the colour must also begin where the entry's values do.
static_assert(offsetof(material_tbl, red) == offsetof(picture_named_entry, values));

// The number is checked before the table is read. The entry comes back as stored, so a null slot
// inside the table also gives null.
polyface_3d* pictureFace(const picture_area& picture, int32_t number) {
  if (!picture.face_array || number < 0 || number >= picture.face_count) return nullptr;
  return picture.face_array[number];
}

vertex_pnt* pictureVertex(const picture_area& picture, int32_t number) {
  if (!picture.vertex_array || number < 0 || number >= picture.vertex_count) return nullptr;
  return picture.vertex_array[number];
}

std::vector<int32_t> faceVertexNumbers(const polyface_3d& face) {
  std::vector<int32_t> numbers;
  // The face has four slots of its own; a face of six vertices takes four numbers here and the
  // other two from its extra list.
  for (int32_t i = 0; i < face.vertex_count && i < 4; ++i) numbers.push_back(face.vertex_index[i]);
  if (!face.extra_indices) return numbers;
  const list_item* item = face.extra_indices->head;
  // The walk ends at the list's count or at the end of the chain, whichever comes first. The size
  // test then holds the result to vertex_count: with five vertices and three extra items, only the
  // first item is taken.
  for (int32_t i = 0; i < face.extra_indices->count && item; ++i, item = item->next)
    if (static_cast<int32_t>(numbers.size()) < face.vertex_count)
      numbers.push_back(*static_cast<const int32_t*>(item->data));
  return numbers;
}

void setFacePlane(polyface_3d& face, const pnt_3d& p0, const pnt_3d& p1, const pnt_3d& p2) {
  kv_planeeq_3p(&p0, &p1, &p2, &face.plane);
  pnt_3d normal;
  kv_get_facet_normal(&p0, &p1, &p2, &normal);
  face.normal.dx = normal.x;
  face.normal.dy = normal.y;
  face.normal.dz = normal.z;
}

void clearMaterials(picture_area& picture) {
  // No face can match -1, since faceMaterial compares the entry's number with an index from 0 to
  // 99. The entry's other bytes stay as they were.
  for (picture_named_entry& entry : picture.named_entries) entry.number = -1;
  picture.material_count = 0;
}

bool storeMaterial(picture_area& picture, const material_tbl& material) {
  const int32_t number = material.material_id;
  if (number < 0 || number >= kPictureMaterials) return false;
  std::memcpy(&picture.named_entries[number], &material, sizeof material);
  ++picture.material_count;
  return true;
}

material_tbl faceMaterial(const picture_area& picture, const polyface_3d& face) {
  material_tbl material{};
  const int32_t number = face.material;
  // The range test guards the index; the entry's own number then tells a filled slot from one
  // emptied by clearMaterials.
  if (number >= 0 && number < kPictureMaterials && picture.named_entries[number].number == number) {
    std::memcpy(&material, &picture.named_entries[number], sizeof material);
    return material;
  }
  // The record began zeroed, so what is not set here stays zero.
  material.material_id = -1;
  kv_get_rgb_color(face.color, &material.red, &material.green, &material.blue);
  material.specular_exponent = 1;
  return material;
}

}  // namespace kvview
