#pragma once
// The records of the shade file, written and read field by field,
// little-endian: 12-byte pixels, 80-byte facets, 12-byte palette entries and
// the 12-byte trailer {records, palette entries, kind}.

#include "kernel/kvrecord.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace kvview {

constexpr long kPixelRecordSize = 12;
constexpr long kFacetRecordSize = 80;
constexpr long kPaletteEntrySize = 12;
constexpr long kTrailerSize = 12;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct ShadePixel {
  int32_t x;
  int32_t y;
  int32_t index;
};

struct ShadeFacet {
  std::array<pnt_2d, 4> points;
  int32_t index;
  int32_t count;
  int32_t value;
  int32_t colour;
};

struct ShadeTrailer {
  int32_t records;
  int32_t palette_count;
  int32_t kind;
};

// Each write answers whether the whole record went out.
bool writePixel(std::FILE* file, const ShadePixel& pixel);
bool writeFacet(std::FILE* file, const ShadeFacet& facet);
bool writePaletteEntry(std::FILE* file, const rgb_color& colour);
bool writeTrailer(std::FILE* file, const ShadeTrailer& trailer);

// Each read answers nothing when the file ends inside the record.
std::optional<ShadePixel> readPixel(std::FILE* file);
std::optional<ShadeFacet> readFacet(std::FILE* file);
std::optional<rgb_color> readPaletteEntry(std::FILE* file);
std::optional<ShadeTrailer> readTrailer(std::FILE* file);

}  // namespace kvview
