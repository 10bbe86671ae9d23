// Bitmaps and device-independent bitmaps.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/bitmaps.h"
#include "platform/gdi/coordinates.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/rop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace gdi;

namespace {

HBITMAP bitmapOf(std::shared_ptr<RasterSurface> surface) {
  if (surface->pixels().isNull()) return nullptr;
  return registerAs<HBITMAP>(std::make_shared<Bitmap>(std::move(surface)));
}

HBITMAP bitmapOf(const QImage& image) {
  return image.isNull() ? nullptr : bitmapOf(std::make_shared<RasterSurface>(image));
}

// Black, as a new bitmap starts.
HBITMAP blankBitmap(QSize size) {
  if (double(size.width()) * size.height() > double(kMaxPixels)) return nullptr;
  return bitmapOf(std::make_shared<RasterSurface>(size, qRgb(0, 0, 0)));
}

const std::uint8_t* bytes(const void* pointer) { return static_cast<const std::uint8_t*>(pointer); }

// Turns a rectangle of a bottom-up DIB, whose rows count from the bottom, into the same
// rectangle of the top-down image of its `rows` rows.
BlitRect fromBottomUp(const BlitRect& rect, int rows) {
  // DIB row r is image row rows - 1 - r. A positive height names the lowest DIB row, that
  // is the highest image row of the rectangle; a negative one the DIB row above the
  // rectangle, from which it runs back (and mirrors).
  const std::int64_t y = std::int64_t(rows) - rect.y - rect.height;
  return {rect.x, toCoordinate(y), rect.width, rect.height};
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  return withDC(dc, HBITMAP(nullptr), [&](DeviceContext&) -> HBITMAP {
    if (width < 0 || height < 0) return nullptr;
    return blankBitmap(QSize(std::max(width, 1), std::max(height, 1)));
  });
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  return withDC(dc, 0, [&](DeviceContext&) -> int {
    std::shared_ptr<Bitmap> found = lookup<Bitmap>(bitmap);
    if (!found || !info || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    const QImage& image = found->surface->pixels();
    if (!bits && header.biBitCount == 0) {
      header.biWidth = image.width();
      header.biHeight = image.height();
      header.biPlanes = 1;
      header.biBitCount = 32;
      header.biCompression = BI_RGB;
      header.biSizeImage = DWORD(image.width()) * 4 * image.height();
      header.biClrUsed = 0;
      return image.height();
    }
    const bool topDown = header.biHeight < 0;
    std::optional<DibPixels> dib = encodeDib(topDown ? image.mirrored() : image, header.biBitCount);
    if (!dib) return 0;
    header.biWidth = image.width();
    header.biHeight = topDown ? -image.height() : image.height();
    header.biPlanes = 1;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(dib->rows.size());
    header.biClrUsed = DWORD(dib->colors.size());
    for (std::size_t i = 0; i < dib->colors.size(); ++i)
      info->bmiColors[i] = RGBQUAD{BYTE(qBlue(dib->colors[i])), BYTE(qGreen(dib->colors[i])),
                                   BYTE(qRed(dib->colors[i])), 0};
    if (!bits) return image.height();
    const UINT rows = UINT(image.height());
    if (start >= rows) return 0;
    const UINT copied = std::min(lines, rows - start);
    std::memcpy(bits, dib->rows.data() + start * dib->stride, copied * dib->stride);
    return int(copied);
  });
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource,
                  int ySource, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  return withDC(dc, 0, [&](DeviceContext& context) -> int {
    if (!knownRasterCode(rop)) return 0;
    std::optional<DibFormat> format = readDibFormat(bytes(info));
    if (!format || !bits || usage != DIB_RGB_COLORS) return 0;
    const QImage image = decodeDibRows(*format, bytes(bits), format->height);
    if (image.isNull()) return 0;
    BlitRect source{xSource, ySource, sourceWidth, sourceHeight};
    if (!format->topDown) source = fromBottomUp(source, format->height);
    context.device().stretchImage(context.state(), {xDest, yDest, destWidth, destHeight}, image,
                                  source, rop);
    return std::abs(sourceHeight);
  });
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource,
                      int ySource, UINT startScan, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT usage) {
  return withDC(dc, 0, [&](DeviceContext& context) -> int {
    std::optional<DibFormat> format = readDibFormat(bytes(info));
    if (!format || !bits || usage != DIB_RGB_COLORS) return 0;
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
    // Rows are counted in the order they lie in memory: from the bottom of a bottom-up
    // DIB, from the top of a top-down one. bits holds rows startScan onwards.
    const std::int64_t bandFirst = startScan;
    const std::int64_t bandEnd =
        std::min<std::int64_t>(std::int64_t(startScan) + lines, format->height);
    const std::int64_t first = std::max<std::int64_t>(ySource, bandFirst);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t(ySource) + height, bandEnd);
    if (first >= end) return 0;
    const int bandRows = int(bandEnd - bandFirst);
    const QImage band = decodeDibRows(*format, bytes(bits), bandRows);
    if (band.isNull()) return 0;
    const int rows = int(end - first);
    // The top row of the copy: the last row in memory of a bottom-up DIB.
    const std::int64_t top = format->topDown ? first : end - 1;
    const int bandRow = int(format->topDown ? top - bandFirst : bandEnd - 1 - top);
    const int destRow = toCoordinate(format->topDown ? yDest + (top - ySource)
                                                     : yDest + (ySource + height - 1 - top));
    context.device().stretchImage(context.state(), {xDest, destRow, int(width), rows}, band,
                                  {xSource, bandRow, int(width), rows}, SRCCOPY);
    return rows;
  });
}

namespace gdi {

HBITMAP bitmapFromBmpFile(std::span<const std::uint8_t> file) {
  return vorn::guarded(HBITMAP(nullptr), [&]() -> HBITMAP {
    std::optional<QImage> image = decodeBmpFile(file);
    return image ? bitmapOf(*image) : nullptr;
  });
}

std::vector<std::uint8_t> bmpFileFromBitmap(HBITMAP bitmap, int bitsPerPixel) {
  return vorn::guarded(std::vector<std::uint8_t>(), [&] {
    std::shared_ptr<Bitmap> found = lookup<Bitmap>(bitmap);
    return found ? encodeBmpFile(found->surface->pixels(), bitsPerPixel)
                 : std::vector<std::uint8_t>();
  });
}

}  // namespace gdi
