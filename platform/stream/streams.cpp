#include "platform/stream/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace vstream {
namespace {

// A failure without a known cause (error number 0) names none.
std::string describeFailure(const std::string& what, const std::string& name, int error = errno) {
  const std::string text = what + " \"" + name + "\".";
  return error == 0 ? text : text + " " + std::strerror(error);
}

// fopen opens a folder for reading on Linux; only its reads fail.
bool isFolder(std::FILE* file) {
  struct stat status {};
  return ::fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void MemoryStream::write(std::span<const std::uint8_t> bytes) {
  if (position_ + bytes.size() > bytes_.size()) bytes_.resize(position_ + bytes.size());
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ += bytes.size();
}

void MemoryStream::seek(std::uint64_t position) {
  if (position > bytes_.size()) throw StreamError("Stream seek error");
  position_ = static_cast<std::size_t>(position);
}

FileStream::FileStream(const std::filesystem::path& path, Mode mode) : name_(path.string()) {
  file_ = std::fopen(name_.c_str(), mode == Mode::Read ? "rb" : "w+b");
  if (!file_)
    throw StreamError(describeFailure(mode == Mode::Read ? "Cannot open file" : "Cannot create file",
                                      name_));
  if (isFolder(file_)) {
    std::fclose(file_);
    throw StreamError(describeFailure("Cannot open file", name_, EISDIR));
  }
}

FileStream::~FileStream() { std::fclose(file_); }

std::size_t FileStream::read(std::span<std::uint8_t> bytes) {
  if (bytes.empty()) return 0;  // an empty file's buffer has no address
  std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file_);
  if (count < bytes.size() && std::ferror(file_))
    throw StreamError(describeFailure("Error reading", name_));
  return count;
}

void FileStream::write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw StreamError(describeFailure("Error writing", name_));
}

std::uint64_t FileStream::position() const {
  return static_cast<std::uint64_t>(std::ftell(file_));
}

void FileStream::seek(std::uint64_t position) {
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0)
    throw StreamError("Stream seek error");
}

std::uint64_t FileStream::size() const {
  long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return static_cast<std::uint64_t>(end);
}

void FileStream::flushToDisk() {
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)
    throw StreamError(describeFailure("Error writing", name_));
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
  static std::atomic<unsigned> serial{0};
  temporary_ = target_;
  temporary_ += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  stream_ = std::make_unique<FileStream>(temporary_, FileStream::Mode::Create);
}

AtomicFile::~AtomicFile() {
  if (!stream_) return;
  stream_.reset();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void AtomicFile::commit() {
  stream_->flushToDisk();
  stream_.reset();
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    throw StreamError(describeFailure("Cannot create file", target_.string(), error.value()));
  }
}

void saveAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  file.stream().write(bytes);
  file.commit();
}

std::vector<std::uint8_t> loadFile(const std::filesystem::path& path) {
  FileStream file(path, FileStream::Mode::Read);
  std::vector<std::uint8_t> bytes(file.size());
  if (file.read(bytes) != bytes.size()) throw StreamError("Stream read error");
  return bytes;
}

}  // namespace vstream
