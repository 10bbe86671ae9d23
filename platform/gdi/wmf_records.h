#pragma once
// The Windows metafile format: an 18-byte header, then records of a 32-bit size in 16-bit
// words, a 16-bit function number and the function's 16-bit parameters, the arguments of
// the call in reverse order; an EOF record ends the metafile.

#include "platform/gdi/little_endian.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace gdi::wmf {

constexpr std::size_t kHeaderBytes = 18;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::size_t kSizeOffset = 6;  // the whole metafile's size in words
constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kDiskMetafile = 2;
constexpr std::uint16_t kVersion3 = 0x0300;
constexpr std::uint16_t kVersion1 = 0x0100;
constexpr std::size_t kRecordHeaderBytes = 6;  // size and function

constexpr std::uint16_t EOF_RECORD = 0x0000;
constexpr std::uint16_t SAVEDC = 0x001E;
constexpr std::uint16_t SETBKMODE = 0x0102;
constexpr std::uint16_t SETMAPMODE = 0x0103;
constexpr std::uint16_t SETROP2 = 0x0104;
constexpr std::uint16_t SETPOLYFILLMODE = 0x0106;
constexpr std::uint16_t SETSTRETCHBLTMODE = 0x0107;
constexpr std::uint16_t RESTOREDC = 0x0127;
constexpr std::uint16_t SELECTCLIPREGION = 0x012C;
constexpr std::uint16_t SELECTOBJECT = 0x012D;
constexpr std::uint16_t SETTEXTALIGN = 0x012E;
constexpr std::uint16_t DELETEOBJECT = 0x01F0;
constexpr std::uint16_t SETBKCOLOR = 0x0201;
constexpr std::uint16_t SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t SETWINDOWORG = 0x020B;
constexpr std::uint16_t SETWINDOWEXT = 0x020C;
constexpr std::uint16_t SETVIEWPORTORG = 0x020D;
constexpr std::uint16_t SETVIEWPORTEXT = 0x020E;
constexpr std::uint16_t LINETO = 0x0213;
constexpr std::uint16_t MOVETO = 0x0214;
constexpr std::uint16_t CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t POLYGON = 0x0324;
constexpr std::uint16_t POLYLINE = 0x0325;
constexpr std::uint16_t INTERSECTCLIPRECT = 0x0416;
constexpr std::uint16_t ELLIPSE = 0x0418;
constexpr std::uint16_t RECTANGLE = 0x041B;
constexpr std::uint16_t SETPIXEL = 0x041F;
constexpr std::uint16_t TEXTOUT = 0x0521;
constexpr std::uint16_t POLYPOLYGON = 0x0538;
constexpr std::uint16_t PATBLT = 0x061D;
constexpr std::uint16_t ESCAPE = 0x0626;
constexpr std::uint16_t CREATEREGION = 0x06FF;
constexpr std::uint16_t ARC = 0x0817;
constexpr std::uint16_t PIE = 0x081A;
constexpr std::uint16_t CHORD = 0x0830;
constexpr std::uint16_t EXTTEXTOUT = 0x0A32;
constexpr std::uint16_t STRETCHDIB = 0x0F43;

// Whether the bytes begin with the header of a Windows metafile.
inline bool hasHeader(std::span<const std::uint8_t> bits) {
  if (bits.size() < kHeaderBytes) return false;
  const std::uint16_t type = read16(&bits[0]), version = read16(&bits[4]);
  return (type == kMemoryMetafile || type == kDiskMetafile) && read16(&bits[2]) == kHeaderWords &&
         (version == kVersion1 || version == kVersion3);
}

// One record: where it starts, its function and the bytes of its parameters.
struct Record {
  std::size_t offset;
  std::uint16_t function;
  std::span<const std::uint8_t> parameters;
};

// The records of a metafile in order, from the first after the header. Nothing is read
// beyond a record's own size, nor beyond the bytes: the walk stops at a record that does
// not fit in them, or at their end, and says why.
class RecordWalk {
 public:
  explicit RecordWalk(std::span<const std::uint8_t> bits) : bits_(bits) {}

  // The next record (the EOF record too); none when the walk has stopped.
  std::optional<Record> next() {
    const std::size_t left = bits_.size() - offset_;
    if (left < kRecordHeaderBytes) return stop("the metafile ends inside a record");
    const std::uint64_t size = std::uint64_t(read32(&bits_[offset_])) * 2;
    if (size < kRecordHeaderBytes) return stop("a record of impossible size");
    if (size > left) return stop("a record runs past the end of the metafile");
    const Record record{
        offset_, read16(&bits_[offset_ + 4]),
        bits_.subspan(offset_ + kRecordHeaderBytes, std::size_t(size) - kRecordHeaderBytes)};
    offset_ += std::size_t(size);
    return record;
  }
  // Where the record that stopped the walk starts, and why it stopped.
  std::size_t offset() const { return offset_; }
  const char* problem() const { return problem_; }

 private:
  std::optional<Record> stop(const char* problem) {
    problem_ = problem;
    return std::nullopt;
  }

  std::span<const std::uint8_t> bits_;
  std::size_t offset_ = kHeaderBytes;
  const char* problem_ = "";
};

// A parameter of 16 bits: values beyond them are cut to the nearest they can hold.
inline std::int16_t toShort(int value) {
  return std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max()));
}

// A LOGFONT in a record: five 16-bit values, eight bytes and the 32-byte face name.
constexpr std::size_t kFontBytes = 18 + 32;

}  // namespace gdi::wmf
