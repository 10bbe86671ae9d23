#pragma once
// Bitmap files as an image entity keeps them: the whole file in one buffer,
// checked once when it is loaded so that drawing may trust every offset in it.

#include <cstdint>
#include <span>

namespace kvview {

// The size of the file header before the information header.
constexpr std::size_t kBitmapFileHeaderSize = 14;

// The buffer (from kv_create_bmfileheader) of a bitmap file this library can
// hand to the device, or null: not a bitmap, a header or bit count it does
// not take, a size field that disagrees with the file's length, or pixel
// rows, colour table or bit offset that the file does not hold.
void* loadBitmapFile(const char* path);

// The checks of loadBitmapFile on bytes already in memory.
bool acceptedBitmap(std::span<const std::uint8_t> file);

struct BitmapSize {
  int32_t width;
  int32_t height;
};

// Width and height (its absolute value) of an accepted bitmap.
BitmapSize bitmapSize(const std::uint8_t* file);
// Where the pixel rows of an accepted bitmap start.
const std::uint8_t* bitmapBits(const std::uint8_t* file);

}  // namespace kvview
