// Opening and closing native drawing files and DXF files. A file opened for
// writing is saved through the atomic file: closing puts it in place of its target
// only when every write reached the disk, so a save that fails part-way leaves the old
// file as it was. Modes that append or update start the temporary as a copy of the
// target. A file opened for reading has its size learnt once, for the readers' checks
// of counts and lengths against the bytes left.

#include "database/kvstore.h"
#include "database/native/store_io.h"
#include "platform/stream/streams.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::mutex pending_mutex;
// Streams being saved, with their save.
std::map<FILE*, std::unique_ptr<vstream::AtomicFile>> pending;
// Streams being read, with the size of their file.
std::map<FILE*, int64_t> read_sizes;

bool writes(const char* mode) {
  return mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+') != nullptr;
}

// The target's bytes at the start of the save, for the modes that keep them; false
// when the target must exist ("r+") and cannot be read.
bool copyTarget(const std::string& target, const char* mode, vstream::AtomicFile& file) {
  if (mode[0] == 'w') return true;
  std::error_code missing;
  if (mode[0] == 'a' && !std::filesystem::exists(target, missing)) return true;
  file.stream().write(vstream::loadFile(target));
  file.stream().seek(0);
  if (mode[0] != 'a') return true;
  const int descriptor = fileno(file.stream().handle());
  return fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_APPEND) == 0;
}

FILE* openTemporary(const std::string& target, const char* mode) {
  try {
    auto file = std::make_unique<vstream::AtomicFile>(target);
    if (!copyTarget(target, mode, *file)) return nullptr;
    FILE* stream = file->stream().handle();
    const std::lock_guard lock(pending_mutex);
    pending.emplace(stream, std::move(file));
    return stream;
  } catch (const vstream::StreamError&) {
    return nullptr;
  }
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

int32_t finishSave(std::unique_ptr<vstream::AtomicFile> file) {
  try {
    file->commit();
  } catch (const vstream::StreamError&) {
    return EOF;
  }
  return 0;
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
  std::unique_ptr<vstream::AtomicFile> file = std::move(found->second);
  pending.erase(found);
  lock.unlock();
  return finishSave(std::move(file));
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
