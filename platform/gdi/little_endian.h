/*
 * The read functions and write32 work on bare pointers and check no bounds, so the caller makes
 * sure that two or four bytes are there. ByteWriter grows one buffer at its end, its integer and
 * float writes all ending in u8, while put32 goes back to overwrite a value that became known only
 * later.
 */
#pragma once
// File formats are read and written field by field, little-endian, whatever the layout
// of the structures in memory.

#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace gdi {

inline std::uint16_t read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
inline std::uint32_t read32(const std::uint8_t* p) {
  // Each byte is widened before its shift: left as an int, a top byte of 0x80 or more would reach
  // the sign bit.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
inline void write32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

class ByteWriter {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(std::uint8_t(value));
    u8(std::uint8_t(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(std::uint16_t(value));
    u16(std::uint16_t(value >> 16));
  }
  void i16(std::int16_t value) { u16(std::uint16_t(value)); }
  void i32(std::int32_t value) { u32(std::uint32_t(value)); }
  void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
  void append(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  void zeros(std::size_t count) { bytes_.resize(bytes_.size() + count, 0); }
  // Zeros up to the next multiple of `alignment`.
  void align(std::size_t alignment) { zeros((alignment - bytes_.size() % alignment) % alignment); }
  // Never grows the buffer: the four bytes at offset must already have been written.
  void put32(std::size_t offset, std::uint32_t value) { write32(&bytes_[offset], value); }

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // Moves the buffer out, so this comes last.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace gdi
