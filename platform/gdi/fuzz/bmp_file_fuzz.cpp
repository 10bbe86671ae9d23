// Reads any bytes as a BMP file, as a bitmap is loaded from one.

#include "platform/gdi/bitmaps.h"
#include "platform/gdi/objects.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (HBITMAP bitmap = gdi::bitmapFromBmpFile(std::span(data, size))) DeleteObject(bitmap);
  return 0;
}
