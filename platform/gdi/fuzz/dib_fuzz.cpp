// Reads any bytes as a packed DIB (header, colour table, rows) and draws what it accepts.

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy, so that the header is read from aligned memory as callers pass it.
  const std::vector<std::uint8_t> dib(data, data + size);
  const std::optional<gdi::DibFormat> format = gdi::readDibFormat(dib.data(), dib.size());
  if (!format || dib.size() - format->tableEnd < format->imageSize) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateCompatibleBitmap(dc, 16, 16);
  HGDIOBJ previous = SelectObject(dc, surface);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  StretchDIBits(dc, 0, 0, 16, 16, 0, 0, format->width, format->height,
                dib.data() + format->tableEnd, info, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 0, 0, DWORD(format->width), DWORD(format->height), 0, 0, 0,
                    UINT(format->height), dib.data() + format->tableEnd, info, DIB_RGB_COLORS);
  SelectObject(dc, previous);
  DeleteObject(surface);
  DeleteDC(dc);
  return 0;
}
