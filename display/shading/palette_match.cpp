// Colours reduced to a palette of at most 256 entries.

#include "display/shading/palette_match.h"

#include "display/kvshade.h"
#include "kernel/kvmath.h"

#include <algorithm>

namespace {

// Maps a colour to an index in a palette that fills up as new colours arrive. Channels are limited
// to the range from 0 to 1 first, so both the search and a stored entry use the limited values. A
// close entry is reused, a free slot is filled next, and a full palette falls back to the smallest
// squared distance.
float clamped(float channel) {
  if (channel <= KV_TOLERANCE) return 0.0f;
  return channel > 1.0000002f ? 1.0f : channel;
}

// Less than 0.01 apart by the kernel's relative tolerance.
bool close(float a, float b) { return std::abs(a - b) < 0.01 - 1.01e-7; }

}  // namespace

namespace kvview {

int32_t paletteIndex(float red, float green, float blue, rgb_color* palette, int32_t& count) {
  const rgb_color wanted{clamped(red), clamped(green), clamped(blue)};
  // Limiting the count keeps the loops and the append within the table even if the caller's count
  // is out of range.
  const int32_t entries = std::clamp(count, 0, KV_PALETTE_SIZE);
  for (int32_t i = 0; i < entries; ++i) {
    const rgb_color& entry = palette[i];
    // The first entry close in all three channels wins, even if a later one is closer.
    if (close(entry.red, wanted.red) && close(entry.green, wanted.green) &&
        close(entry.blue, wanted.blue))
      return i;
  }
  if (entries < KV_PALETTE_SIZE) {
    palette[entries] = wanted;
    count = entries + 1;
    return entries;
  }
  int32_t nearest = 0;
  double best = 1e300;
  for (int32_t i = 0; i < entries; ++i) {
    const double dr = palette[i].red - wanted.red, dg = palette[i].green - wanted.green,
                 db = palette[i].blue - wanted.blue;
    const double distance = dr * dr + dg * dg + db * db;
    // An entry must be better by more than the tolerance, so near ties keep the lower index.
    if (distance < best - KV_TOLERANCE) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace kvview

extern "C" int32_t kv_find_color(const scrn_glb* context, float red, float green, float blue,
                                 rgb_color* palette, int32_t* count) {
  // A missing argument gives index 0, which cannot be told apart from a match on the first entry.
  if (!context || !palette || !count) return 0;
  return kvview::paletteIndex(red, green, blue, palette, *count);
}
