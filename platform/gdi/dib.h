#pragma once
// Device-independent bitmaps, read and written field by field (little-endian).

#include "platform/win/types.h"

#include <QImage>

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace gdi {

// What a DIB's header and colour table say about its pixel rows.
struct DibFormat {
  int width;
  int height;  // rows, positive
  bool topDown;
  int bitCount;
  std::uint32_t masks[3];  // red, green, blue of 16- and 32-bit pixels
  std::vector<QRgb> colors;
  std::size_t tableEnd;   // bytes of header, masks and colour table
  std::size_t stride;     // bytes per row
  std::size_t imageSize;  // bytes of all rows
};

constexpr std::size_t kUnknownLength = std::numeric_limits<std::size_t>::max();

// The most pixels a bitmap of this layer may have (a gigabyte of true colour).
constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 28;

// Reads a header (any of the known sizes), its masks and its colour table from at most
// `available` bytes. Empty for anything this layer does not read: compression other than
// BI_RGB and BI_BITFIELDS, a bad size or bit count, or a stated image size that is
// smaller than the rows need.
std::optional<DibFormat> readDibFormat(const std::uint8_t* info,
                                       std::size_t available = kUnknownLength);

// `rows` consecutive pixel rows as they lie in memory, as a top-down true-colour image.
QImage decodeDibRows(const DibFormat& format, const std::uint8_t* bits, int rows);

// A true-colour image as a DIB of 1, 4, 8, 24 or 32 bits: the colour table (empty above
// 8 bits) and the rows, bottom row first.
struct DibPixels {
  std::vector<QRgb> colors;
  std::size_t stride;
  std::vector<std::uint8_t> rows;
};
std::optional<DibPixels> encodeDib(const QImage& image, int bitCount);

// The image's colours reduced to a table for 1, 4 or 8 bits per pixel: black and white,
// the sixteen colours of a standard 4-bit display, or up to 256 of its own.
QImage reduceColors(const QImage& image, int bitCount);

// A DIB as one block: information header, colour table and rows (a BMP file without
// its file header).
std::vector<std::uint8_t> encodePackedDib(const QImage& image, int bitCount);

std::optional<QImage> decodeBmpFile(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> encodeBmpFile(const QImage& image, int bitCount);

}  // namespace gdi
