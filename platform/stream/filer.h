#pragma once
// The component stream's value format, written and read field by field:
// raw little-endian fields, fixed-width short strings, kind-tagged strings,
// characters, lists and floats. Texts are UTF-8 in memory and Windows-1252 in the
// stream; widths and cuts count Windows-1252 characters.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/stream/streams.h"

namespace vstream {

// The kind bytes that tag a value.
enum class ValueKind : std::uint8_t {
  Null = 0,
  List = 1,
  Int8 = 2,
  Int16 = 3,
  Int32 = 4,
  Extended = 5,
  String = 6,
  LongString = 12,
};

// The text of every value of the wrong kind.
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";
// The text of a read that meets the end of the stream.
inline constexpr const char* kReadError = "Stream read error";

// The text cut to at most `count` Windows-1252 characters.
std::string cutToCharacters(std::string_view utf8, std::size_t count);

class Writer {
 public:
  explicit Writer(Stream& stream) : stream_(stream) {}

  void writeBytes(std::span<const std::uint8_t> bytes) { stream_.write(bytes); }
  void writeUInt8(std::uint8_t value);
  void writeInt16(std::int16_t value);
  void writeUInt16(std::uint16_t value);
  void writeInt32(std::int32_t value);
  void writeDouble(double value);
  // A length byte, then `width` bytes: the text cut to width, zero filled.
  void writeShortString(std::string_view utf8, std::size_t width);
  // `width` bytes: the text cut to width - 1, zero terminated and filled.
  void writeZeroTerminated(std::string_view utf8, std::size_t width);
  // Kind 6 and a length byte up to 255 characters, else kind 12 and a 32-bit length.
  void writeString(std::string_view utf8);
  // Kind 6, length 1, the character (one Windows-1252 byte).
  void writeChar(char cp1252);
  void writeListBegin() { writeUInt8(static_cast<std::uint8_t>(ValueKind::List)); }
  void writeListEnd() { writeUInt8(static_cast<std::uint8_t>(ValueKind::Null)); }

 private:
  Stream& stream_;
};

class Reader {
 public:
  explicit Reader(Stream& stream)
      : stream_(stream), memory_(dynamic_cast<MemoryStream*>(&stream)) {}

  Stream& stream() { return stream_; }
  // Fills `bytes`; at the end of the stream copies what is left, then raises kReadError.
  void readBytes(std::span<std::uint8_t> bytes) {
    const std::size_t count = memory_ ? memory_->readInPlace(bytes) : stream_.read(bytes);
    if (count != bytes.size()) throw StreamError(kReadError);
  }
  // Each field read is inline, as readFields is.
  [[gnu::always_inline]] std::uint8_t readUInt8() {
    return std::get<0>(readFields<std::uint8_t>());
  }
  [[gnu::always_inline]] std::int16_t readInt16() {
    return std::get<0>(readFields<std::int16_t>());
  }
  [[gnu::always_inline]] std::uint16_t readUInt16() {
    return std::get<0>(readFields<std::uint16_t>());
  }
  [[gnu::always_inline]] std::int32_t readInt32() {
    return std::get<0>(readFields<std::int32_t>());
  }
  [[gnu::always_inline]] double readDouble() { return std::get<0>(readFields<double>()); }
  // A run of raw fields in one read, each taken in turn: what as many reads of
  // the single fields give, without a stream call per field. Always inline: a load
  // reads hundreds of thousands of fields, and out of line each read of a memory
  // stream costs a call several times the bounds check it needs.
  template <typename... Fields>
  [[gnu::always_inline]] std::tuple<Fields...> readFields();
  // Reads what writeShortString writes; the text as long as its length byte says,
  // at most `width`.
  std::string readShortString(std::size_t width);
  // Reads `width` bytes; the text up to the first zero.
  std::string readZeroTerminated(std::size_t width);
  // Kinds 6 and 12 only; a length beyond what is left fails before anything is read.
  std::string readString();
  // The same into a string already there, reusing its storage.
  void readString(std::string& utf8);
  char readChar();
  void readListBegin() { expectKind(ValueKind::List); }
  // True when the next byte ends the list; the byte stays in the stream.
  bool endOfList();
  void readListEnd() { expectKind(ValueKind::Null); }
  // Kind 5 with an 80-bit extended float, or kinds 2, 3 and 4 with an integer.
  double readFloat();

 private:
  ValueKind readKind() { return static_cast<ValueKind>(readUInt8()); }
  // The bytes after the position; a memory stream is asked without a virtual call.
  std::uint64_t left() const {
    return memory_ ? memory_->size() - memory_->position() : stream_.size() - stream_.position();
  }
  void expectKind(ValueKind kind);
  void readCharacters(std::uint64_t count, std::string& utf8);

  Stream& stream_;
  // The same stream when it is in memory, read without a call per field.
  MemoryStream* memory_;
};

// The properties a component adds to its stream beyond the published ones: each is
// named and says how its value is read and written.
class Filer {
 public:
  using ReadValue = std::function<void(Reader&)>;
  using WriteValue = std::function<void(Writer&)>;
  virtual ~Filer() = default;
  // A property without data is left out of a written stream.
  virtual void DefineProperty(std::string_view name, const ReadValue& read, const WriteValue& write,
                              bool hasData) = 0;
};

// Writes each defined property that has data: its name as a string, then its value.
class PropertyWriter final : public Filer {
 public:
  explicit PropertyWriter(Writer& writer) : writer_(writer) {}
  void DefineProperty(std::string_view name, const ReadValue& read, const WriteValue& write,
                      bool hasData) override;

 private:
  Writer& writer_;
};

// Reads the value of the property whose name the stream just gave: the property defined
// under that name reads it. Found tells whether one did.
class PropertyReader final : public Filer {
 public:
  PropertyReader(Reader& reader, std::string name) : reader_(reader), name_(std::move(name)) {}
  void DefineProperty(std::string_view name, const ReadValue& read, const WriteValue& write,
                      bool hasData) override;
  bool Found() const { return found_; }

 private:
  Reader& reader_;
  std::string name_;
  bool found_ = false;
};

namespace detail {

// The little-endian field at the offset, which moves past it.
template <typename Field>
Field takeLittleEndian(std::span<const std::uint8_t> bytes, std::size_t& offset) {
  static_assert(std::is_integral_v<Field> || std::is_same_v<Field, double>);
  using Bits = std::conditional_t<
      sizeof(Field) == 8, std::uint64_t,
      std::conditional_t<sizeof(Field) == 4, std::uint32_t,
                         std::conditional_t<sizeof(Field) == 2, std::uint16_t, std::uint8_t>>>;
  Bits bits = 0;
  // On a little-endian machine the field's bytes are its value, taken in one load.
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(&bits, bytes.data() + offset, sizeof bits);
  else
    for (std::size_t i = sizeof(Field); i-- > 0;)
      bits = static_cast<Bits>((bits << 8) | bytes[offset + i]);
  offset += sizeof(Field);
  return std::bit_cast<Field>(bits);
}

}  // namespace detail

template <typename... Fields>
[[gnu::always_inline]] inline std::tuple<Fields...> Reader::readFields() {
  constexpr std::size_t kSize = (sizeof(Fields) + ...);
  // A memory stream's fields are taken where they lie.
  std::array<std::uint8_t, kSize> copy;
  const std::span<const std::uint8_t> bytes =
      memory_ ? memory_->takeInPlace(kSize) : std::span(copy).first(stream_.read(copy));
  if (bytes.size() != kSize) throw StreamError(kReadError);
  std::size_t offset = 0;
  // A braced list is evaluated from left to right.
  return std::tuple<Fields...>{detail::takeLittleEndian<Fields>(bytes, offset)...};
}

}  // namespace vstream
