#pragma once
// Byte streams under the component stream format: a growable memory stream, a file
// stream, and the atomic file that every save goes through.

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vstream {

// Every failure of a stream or of the value format; the text is the one the user sees.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Stream {
 public:
  virtual ~Stream() = default;
  // Copies up to bytes.size() bytes from the position on; returns how many it copied.
  virtual std::size_t read(std::span<std::uint8_t> bytes) = 0;
  // Writes every byte at the position or raises StreamError.
  virtual void write(std::span<const std::uint8_t> bytes) = 0;
  virtual std::uint64_t position() const = 0;
  virtual void seek(std::uint64_t position) = 0;
  virtual std::uint64_t size() const = 0;
};

class MemoryStream final : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t read(std::span<std::uint8_t> bytes) override { return readInPlace(bytes); }
  // What read does, for a caller that knows the stream: inlined, a read of a fixed
  // size becomes a copy of that size.
  std::size_t readInPlace(std::span<std::uint8_t> bytes) {
    const std::size_t left = bytes_.size() - std::min(position_, bytes_.size());
    const std::size_t count = std::min(bytes.size(), left);
    if (count == 0) return 0;
    // A whole read copies a size that the caller's compiler may know.
    if (count == bytes.size())
      std::memcpy(bytes.data(), bytes_.data() + position_, bytes.size());
    else
      std::memcpy(bytes.data(), bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  // The next `count` bytes where they lie, moved past; fewer at the end of the stream.
  std::span<const std::uint8_t> takeInPlace(std::size_t count) {
    const std::size_t start = std::min(position_, bytes_.size());
    count = std::min(count, bytes_.size() - start);
    position_ = start + count;
    return {bytes_.data() + start, count};
  }
  void write(std::span<const std::uint8_t> bytes) override;
  std::uint64_t position() const override { return position_; }
  void seek(std::uint64_t position) override;
  std::uint64_t size() const override { return bytes_.size(); }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

class FileStream : public Stream {
 public:
  enum class Mode { Read, Create };
  // Raises StreamError naming the file when it cannot be opened. A file made by Create
  // starts with `permissions` less the umask.
  FileStream(const std::filesystem::path& path, Mode mode, mode_t permissions = 0666);
  // Takes over a descriptor open for reading and writing; failures name `name`.
  FileStream(int descriptor, std::string name);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  std::size_t read(std::span<std::uint8_t> bytes) override;
  void write(std::span<const std::uint8_t> bytes) override;
  std::uint64_t position() const override;
  void seek(std::uint64_t position) override;
  std::uint64_t size() const override;

  void setPermissions(mode_t permissions);
  // The C library's stream under this one, for a writer that writes through it.
  std::FILE* handle() { return file_; }
  // Pushes everything written to the disk; raises StreamError when that fails.
  void flushToDisk();
  // Raises StreamError when the close reports a failure; the stream is closed either way.
  void close();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
};

// A save: the bytes go to a temporary file beside the target, which replaces the
// target only on commit, once every write, the flush and the close succeeded. Without a
// commit the target is left as it was. The new file keeps the target's permissions; a
// target the user may not write is refused, and a symbolic link stays while the file it
// names is replaced. Every writer of a user's file saves through it.
class AtomicFile {
 public:
  explicit AtomicFile(const std::filesystem::path& target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  FileStream& stream() { return *stream_; }
  // For a writer that can only be given a file name: it writes the whole file under
  // this name, checks that it did, and then commits.
  const std::filesystem::path& temporaryPath() const { return temporary_; }
  // Raises StreamError with the system's reason when the file cannot be put in place.
  void commit();

 private:
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::unique_ptr<FileStream> stream_;
};

// Writes the whole of bytes to path through an AtomicFile.
void saveAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// A file's whole content and the time it was last written.
struct FileContent {
  std::vector<std::uint8_t> bytes;
  std::chrono::system_clock::time_point modified;
};

// The whole content of a file with its time, taken from the one descriptor the file is
// read through; StreamError when it cannot be read.
FileContent readFile(const std::filesystem::path& path);
// The whole content of a file; StreamError when it cannot be read.
std::vector<std::uint8_t> loadFile(const std::filesystem::path& path);

}  // namespace vstream
