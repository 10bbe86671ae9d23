// A scene read from either form made into a picture: the tables sized by the
// header and by what the file holds, every number checked against the table
// it names, each face's plane and each vertex's faces.

#include "display/kvraytrace.h"
#include "display/raytrace/scene.h"

#include "display/kvpalette.h"
#include "display/kvshade.h"
#include "display/shading/picture_tables.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvlist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace kvview {
namespace {

// Turns a gathered Scene into a linked picture. What the scene lacks decides the result, yet the
// tables are built whenever there is a header, so a picture can be filled and still come with a
// nonzero result. Vertices go in first because faces are checked against them, attributes follow
// the faces they name, and planes and face lists come last because they need both arrays. Running
// out of memory clears the picture and overrides the other result.
constexpr int32_t kPaletteSize = 256;

// What a scene lacks, checked in this order: the first lack with a result in
// the file's form gives that result (0: the form does not ask for it).
struct Lack {
  bool (*lacks)(const Scene&);
  int32_t text;
  int32_t binary;
};

// The order matters when several things are missing: a scene with neither faces nor materials
// gives -3 as text and 3 as binary, not 6. A missing name gives 5 in binary and passes in text.
constexpr std::array<Lack, 7> kLacks{{
    {[](const Scene& s) { return !s.header; }, -1, 2},
    {[](const Scene& s) { return s.faces.empty(); }, -3, 3},
    {[](const Scene& s) { return s.vertices.empty(); }, -4, 99},
    {[](const Scene& s) { return !s.name; }, 0, 5},
    {[](const Scene& s) { return s.materials.empty(); }, 6, 6},
    {[](const Scene& s) { return s.attributes.empty(); }, 7, 7},
    {[](const Scene& s) { return s.palette.empty(); }, 0, 8},
}};

int32_t lackResult(const Scene& scene, SceneForm form) {
  for (const Lack& lack : kLacks) {
    const int32_t result = form == SceneForm::Text ? lack.text : lack.binary;
    if (result != 0 && lack.lacks(scene)) return result;
  }
  return 0;
}

// The smaller of the two counts, with a negative header count taken as 0: header 10 with 7 read
// gives 7, header 5 with 7 read gives 5 and leaves the last two out.
int32_t tableSize(int32_t header_count, std::size_t read) {
  return static_cast<int32_t>(std::min<std::size_t>(std::max(header_count, 0), read));
}

bool addVertices(const Scene& scene, int32_t count, picture_area& picture) {
  // Starting from opposite extremes lets the first vertex set both corners; with no vertices they
  // cancel and the centre is the origin.
  pnt_3d low{1.7e200, 1.7e200, 1.7e200}, high{-1.7e200, -1.7e200, -1.7e200};
  for (int32_t i = 0; i < count; ++i) {
    vertex_pnt* vertex = kv_create_vertex_pnt();
    if (!vertex) return false;
    if (!ll_add_list_item(picture.vertex_list, LL_TAIL, vertex, LL_VERTEX_PNT)) {
      // The list did not take the vertex, so it must be freed here.
      kv_purge_vertex_pnt(vertex);
      return false;
    }
    vertex->index = scene.vertices[i].number;
    vertex->pnt = scene.vertices[i].at;
    // Faces name vertices by this position, in reading order; the number in the file is only kept
    // in index.
    picture.vertex_array[picture.vertex_count++] = vertex;
    const pnt_3d& p = vertex->pnt;
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  picture.centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  return true;
}

// The faces read, each with the vertex numbers that name a vertex; a face
// left with fewer than three is dropped. placed[i] is the face read i-th, or
// null when dropped.
bool addFaces(const Scene& scene, int32_t count, picture_area& picture,
              std::vector<polyface_3d*>& placed) {
  placed.assign(count, nullptr);
  for (int32_t i = 0; i < count; ++i) {
    std::vector<int32_t> numbers;
    for (const int32_t number : scene.faces[i])
      if (number >= 0 && number < picture.vertex_count) numbers.push_back(number);
    if (numbers.size() < 3) continue;
    polyface_3d* face = kv_create_polyface_3d();
    if (!face) return false;
    if (!ll_add_list_item(picture.face_list, LL_TAIL, face, LL_POLYFACE_3D)) {
      kv_purge_polyface_3d(face);
      return false;
    }
    if (kv_set_polyface_3d(picture.face_count, static_cast<int32_t>(numbers.size()), numbers.data(),
                           nullptr, nullptr, face) != 0)
      return false;
    // Stays -1 when no attribute record names this face.
    face->material = -1;
    picture.face_array[picture.face_count++] = face;
    placed[i] = face;
  }
  return true;
}

// Attributes name faces by reading order, not by place in face_array. If face 1 of 0, 1 and 2 was
// dropped, face 2 sits at face_array[1] but is still found as placed[2]. A later record for the
// same face overwrites an earlier one.
void addAttributes(const Scene& scene, const std::vector<polyface_3d*>& placed) {
  for (const SceneFaceAttributes& attributes : scene.attributes) {
    if (attributes.face < 0 || attributes.face >= static_cast<int32_t>(placed.size())) continue;
    if (polyface_3d* face = placed[attributes.face]) {
      face->color = attributes.colour;
      face->material = attributes.material;
    }
  }
}

void addPalette(const Scene& scene, SceneForm form, picture_area& picture) {
  // A header count of 300 becomes 256 and one of -5 becomes 0, which also bounds the entry indexes
  // accepted below.
  picture.palette_count = std::clamp(scene.header->palette, 0, kPaletteSize);
  if (scene.palette.empty()) {
    for (int32_t i = 0; i < kPaletteSize; ++i) {
      rgb_color& colour = picture.palette[i];
      kv_get_rgb_color(i, &colour.red, &colour.green, &colour.blue);
    }
    // A binary scene keeps the header's count even though all 256 default colours were filled in.
    if (form == SceneForm::Text) picture.palette_count = kPaletteSize;
    return;
  }
  for (const ScenePaletteEntry& entry : scene.palette)
    if (entry.index >= 0 && entry.index < picture.palette_count)
      picture.palette[entry.index] = entry.colour;
}

// Each face's plane and normal from its first three vertices, and each
// vertex's list of the faces using it.
bool addPlanesAndUsers(picture_area& picture) {
  for (int32_t i = 0; i < picture.face_count; ++i) {
    polyface_3d& face = *picture.face_array[i];
    const std::vector<int32_t> numbers = faceVertexNumbers(face);
    std::array<pnt_3d, 3> corners;
    // addFaces kept only faces with at least three numbers, each below vertex_count, so these
    // lookups stay in range.
    for (std::size_t k = 0; k < 3; ++k) corners[k] = picture.vertex_array[numbers[k]]->pnt;
    setFacePlane(face, corners[0], corners[1], corners[2]);
    for (const int32_t number : numbers) {
      vertex_pnt& vertex = *picture.vertex_array[number];
      // The list is made when the first face uses the vertex.
      if (!vertex.face_refs && !(vertex.face_refs = ll_create_list())) return false;
      if (!ll_add_list_item(vertex.face_refs, LL_TAIL, &face, LL_POLYFACE_3D)) return false;
    }
  }
  return true;
}

bool buildTables(const Scene& scene, SceneForm form, picture_area& picture) {
  const int32_t faces = tableSize(scene.header->faces, scene.faces.size());
  const int32_t vertices = tableSize(scene.header->vertices, scene.vertices.size());
  picture.face_list = ll_create_list();
  picture.vertex_list = ll_create_list();
  // At least one entry is requested, so an empty table does not ask for a zero-sized array that
  // the null check below could take for a failure.
  picture.face_array = kv_create_polyface3d_pntrarray(std::max(faces, 1));
  picture.vertex_array = kv_create_vertexpnt_pntrarray(std::max(vertices, 1));
  if (!picture.face_list || !picture.vertex_list || !picture.face_array || !picture.vertex_array)
    return false;
  std::vector<polyface_3d*> placed;
  if (!addVertices(scene, vertices, picture) || !addFaces(scene, faces, picture, placed))
    return false;
  addAttributes(scene, placed);
  clearMaterials(picture);
  for (const SceneMaterial& entry : scene.materials) {
    material_tbl material = entry.material;
    // The record's leading number becomes the id, replacing the one inside a binary material.
    material.material_id = entry.number;
    storeMaterial(picture, material);
  }
  addPalette(scene, form, picture);
  if (scene.name) std::strncpy(picture.name, scene.name->c_str(), sizeof picture.name - 1);
  return addPlanesAndUsers(picture);
}

}  // namespace

int32_t scenePicture(const Scene& scene, SceneForm form, picture_area& picture) {
  kv_clear_picture_area(&picture);
  // Both counts serve as the next free position while the arrays are filled, so they must start at
  // 0.
  picture.face_count = picture.vertex_count = 0;
  const int32_t memory = form == SceneForm::Text ? -99 : 99;
  const int32_t lacking = lackResult(scene, form);
  // buildTables reads the header without checking it; the missing header is first in kLacks, so
  // this returns -1 or 2.
  if (!scene.header) return lacking;
  try {
    if (!buildTables(scene, form, picture)) {
      kv_clear_picture_area(&picture);
      return memory;
    }
  } catch (const std::bad_alloc&) {
    kv_clear_picture_area(&picture);
    return memory;
  }
  // Can be nonzero with a filled picture: a binary scene lacking only its palette gives 8.
  return lacking;
}

}  // namespace kvview
