// Picture files of each format at each depth, read back by ImageMagick and by their
// headers, and the writer's refusals.

#include "platform/picture/picture_files.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/gdi/tests/outside_tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using gdi::read16;
using gdi::read32;
using gdi::testing::runTool;
using gdi::testing::ToolRun;

// A 37 x 23 picture (odd sizes, so rows need padding) of bands in six colours of the
// standard 16-colour display, so that 4 bits and more keep it exactly.
QImage bands() {
  const QRgb colors[] = {qRgb(255, 0, 0),     qRgb(0, 128, 0), qRgb(0, 0, 255),
                         qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(255, 255, 0)};
  QImage image(37, 23, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colors[(x / 7 + y / 5) % 6]);
  return image;
}

// The picture as the program hands it over: a 24-bit DIB, header and rows apart.
struct Dib {
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> rows;
};

Dib dibOf(const QImage& image) {
  const std::vector<std::uint8_t> packed = gdi::encodePackedDib(image, 24);
  return {{packed.begin(), packed.begin() + 40}, {packed.begin() + 40, packed.end()}};
}

std::vector<std::uint8_t> contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

// Bits per pixel as the file's own header states them, read from the published layout of
// each format.
int storedBitsPerPixel(int format, const std::vector<std::uint8_t>& file) {
  switch (format) {
    case picture::kBmp: return read16(&file[28]);
    case picture::kPcx: return file[3] * file[65];
    case picture::kTga: return file[16];
    case picture::kPng: {  // IHDR: bit depth and colour type (2 RGB, 3 palette, 0 grey)
      const int depth = file[24], type = file[25];
      return type == 2 ? 3 * depth : depth;
    }
    case picture::kJpeg: {  // the components of the start-of-frame segment
      for (std::size_t i = 2; i + 9 < file.size();) {
        const int marker = file[i + 1];
        if (marker == 0xC0 || marker == 0xC2) return 8 * file[i + 9];
        i += 2 + (file[i + 2] << 8 | file[i + 3]);
      }
      return 0;
    }
    default: {  // TIFF: bits per sample times samples per pixel, from the first directory
      const std::size_t directory = read32(&file[4]);
      int bits = 1, samples = 1;
      for (std::size_t n = 0, count = read16(&file[directory]); n < count; ++n) {
        const std::uint8_t* entry = &file[directory + 2 + 12 * n];
        if (read16(entry) == 258)
          bits = read32(entry + 4) == 1 ? read16(entry + 8) : read16(&file[read32(entry + 8)]);
        if (read16(entry) == 277) samples = read16(entry + 8);
      }
      return bits * samples;
    }
  }
}

// The pixels as ImageMagick decodes them, turned as the file says (TGA rows run upwards).
QImage decoded(const QString& path) {
  const ToolRun run = runTool("convert", {path, "-auto-orient", "-depth", "8", "ppm:-"});
  EXPECT_TRUE(run.started && run.exitCode == 0) << run.err;
  return QImage::fromData(QByteArray::fromStdString(run.out), "PPM");
}

TEST(PictureFiles, EachFormatAtEachDepthIsReadAsWritten) {
  const QImage picture = bands();
  const Dib dib = dibOf(picture);
  struct Format {
    int code;
    const char* extension;
    const char* magick;
    std::map<int, int> stored;  // depth asked for -> bits per pixel in the file
    bool lossless;
  };
  const Format formats[] = {
      {picture::kBmp, "bmp", "BMP3", {{1, 1}, {4, 4}, {8, 8}, {24, 24}}, true},
      {picture::kPcx, "pcx", "PCX", {{1, 1}, {4, 4}, {8, 8}, {24, 24}}, true},
      {picture::kPng, "png", "PNG", {{1, 1}, {4, 8}, {8, 8}, {24, 24}}, true},
      {picture::kTiff, "tif", "TIFF", {{1, 1}, {4, 8}, {8, 8}, {24, 24}}, true},
      {picture::kTga, "tga", "TGA", {{1, 8}, {4, 8}, {8, 8}, {24, 24}}, true},
      {picture::kJpeg, "jpg", "JPEG", {{1, 8}, {4, 8}, {8, 8}, {24, 24}}, false},
  };
  QTemporaryDir dir;
  for (const Format& format : formats) {
    for (const auto& [depth, stored] : format.stored) {
      const std::string name = std::string(format.extension) + " at " + std::to_string(depth);
      const QString path =
          dir.filePath(QString("%1-%2.%3").arg(format.extension).arg(depth).arg(format.extension));
      ASSERT_EQ(picture::writePicture(reinterpret_cast<const BITMAPINFO*>(dib.info.data()),
                                      dib.rows.data(), path.toStdString(), format.code, depth, 0),
                picture::kWritten)
          << name;

      const ToolRun identify = runTool("identify", {"-format", "%m %w %h %k", path});
      ASSERT_TRUE(identify.started) << "identify could not be run";
      EXPECT_EQ(identify.exitCode, 0) << name << ": " << identify.err;
      std::istringstream fields(identify.out);
      std::string magick;
      int width = 0, height = 0, colors = 0;
      fields >> magick >> width >> height >> colors;
      EXPECT_EQ(magick, format.magick) << name;
      EXPECT_EQ(QSize(width, height), picture.size()) << name;
      EXPECT_EQ(storedBitsPerPixel(format.code, contents(path)), stored) << name;

      if (!format.lossless) continue;
      EXPECT_LE(colors, depth < 24 ? 1 << depth : 6) << name;
      QImage expected = (depth == 1 ? gdi::reduceColors(picture, 1) : picture)
                            .convertToFormat(QImage::Format_RGB32);
      // ImageMagick takes the 0 bits of a monochrome PCX as white whatever its palette
      // says; the palette written, and ZSoft's own programs, take them as black.
      if (format.code == picture::kPcx && depth == 1) expected.invertPixels();
      EXPECT_TRUE(imagesMatch(expected, decoded(path),
                              std::string(format.extension) + std::to_string(depth)));
    }
  }
}

TEST(PictureFiles, JpegQualityFactorTradesDetailForSize) {
  QImage photo(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) photo.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
  const Dib dib = dibOf(photo);
  QTemporaryDir dir;
  std::map<int, int> estimated;
  for (int factor : {3, 200}) {
    const QString path = dir.filePath(QString("q%1.jpg").arg(factor));
    ASSERT_EQ(
        picture::writePicture(reinterpret_cast<const BITMAPINFO*>(dib.info.data()), dib.rows.data(),
                              path.toStdString(), picture::kJpeg, 24, factor),
        picture::kWritten);
    estimated[factor] = std::stoi(runTool("identify", {"-format", "%Q", path}).out);
  }
  EXPECT_GE(estimated[3], 98);
  EXPECT_LE(estimated[200], 30);
}

TEST(PictureFiles, RefuseWhatTheyCannotWriteAndLeaveNoFile) {
  const Dib dib = dibOf(bands());
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.info.data());
  std::vector<std::uint8_t> broken = dib.info;
  broken[0] = 0;  // no header size
  QTemporaryDir dir;
  const std::string path = dir.filePath("x.png").toStdString();
  struct Case {
    const BITMAPINFO* info;
    std::string file;
    int format, depth, result;
  };
  const Case cases[] = {
      {info, path, 99, 24, picture::kUnknownFormat},
      {info, path, picture::kPng, 16, picture::kUnsupportedDepth},
      {reinterpret_cast<const BITMAPINFO*>(broken.data()), path, picture::kPng, 24,
       picture::kNotABitmap},
      {info, dir.filePath("no/folder/x.png").toStdString(), picture::kPng, 24,
       picture::kNotWritten},
  };
  for (const Case& c : cases)
    EXPECT_EQ(picture::writePicture(c.info, dib.rows.data(), c.file, c.format, c.depth, 0),
              c.result)
        << c.format << " " << c.depth;
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  // PCX and TGA say their sizes in 16 bits.
  std::vector<std::uint8_t> wide = dib.info;
  gdi::ByteWriter fields;
  fields.u32(70000);  // width
  std::copy(fields.bytes().begin(), fields.bytes().end(), wide.begin() + 4);
  std::fill(wide.begin() + 20, wide.begin() + 24, 0);  // no stated image size
  EXPECT_EQ(picture::writePicture(reinterpret_cast<const BITMAPINFO*>(wide.data()), dib.rows.data(),
                                  dir.filePath("x.tga").toStdString(), picture::kTga, 24, 0),
            picture::kTooLarge);
}

}  // namespace
