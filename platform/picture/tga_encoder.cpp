/*
 * Builds an uncompressed TGA file in memory: an 18-byte header, the colour map of an indexed
 * picture, then the pixels. Colours are stored as blue, green, red, in the map and in true-colour
 * pixels alike.
 */
#include "platform/gdi/little_endian.h"
#include "platform/picture/picture_encoders.h"

namespace picture {
namespace {

constexpr std::uint8_t kColorMapped = 1;
constexpr std::uint8_t kTrueColor = 2;

}  // namespace

std::vector<std::uint8_t> encodeTga(const QImage& image, int bitsPerPixel) {
  const bool indexed = bitsPerPixel < 24;
  // Empty at 24 bits, so the map length is written as 0 and the map loop adds nothing.
  const QList<QRgb> colors = indexed ? image.colorTable() : QList<QRgb>();
  gdi::ByteWriter out;
  out.u8(0);  // no image identification
  out.u8(indexed ? 1 : 0);
  out.u8(indexed ? kColorMapped : kTrueColor);
  out.u16(0);  // first colour map entry
  out.u16(std::uint16_t(colors.size()));
  out.u8(indexed ? 24 : 0);  // bits per colour map entry
  out.u16(0);                // origin
  out.u16(0);
  out.u16(std::uint16_t(image.width()));
  out.u16(std::uint16_t(image.height()));
  out.u8(indexed ? 8 : 24);
  out.u8(0);  // rows bottom up, no alpha
  for (QRgb color : colors) {
    out.u8(std::uint8_t(qBlue(color)));
    out.u8(std::uint8_t(qGreen(color)));
    out.u8(std::uint8_t(qRed(color)));
  }
  // Starts at the last row, as the 0 descriptor byte above promises.
  for (int y = image.height() - 1; y >= 0; --y) {
    const std::uint8_t* pixels = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (indexed) {
        // One byte for each index even at 1 and 4 bits, matching the 8 in the header.
        out.u8(pixels[x]);
        continue;
      }
      const QRgb rgb = reinterpret_cast<const QRgb*>(pixels)[x];
      out.u8(std::uint8_t(qBlue(rgb)));
      out.u8(std::uint8_t(qGreen(rgb)));
      out.u8(std::uint8_t(qRed(rgb)));
    }
  }
  return out.take();
}

}  // namespace picture
