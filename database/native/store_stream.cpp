// Opening and closing native drawing files. A file opened for writing is a
// temporary beside its target: closing renames it over the target only when
// every write reached the disk, so a save that fails part-way leaves the old
// file as it was.

#include "database/kvstore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex pending_mutex;
// Streams being saved, with their temporary file and their target.
std::map<FILE*, std::pair<std::string, std::string>> pending;
std::atomic<unsigned> temporary_serial{0};

bool writes(const char* mode) { return mode[0] == 'w'; }

FILE* openTemporary(const std::string& target, const char* mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = target + ".tmp" + std::to_string(getpid()) + "-" +
                             std::to_string(temporary_serial.fetch_add(1));
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    FILE* stream = fdopen(fd, mode);
    if (!stream) {
      close(fd);
      unlink(name.c_str());
      return nullptr;
    }
    const std::lock_guard lock(pending_mutex);
    pending.emplace(stream, std::make_pair(name, target));
    return stream;
  }
  return nullptr;
}

// Flushed, synced, closed and renamed; the temporary is removed on any failure.
int32_t finishSave(FILE* stream, const std::string& temporary, const std::string& target) {
  bool ok = std::fflush(stream) == 0 && !std::ferror(stream) && fsync(fileno(stream)) == 0;
  ok = std::fclose(stream) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok ? 0 : EOF;
}

}  // namespace

extern "C" {

FILE* kv_open_kvstore(const char* name, const char* mode) {
  if (!name || !mode || !name[0]) return nullptr;
  return writes(mode) ? openTemporary(name, mode) : std::fopen(name, mode);
}

int32_t kv_close_kvstore(FILE* stream) {
  if (!stream) return 0;
  std::unique_lock lock(pending_mutex);
  const auto found = pending.find(stream);
  if (found == pending.end()) {
    lock.unlock();
    return std::fclose(stream);
  }
  const auto [temporary, target] = found->second;
  pending.erase(found);
  lock.unlock();
  return finishSave(stream, temporary, target);
}

int32_t kv_dxf_close(FILE* stream) __attribute__((alias("kv_close_kvstore")));

}  // extern "C"
