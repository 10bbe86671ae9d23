#pragma once
// Reading the DDE items a client saved: little-endian numbers of the binary items, and
// the fields of a "|"-separated text item.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vorn {

inline std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + std::size_t(i)];
  return std::int32_t(value);
}

inline double doubleAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  double value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The fields of a "|"-separated text item as a client splits it: up to its first zero,
// each field ended by a "|".
inline std::vector<std::string> itemFields(const std::string& item) {
  std::vector<std::string> fields;
  const std::string text = item.substr(0, item.find('\0'));
  for (std::size_t start = 0, bar; (bar = text.find('|', start)) != std::string::npos;
       start = bar + 1)
    fields.push_back(text.substr(start, bar - start));
  return fields;
}

}  // namespace vorn
