/*
 * Converts between values in memory and their tagged or fixed-width bytes in the stream. Texts
 * pass through one pair of helpers that change the encoding, with a shortcut for ASCII, whose
 * bytes need no conversion. Reading a tagged value consumes its kind byte first, and that byte
 * decides what follows; a memory stream is also examined in place, which must leave the position
 * where the ordinary calls expect it. Named properties build on this: the writer emits a name and
 * then the value, and the reader runs the callback defined under the name it was given.
 */
#include "platform/stream/filer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/stream/extended_float.h"
#include "platform/win/cp1252.h"

namespace vstream {
namespace {

// Shifting the unsigned bits puts the low byte first on any host: 0x1234 is written as 34 12.
// make_unsigned has no form for double, so writeDouble passes the bits as an integer.
template <typename T>
void writeLittleEndian(Writer& writer, T value) {
  auto bits = std::bit_cast<std::make_unsigned_t<T>>(value);
  std::array<std::uint8_t, sizeof(T)> bytes{};
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  writer.writeBytes(bytes);
}

// The cut comes after the conversion, where one byte is one character; cutting the UTF-8 could
// split a character and count it wrongly.
std::string toStream(std::string_view utf8, std::size_t count) {
  std::string bytes = win::utf8ToCp1252(utf8);
  if (bytes.size() > count) bytes.resize(count);
  return bytes;
}

std::span<const std::uint8_t> asBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// ASCII characters are the same single bytes in UTF-8 and in Windows-1252. The
// bytes are tested eight at a time: a load passes every area's strings through here.
bool isAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t bits = 0;
  std::size_t i = 0;
  for (; i + sizeof bits <= text.size(); i += sizeof bits) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    bits |= word;
  }
  // The last bytes, fewer than eight, are merged into the low byte of bits, whose top bit the mask
  // also tests.
  for (; i < text.size(); ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & kHighBits) == 0;
}

void assignFromStream(std::string& utf8, std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (isAscii(text))
    utf8.assign(text);
  else
    utf8 = win::cp1252ToUtf8(text);
}

// A short string of ASCII characters where a memory stream lies, taken as it is; false,
// with nothing read, for any other string or what is not one, which the reader's calls
// read. A load reads every area's strings.
bool takeShortAsciiString(MemoryStream& memory, std::string& utf8) {
  const std::vector<std::uint8_t>& bytes = memory.bytes();
  const std::size_t at = memory.position();
  // The position is compared with the size first, because the unsigned subtraction would wrap if
  // it lay past the end.
  if (at > bytes.size() || bytes.size() - at < 2 ||
      bytes[at] != static_cast<std::uint8_t>(ValueKind::String))
    return false;
  const std::size_t length = bytes[at + 1];
  if (bytes.size() - at - 2 < length) return false;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data() + at + 2), length);
  if (!isAscii(text)) return false;
  utf8.assign(text);
  // The position moves only here, after the last test, so a false result leaves the kind byte for
  // readKind. For "abc" the move is five bytes: kind, length and three characters.
  memory.takeInPlace(2 + length);
  return true;
}

std::string fromStream(std::span<const std::uint8_t> bytes) {
  std::string utf8;
  assignFromStream(utf8, bytes);
  return utf8;
}

}  // namespace

std::string cutToCharacters(std::string_view utf8, std::size_t count) {
  if (isAscii(utf8)) return std::string(utf8.substr(0, count));
  return win::cp1252ToUtf8(toStream(utf8, count));
}

void Writer::writeUInt8(std::uint8_t value) { writeBytes({&value, 1}); }
void Writer::writeInt16(std::int16_t value) { writeLittleEndian(*this, value); }
void Writer::writeUInt16(std::uint16_t value) { writeLittleEndian(*this, value); }
void Writer::writeInt32(std::int32_t value) { writeLittleEndian(*this, value); }
void Writer::writeDouble(double value) {
  writeLittleEndian(*this, std::bit_cast<std::uint64_t>(value));
}

void Writer::writeShortString(std::string_view utf8, std::size_t width) {
  std::string text = toStream(utf8, width);
  // The length is written before the padding, as resize makes the text exactly width long. One
  // byte holds it, so width must be at most 255.
  writeUInt8(static_cast<std::uint8_t>(text.size()));
  text.resize(width, '\0');
  writeBytes(asBytes(text));
}

void Writer::writeZeroTerminated(std::string_view utf8, std::size_t width) {
  // The width must be at least 1: the subtraction is unsigned and would wrap at 0.
  std::string text = toStream(utf8, width - 1);
  text.resize(width, '\0');
  writeBytes(asBytes(text));
}

void Writer::writeString(std::string_view utf8) {
  std::string text = win::utf8ToCp1252(utf8);
  // The size that decides is that of the converted text, not of the UTF-8. 255 characters still
  // take a length byte; 256 take the long kind and the length bytes 00 01 00 00.
  if (text.size() <= 255) {
    writeUInt8(static_cast<std::uint8_t>(ValueKind::String));
    writeUInt8(static_cast<std::uint8_t>(text.size()));
  } else {
    writeUInt8(static_cast<std::uint8_t>(ValueKind::LongString));
    writeInt32(static_cast<std::int32_t>(text.size()));
  }
  writeBytes(asBytes(text));
}

void Writer::writeChar(char cp1252) {
  writeUInt8(static_cast<std::uint8_t>(ValueKind::String));
  writeUInt8(1);
  writeUInt8(static_cast<std::uint8_t>(cp1252));
}

std::string Reader::readShortString(std::size_t width) {
  std::uint8_t length = readUInt8();
  std::vector<std::uint8_t> field(width);
  // The full width is consumed whatever the length byte says, so the next field starts at the
  // right place.
  readBytes(field);
  return fromStream(std::span(field).first(std::min<std::size_t>(length, width)));
}

std::string Reader::readZeroTerminated(std::size_t width) {
  std::vector<std::uint8_t> field(width);
  readBytes(field);
  // Without a zero in the field, find returns its end and all width bytes are the text.
  return fromStream({field.begin(), std::find(field.begin(), field.end(), 0)});
}

void Reader::readCharacters(std::uint64_t count, std::string& utf8) {
  // Checked before the vector is made, so a corrupt length near 2^31 fails without allocating that
  // much memory.
  if (count > left()) throw StreamError(kReadError);
  if (memory_) return assignFromStream(utf8, memory_->takeInPlace(static_cast<std::size_t>(count)));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  readBytes(bytes);
  assignFromStream(utf8, bytes);
}

std::string Reader::readString() {
  std::string utf8;
  readString(utf8);
  return utf8;
}

void Reader::readString(std::string& utf8) {
  if (memory_ && takeShortAsciiString(*memory_, utf8)) return;
  switch (readKind()) {
    case ValueKind::String: return readCharacters(readUInt8(), utf8);
    case ValueKind::LongString: {
      std::int32_t length = readInt32();
      // A negative length would turn into a huge unsigned count in the cast below.
      if (length < 0) throw StreamError(kInvalidPropertyValue);
      return readCharacters(static_cast<std::uint64_t>(length), utf8);
    }
    default: throw StreamError(kInvalidPropertyValue);
  }
}

char Reader::readChar() {
  // The length byte is read only if the kind matched. The bytes 06 01 41 give 'A'; the result
  // stays a Windows-1252 byte and is not converted to UTF-8.
  if (readKind() != ValueKind::String || readUInt8() != 1) throw StreamError(kInvalidPropertyValue);
  return static_cast<char>(readUInt8());
}

bool Reader::endOfList() {
  // A memory stream's next byte is looked at where it lies: a load asks for every area.
  if (memory_) {
    const std::vector<std::uint8_t>& bytes = memory_->bytes();
    if (memory_->position() >= bytes.size()) throw StreamError(kReadError);
    return bytes[memory_->position()] == static_cast<std::uint8_t>(ValueKind::Null);
  }
  // Other streams have no bytes to look at in place, so the kind is read and the position put
  // back.
  const std::uint64_t here = stream_.position();
  const ValueKind next = readKind();
  stream_.seek(here);
  return next == ValueKind::Null;
}

// The kind byte is consumed even when it does not match, so the stream is not rewound after the
// throw.
void Reader::expectKind(ValueKind kind) {
  if (readKind() != kind) throw StreamError(kInvalidPropertyValue);
}

double Reader::readFloat() {
  switch (readKind()) {
    case ValueKind::Extended: {
      std::array<std::uint8_t, 10> bytes{};
      readBytes(bytes);
      return extendedToDouble(bytes);
    }
    // The byte is made signed before it widens to double: FF reads as -1, not 255.
    case ValueKind::Int8: return static_cast<std::int8_t>(readUInt8());
    case ValueKind::Int16: return readInt16();
    case ValueKind::Int32: return readInt32();
    default: throw StreamError(kInvalidPropertyValue);
  }
}

void PropertyWriter::DefineProperty(std::string_view name, const ReadValue&,
                                    const WriteValue& write, bool hasData) {
  if (!hasData) return;
  writer_.writeString(name);
  write(writer_);
}

void PropertyReader::DefineProperty(std::string_view name, const ReadValue& read, const WriteValue&,
                                    bool) {
  // A definition under another name reads nothing, leaving the value for a later one. After a
  // match the value is consumed, so a second definition of the same name must not read again.
  if (found_ || name != name_) return;
  // Set before the callback runs, so Found stays true even if reading the value throws.
  found_ = true;
  read(reader_);
}

}  // namespace vstream
