#pragma once
// Writes the fields of a record one after another into its file form:
// little-endian, fixed widths, no padding, whatever the record's layout in
// memory.

#include "kernel/kvrecord.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kv {

class FormWriter {
 public:
  explicit FormWriter(std::span<uint8_t> out) : out_(out) {}

  void u32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) put(static_cast<uint8_t>(value >> shift));
  }
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  void f32(float value) { u32(std::bit_cast<uint32_t>(value)); }
  void f64(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) put(static_cast<uint8_t>(bits >> shift));
  }
  void point(const pnt_2d& p) {
    f64(p.x);
    f64(p.y);
  }
  void point(const pnt_3d& p) {
    f64(p.x);
    f64(p.y);
    f64(p.z);
  }
  // Character and byte fields keep their full width.
  template <std::size_t N>
  void text(const char (&field)[N]) {
    copy(field, N);
  }
  template <std::size_t N>
  void bytes(const char (&field)[N]) {
    copy(field, N);
  }
  template <std::size_t N>
  void bytes(const uint8_t (&field)[N]) {
    copy(field, N);
  }

  void skip(std::size_t n) {
    std::memset(out_.data() + position_, 0, n);
    position_ += n;
  }

  std::size_t position() const { return position_; }

 private:
  void put(uint8_t byte) { out_[position_++] = byte; }
  void copy(const void* field, std::size_t n) {
    std::memcpy(out_.data() + position_, field, n);
    position_ += n;
  }

  std::span<uint8_t> out_;
  std::size_t position_ = 0;
};

}  // namespace kv
