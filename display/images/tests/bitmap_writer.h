#pragma once
// Small bitmap files written field by field for the image tests: any of the
// three header sizes, the bit counts they take, a colour table below 16 bits,
// rows bottom up.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace bitmaps {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline int indexAt(int x, int y, int bits) { return (x * 3 + y * 5) % (1 << bits); }

// A picture whose colours differ from pixel to pixel within what the bit
// count can show: indexes into the colour table, or the colour itself.
inline Rgb colourAt(int x, int y, int bits) {
  if (bits <= 8) {
    const int index = indexAt(x, y, bits);
    return {uint8_t(index * 37), uint8_t(255 - index * 11), uint8_t(index * 101)};
  }
  if (bits == 16)
    return {uint8_t((x * 40) & 0xF8), uint8_t((y * 56) & 0xF8), uint8_t(((x + y) * 24) & 0xF8)};
  return {uint8_t(x * 29 + 3), uint8_t(y * 41 + 7), uint8_t((x ^ y) * 17)};
}

class Bytes {
 public:
  void u8(uint32_t v) { data.push_back(uint8_t(v)); }
  void u16(uint32_t v) { u8(v), u8(v >> 8); }
  void u32(uint32_t v) { u16(v), u16(v >> 16); }
  std::vector<uint8_t> data;
};

inline std::vector<uint8_t> bmp(int width, int height, int bits, uint32_t header = 40) {
  const int colours = bits <= 8 ? 1 << bits : 0;
  const uint32_t entry = header == 12 ? 3 : 4;
  const uint32_t stride = (uint32_t(width) * bits + 31) / 32 * 4;
  const uint32_t offset = 14 + header + colours * entry;
  const uint32_t size = offset + stride * uint32_t(height);
  Bytes out;
  out.u8('B'), out.u8('M'), out.u32(size), out.u32(0), out.u32(offset);
  out.u32(header);
  if (header == 12) {
    out.u16(width), out.u16(height), out.u16(1), out.u16(bits);
  } else {
    out.u32(width), out.u32(height), out.u16(1), out.u16(bits);
    out.u32(0), out.u32(stride * height), out.u32(2835), out.u32(2835), out.u32(0), out.u32(0);
    for (uint32_t i = 40; i < header; ++i) out.u8(0);
  }
  for (int i = 0; i < colours; ++i) {
    const Rgb colour{uint8_t(i * 37), uint8_t(255 - i * 11), uint8_t(i * 101)};
    out.u8(colour.b), out.u8(colour.g), out.u8(colour.r);
    if (entry == 4) out.u8(0);
  }
  for (int row = height - 1; row >= 0; --row) {
    Bytes line;
    uint32_t acc = 0;
    int filled = 0;
    for (int x = 0; x < width; ++x) {
      const Rgb c = colourAt(x, row, bits);
      if (bits <= 8) {
        acc = acc << bits | uint32_t(indexAt(x, row, bits));
        filled += bits;
        if (filled == 8) line.u8(acc), acc = 0, filled = 0;
      } else if (bits == 16) {
        line.u16(uint32_t(c.r >> 3) << 10 | uint32_t(c.g >> 3) << 5 | uint32_t(c.b >> 3));
      } else {
        line.u8(c.b), line.u8(c.g), line.u8(c.r);
        if (bits == 32) line.u8(0);
      }
    }
    if (filled) line.u8(acc << (8 - filled));
    line.data.resize(stride, 0);
    out.data.insert(out.data.end(), line.data.begin(), line.data.end());
  }
  return out.data;
}

inline void save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace bitmaps
