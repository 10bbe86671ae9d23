#pragma once
// The twin of FormWriter: takes the fields of a record one after another out
// of its file form. A character field that holds no terminator cannot be a
// name; the reader remembers it and the caller refuses the form.

#include "kernel/kvrecord.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kv {

class FormReader {
 public:
  explicit FormReader(std::span<const uint8_t> in) : in_(in) {}

  void u32(uint32_t& value) {
    value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(take()) << shift;
  }
  void i32(int32_t& value) {
    uint32_t bits;
    u32(bits);
    value = static_cast<int32_t>(bits);
  }
  void f32(float& value) {
    uint32_t bits;
    u32(bits);
    value = std::bit_cast<float>(bits);
  }
  void f64(double& value) {
    uint64_t bits = 0;
    for (int shift = 0; shift < 64; shift += 8) bits |= static_cast<uint64_t>(take()) << shift;
    value = std::bit_cast<double>(bits);
  }
  void point(pnt_2d& p) {
    f64(p.x);
    f64(p.y);
  }
  void point(pnt_3d& p) {
    f64(p.x);
    f64(p.y);
    f64(p.z);
  }
  // A name: must end inside its field.
  template <std::size_t N>
  void text(char (&field)[N]) {
    copy(field, N);
    if (!std::memchr(field, 0, N)) terminated_ = false;
  }
  // Bytes carried as they are.
  template <std::size_t N>
  void bytes(char (&field)[N]) {
    copy(field, N);
  }
  template <std::size_t N>
  void bytes(uint8_t (&field)[N]) {
    copy(field, N);
  }
  void skip(std::size_t n) { position_ += n; }

  std::size_t position() const { return position_; }
  // False once a name field held no terminator.
  bool terminated() const { return terminated_; }

 private:
  uint8_t take() { return in_[position_++]; }
  void copy(void* field, std::size_t n) {
    std::memcpy(field, in_.data() + position_, n);
    position_ += n;
  }

  std::span<const uint8_t> in_;
  std::size_t position_ = 0;
  bool terminated_ = true;
};

}  // namespace kv
