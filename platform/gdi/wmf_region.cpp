#include "platform/gdi/wmf_region.h"

#include "platform/gdi/wmf_records.h"

#include <algorithm>
#include <limits>

namespace gdi::wmf {
namespace {

constexpr std::uint16_t kRegionType = 6;
// Values Windows writes into two fields that readers ignore: the object count, and the
// region's size, which counts the record's function word with the region's bytes.
constexpr std::uint32_t kObjectCount = 0x2F6;
constexpr std::size_t kSizeBias = 2;
constexpr std::size_t kRegionHeaderWords = 11;
constexpr std::size_t kMaxBytes = std::numeric_limits<std::int16_t>::max() - kSizeBias;

// One band: its top and bottom and the left and right edge of each rectangle.
struct Band {
  std::int16_t top;
  std::int16_t bottom;
  std::vector<std::int16_t> edges;
};

std::vector<Band> bandsOf(const QRegion& region) {
  std::vector<Band> bands;
  for (const QRect& rect : region) {
    const std::int16_t top = toShort(rect.top()), bottom = toShort(rect.top() + rect.height());
    if (bands.empty() || bands.back().top != top || bands.back().bottom != bottom)
      bands.push_back({top, bottom, {}});
    bands.back().edges.push_back(toShort(rect.left()));
    bands.back().edges.push_back(toShort(rect.left() + rect.width()));
  }
  return bands;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeRegion(const QRegion& region) {
  const std::vector<Band> bands = bandsOf(region);
  std::size_t bytes = 2 * kRegionHeaderWords, mostEdges = 0;
  for (const Band& band : bands) {
    bytes += 2 * (4 + band.edges.size());  // count, top, bottom, edges, count again
    mostEdges = std::max(mostEdges, band.edges.size());
  }
  if (bytes > kMaxBytes) return std::nullopt;
  const QRect bounds = region.boundingRect();
  ByteWriter out;
  out.u16(0);  // next in chain
  out.u16(kRegionType);
  out.u32(kObjectCount);
  out.i16(std::int16_t(bytes + kSizeBias));
  out.i16(std::int16_t(bands.size()));
  out.i16(std::int16_t(mostEdges));
  for (int value : {bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                    bounds.top() + bounds.height()})
    out.i16(toShort(value));
  for (const Band& band : bands) {
    const auto count = std::int16_t(band.edges.size());
    out.i16(count);
    out.i16(band.top);
    out.i16(band.bottom);
    for (std::int16_t edge : band.edges) out.i16(edge);
    out.i16(count);
  }
  return out.take();
}

std::optional<QRegion> decodeRegion(std::span<const std::uint8_t> parameters) {
  const std::size_t words = parameters.size() / 2;
  auto value = [&](std::size_t i) { return int(std::int16_t(read16(&parameters[2 * i]))); };
  // A region of more bytes than its size field counts is none Windows writes; refusing it
  // keeps the rectangles few enough to be joined one by one.
  if (words < kRegionHeaderWords || parameters.size() > kMaxBytes ||
      read16(&parameters[2]) != kRegionType)
    return std::nullopt;
  const int scanCount = value(5);
  if (scanCount < 0) return std::nullopt;
  QRegion region;
  std::size_t next = kRegionHeaderWords;
  for (int scan = 0; scan < scanCount; ++scan) {
    if (words < next + 3) return std::nullopt;
    const int count = value(next), top = value(next + 1), bottom = value(next + 2);
    if (count < 0 || count % 2 != 0 || words < next + 3 + std::size_t(count) + 1)
      return std::nullopt;
    for (std::size_t edge = next + 3; edge < next + 3 + std::size_t(count); edge += 2) {
      const int left = value(edge), right = value(edge + 1);
      if (left < right && top < bottom) region += QRect(left, top, right - left, bottom - top);
    }
    next += 3 + std::size_t(count) + 1;
  }
  return region;
}

QRegion wholePlane() {
  constexpr int low = std::numeric_limits<std::int16_t>::min();
  constexpr int high = std::numeric_limits<std::int16_t>::max();
  return QRegion(low, low, high - low, high - low);
}

}  // namespace gdi::wmf
