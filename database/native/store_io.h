#pragma once
// Bytes, tags and fixed-size forms of the native drawing file on a stream of
// the standard library. Readers check every count and length against the
// bytes the file still holds before they allocate for it.

#include "database/drawing/form_reader.h"
#include "database/drawing/form_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kv::store {

struct Tag {
  int32_t code = 0;
  int32_t word = 0;
};

inline constexpr std::size_t kTagSize = 8;
// The least a stored entity takes: its tag and its common record.
inline constexpr int64_t kLeastEntitySize = 8 + 220;

bool writeBytes(std::FILE* stream, const void* bytes, std::size_t n);
bool readBytes(std::FILE* stream, void* bytes, std::size_t n);
bool writeTag(std::FILE* stream, int32_t code, int32_t word);
bool readTag(std::FILE* stream, Tag& tag);
// True when n is not negative and the file holds n more bytes after the
// stream's position; a count of items is checked as count times their least size.
bool holds(std::FILE* stream, int64_t n);
bool atEnd(std::FILE* stream);

// A form of N bytes, filled field by field by fill(FormWriter&).
template <std::size_t N, class Fill>
bool writeForm(std::FILE* stream, Fill fill) {
  std::array<uint8_t, N> bytes{};
  FormWriter writer(bytes);
  fill(writer);
  return writeBytes(stream, bytes.data(), N);
}

// A form of N bytes handed to take(FormReader&); false when it falls short or
// a name in it has no terminator.
template <std::size_t N, class Take>
bool readForm(std::FILE* stream, Take take) {
  std::array<uint8_t, N> bytes;
  if (!readBytes(stream, bytes.data(), N)) return false;
  FormReader reader(bytes);
  take(reader);
  return reader.terminated();
}

}  // namespace kv::store
