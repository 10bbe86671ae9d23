#pragma once
// What a scene file holds, read from either form before it becomes a
// picture: the header, the faces as lists of vertex numbers in the order they
// were read, the vertices, the name, the materials, the face attributes and
// the palette entries.

#include "database/kvtable.h"
#include "kernel/kvrecord.h"
#include "kernel/kvsolid.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kvview {

struct SceneHeader {
  int32_t faces;
  int32_t vertices;
  int32_t palette;
};

struct SceneVertex {
  int32_t number;
  pnt_3d at;
};

struct SceneMaterial {
  int32_t number;
  material_tbl material;
};

struct SceneFaceAttributes {
  int32_t face;
  int32_t colour;
  int32_t material;
};

struct ScenePaletteEntry {
  int32_t index;
  rgb_color colour;
};

struct Scene {
  std::optional<SceneHeader> header;
  bool any_record = false;
  std::vector<std::vector<int32_t>> faces;
  std::vector<SceneVertex> vertices;
  std::optional<std::string> name;
  std::vector<SceneMaterial> materials;
  std::vector<SceneFaceAttributes> attributes;
  std::vector<ScenePaletteEntry> palette;

  // Adds the vertex to the open face when it has this face number, else
  // to a new face.
  void addFaceVertex(int32_t face, int32_t vertex) {
    if (!face_open_ || face != open_number_) faces.emplace_back();
    face_open_ = true;
    open_number_ = face;
    faces.back().push_back(vertex);
  }
  // The next face record starts a new face.
  void closeFace() { face_open_ = false; }

 private:
  bool face_open_ = false;
  int32_t open_number_ = 0;
};

enum class SceneForm { Text, Binary };

// The records of a text scene from its header line on: 0, -1 without a
// header line, or the result of the first record with too few fields.
int32_t readTextScene(std::FILE* stream, Scene& scene);
// Every whole 200-byte record of a binary scene.
void readBinaryScene(std::FILE* stream, Scene& scene);

// The picture, cleared, filled with what the scene holds; the reader's result
// for what the scene lacks, or the form's memory result.
int32_t scenePicture(const Scene& scene, SceneForm form, picture_area& picture);

}  // namespace kvview
