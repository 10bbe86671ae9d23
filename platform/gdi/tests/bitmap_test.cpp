// Bitmaps and DIBs: BMP bytes in and out, and DIBs drawn onto a device context.

#include "platform/gdi/tests/gdi_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace gdi::testing;
using Bytes = std::vector<std::uint8_t>;

// Builds BMP files and packed DIBs byte by byte, hands them to the bitmap and DIB calls, and
// compares the resulting pixels with known colours. packedDib makes the header, colour table and
// rows; the drawing tests pass that to GDI through info and bits, while the file tests wrap it
// with bmpFile first. imageOf and pixelsOf turn a loaded bitmap back into a list of colours. The
// tests patch and read fields at fixed byte offsets, which hold only for a 14-byte file header
// followed by a 40-byte DIB header.
void put16(Bytes& out, std::uint32_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}
// Low half first, so the bytes come out little-endian: the table entry 0xFF0000 becomes 00 00 FF
// 00, which a DIB reads as blue 0, green 0, red 255.
void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A packed DIB: 40-byte header, colour table (0x00rrggbb entries), then the rows.
Bytes packedDib(int width, int height, int bitCount, const std::vector<std::uint32_t>& table,
                const Bytes& rows) {
  Bytes dib;
  put32(dib, 40);
  put32(dib, std::uint32_t(width));
  // A negative height survives the cast as two's complement: -2 is stored as 0xFFFFFFFE, which
  // marks the rows as running from the top down.
  put32(dib, std::uint32_t(height));
  put16(dib, 1);
  put16(dib, std::uint32_t(bitCount));
  put32(dib, BI_RGB);
  put32(dib, std::uint32_t(rows.size()));
  put32(dib, 0);
  put32(dib, 0);
  // The number of colours has to be stated for short tables: a zero here would mean a full table,
  // 16 entries at 4 bits, and the rows would be looked for too far on.
  put32(dib, std::uint32_t(table.size()));
  put32(dib, 0);
  for (std::uint32_t color : table) put32(dib, color);
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

// Puts the 14-byte file header before a packed DIB. tableEntries must equal the length of the
// table given to packedDib, since the offset of the rows is worked out from it: two entries give
// 14 + 40 + 8 = 62.
Bytes bmpFile(const Bytes& dib, std::size_t tableEntries) {
  Bytes file{'B', 'M'};
  put32(file, std::uint32_t(14 + dib.size()));
  put32(file, 0);
  put32(file, std::uint32_t(14 + 40 + 4 * tableEntries));
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

// The pointers from info and bits lead into the vector's own storage, so the DIB must outlive them
// and must not grow meanwhile.
const BITMAPINFO* info(const Bytes& dib) { return reinterpret_cast<const BITMAPINFO*>(dib.data()); }
const void* bits(const Bytes& dib, std::size_t tableEntries) {
  return dib.data() + 40 + 4 * tableEntries;
}

// 2 x 2, 24 bits, bottom row first: red green above blue white.
const Bytes kRows24{0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0,   // bottom: blue, white
                    0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0};  // top: red, green

// Reads a bitmap's pixels by selecting it into a temporary memory context. The deep copy is taken
// while the bitmap is selected, so the image stays valid after the caller deletes the bitmap.
QImage imageOf(HBITMAP bitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  QImage image = gdi::surfaceOf(dc)->pixels().copy();
  SelectObject(dc, previous);
  DeleteDC(dc);
  return image;
}

// The pixels of an image, top row first, left to right.
std::vector<COLORREF> pixelsOf(const QImage& image) {
  // Each Qt pixel is converted to a COLORREF, so that the list compares directly with constants
  // such as kRed.
  std::vector<COLORREF> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) pixels.push_back(colorRef(image.pixel(x, y)));
  return pixels;
}

TEST(GdiBitmaps, BmpFilesAreReadInEveryBitCount) {
  struct Case {
    const char* name;
    Bytes file;
    std::vector<COLORREF> pixels;
  };
  // Each row is 2 x 3 = 6 bytes padded to 8, so byte 8 starts the top row. Swapping the two halves
  // gives the same picture stored from the top down.
  const Bytes topDown24(kRows24.begin() + 8, kRows24.end());
  Bytes topDownRows = topDown24;
  topDownRows.insert(topDownRows.end(), kRows24.begin(), kRows24.begin() + 8);
  // Indexes are packed from the high bits down. In the 1-bit case the bottom row 0x40 starts with
  // bits 0 1, giving blue red, and the top row 0x80 with 1 0, giving red blue. In the 4-bit case
  // 0x01 is index 0, then 1. The 16-bit pixels are 0x7C00 and 0x03E0, five bits of red and five of
  // green.
  const Case cases[] = {
      {"24 bits", bmpFile(packedDib(2, 2, 24, {}, kRows24), 0), {kRed, kGreen, kBlue, kWhite}},
      {"24 bits top-down",
       bmpFile(packedDib(2, -2, 24, {}, topDownRows), 0),
       {kRed, kGreen, kBlue, kWhite}},
      {"1 bit",
       bmpFile(packedDib(2, 2, 1, {0x0000FF, 0xFF0000}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), 2),
       {kRed, kBlue, kBlue, kRed}},
      {"4 bits",
       bmpFile(packedDib(2, 1, 4, {0xFF0000, 0x00FF00}, {0x01, 0, 0, 0}), 2),
       {kRed, kGreen}},
      {"8 bits",
       bmpFile(packedDib(2, 1, 8, {0xFF0000, 0x00FF00}, {0, 1, 0, 0}), 2),
       {kRed, kGreen}},
      {"16 bits", bmpFile(packedDib(2, 1, 16, {}, {0x00, 0x7C, 0xE0, 0x03}), 0), {kRed, kGreen}},
  };
  for (const Case& c : cases) {
    HBITMAP bitmap = gdi::bitmapFromBmpFile(c.file);
    ASSERT_NE(bitmap, nullptr) << c.name;
    EXPECT_EQ(pixelsOf(imageOf(bitmap)), c.pixels) << c.name;
    DeleteObject(bitmap);
  }
}

// The unchanged file must load first; after that, a refusal can be put down to the bytes each case
// alters.
TEST(GdiBitmaps, FilesWhoseSizesDoNotMatchTheirBytesAreRefused) {
  const Bytes good = bmpFile(packedDib(2, 2, 24, {}, kRows24), 0);
  ASSERT_NE(gdi::bitmapFromBmpFile(good), nullptr);
  // Works on a copy, so the changes don't add up. The good file has 14 + 40 + 16 = 70 bytes, so
  // the low byte at offset 2 holds its whole size and changing that one byte is enough.
  auto changed = [&](std::size_t offset, std::uint8_t value) {
    Bytes file = good;
    file[offset] = value;
    return file;
  };
  Bytes truncated = good;
  truncated.pop_back();
  truncated[2] = std::uint8_t(truncated.size());  // a size field that agrees, rows too short
  const Bytes refused[] = {
      changed(2, std::uint8_t(good.size() + 1)),  // size field disagrees with the bytes
      truncated,
      changed(14 + 20, 1),  // stated image size smaller than the rows
      changed(14 + 14, 7),  // no such bit count
      changed(14 + 16, 1),  // run-length compression
      changed(14 + 4, 0),   // width 0
      changed(0, 'X'),      // not a BMP
      changed(14, 99),      // unknown header size
      Bytes(good.begin(), good.begin() + 20),
  };
  for (const Bytes& file : refused) EXPECT_EQ(gdi::bitmapFromBmpFile(file), nullptr);
}

TEST(GdiBitmaps, BmpFilesAreWrittenInEveryBitCountAndReadBack) {
  for (int bitCount : {1, 4, 8, 24, 32}) {
    // Ten pixels a row force padding at all of these depths but 32 bits: 2 bytes grow to 4, 5 to
    // 8, 10 to 12 and 30 to 32.
    MemoryDC surface(10, 7);
    // Colours that every bit count holds: black and white, and for 4 bits and more
    // colours of the standard sixteen.
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 10; ++x) {
        COLORREF color = (x + y) % 2 ? kBlack : kWhite;
        if (bitCount >= 4 && x > 5) color = y % 2 ? kRed : RGB(128, 128, 128);
        // This row is unlike the others and differs from pixel to pixel, so at 24 and 32 bits rows
        // in the wrong order would show.
        if (bitCount >= 24 && y == 6) color = RGB(x * 20, 7, 200);
        SetPixel(surface.dc(), x, y, color);
      }
    }
    const Bytes file = gdi::bmpFileFromBitmap(surface.bitmap(), bitCount);
    // More than the 14 + 40 bytes of headers must be there before the fixed offsets below are
    // read.
    ASSERT_GT(file.size(), 54u) << bitCount;
    EXPECT_EQ(file[0], 'B');
    // Puts the low three bytes of the size field together. One byte would not do: at 32 bits the
    // rows alone take 40 x 7 = 280 bytes.
    EXPECT_EQ(file[2] | file[3] << 8 | file[4] << 16, int(file.size())) << bitCount;
    EXPECT_EQ(file[28], bitCount);
    HBITMAP read = gdi::bitmapFromBmpFile(file);
    ASSERT_NE(read, nullptr) << bitCount;
    EXPECT_EQ(pixelsOf(imageOf(read)), pixelsOf(surface.image())) << bitCount;
    DeleteObject(read);
  }
  MemoryDC surface(2, 2);
  // 16 bits can be read but not written; that and a null bitmap both give an empty vector.
  EXPECT_TRUE(gdi::bmpFileFromBitmap(surface.bitmap(), 16).empty());
  EXPECT_TRUE(gdi::bmpFileFromBitmap(nullptr, 24).empty());
}

TEST(GdiBitmaps, StretchDIBitsScalesWithWholePixels) {
  const Bytes dib = packedDib(2, 2, 24, {}, kRows24);
  MemoryDC surface(10, 10);
  SetStretchBltMode(surface.dc(), COLORONCOLOR);
  // Each source pixel becomes a 2 x 2 block: columns 1 and 2 take the left one, 3 and 4 the right
  // one. The result counts the DIB's two rows, not the four drawn.
  EXPECT_EQ(StretchDIBits(surface.dc(), 1, 1, 4, 4, 0, 0, 2, 2, bits(dib, 0), info(dib),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  EXPECT_EQ(surface.row(1, 1, 4, kRed), "##..");
  EXPECT_EQ(surface.row(2, 1, 4, kGreen), "..##");
  EXPECT_EQ(surface.row(3, 1, 4, kBlue), "##..");
  EXPECT_EQ(surface.row(4, 1, 4, kWhite), "..##");
  // The destination ends at row 4, so row 5 still shows the white background.
  EXPECT_EQ(surface.row(5, 1, 4, kWhite), "####");

  // A negative destination width runs back from x = 5, which it leaves out, and mirrors;
  // the source rectangle counts from the bottom row, so row 1 is the top one (red, green).
  surface.fill(kBlack);
  StretchDIBits(surface.dc(), 5, 0, -2, 1, 0, 1, 2, 1, bits(dib, 0), info(dib), DIB_RGB_COLORS,
                SRCCOPY);
  EXPECT_EQ(surface.row(0, 2, 5, kBlack), "#..#");
  EXPECT_EQ(surface.at(4, 0), kRed);
  EXPECT_EQ(surface.at(3, 0), kGreen);
  // A raster code that isn't known draws nothing and reports 0 rows.
  EXPECT_EQ(StretchDIBits(surface.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits(dib, 0), info(dib),
                          DIB_RGB_COLORS, 0x00123456),
            0);
}

TEST(GdiBitmaps, SetDIBitsToDeviceCopiesRowsRightSideUp) {
  const Bytes dib = packedDib(2, 2, 24, {}, kRows24);
  MemoryDC surface(6, 6);
  EXPECT_EQ(SetDIBitsToDevice(surface.dc(), 3, 2, 2, 2, 0, 0, 0, 2, bits(dib, 0), info(dib),
                              DIB_RGB_COLORS),
            2);
  EXPECT_EQ(surface.at(3, 2), kRed);
  EXPECT_EQ(surface.at(4, 2), kGreen);
  EXPECT_EQ(surface.at(3, 3), kBlue);

  // Only the bottom row given (start 0, one line): it lands on the bottom row.
  surface.fill(kBlack);
  EXPECT_EQ(SetDIBitsToDevice(surface.dc(), 0, 0, 2, 2, 0, 0, 0, 1, bits(dib, 0), info(dib),
                              DIB_RGB_COLORS),
            1);
  EXPECT_EQ(surface.at(0, 1), kBlue);
  EXPECT_EQ(surface.at(0, 0), kBlack);
}

TEST(GdiBitmaps, GetDIBitsDescribesAndCopiesTheBitmap) {
  MemoryDC surface(3, 2);
  SetPixel(surface.dc(), 0, 0, kRed);
  SetPixel(surface.dc(), 2, 1, kBlue);

  // With no buffer and a bit count of 0, the call only fills in the header from the bitmap.
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  EXPECT_EQ(GetDIBits(surface.dc(), surface.bitmap(), 0, 0, nullptr, &query, DIB_RGB_COLORS), 2);
  EXPECT_EQ(query.bmiHeader.biWidth, 3);
  EXPECT_EQ(query.bmiHeader.biHeight, 2);
  EXPECT_EQ(query.bmiHeader.biBitCount, 32);

  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  request.bmiHeader.biWidth = 3;
  request.bmiHeader.biHeight = 2;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 24;
  // Three 24-bit pixels take 9 bytes, padded to 12 a row. The blue pixel at (2, 1) is therefore at
  // 2 x 3 = 6 in the first, bottom row, and the red one at (0, 0) starts the second row at 12.
  Bytes rows(2 * 12);
  EXPECT_EQ(GetDIBits(surface.dc(), surface.bitmap(), 0, 2, rows.data(), &request, DIB_RGB_COLORS),
            2);
  // Bottom row first, blue green red.
  EXPECT_EQ((Bytes(rows.begin() + 6, rows.begin() + 9)), (Bytes{0xFF, 0x00, 0x00}));
  EXPECT_EQ((Bytes(rows.begin() + 12, rows.begin() + 15)), (Bytes{0x00, 0x00, 0xFF}));
  EXPECT_EQ(GetDIBits(surface.dc(), nullptr, 0, 2, rows.data(), &request, DIB_RGB_COLORS), 0);
}

}  // namespace
