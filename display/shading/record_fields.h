/*
 * Turns numbers into little-endian bytes and back by shifting, so the stored form does not depend
 * on the machine's byte order or on structure padding. Writer and reader each step a position
 * through a span they do not own, and the wider and signed types pass through u32. Fields must be
 * read in the order they were written, and the caller provides a span long enough for them all.
 */
#pragma once
// Little-endian fields of the shading and scene files, put into and taken
// from a record's bytes whatever the layout of the structures in memory.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kvview {

class FieldWriter {
 public:
  explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}
  void u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
  void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
  void f64(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The low half goes first, which makes the eight bytes little-endian as a whole.
    u32(static_cast<std::uint32_t>(bits));
    u32(static_cast<std::uint32_t>(bits >> 32));
  }

 private:
  std::span<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[at_++]} << (8 * i);
    return value;
  }
  std::uint8_t u8() { return bytes_[at_++]; }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32() { return std::bit_cast<float>(u32()); }
  double f64() {
    // Read in a statement of its own: within one expression the order of the two u32 calls would
    // be unspecified.
    const std::uint64_t low = u32();
    return std::bit_cast<double>(low | std::uint64_t{u32()} << 32);
  }
  void skip(std::size_t count) { at_ += count; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace kvview
