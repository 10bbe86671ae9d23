#pragma once
// File records are built and read field by field at fixed offsets, little-endian.
// A reader never looks past the bytes it holds: a field beyond them reads as zero
// and a field cut short keeps the bytes that are there, which is how short records
// of a damaged or hostile file are taken.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace pvfiles {

static_assert(std::endian::native == std::endian::little,
              "records are written as they lie in memory");

class RecordWriter {
 public:
  explicit RecordWriter(std::size_t size) : bytes_(size, 0) {}

  void U8(std::size_t at, uint8_t value) { Put(at, &value, 1); }
  void U16(std::size_t at, uint16_t value) { Put(at, &value, 2); }
  void I32(std::size_t at, int32_t value) { Put(at, &value, 4); }
  void U32(std::size_t at, uint32_t value) { Put(at, &value, 4); }
  void F64(std::size_t at, double value) { Put(at, &value, 8); }
  // Up to field - 1 characters of text and a NUL; the rest of the field stays zero.
  void Wide(std::size_t at, std::u16string_view text, std::size_t field) {
    const std::size_t n = std::min(text.size(), field - 1);
    for (std::size_t i = 0; i < n; ++i) {
      const uint16_t unit = text[i];
      Put(at + 2 * i, &unit, 2);
    }
  }
  void Bytes(std::size_t at, std::span<const uint8_t> data) { Put(at, data.data(), data.size()); }

  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Put(std::size_t at, const void* value, std::size_t size) {
    if (at <= bytes_.size() && size <= bytes_.size() - at)
      std::memcpy(bytes_.data() + at, value, size);
  }

  std::vector<uint8_t> bytes_;
};

class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> data) : data_(data) {}

  uint8_t U8(std::size_t at) const { return Get<uint8_t>(at); }
  uint16_t U16(std::size_t at) const { return Get<uint16_t>(at); }
  int32_t I32(std::size_t at) const { return Get<int32_t>(at); }
  uint32_t U32(std::size_t at) const { return Get<uint32_t>(at); }
  double F64(std::size_t at) const { return Get<double>(at); }
  // The characters of a field of field units, up to its first NUL.
  std::u16string Wide(std::size_t at, std::size_t field) const {
    std::u16string text;
    for (std::size_t i = 0; i < field; ++i) {
      const char16_t c = Get<uint16_t>(at + 2 * i);
      if (c == 0) break;
      text.push_back(c);
    }
    return text;
  }
  RecordReader From(std::size_t at) const {
    return RecordReader(at < data_.size() ? data_.subspan(at) : std::span<const uint8_t>());
  }
  std::size_t Size() const { return data_.size(); }

 private:
  template <typename T>
  T Get(std::size_t at) const {
    T value{};
    if (at < data_.size())
      std::memcpy(&value, data_.data() + at, std::min(sizeof(T), data_.size() - at));
    return value;
  }

  std::span<const uint8_t> data_;
};

}  // namespace pvfiles
