// Loading a bitmap file whole. Beyond its signature, header size, bit count and
// size field, every part the device calls read (the colour table before the
// bits and the rows that width, height and bit count need after the bit
// offset) must lie inside the file; a short or crafted file is refused.

#include "display/images/bitmap_file.h"

#include "database/kventtypes.h"
#include "platform/win/cp1252.h"
#include "platform/win/path_map.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace kvview {

namespace {

// This system stands where the version class 5 systems did: 108-byte headers
// load and a bit count of 0 passes with every header.
constexpr uint32_t kCoreHeader = 12, kInfoHeader = 40, kVersion4Header = 108;
constexpr uint32_t kRgb = 0, kBitFields = 3;

uint32_t read16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t read32(const uint8_t* p) { return read16(p) | read16(p + 2) << 16; }

bool knownBitCount(uint32_t count) {
  switch (count) {
    case 0:
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return true;
    default: return false;
  }
}

struct Header {
  uint32_t size;
  int64_t width, height;
  uint32_t bit_count;
  uint32_t compression = kRgb;
  uint32_t image_size = 0;
  uint32_t colors_used = 0;
};

Header readHeader(const uint8_t* info) {
  Header header{read32(info), 0, 0, 0};
  if (header.size == kCoreHeader) {
    header.width = read16(info + 4);
    header.height = read16(info + 6);
    header.bit_count = read16(info + 10);
    return header;
  }
  header.width = int32_t(read32(info + 4));
  header.height = int32_t(read32(info + 8));
  header.bit_count = read16(info + 14);
  header.compression = read32(info + 16);
  header.image_size = read32(info + 20);
  header.colors_used = read32(info + 32);
  return header;
}

// Bytes from the start of the file to the end of the colour table.
uint64_t tableEnd(const Header& header) {
  uint64_t end = kBitmapFileHeaderSize + header.size;
  if (header.size == kInfoHeader && header.compression == kBitFields) end += 12;
  const uint64_t entries = header.colors_used ? header.colors_used
                           : header.bit_count >= 1 && header.bit_count <= 8
                               ? uint64_t(1) << header.bit_count
                               : 0;
  return end + entries * (header.size == kCoreHeader ? 3 : 4);
}

// Bytes the pixel rows take after the bit offset; compressed pictures take
// what the header states.
uint64_t bitsSize(const Header& header) {
  const bool rows =
      header.bit_count != 0 && (header.compression == kRgb || header.compression == kBitFields);
  if (!rows) return header.image_size;
  const uint64_t height = uint64_t(header.height < 0 ? -header.height : header.height);
  const uint64_t stride = (uint64_t(header.width) * header.bit_count + 31) / 32 * 4;
  // Rows beyond any file's length must not wrap round to a small size.
  if (height && stride > std::numeric_limits<uint64_t>::max() / height)
    return std::numeric_limits<uint64_t>::max();
  return stride * height;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool acceptedBitmap(std::span<const uint8_t> file) {
  const uint64_t length = file.size();
  if (length < kBitmapFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') return false;
  if (read32(file.data() + 2) != length) return false;
  const uint8_t* info = file.data() + kBitmapFileHeaderSize;
  const uint32_t size = read32(info);
  if (size != kCoreHeader && size != kInfoHeader && size != kVersion4Header) return false;
  if (length < kBitmapFileHeaderSize + size) return false;
  const Header header = readHeader(info);
  if (!knownBitCount(header.bit_count)) return false;
  // No row count answers the lowest height, and no bitmap is narrower than 0.
  if (header.width < 0 || header.height == std::numeric_limits<int32_t>::min()) return false;
  const uint64_t offset = read32(file.data() + 10);
  return offset >= tableEnd(header) && offset <= length && length - offset >= bitsSize(header);
}

BitmapSize bitmapSize(const uint8_t* file) {
  const Header header = readHeader(file + kBitmapFileHeaderSize);
  return {int32_t(header.width), int32_t(header.height < 0 ? -header.height : header.height)};
}

const uint8_t* bitmapBits(const uint8_t* file) { return file + read32(file + 10); }

void* loadBitmapFile(const char* path) {
  const std::string name = win::mapPath(win::cp1252ToUtf8(path));
  const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(name.c_str(), "rb"));
  if (!stream || std::fseek(stream.get(), 0, SEEK_END) != 0) return nullptr;
  const long length = std::ftell(stream.get());
  if (length <= 0 || length > std::numeric_limits<int32_t>::max() ||
      std::fseek(stream.get(), 0, SEEK_SET) != 0)
    return nullptr;
  auto* buffer = static_cast<uint8_t*>(kv_create_bmfileheader(int32_t(length)));
  if (!buffer) return nullptr;
  const auto size = static_cast<std::size_t>(length);
  if (std::fread(buffer, 1, size, stream.get()) != size || !acceptedBitmap({buffer, size})) {
    kv_purge_bmfileheader(buffer);
    return nullptr;
  }
  return buffer;
}

}  // namespace kvview
