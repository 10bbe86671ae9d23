/*
 * Translates between images and the byte layout of device-independent bitmaps, in both directions.
 * Reading goes through readDibFormat, which checks the header and works out masks, colours and
 * sizes; decodeDibRows then relies on those results and does no range checks of its own. Writing
 * goes through encodeDib, which yields a colour table and bottom-up rows that writePackedDib puts
 * behind a 40-byte header. The BMP file functions add or check the 14-byte file header around the
 * same steps.
 */
#include "platform/gdi/dib.h"

#include "platform/gdi/bitmaps.h"
#include "platform/gdi/little_endian.h"

#include <bit>

namespace gdi {
namespace {

constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;

bool knownHeaderSize(std::size_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

std::size_t strideOf(int width, int bitCount) {
  // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, hence 12 bytes.
  return (std::size_t(width) * bitCount + 31) / 32 * 4;
}

// A colour channel of a masked pixel, scaled to 8 bits.
int channel(std::uint32_t pixel, std::uint32_t mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  std::uint32_t value = (pixel & mask) >> shift;
  std::uint32_t maximum = mask >> shift;
  // Adding half the maximum rounds to nearest: in a 5-bit channel 16 becomes (4080 + 15) / 31 =
  // 132. The product is 64 bits wide because a mask may cover all 32 bits.
  return int((std::uint64_t(value) * 255 + maximum / 2) / maximum);
}

}  // namespace

std::optional<DibFormat> readDibFormat(const std::uint8_t* info, std::size_t available) {
  if (!info || available < 4) return std::nullopt;
  const std::size_t headerSize = read32(info);
  if (!knownHeaderSize(headerSize) || available < headerSize) return std::nullopt;

  const bool core = headerSize == kCoreHeaderSize;
  std::int64_t width, height;
  int planes, bitCount;
  std::uint32_t compression = BI_RGB, stated = 0, colorsUsed = 0;
  if (core) {
    width = read16(info + 4);
    height = read16(info + 6);
    planes = read16(info + 8);
    bitCount = read16(info + 10);
  } else {
    width = std::int32_t(read32(info + 4));
    height = std::int32_t(read32(info + 8));
    planes = read16(info + 12);
    bitCount = read16(info + 14);
    compression = read32(info + 16);
    stated = read32(info + 20);
    colorsUsed = read32(info + 32);
  }
  const bool topDown = height < 0;
  // The 64-bit type lets the lowest 32-bit height be negated without overflow.
  height = height < 0 ? -height : height;
  if (width <= 0 || height == 0 || planes != 1) return std::nullopt;
  // Bounding the area here also keeps the casts to int below in range.
  if (std::uint64_t(width) * std::uint64_t(height) > kMaxPixels) return std::nullopt;
  const bool masked = bitCount == 16 || bitCount == 32;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && !masked)
    return std::nullopt;
  if (compression != BI_RGB && !(compression == BI_BITFIELDS && masked)) return std::nullopt;

  DibFormat format{int(width), int(height), topDown,    bitCount,
                   {},         {},          headerSize, strideOf(int(width), bitCount),
                   0};
  format.imageSize = format.stride * format.height;
  // Zero means that no size was stated. A larger value passes, but imageSize stays the computed
  // one.
  if (stated != 0 && stated < format.imageSize) return std::nullopt;

  if (compression == BI_BITFIELDS) {
    // The masks follow a 40-byte header; longer headers hold them themselves.
    const std::uint8_t* masks = info + kInfoHeaderSize;
    // Offset 40 fits both layouts: behind a 40-byte header the masks are extra and push the table
    // to byte 52, while longer headers already count them in their size.
    if (headerSize == kInfoHeaderSize) {
      format.tableEnd += 12;
      if (available < format.tableEnd) return std::nullopt;
    }
    for (int i = 0; i < 3; ++i) format.masks[i] = read32(masks + 4 * i);
  } else if (bitCount == 16) {
    format.masks[0] = 0x7C00, format.masks[1] = 0x03E0, format.masks[2] = 0x001F;
  } else {
    format.masks[0] = 0xFF0000, format.masks[1] = 0xFF00, format.masks[2] = 0xFF;
  }

  const std::size_t maxColors = bitCount <= 8 ? std::size_t(1) << bitCount : 0;
  // Above 8 bits a stated table is only skipped: 10 entries behind a 40-byte header move tableEnd
  // to 80, and format.colors stays empty.
  const std::size_t colors = colorsUsed ? colorsUsed : maxColors;
  if (bitCount <= 8 && colors > maxColors) return std::nullopt;
  const std::size_t entrySize = core ? 3 : 4;
  // tableEnd is at most available here, so the subtraction cannot wrap; the cap on the count is
  // tested ahead of the multiplication.
  if (colors > (1u << 16) || available - format.tableEnd < colors * entrySize) return std::nullopt;
  const std::uint8_t* table = info + format.tableEnd;
  if (bitCount <= 8) {
    for (std::size_t i = 0; i < colors; ++i) {
      const std::uint8_t* entry = table + i * entrySize;
      format.colors.push_back(qRgb(entry[2], entry[1], entry[0]));
    }
    // Black fills the missing entries, so that each index a pixel can hold, up to 255 at 8 bits,
    // finds a colour in decodeDibRows.
    format.colors.resize(maxColors, qRgb(0, 0, 0));
  }
  format.tableEnd += colors * entrySize;
  return format;
}

// The caller must supply rows * stride readable bytes. A null image comes back when Qt cannot
// allocate one.
QImage decodeDibRows(const DibFormat& format, const std::uint8_t* bits, int rows) {
  QImage image(format.width, rows, QImage::Format_RGB32);
  if (image.isNull()) return image;
  for (int memoryRow = 0; memoryRow < rows; ++memoryRow) {
    const std::uint8_t* source = bits + std::size_t(memoryRow) * format.stride;
    auto* out =
        reinterpret_cast<QRgb*>(image.scanLine(format.topDown ? memoryRow : rows - 1 - memoryRow));
    for (int x = 0; x < format.width; ++x) {
      switch (format.bitCount) {
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: out[x] = format.colors[source[x / 8] >> (7 - x % 8) & 1]; break;
        case 4: out[x] = format.colors[source[x / 2] >> (x % 2 ? 0 : 4) & 0xF]; break;
        case 8: out[x] = format.colors[source[x]]; break;
        case 24: {
          const std::uint8_t* p = source + 3 * x;
          out[x] = qRgb(p[2], p[1], p[0]);
          break;
        }
        default: {  // 16 or 32 bits through the masks
          std::uint32_t pixel =
              format.bitCount == 16 ? read16(source + 2 * x) : read32(source + 4 * x);
          out[x] = qRgb(channel(pixel, format.masks[0]), channel(pixel, format.masks[1]),
                        channel(pixel, format.masks[2]));
        }
      }
    }
  }
  return image;
}

QImage reduceColors(const QImage& image, int bitCount) {
  if (bitCount == 8)
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  static const QList<QRgb> blackAndWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
  // The sixteen colours of a standard 4-bit display.
  static const QList<QRgb> sixteen{
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return image.convertToFormat(QImage::Format_Indexed8, bitCount == 1 ? blackAndWhite : sixteen,
                               Qt::ThresholdDither);
}

std::optional<DibPixels> encodeDib(const QImage& image, int bitCount) {
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return std::nullopt;
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  DibPixels dib{{}, strideOf(source.width(), bitCount), {}};
  // The cases for 1 and 4 bits OR into the bytes, so they need zeros; padding and the fourth byte
  // of 32-bit pixels also stay zero.
  dib.rows.assign(dib.stride * source.height(), 0);
  QImage palettized;
  if (bitCount <= 8) {
    palettized = reduceColors(source, bitCount);
    const QList<QRgb> table = palettized.colorTable();
    dib.colors.assign(table.begin(), table.end());
  }
  for (int y = 0; y < source.height(); ++y) {
    std::uint8_t* out = dib.rows.data() + std::size_t(source.height() - 1 - y) * dib.stride;
    const auto* rgb = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    const std::uint8_t* index = bitCount <= 8 ? palettized.constScanLine(y) : nullptr;
    for (int x = 0; x < source.width(); ++x) {
      switch (bitCount) {
        case 1: out[x / 8] |= std::uint8_t((index[x] & 1) << (7 - x % 8)); break;
        case 4: out[x / 2] |= std::uint8_t((index[x] & 0xF) << (x % 2 ? 0 : 4)); break;
        case 8: out[x] = index[x]; break;
        default: {
          std::uint8_t* p = out + x * (bitCount / 8);
          p[0] = std::uint8_t(qBlue(rgb[x]));
          p[1] = std::uint8_t(qGreen(rgb[x]));
          p[2] = std::uint8_t(qRed(rgb[x]));
        }
      }
    }
  }
  return dib;
}

std::optional<QImage> decodeBmpFile(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  // A file that is cut short or has trailing bytes is refused, since the stated length must match
  // exactly.
  if (read32(file.data() + 2) != file.size()) return std::nullopt;
  const std::size_t bitsOffset = read32(file.data() + 10);
  std::optional<DibFormat> format =
      readDibFormat(file.data() + kFileHeaderSize, file.size() - kFileHeaderSize);
  // Checking the offset against the file size first keeps the subtraction from wrapping. Pixels
  // may start after a gap but not inside the headers or the colour table.
  if (!format || bitsOffset < kFileHeaderSize + format->tableEnd || bitsOffset > file.size() ||
      file.size() - bitsOffset < format->imageSize)
    return std::nullopt;
  return decodeDibRows(*format, file.data() + bitsOffset, format->height);
}

namespace {

// The information header, the colour table and the rows.
void writePackedDib(ByteWriter& out, QSize size, int bitCount, const DibPixels& dib) {
  out.u32(kInfoHeaderSize);
  out.u32(std::uint32_t(size.width()));
  out.u32(std::uint32_t(size.height()));
  out.u16(1);  // planes
  out.u16(std::uint16_t(bitCount));
  out.u32(BI_RGB);
  out.u32(std::uint32_t(dib.rows.size()));
  out.u32(3780);  // 96 dots per inch in dots per metre
  out.u32(3780);
  // An 8-bit table may be shorter than 256 entries, so its real length is stated.
  out.u32(std::uint32_t(dib.colors.size()));
  out.u32(0);  // all colours important
  for (QRgb color : dib.colors) {
    out.u8(std::uint8_t(qBlue(color)));
    out.u8(std::uint8_t(qGreen(color)));
    out.u8(std::uint8_t(qRed(color)));
    out.u8(0);
  }
  out.append(dib.rows);
}

}  // namespace

std::vector<std::uint8_t> encodePackedDib(const QImage& image, int bitCount) {
  std::optional<DibPixels> dib = encodeDib(image, bitCount);
  if (!dib) return {};
  ByteWriter out;
  writePackedDib(out, image.size(), bitCount, *dib);
  return out.take();
}

std::vector<std::uint8_t> encodeBmpFile(const QImage& image, int bitCount) {
  std::optional<DibPixels> dib = encodeDib(image, bitCount);
  if (!dib) return {};
  // The table size is known only after encodeDib: with 16 colours the rows start at 14 + 40 + 64 =
  // 118.
  const std::size_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + 4 * dib->colors.size();
  ByteWriter file;
  file.u8('B');
  file.u8('M');
  file.u32(std::uint32_t(bitsOffset + dib->rows.size()));
  file.u32(0);  // two reserved words
  file.u32(std::uint32_t(bitsOffset));
  writePackedDib(file, image.size(), bitCount, *dib);
  return file.take();
}

}  // namespace gdi
