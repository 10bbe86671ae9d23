// The text form of a scene: lines of comma-separated fields, the first a
// two-digit record code. Lines before the header are skipped; each record
// kind has its least number of fields and the result a shorter one gives.

#include "display/raytrace/scene.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace kvview {
namespace {

constexpr std::size_t kLineLength = 254;
constexpr std::size_t kFieldLength = 49;

using Fields = std::vector<std::string>;

// One line without its end, cut to its first 254 characters; nothing at the
// end of the file.
std::optional<std::string> readLine(std::FILE* stream) {
  std::string line;
  int c = std::fgetc(stream);
  if (c == EOF) return std::nullopt;
  for (; c != EOF && c != '\n'; c = std::fgetc(stream))
    if (line.size() < kLineLength && c != '\r') line.push_back(static_cast<char>(c));
  return line;
}

Fields split(std::string_view line) {
  Fields fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.emplace_back(line.substr(start, std::min(comma - start, kFieldLength)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::string_view trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

// A decimal number whatever the locale; 0 when the field holds none.
double real(const std::string& field) {
  const std::string_view text = trimmed(field);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// An integer or a real cut to one; -1, a number no table holds, when it lies
// beyond 32 bits.
int32_t integer(const std::string& field) {
  const double value = real(field);
  return std::abs(value) < 2147483648.0 ? static_cast<int32_t>(value) : -1;
}

std::string text(const std::string& field, std::size_t length) {
  return std::string(trimmed(field).substr(0, length));
}

void readFaceVertex(const Fields& f, Scene& scene) {
  scene.addFaceVertex(integer(f[1]), integer(f[2]));
}

void readVertex(const Fields& f, Scene& scene) {
  scene.vertices.push_back({integer(f[1]), {real(f[2]), real(f[3]), real(f[4])}});
}

void readName(const Fields& f, Scene& scene) { scene.name = text(f[1], 19); }

void readMaterial(const Fields& f, Scene& scene) {
  material_tbl material{};
  material.material_id = integer(f[1]);
  const std::string name = text(f[2], 28);
  std::memcpy(material.name, name.data(), name.size());
  material.red = static_cast<float>(real(f[3]));
  material.green = static_cast<float>(real(f[4]));
  material.blue = static_cast<float>(real(f[5]));
  material.specular = static_cast<float>(real(f[6]));
  material.shade_factor = static_cast<float>(real(f[7]));
  material.reserved = std::bit_cast<uint32_t>(static_cast<float>(real(f[8])));
  material.specular_exponent = integer(f[9]);
  scene.materials.push_back({material.material_id, material});
}

void readFaceAttributes(const Fields& f, Scene& scene) {
  scene.attributes.push_back({integer(f[1]), integer(f[2]), integer(f[3])});
}

void readPaletteEntry(const Fields& f, Scene& scene) {
  scene.palette.push_back({integer(f[1]),
                           {static_cast<float>(real(f[2])), static_cast<float>(real(f[3])),
                            static_cast<float>(real(f[4]))}});
}

struct TextRecord {
  int32_t code;
  std::size_t fields;  // the least, the code included
  int32_t too_few;     // the result of a record with fewer; 0 skips it
  void (*read)(const Fields&, Scene&);
};

constexpr std::array<TextRecord, 6> kTextRecords{{
    {1, 3, -97, readFaceVertex},
    {2, 5, -96, readVertex},
    {3, 2, 0, readName},
    {4, 10, -95, readMaterial},
    {5, 4, -94, readFaceAttributes},
    {6, 5, -93, readPaletteEntry},
}};

}  // namespace

int32_t readTextScene(std::FILE* stream, Scene& scene) {
  std::optional<std::string> line;
  while ((line = readLine(stream))) {
    const Fields fields = split(*line);
    if (fields.size() >= 3 && trimmed(fields[0]) == "00") {
      scene.header = SceneHeader{integer(fields[1]), integer(fields[2]),
                                 fields.size() > 3 ? integer(fields[3]) : 0};
      break;
    }
  }
  if (!scene.header) return -1;
  scene.any_record = true;
  while ((line = readLine(stream))) {
    const Fields fields = split(*line);
    const std::string_view code = trimmed(fields[0]);
    const auto record =
        std::find_if(kTextRecords.begin(), kTextRecords.end(), [&](const TextRecord& r) {
          return code.size() == 2 && code[0] == '0' && code[1] - '0' == r.code;
        });
    if (record == kTextRecords.end()) continue;
    if (fields.size() < record->fields) {
      if (record->too_few != 0) return record->too_few;
      continue;
    }
    record->read(fields, scene);
  }
  return 0;
}

}  // namespace kvview
