// Reading and writing the page-font file field by field; a file cut short anywhere is
// read only as far as its whole records go.

#include "app/output/page_font_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/stream/streams.h"

namespace vorn {
namespace {

using Record = std::array<std::uint8_t, kPageFontRecordBytes>;

constexpr std::size_t kFaceOffset = 20;
constexpr std::size_t kStyleOffset = 12;

std::int16_t read16(const std::uint8_t* p) { return std::int16_t(p[0] | p[1] << 8); }
void write16(std::uint8_t* p, std::int32_t value) {
  const auto narrow = std::uint16_t(std::int16_t(std::clamp<std::int32_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max())));
  p[0] = std::uint8_t(narrow);
  p[1] = std::uint8_t(narrow >> 8);
}

std::array<std::uint8_t, kPageFontHeaderBytes> header() {
  std::array<std::uint8_t, kPageFontHeaderBytes> bytes{};
  write16(bytes.data(), kPageFontVersion);
  std::memcpy(&bytes[2], "VoRn", 4);
  bytes[8] = bytes[9] = 0xFF;
  return bytes;
}

bool readExactly(std::istream& in, std::uint8_t* data, std::size_t count) {
  in.read(reinterpret_cast<char*>(data), std::streamsize(count));
  return std::size_t(in.gcount()) == count;
}

// Positions the stream after a header of the file's version.
bool readHeader(std::istream& in) {
  std::array<std::uint8_t, kPageFontHeaderBytes> bytes{};
  return readExactly(in, bytes.data(), bytes.size()) &&
         std::uint16_t(read16(bytes.data())) == kPageFontVersion;
}

// The index of the first record with the id, or of the end when there is none; only
// whole records count.
struct Scan {
  std::optional<std::size_t> found;
  std::size_t records = 0;
  Record record{};
};

Scan scan(std::istream& in, std::int16_t id) {
  Scan result;
  while (readExactly(in, result.record.data(), kPageFontRecordBytes)) {
    if (read16(result.record.data()) == id) {
      result.found = result.records;
      return result;
    }
    ++result.records;
  }
  return result;
}

LOGFONTA decode(const Record& record) {
  LOGFONTA font{};
  const std::uint8_t* p = record.data();
  font.lfHeight = read16(p + 2);
  font.lfWidth = read16(p + 4);
  font.lfEscapement = read16(p + 6);
  font.lfOrientation = read16(p + 8);
  font.lfWeight = read16(p + 10);
  std::memcpy(&font.lfItalic, p + kStyleOffset, 8);
  // A face name filling its field has no terminator of its own.
  std::memcpy(font.lfFaceName, p + kFaceOffset, LF_FACESIZE - 1);
  return font;
}

Record encode(std::int16_t id, const LOGFONTA& font) {
  Record record{};
  std::uint8_t* p = record.data();
  write16(p, id);
  write16(p + 2, font.lfHeight);
  write16(p + 4, font.lfWidth);
  write16(p + 6, font.lfEscapement);
  write16(p + 8, font.lfOrientation);
  write16(p + 10, font.lfWeight);
  std::memcpy(p + kStyleOffset, &font.lfItalic, 8);
  std::memcpy(p + kFaceOffset, font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE - 1));
  return record;
}

}  // namespace

std::optional<LOGFONTA> ReadPageFont(const std::filesystem::path& file, std::int16_t id) {
  std::ifstream in(file, std::ios::binary);
  if (!in || !readHeader(in)) return std::nullopt;
  const Scan result = scan(in, id);
  if (!result.found) return std::nullopt;
  return decode(result.record);
}

bool WritePageFont(const std::filesystem::path& file, std::int16_t id, const LOGFONTA& font,
                   bool replace) {
  std::vector<std::uint8_t> bytes;
  std::error_code error;
  try {
    if (std::filesystem::exists(file, error)) {
      bytes = vstream::loadFile(file);
    } else {
      const auto created = header();
      bytes.assign(created.begin(), created.end());
    }
  } catch (const vstream::StreamError&) {
    return false;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
  if (!readHeader(in)) return false;
  const Scan result = scan(in, id);
  if (result.found && !replace) return false;
  // A new record goes after the last whole one, over any bytes of a record cut short.
  const std::size_t index = result.found.value_or(result.records);
  const std::size_t at = kPageFontHeaderBytes + index * kPageFontRecordBytes;
  bytes.resize(std::max(bytes.size(), at + kPageFontRecordBytes));
  const Record record = encode(id, font);
  std::copy(record.begin(), record.end(), bytes.begin() + std::ptrdiff_t(at));
  try {
    vstream::saveAtomically(file, bytes);
  } catch (const vstream::StreamError&) {
    return false;
  }
  return true;
}

}  // namespace vorn
