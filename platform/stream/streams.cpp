#include "platform/stream/streams.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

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

// Closes the descriptor when it goes out of scope.
struct ClosedOnExit {
  int descriptor;
  ~ClosedOnExit() { ::close(descriptor); }
};

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr int kMostLinksFollowed = 40;  // as the kernel follows
constexpr int kMostNameAttempts = 100;

// The file a save replaces: a symbolic link is kept and the file it names replaced.
std::filesystem::path throughLinks(std::filesystem::path path) {
  std::error_code error;
  for (int hops = 0; hops < kMostLinksFollowed && std::filesystem::is_symlink(path, error);
       ++hops) {
    std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// Root passes every permission check, so for root a file without any write permission
// bit counts as read-only, the way the kernel treats root and execute permission.
bool userMayWrite(const std::filesystem::path& file, mode_t mode) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return false;
  return ::geteuid() != 0 || (mode & 0222) != 0;
}

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temporary = target;
  temporary +=
      std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(++serial);
  return temporary;
}

// The process that began a save named `name` ("TARGET.tmpPID-N"), or none when the
// name is not that of a temporary file of target.
std::optional<pid_t> saverOf(const std::string& name, const std::string& target) {
  const std::string prefix = target + std::string(kTemporaryMark);
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char* digits = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  pid_t pid = 0;
  unsigned serial = 0;
  auto parsedPid = std::from_chars(digits, end, pid);
  if (parsedPid.ec != std::errc() || parsedPid.ptr == end || *parsedPid.ptr != '-')
    return std::nullopt;
  auto parsedSerial = std::from_chars(parsedPid.ptr + 1, end, serial);
  if (parsedSerial.ec != std::errc() || parsedSerial.ptr != end) return std::nullopt;
  return pid;
}

// A save killed before its commit leaves its temporary file behind; the next save of
// the same target removes those whose process is gone.
void removeStaleSiblings(const std::filesystem::path& target) {
  std::error_code error;
  const std::string targetName = target.filename().string();
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    auto pid = saverOf(entry.path().filename().string(), targetName);
    if (pid && *pid != getpid() && ::kill(*pid, 0) != 0 && errno == ESRCH)
      std::filesystem::remove(entry.path(), error);
  }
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

FileStream::FileStream(const std::filesystem::path& path, Mode mode, mode_t permissions)
    : name_(path.string()) {
  if (mode == Mode::Read) {
    file_ = std::fopen(name_.c_str(), "rb");
  } else {
    int descriptor = ::open(name_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    if (descriptor >= 0 && !(file_ = ::fdopen(descriptor, "w+b"))) ::close(descriptor);
  }
  if (!file_)
    throw StreamError(
        describeFailure(mode == Mode::Read ? "Cannot open file" : "Cannot create file", name_));
  if (isFolder(file_)) {
    std::fclose(file_);
    throw StreamError(describeFailure("Cannot open file", name_, EISDIR));
  }
}

FileStream::FileStream(int descriptor, std::string name)
    : file_(::fdopen(descriptor, "w+b")), name_(std::move(name)) {
  if (file_) return;
  const int error = errno;
  ::close(descriptor);
  throw StreamError(describeFailure("Cannot create file", name_, error));
}

FileStream::~FileStream() {
  if (file_) std::fclose(file_);
}

void FileStream::close() {
  const int closed = std::fclose(std::exchange(file_, nullptr));
  if (closed != 0) throw StreamError(describeFailure("Error writing", name_));
}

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

std::uint64_t FileStream::position() const { return static_cast<std::uint64_t>(std::ftell(file_)); }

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

void FileStream::setPermissions(mode_t permissions) {
  if (::fchmod(fileno(file_), permissions) != 0)
    throw StreamError(describeFailure("Cannot create file", name_));
}

void FileStream::flushToDisk() {
  // A write through the handle that failed earlier leaves its mark on the stream.
  if (std::ferror(file_)) {
    errno = 0;
    throw StreamError(describeFailure("Error writing", name_));
  }
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)
    throw StreamError(describeFailure("Error writing", name_));
}

AtomicFile::AtomicFile(const std::filesystem::path& target) : target_(throughLinks(target)) {
  struct stat status {};
  const bool replacing = ::stat(target_.c_str(), &status) == 0;
  if (replacing && !userMayWrite(target_, status.st_mode)) {
    errno = EACCES;
    throw StreamError(describeFailure("Cannot create file", target_.string()));
  }
  removeStaleSiblings(target_);
  // The replacement is the user's alone until it has the target's permissions. Each
  // library that saves has its own count, so a name may already be taken. Failures name
  // the target, the file the user knows.
  const mode_t permissions = replacing ? 0600 : 0666;
  int descriptor = -1;
  for (int attempt = 0; descriptor < 0; ++attempt) {
    temporary_ = temporarySibling(target_);
    descriptor = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (descriptor < 0 && (errno != EEXIST || attempt == kMostNameAttempts))
      throw StreamError(describeFailure("Cannot create file", target_.string()));
  }
  try {
    stream_ = std::make_unique<FileStream>(descriptor, target_.string());
    if (replacing) stream_->setPermissions(status.st_mode & 07777);
  } catch (const StreamError&) {
    discard();
    throw;
  }
}

AtomicFile::~AtomicFile() {
  if (stream_) discard();
}

void AtomicFile::discard() {
  stream_.reset();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void AtomicFile::commit() {
  try {
    stream_->flushToDisk();
    stream_->close();
  } catch (const StreamError&) {
    discard();
    throw;
  }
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

FileContent readFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw StreamError(describeFailure("Cannot open file", name));
  const ClosedOnExit closer{descriptor};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0)
    throw StreamError(describeFailure("Cannot open file", name));
  if (S_ISDIR(status.st_mode)) throw StreamError(describeFailure("Cannot open file", name, EISDIR));
  FileContent content{std::vector<std::uint8_t>(static_cast<std::size_t>(status.st_size)),
                      std::chrono::system_clock::from_time_t(status.st_mtime)};
  std::size_t count = 0;
  while (count < content.bytes.size()) {
    const ssize_t got =
        ::read(descriptor, content.bytes.data() + count, content.bytes.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw StreamError(describeFailure("Error reading", name));
    if (got == 0) throw StreamError("Stream read error");
    count += static_cast<std::size_t>(got);
  }
  return content;
}

std::vector<std::uint8_t> loadFile(const std::filesystem::path& path) {
  return readFile(path).bytes;
}

}  // namespace vstream
