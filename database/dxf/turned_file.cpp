// The turning read stream of DXF files whose texts are UTF-8.

#include "database/dxf/turned_file.h"

#include "database/dxf/text_encoding.h"
#include "support/guarded.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace kv::dxf {

namespace {

// Bytes read from the source at a time.
constexpr size_t kPiece = 1 << 16;
// A UTF-8 character is at most 4 bytes long: a piece's last character is
// turned only when the bytes that may still belong to it are there.
constexpr size_t kCharacterTail = 3;

struct TurnedFile {
  explicit TurnedFile(FILE* file) : source(file) {}
  FILE* source;
  // Read from the source; from raw_at to raw_end not yet turned.
  std::unique_ptr<char[]> raw = std::make_unique_for_overwrite<char[]>(kPiece + kCharacterTail);
  size_t raw_at = 0;
  size_t raw_end = 0;
  std::string turned;  // from turned_at on not yet handed on
  size_t turned_at = 0;
  off64_t position = 0;  // in the turned text
};

// Turns the next piece of the source; false at its end or on a read error.
bool turnMore(TurnedFile& f) {
  const size_t kept = f.raw_end - f.raw_at;
  std::memmove(f.raw.get(), f.raw.get() + f.raw_at, kept);
  const size_t n = std::fread(f.raw.get() + kept, 1, kPiece, f.source);
  f.raw_at = 0;
  f.raw_end = kept + n;
  if (n == 0 && (kept == 0 || std::ferror(f.source))) return false;
  const size_t end = n == 0 ? kept : f.raw_end - std::min(f.raw_end, kCharacterTail);
  f.turned.clear();
  f.turned_at = 0;
  f.raw_at = appendEngineText({f.raw.get(), f.raw_end}, end, f.turned);
  return true;
}

size_t pending(const TurnedFile& f) { return f.turned.size() - f.turned_at; }

// Hands on up to n turned bytes into the buffer, or passes over them when it
// is null; fewer only at the end of the source.
size_t take(TurnedFile& f, char* buffer, size_t n) {
  size_t taken = 0;
  while (taken < n && (pending(f) > 0 || turnMore(f))) {
    const size_t part = std::min(n - taken, pending(f));
    if (buffer) std::memcpy(buffer + taken, f.turned.data() + f.turned_at, part);
    f.turned_at += part;
    taken += part;
  }
  f.position += static_cast<off64_t>(taken);
  return taken;
}

bool restart(TurnedFile& f) {
  if (std::fseek(f.source, 0, SEEK_SET) != 0) return false;
  f.raw_at = 0;
  f.raw_end = 0;
  f.turned.clear();
  f.turned_at = 0;
  f.position = 0;
  return true;
}

bool moveTo(TurnedFile& f, off64_t target) {
  if (target < f.position && !restart(f)) return false;
  const auto distance = static_cast<size_t>(target - f.position);
  return take(f, nullptr, distance) == distance;
}

// The stream's calls come from the C library: memory that runs out while
// turning is a read error there.
ssize_t readTurned(void* cookie, char* buffer, size_t size) {
  return vorn::guarded<ssize_t>(-1, [&] {
    auto& f = *static_cast<TurnedFile*>(cookie);
    const size_t n = take(f, buffer, size);
    return n == 0 && std::ferror(f.source) ? -1 : static_cast<ssize_t>(n);
  });
}

// A seek before the start or past the end fails and leaves the stream where
// it was.
int seekTurned(void* cookie, off64_t* offset, int whence) {
  return vorn::guarded(-1, [&] {
    auto& f = *static_cast<TurnedFile*>(cookie);
    const off64_t from = f.position;
    if (whence == SEEK_END) take(f, nullptr, std::numeric_limits<size_t>::max());
    const off64_t target = (whence == SEEK_SET ? 0 : f.position) + *offset;
    if (target >= 0 && moveTo(f, target)) {
      *offset = target;
      return 0;
    }
    moveTo(f, from);
    return -1;
  });
}

int closeTurned(void* cookie) {
  auto* f = static_cast<TurnedFile*>(cookie);
  const int closed = std::fclose(f->source);
  delete f;
  return closed;
}

}  // namespace

FILE* openTurned(FILE* source) {
  auto* f = vorn::guarded<TurnedFile*>(nullptr, [&] { return new TurnedFile(source); });
  if (!f) {
    std::fclose(source);
    return nullptr;
  }
  FILE* turned = fopencookie(f, "r", {readTurned, nullptr, seekTurned, closeTurned});
  if (!turned) closeTurned(f);
  return turned;
}

}  // namespace kv::dxf
