// Plays any bytes as a Windows metafile onto the three kinds of context it may meet:
// pixels, and the Windows and enhanced metafiles being recorded.

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafiles.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bits(data, size);

  HDC raster = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateCompatibleBitmap(raster, 64, 64);
  HGDIOBJ previous = SelectObject(raster, surface);
  gdi::playMetafile(raster, bits);
  SelectObject(raster, previous);
  DeleteObject(surface);
  DeleteDC(raster);

  HDC wmf = CreateMetaFileA(nullptr);
  gdi::playMetafile(wmf, bits);
  DeleteMetaFile(CloseMetaFile(wmf));

  HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  gdi::playMetafile(emf, bits);
  DeleteEnhMetaFile(CloseEnhMetaFile(emf));
  return 0;
}
