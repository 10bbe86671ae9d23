/*
 * Converts a device-independent bitmap into a picture file: the arguments and the header are
 * checked first, then the rows are decoded, reduced to the depth asked for, encoded in memory and
 * saved in one step. BMP, PCX and TGA have encoders of their own, while JPEG, PNG and TIFF go
 * through Qt's image writer. A failure at any of these stages ends the work with a result code,
 * which is turned into text at the end if the caller wants a reason.
 */
#include "platform/picture/picture_files.h"

#include "platform/gdi/dib.h"
#include "support/guarded.h"
#include "platform/picture/picture_encoders.h"
#include "platform/stream/streams.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace picture {
namespace {

constexpr int kLargestPcxOrTga = 0xFFFF;

// The picture's colours as the depth holds them: an 8-bit indexed image below 24 bits.
QImage reduced(const QImage& image, int bitsPerPixel) {
  // The 24-bit branch must give 32-bit pixels, because the PCX and TGA encoders read its rows as
  // QRgb.
  return bitsPerPixel == 24 ? image.convertToFormat(QImage::Format_RGB32)
                            : gdi::reduceColors(image, bitsPerPixel);
}

// Qt's writers store an indexed image in 8 bits unless it is a two-colour one.
QImage forQtWriter(const QImage& image, int format, int bitsPerPixel) {
  // Tested before the 1-bit case, so a two-colour JPEG becomes grey too; 4-bit pictures for PNG
  // and TIFF stay 8-bit indexed.
  if (format == kJpeg && bitsPerPixel < 24) return image.convertToFormat(QImage::Format_Grayscale8);
  if (bitsPerPixel == 1) return image.convertToFormat(QImage::Format_Mono);
  return image;
}

// JPEG quality from the quality factor: 2 the best (100), 255 the smallest file (0).
int jpegQuality(int qualityFactor) {
  // -1 leaves the choice to Qt's default quality.
  if (qualityFactor == 0) return -1;
  const int factor = std::clamp(qualityFactor, 2, 255);
  // Factor 200 gives 100 - 198 * 100 / 253, rounded to 22; a factor of 1 or a negative one counts
  // as 2.
  return int(std::lround(100.0 - (factor - 2) * 100.0 / 253));
}

const char* qtFormatName(int format) {
  switch (format) {
    case kJpeg: return "jpeg";
    case kPng: return "png";
    default: return "tiff";
  }
}

// The picture file's bytes; empty when the picture cannot be encoded.
std::vector<std::uint8_t> encode(const QImage& image, int format, int bitsPerPixel,
                                 int qualityFactor) {
  switch (format) {
    case kBmp: return gdi::encodeBmpFile(image, bitsPerPixel);
    case kPcx: return encodePcx(image, bitsPerPixel);
    case kTga: return encodeTga(image, bitsPerPixel);
    default: {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, qtFormatName(format));
      if (format == kJpeg) writer.setQuality(jpegQuality(qualityFactor));
      // The empty result is what tells writePicture of the failure; it answers kNotWritten.
      if (!writer.write(forQtWriter(image, format, bitsPerPixel))) return {};
      return {bytes.begin(), bytes.end()};
    }
  }
}

bool knownFormat(int format) {
  return format == kBmp || format == kJpeg || format == kPng || format == kTiff || format == kPcx ||
         format == kTga;
}

// Why writePicture answered as it did, for the answers the system gives no reason for.
std::string describe(int result) {
  switch (result) {
    case kNotABitmap: return "the bitmap cannot be read.";
    case kUnknownFormat: return "the picture type is not known.";
    case kUnsupportedDepth: return "a picture is saved with 1, 4, 8 or 24 bits a pixel.";
    case kTooLarge: return "a PCX or TGA picture is at most 65535 pixels wide and high.";
    case kNoMemory: return "the picture does not fit into memory.";
    // kNotWritten ends here when no system reason was recorded, as after an empty encoding.
    default: return "the picture cannot be encoded.";
  }
}

}  // namespace

int writePicture(const BITMAPINFO* info, const void* bits, const std::string& fileName, int format,
                 int bitsPerPixel, int qualityFactor, std::string* reason) {
  // Declared outside the lambda because it is read after the lambda has returned.
  std::string systemReason;
  const int result = vorn::guarded(kNotWritten, [&]() -> int {
    if (!knownFormat(format)) return kUnknownFormat;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24)
      return kUnsupportedDepth;
    std::optional<gdi::DibFormat> dib =
        gdi::readDibFormat(reinterpret_cast<const std::uint8_t*>(info));
    if (!dib || !bits) return kNotABitmap;
    // Judged from the header alone, before the rows are decoded.
    if ((format == kPcx || format == kTga) &&
        (dib->width > kLargestPcxOrTga || dib->height > kLargestPcxOrTga))
      return kTooLarge;
    QImage image;
    try {
      image = reduced(gdi::decodeDibRows(*dib, static_cast<const std::uint8_t*>(bits), dib->height),
                      bitsPerPixel);
    } catch (const std::bad_alloc&) {
      return kNoMemory;
    }
    if (image.isNull()) return kNotABitmap;

    const std::vector<std::uint8_t> bytes = encode(image, format, bitsPerPixel, qualityFactor);
    if (bytes.empty()) return kNotWritten;
    try {
      vstream::saveAtomically(fileName, bytes);
    } catch (const vstream::StreamError& error) {
      systemReason = error.what();
      return kNotWritten;
    }
    return kWritten;
  });
  // On success the caller's string is left as it was; otherwise the text of the save error, if
  // there is one, goes before the general one.
  if (reason && result != kWritten)
    *reason = systemReason.empty() ? describe(result) : systemReason;
  return result;
}

}  // namespace picture
