/*
 * Builds the 22-byte header of a placeable metafile: ten 16-bit words, then a checksum that is the
 * XOR of them all.
 */
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafiles.h"

#include <algorithm>
#include <limits>

namespace gdi {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// Saturates instead of wrapping: 40000 becomes 32767, while -1 is stored as 0xFFFF.
std::uint16_t toWord(int value) {
  return std::uint16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                       std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::array<std::uint8_t, 22> placeableHeader(const RECT& box, int unitsPerInch) {
  const std::uint16_t words[10] = {
      std::uint16_t(kPlaceableKey),
      std::uint16_t(kPlaceableKey >> 16),
      0,  // metafile handle
      toWord(box.left),
      toWord(box.top),
      toWord(box.right),
      toWord(box.bottom),
      std::uint16_t(std::clamp(unitsPerInch, 0, 0xFFFF)),
      0,
      0  // reserved
  };
  ByteWriter out;
  std::uint16_t checksum = 0;
  for (std::uint16_t word : words) {
    out.u16(word);
    checksum ^= word;
  }
  out.u16(checksum);
  std::array<std::uint8_t, 22> header;
  // Ten words and the checksum make 11 * 2 = 22 bytes, which fill the array exactly; the copy
  // itself checks no bounds.
  std::ranges::copy(out.bytes(), header.begin());
  return header;
}

}  // namespace gdi
