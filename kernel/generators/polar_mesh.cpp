// The faces between two poles and the rings of latitude between them.

#include "kernel/generators/polar_mesh.h"

namespace kv {

// Works from the top pole down in three passes under one running face number, and stops at the
// first face that fails. With a single ring the quad pass is empty and the two sets of triangles
// meet.
bool addPolarMeshFaces(SolidBuilder& builder, int32_t around, int32_t rings, bool apexLast) {
  const auto at = [around](int32_t ring, int32_t j) {
    return (ring - 1) * around + 1 + j % around;
  };
  // With 4 points around and 3 rings, the rings take vertices 1 to 12 and the pole is 13.
  const int32_t south = rings * around + 1;
  int32_t number = 0;
  for (int32_t j = 0; j < around; ++j) {
    const bool made = apexLast ? builder.addFace(number++, {at(1, j), at(1, j + 1), 0})
                               : builder.addFace(number++, {0, at(1, j), at(1, j + 1)});
    if (!made) return false;
  }
  for (int32_t k = 1; k < rings; ++k)
    for (int32_t j = 0; j < around; ++j)
      if (!builder.addFace(number++, {at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1)}))
        return false;
  for (int32_t j = 0; j < around; ++j)
    if (!builder.addFace(number++, {south, at(rings, j + 1), at(rings, j)})) return false;
  return true;
}

}  // namespace kv
