// Little-endian tags and raw bytes on a standard stream.

#include "database/native/store_io.h"

#include <sys/stat.h>

namespace kv::store {

// Zero bytes succeed without touching the stream, so an empty text can be written.
bool writeBytes(std::FILE* stream, const void* bytes, std::size_t n) {
  return n == 0 || std::fwrite(bytes, 1, n, stream) == n;
}

bool readBytes(std::FILE* stream, void* bytes, std::size_t n) {
  return n == 0 || std::fread(bytes, 1, n, stream) == n;
}

bool writeTag(std::FILE* stream, int32_t code, int32_t word) {
  return writeForm<kTagSize>(stream, [&](FormWriter& w) {
    w.i32(code);
    w.i32(word);
  });
}

// On a short read the tag keeps its former values.
bool readTag(std::FILE* stream, Tag& tag) {
  return readForm<kTagSize>(stream, [&](FormReader& r) {
    r.i32(tag.code);
    r.i32(tag.word);
  });
}

// In a file of 100 bytes, position 60 holds 40 more but not 41. A stream that cannot tell its
// position holds nothing.
bool holds(std::FILE* stream, int64_t n) {
  if (n < 0) return false;
  struct stat status;
  const long position = std::ftell(stream);
  if (position < 0 || fstat(fileno(stream), &status) != 0) return false;
  return n <= static_cast<int64_t>(status.st_size) - position;
}

// The byte read to find out is pushed back, so the next read still gets it.
bool atEnd(std::FILE* stream) {
  const int c = std::fgetc(stream);
  if (c == EOF) return true;
  std::ungetc(c, stream);
  return false;
}

}  // namespace kv::store
