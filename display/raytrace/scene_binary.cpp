// The binary form of a scene: 200-byte little-endian records led by their
// int32 kind. A record of any other kind closes the face being built.

#include "display/raytrace/scene.h"

#include "display/shading/record_fields.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kvview {
namespace {

// Decodes fixed-size records one after another. Each record's leading number picks a reader from a
// table, and that reader appends what it decodes to the Scene. The readers take their fields from
// a shared cursor, so the order of the reads is the file layout. Numbers are not checked against
// the tables here; scenePicture does that later.
constexpr std::size_t kRecordSize = 200;
constexpr std::size_t kNameLength = 20;

void readHeader(FieldReader& in, Scene& scene) {
  const int32_t faces = in.i32(), vertices = in.i32();
  // The first header wins; a later one leaves the counts as they were.
  if (!scene.header) scene.header = SceneHeader{faces, vertices, in.i32()};
}

void readFaceVertex(FieldReader& in, Scene& scene) {
  // Read in its own statement because the order in which function arguments are evaluated is not
  // fixed.
  const int32_t face = in.i32();
  scene.addFaceVertex(face, in.i32());
}

void readVertex(FieldReader& in, Scene& scene) {
  const int32_t number = in.i32();
  const double x = in.f64(), y = in.f64();
  scene.vertices.push_back({number, {x, y, in.f64()}});
}

void readName(FieldReader& in, Scene& scene) {
  std::string name;
  for (std::size_t i = 0; i < kNameLength; ++i) {
    const char c = static_cast<char>(in.u8());
    if (c == '\0') break;
    name.push_back(c);
  }
  // A name that fills all 20 bytes without a zero keeps 19 characters.
  scene.name = name.substr(0, kNameLength - 1);
}

// The material number, then the 192-byte MATERIAL record.
void readMaterial(FieldReader& in, Scene& scene) {
  material_tbl material{};
  const int32_t number = in.i32();
  material.material_id = in.i32();
  for (char& c : material.description) c = static_cast<char>(in.u8());
  for (char& c : material.name) c = static_cast<char>(in.u8());
  material.description[sizeof material.description - 1] = '\0';
  material.name[sizeof material.name - 1] = '\0';
  material.red = in.f32();
  material.green = in.f32();
  material.blue = in.f32();
  material.specular = in.f32();
  material.shade_factor = in.f32();
  // Kept as raw bits; the ray tracer turns them back into a float.
  material.reserved = in.u32();
  material.specular_exponent = in.i32();
  scene.materials.push_back({number, material});
}

void readFaceAttributes(FieldReader& in, Scene& scene) {
  const int32_t face = in.i32(), colour = in.i32();
  scene.attributes.push_back({face, colour, in.i32()});
}

void readPaletteEntry(FieldReader& in, Scene& scene) {
  const int32_t index = in.i32();
  const float red = in.f32(), green = in.f32();
  scene.palette.push_back({index, {red, green, in.f32()}});
}

using RecordReader = void (*)(FieldReader&, Scene&);

// The position is the record kind, from 0 for the header to 6 for a palette entry, so reordering
// changes the format.
constexpr std::array<RecordReader, 7> kBinaryRecords{
    readHeader,   readFaceVertex,     readVertex,      readName,
    readMaterial, readFaceAttributes, readPaletteEntry};

}  // namespace

void readBinaryScene(std::FILE* stream, Scene& scene) {
  std::array<std::uint8_t, kRecordSize> record;
  // A short record at the end of the file fails this test and is dropped.
  while (std::fread(record.data(), 1, record.size(), stream) == record.size()) {
    scene.any_record = true;
    FieldReader in(record);
    const int32_t kind = in.i32();
    if (kind != 1) scene.closeFace();
    if (kind >= 0 && kind < static_cast<int32_t>(kBinaryRecords.size()))
      kBinaryRecords[kind](in, scene);
  }
}

}  // namespace kvview
