#include "platform/picture/picture_files.h"

#include "platform/gdi/dib.h"
#include "platform/gdi/guarded.h"
#include "platform/picture/picture_encoders.h"

#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace picture {
namespace {

constexpr int kLargestPcxOrTga = 0xFFFF;

// The picture's colours as the depth holds them: an 8-bit indexed image below 24 bits.
QImage reduced(const QImage& image, int bitsPerPixel) {
  return bitsPerPixel == 24 ? image.convertToFormat(QImage::Format_RGB32)
                            : gdi::reduceColors(image, bitsPerPixel);
}

// Qt's writers store an indexed image in 8 bits unless it is a two-colour one.
QImage forQtWriter(const QImage& image, int format, int bitsPerPixel) {
  if (format == kJpeg && bitsPerPixel < 24) return image.convertToFormat(QImage::Format_Grayscale8);
  if (bitsPerPixel == 1) return image.convertToFormat(QImage::Format_Mono);
  return image;
}

// JPEG quality from the quality factor: 2 the best (100), 255 the smallest file (0).
int jpegQuality(int qualityFactor) {
  if (qualityFactor == 0) return -1;
  const int factor = std::clamp(qualityFactor, 2, 255);
  return int(std::lround(100.0 - (factor - 2) * 100.0 / 253));
}

const char* qtFormatName(int format) {
  switch (format) {
    case kJpeg: return "jpeg";
    case kPng: return "png";
    default: return "tiff";
  }
}

bool writeBytes(QSaveFile& file, const std::vector<std::uint8_t>& bytes) {
  const auto size = qint64(bytes.size());
  return !bytes.empty() && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

// Writes the picture into the open file; false when that fails.
bool encode(QSaveFile& file, const QImage& image, int format, int bitsPerPixel, int qualityFactor) {
  switch (format) {
    case kBmp: return writeBytes(file, gdi::encodeBmpFile(image, bitsPerPixel));
    case kPcx: return writeBytes(file, encodePcx(image, bitsPerPixel));
    case kTga: return writeBytes(file, encodeTga(image, bitsPerPixel));
    default: {
      QImageWriter writer(&file, qtFormatName(format));
      if (format == kJpeg) writer.setQuality(jpegQuality(qualityFactor));
      return writer.write(forQtWriter(image, format, bitsPerPixel));
    }
  }
}

bool knownFormat(int format) {
  return format == kBmp || format == kJpeg || format == kPng || format == kTiff || format == kPcx ||
         format == kTga;
}

}  // namespace

int writePicture(const BITMAPINFO* info, const void* bits, const std::string& fileName, int format,
                 int bitsPerPixel, int qualityFactor) {
  return gdi::guarded(kNotWritten, [&]() -> int {
    if (!knownFormat(format)) return kUnknownFormat;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24)
      return kUnsupportedDepth;
    std::optional<gdi::DibFormat> dib =
        gdi::readDibFormat(reinterpret_cast<const std::uint8_t*>(info));
    if (!dib || !bits) return kNotABitmap;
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

    QSaveFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::WriteOnly) ||
        !encode(file, image, format, bitsPerPixel, qualityFactor) || !file.commit())
      return kNotWritten;
    return kWritten;
  });
}

}  // namespace picture
