// Thin functions over buffered C-library streams.

#include "kernel/kvlist.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kBufferSize = 16384;

// Callers write Windows open modes; "t" (text) is the default there and means
// nothing here.
std::string posixMode(const char* mode) {
  std::string result(mode);
  // Drops every t and keeps the other characters in order: "w+t" becomes "w+".
  std::erase(result, 't');
  return result;
}

}  // namespace

extern "C" {

FILE* kv_open_file(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  FILE* stream = std::fopen(name, posixMode(mode).c_str());
  // Buffering has to be set before the first read or write; the null pointer leaves the allocation
  // to the library.
  if (stream) std::setvbuf(stream, nullptr, _IOFBF, kBufferSize);
  return stream;
}

int32_t kv_close_file(FILE* stream) { return stream ? std::fclose(stream) : EOF; }

int32_t kv_write_file(FILE* stream, const void* buffer, int32_t n) {
  if (!stream || !buffer || n <= 0) return 0;
  return std::fwrite(buffer, static_cast<std::size_t>(n), 1, stream) == 1 ? n : 0;
}

int32_t kv_read_file(FILE* stream, void* buffer, int32_t n) {
  if (!stream || !buffer || n <= 0) return 0;
  // The n bytes count as one element, so the result is all or nothing: with 10 bytes left, a
  // 28-byte read gives 0, yet uses up those 10.
  return std::fread(buffer, static_cast<std::size_t>(n), 1, stream) == 1 ? n : 0;
}

int32_t kv_flush_file(FILE* stream) {
  if (!stream) return -1;
  std::fflush(stream);
  // The stream's error flag persists, so a write that failed earlier also gives -1 here.
  return std::ferror(stream) ? -1 : 0;
}

int32_t kv_seek_file(FILE* stream, int32_t offset, int32_t origin) {
  if (!stream) return -1;
  static constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) return -1;
  std::fflush(stream);
  return std::fseek(stream, offset, kOrigins[origin]);
}

}  // extern "C"
