// Opening and closing native drawing files and DXF files. A file opened for
// writing is a temporary beside its target: closing renames it over the target
// only when every write reached the disk, so a save that fails part-way leaves
// the old file as it was. Modes that append or update start the temporary as a
// copy of the target. A file opened for reading has its size learnt once, for
// the readers' checks of counts and lengths against the bytes left.

#include "database/kvstore.h"
#include "database/native/store_io.h"

#include <fcntl.h>
#include <sys/stat.h>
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
// Streams being read, with the size of their file.
std::map<FILE*, int64_t> read_sizes;
std::atomic<unsigned> temporary_serial{0};

bool writes(const char* mode) {
  return mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+') != nullptr;
}

// The target's bytes, for the modes that keep them; false when the target
// must exist ("r+") and cannot be read.
bool copyTarget(const std::string& target, const char* mode, int into) {
  if (mode[0] == 'w') return true;
  const int from = open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return mode[0] == 'a' && errno == ENOENT;
  char buffer[65536];
  ssize_t n = 0;
  bool ok = true;
  while (ok && (n = read(from, buffer, sizeof buffer)) > 0)
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = write(into, buffer + done, static_cast<size_t>(n - done));
      ok = w > 0;
      done += w;
    }
  close(from);
  return ok && n == 0 && lseek(into, 0, SEEK_SET) == 0;
}

FILE* openTemporary(const std::string& target, const char* mode) {
  const int access = std::strchr(mode, '+') ? O_RDWR : O_WRONLY;
  const int append = mode[0] == 'a' ? O_APPEND : 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = target + ".tmp" + std::to_string(getpid()) + "-" +
                             std::to_string(temporary_serial.fetch_add(1));
    const int fd = open(name.c_str(), access | append | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    FILE* stream = copyTarget(target, mode, fd) ? fdopen(fd, mode) : nullptr;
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

int64_t sizeOnDisk(FILE* stream) {
  struct stat status;
  return fstat(fileno(stream), &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

// The seek makes the stream keep its offset, so that telling the position
// later needs no system call.
FILE* openForReading(const char* name, const char* mode) {
  FILE* stream = std::fopen(name, mode);
  if (!stream) return nullptr;
  const int64_t size = sizeOnDisk(stream);
  if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
    std::fclose(stream);
    return nullptr;
  }
  const std::lock_guard lock(pending_mutex);
  read_sizes.emplace(stream, size);
  return stream;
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
  return writes(mode) ? openTemporary(name, mode) : openForReading(name, mode);
}

int32_t kv_close_kvstore(FILE* stream) {
  if (!stream) return 0;
  std::unique_lock lock(pending_mutex);
  const auto found = pending.find(stream);
  if (found == pending.end()) {
    read_sizes.erase(stream);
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

namespace kv::store {

int64_t fileSize(FILE* stream) {
  {
    const std::lock_guard lock(pending_mutex);
    const auto found = read_sizes.find(stream);
    if (found != read_sizes.end()) return found->second;
  }
  return sizeOnDisk(stream);
}

}  // namespace kv::store
