#pragma once
// Windows metafiles made by hand, record by record, for records no context would write.

#include "platform/gdi/little_endian.h"

#include <cstdint>
#include <vector>

namespace gdi::testing {

// A metafile made from records given as (function, parameter words).
inline std::vector<std::uint8_t> handMade(const std::vector<std::vector<int>>& records) {
  ByteWriter body;
  for (const std::vector<int>& record : records) {
    body.u32(std::uint32_t(3 + record.size() - 1));
    for (int word : record) body.u16(std::uint16_t(word));
  }
  ByteWriter file;
  for (int word : {1, 9, 0x300}) file.u16(std::uint16_t(word));
  file.u32(std::uint32_t(9 + body.size() / 2));
  file.u16(2);  // objects
  file.u32(16);
  file.u16(0);
  file.append(body.bytes());
  return file.take();
}

// Bytes as the 16-bit words of a record's parameters; an odd byte is padded with zero.
inline std::vector<int> asWords(const std::vector<std::uint8_t>& bytes) {
  std::vector<int> words;
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    words.push_back(bytes[i] | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0));
  return words;
}

}  // namespace gdi::testing
