#pragma once
// The face, vertex and material tables of a shaded picture, looked up with
// every number checked against the table it indexes.

#include "database/kvtable.h"
#include "kernel/kvsolid.h"

#include <optional>
#include <vector>

namespace kvview {

constexpr int32_t kPictureMaterials = 100;

// Null for a number outside the table.
polyface_3d* pictureFace(const picture_area& picture, int32_t number);
vertex_pnt* pictureVertex(const picture_area& picture, int32_t number);
// The face's vertex numbers in order: its four slots, then its extra list.
std::vector<int32_t> faceVertexNumbers(const polyface_3d& face);
// The face's plane equation and normal from its first three corners.
void setFacePlane(polyface_3d& face, const pnt_3d& p0, const pnt_3d& p1, const pnt_3d& p2);
// Marks every material slot empty; the picture then has no material.
void clearMaterials(picture_area& picture);
// Stores the record at its material number; false when that lies outside.
bool storeMaterial(picture_area& picture, const material_tbl& material);
// The material a face names, or the face's colour index's colour without a
// highlight when it names no stored one.
material_tbl faceMaterial(const picture_area& picture, const polyface_3d& face);

}  // namespace kvview
