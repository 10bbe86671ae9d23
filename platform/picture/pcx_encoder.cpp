/*
 * Turns a reduced picture into a whole PCX file in memory: a 128-byte header, the rows from top to
 * bottom and, for 8 bits, a palette after them. Each row is split into planes in a reused buffer,
 * and each plane is run-length encoded on its own, so no run crosses into the next plane or row.
 */
#include "platform/gdi/little_endian.h"
#include "platform/picture/picture_encoders.h"

namespace picture {
namespace {

constexpr std::uint8_t kRunFlag = 0xC0;
// The count shares its byte with the two flag bits, which leaves it six: 100 equal bytes of 0
// become FF 00 E5 00, runs of 63 and 37.
constexpr int kLongestRun = 63;
constexpr int kDotsPerInch = 96;

// One plane of one row, run-length encoded: a run, or a single byte that could be taken
// for a run count, is written as a count byte and the value.
void encodeRow(gdi::ByteWriter& out, const std::vector<std::uint8_t>& row) {
  for (std::size_t i = 0; i < row.size();) {
    std::size_t run = 1;
    while (i + run < row.size() && row[i + run] == row[i] && run < kLongestRun) ++run;
    // A lone C5 is written as C1 C5, since a reader would take it for a count of 5.
    if (run > 1 || row[i] >= kRunFlag) out.u8(std::uint8_t(kRunFlag | run));
    out.u8(row[i]);
    i += run;
  }
}

}  // namespace

std::vector<std::uint8_t> encodePcx(const QImage& image, int bitsPerPixel) {
  const bool indexed = bitsPerPixel < 24;
  const int bitsPerPlanePixel = bitsPerPixel == 1 || bitsPerPixel == 4 ? 1 : 8;
  const int planes = bitsPerPixel == 4 ? 4 : bitsPerPixel == 24 ? 3 : 1;
  const int width = image.width(), height = image.height();
  const int rowBytes = (width * bitsPerPlanePixel + 7) / 8;
  // A 37-pixel row at 1 bit takes 5 bytes and is padded to 6.
  const int bytesPerLine = rowBytes + rowBytes % 2;  // an even number
  const QList<QRgb> colors = image.colorTable();

  gdi::ByteWriter out;
  out.u8(0x0A);  // ZSoft
  out.u8(5);     // version
  out.u8(1);     // run-length encoded
  out.u8(std::uint8_t(bitsPerPlanePixel));
  for (int value : {0, 0, width - 1, height - 1, kDotsPerInch, kDotsPerInch})
    out.u16(std::uint16_t(value));
  for (int i = 0; i < 16; ++i) {  // the palette of up to 16 colours
    const QRgb color = indexed && bitsPerPixel <= 4 && i < colors.size() ? colors[i] : 0;
    out.u8(std::uint8_t(qRed(color)));
    out.u8(std::uint8_t(qGreen(color)));
    out.u8(std::uint8_t(qBlue(color)));
  }
  out.u8(0);
  out.u8(std::uint8_t(planes));
  out.u16(std::uint16_t(bytesPerLine));
  out.u16(1);  // colour palette
  out.u16(std::uint16_t(width));
  out.u16(std::uint16_t(height));
  out.zeros(54);

  std::vector<std::uint8_t> plane(static_cast<std::size_t>(bytesPerLine));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* pixels = image.constScanLine(y);
    for (int p = 0; p < planes; ++p) {
      // The 1-bit branch only sets bits, so those of the previous plane must be cleared first.
      std::fill(plane.begin(), plane.end(), 0);
      for (int x = 0; x < width; ++x) {
        if (bitsPerPlanePixel == 1) {
          // Bit p of the index goes to plane p, the leftmost pixel in the top bit: index 5 sets
          // its pixel in planes 0 and 2.
          if (pixels[x] >> p & 1) plane[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        } else if (indexed) {
          plane[x] = pixels[x];
        } else {
          const QRgb rgb = reinterpret_cast<const QRgb*>(pixels)[x];
          plane[x] = std::uint8_t(p == 0 ? qRed(rgb) : p == 1 ? qGreen(rgb) : qBlue(rgb));
        }
      }
      encodeRow(out, plane);
    }
  }

  if (bitsPerPixel == 8) {
    out.u8(0x0C);  // the 256-colour palette follows
    for (int i = 0; i < 256; ++i) {
      // Entries past the image's own table are black, which keeps the palette at its fixed 768
      // bytes.
      const QRgb color = i < colors.size() ? colors[i] : 0;
      out.u8(std::uint8_t(qRed(color)));
      out.u8(std::uint8_t(qGreen(color)));
      out.u8(std::uint8_t(qBlue(color)));
    }
  }
  return out.take();
}

}  // namespace picture
