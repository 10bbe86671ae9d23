// The shade file's records, field by field.

#include "display/shading/shade_records.h"

#include "display/shading/record_fields.h"

namespace kvview {

namespace {

// N comes from the array's type, so the length written is the record's size. A short write answers
// false.
template <std::size_t N>
bool put(std::FILE* file, const std::array<std::uint8_t, N>& bytes) {
  return std::fwrite(bytes.data(), 1, N, file) == N;
}

// The caller names N, as nothing in the arguments gives it. A partly read record is dropped whole.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> take(std::FILE* file) {
  std::array<std::uint8_t, N> bytes{};
  if (std::fread(bytes.data(), 1, N, file) != N) return std::nullopt;
  return bytes;
}

}  // namespace

bool writePixel(std::FILE* file, const ShadePixel& pixel) {
  std::array<std::uint8_t, kPixelRecordSize> bytes{};
  // The writer fills the array in place through its span; put then sends the filled bytes.
  FieldWriter out(bytes);
  out.i32(pixel.x);
  out.i32(pixel.y);
  out.i32(pixel.index);
  return put(file, bytes);
}

bool writeFacet(std::FILE* file, const ShadeFacet& facet) {
  std::array<std::uint8_t, kFacetRecordSize> bytes{};
  FieldWriter out(bytes);
  // All four points go out whatever the count, which keeps the record at a fixed size: 4 points of
  // 16 bytes make 64, and the four integers after them bring it to 80.
  for (const pnt_2d& point : facet.points) {
    out.f64(point.x);
    out.f64(point.y);
  }
  // Index comes before count, at byte 64; readFacet takes the fields in this same order.
  out.i32(facet.index);
  out.i32(facet.count);
  out.i32(facet.value);
  out.i32(facet.colour);
  return put(file, bytes);
}

bool writePaletteEntry(std::FILE* file, const rgb_color& colour) {
  std::array<std::uint8_t, kPaletteEntrySize> bytes{};
  FieldWriter out(bytes);
  out.f32(colour.red);
  out.f32(colour.green);
  out.f32(colour.blue);
  return put(file, bytes);
}

// The trailer is written in the order readTrailer expects. It goes last in the file, where
// kv_draw_shadefile looks for it.
bool writeTrailer(std::FILE* file, const ShadeTrailer& trailer) {
  std::array<std::uint8_t, kTrailerSize> bytes{};
  FieldWriter out(bytes);
  out.i32(trailer.records);
  out.i32(trailer.palette_count);
  out.i32(trailer.kind);
  return put(file, bytes);
}

std::optional<ShadePixel> readPixel(std::FILE* file) {
  const auto bytes = take<kPixelRecordSize>(file);
  if (!bytes) return std::nullopt;
  FieldReader in(*bytes);
  ShadePixel pixel{};
  pixel.x = in.i32();
  pixel.y = in.i32();
  pixel.index = in.i32();
  return pixel;
}

std::optional<ShadeFacet> readFacet(std::FILE* file) {
  const auto bytes = take<kFacetRecordSize>(file);
  if (!bytes) return std::nullopt;
  // The reader only views the array held in bytes, which therefore has to outlive it.
  FieldReader in(*bytes);
  ShadeFacet facet{};
  for (pnt_2d& point : facet.points) {
    point.x = in.f64();
    point.y = in.f64();
  }
  facet.index = in.i32();
  // The count is handed on as stored, so a caller must check it before using it as a bound on
  // points.
  facet.count = in.i32();
  facet.value = in.i32();
  facet.colour = in.i32();
  return facet;
}

std::optional<rgb_color> readPaletteEntry(std::FILE* file) {
  const auto bytes = take<kPaletteEntrySize>(file);
  if (!bytes) return std::nullopt;
  FieldReader in(*bytes);
  rgb_color colour{};
  colour.red = in.f32();
  colour.green = in.f32();
  colour.blue = in.f32();
  return colour;
}

// Reads from the current position: the caller first seeks to 12 bytes before the end. The counts
// and the kind come back unchecked.
std::optional<ShadeTrailer> readTrailer(std::FILE* file) {
  const auto bytes = take<kTrailerSize>(file);
  if (!bytes) return std::nullopt;
  FieldReader in(*bytes);
  ShadeTrailer trailer{};
  trailer.records = in.i32();
  trailer.palette_count = in.i32();
  trailer.kind = in.i32();
  return trailer;
}

}  // namespace kvview
