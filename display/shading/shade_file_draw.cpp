// A shade file painted into the window. The file's trailer is trusted no
// further than the file's size: records past its end, facets with a count
// outside 1 to 4 and palette indexes outside its palette are left out.

#include "display/kvshade.h"
#include "display/shading/shade_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace kvview;

// Far beyond any device, near enough to stay a device coordinate.
constexpr double kDeviceLimit = 1e7;

// Only the first count points are looked at, so count must already lie within 1 to 4. NaN and
// infinity fail as well as far coordinates.
bool onDevice(const ShadeFacet& facet) {
  return std::all_of(facet.points.begin(), facet.points.begin() + facet.count, [](const pnt_2d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < kDeviceLimit &&
           std::abs(p.y) < kDeviceLimit;
  });
}

}  // namespace

// Answers 99 for a null argument, 98 when the file cannot be opened or sought to its end, 97 when
// no trailer can be read, otherwise 0, even if records were left out.
extern "C" int32_t kv_draw_shadefile(scrn_glb* context, const char* shade_file) {
  if (!context || !shade_file) return 99;
  const File file(std::fopen(shade_file, "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return 98;
  const long size = std::ftell(file.get());
  if (size < kTrailerSize || std::fseek(file.get(), size - kTrailerSize, SEEK_SET) != 0) return 97;
  const std::optional<ShadeTrailer> trailer = readTrailer(file.get());
  if (!trailer) return 97;

  const long body = size - kTrailerSize;
  // The claimed count is held to what the body can contain: a 204-byte file has a body of 192
  // bytes, room for at most 16 entries.
  const int32_t entries = static_cast<int32_t>(std::clamp<long>(
      trailer->palette_count, 0, std::min<long>(KV_PALETTE_SIZE, body / kPaletteEntrySize)));
  // The palette lies directly before the trailer, so its start is found from the end and also
  // bounds the records.
  const long records_end = body - entries * kPaletteEntrySize;
  rgb_color palette[KV_PALETTE_SIZE];
  std::fseek(file.get(), records_end, SEEK_SET);
  for (int32_t i = 0; i < entries; ++i)
    palette[i] = readPaletteEntry(file.get()).value_or(rgb_color{});
  if (entries > 0) kv_create_palette(context, palette, entries);

  // With no entries every index is refused, and nothing is drawn.
  const auto inPalette = [entries](int32_t index) { return index >= 0 && index < entries; };
  std::fseek(file.get(), 0, SEEK_SET);
  if (trailer->kind == 0) {
    // A negative count becomes 0, and the division drops an incomplete last record.
    const long count =
        std::min<long>(std::max(trailer->records, 0), records_end / kPixelRecordSize);
    for (long i = 0; i < count; ++i) {
      const std::optional<ShadePixel> pixel = readPixel(file.get());
      if (pixel && inPalette(pixel->index))
        kv_draw_facet_pnt(context, pixel->x, pixel->y, pixel->index);
    }
  } else if (trailer->kind == 1 || trailer->kind == 2) {
    const long count =
        std::min<long>(std::max(trailer->records, 0), records_end / kFacetRecordSize);
    for (long i = 0; i < count; ++i) {
      // Reading moves on by a whole record even when the facet is left out, so the next one starts
      // in the right place.
      const std::optional<ShadeFacet> facet = readFacet(file.get());
      if (facet && facet->count >= 1 && facet->count <= 4 && inPalette(facet->index) &&
          onDevice(*facet))
        kv_fill_facet(context, facet->points.data(), facet->count, facet->index, facet->value,
                      facet->colour);
    }
  }
  return 0;
}
