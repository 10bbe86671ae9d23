#pragma once
// Bitmaps and device-independent bitmaps (DIBs). A bitmap of this layer holds true
// colour; DIBs of 1, 4, 8, 16, 24 and 32 bits per pixel are read, and 1, 4, 8, 24 and
// 32 bits written. A DIB is given as a BITMAPINFO (whose header may also be the 12-byte
// core header or a longer version of the information header, read by its size field)
// and its pixel rows, bottom row first unless the height is negative.

#include "platform/win/types.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The colour table follows the header; the caller allocates room for it.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A true-colour bitmap of the given size, black at first.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Reads a bitmap as a DIB in the bit count that info's header asks for: with bits null
// and a bit count of 0 the header is filled in (size, 32 bits) and nothing else;
// otherwise the colour table (up to 8 bits) and, when bits is given, scan lines start
// to start + lines - 1 counted from the bottom. Returns the lines copied (non-zero for a
// header query), 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);

// Copies the DIB's source rectangle onto the destination rectangle, stretching with
// whole pixels; for a bottom-up DIB ySource counts from the bottom row. Returns the
// lines copied, 0 on failure.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource,
                  int ySource, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);

// Copies without stretching; bits holds the scan lines startScan to
// startScan + lines - 1 counted from the bottom. Returns the lines copied, 0 on failure.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource,
                      int ySource, UINT startScan, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT usage);

namespace gdi {

// A bitmap made from the bytes of a BMP file; null when they are not one whose sizes
// agree with its header.
HBITMAP bitmapFromBmpFile(std::span<const std::uint8_t> file);

// The bitmap as the bytes of a BMP file with 1, 4, 8, 24 or 32 bits per pixel (colours
// reduced to a fitting table below 24 bits); empty on failure.
std::vector<std::uint8_t> bmpFileFromBitmap(HBITMAP bitmap, int bitsPerPixel);

}  // namespace gdi
