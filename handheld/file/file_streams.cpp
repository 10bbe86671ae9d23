/*
 * Byte streams for reading and writing files: the reader works straight on a file descriptor, the
 * writer on the stream of an atomic file. A name is set first, Open maps it to a path, and while a
 * stream is closed its calls return 0 or false. The writer remembers a failed write until Close,
 * which commits the new file only when there was none.
 */
#include "handheld/file/file_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "handheld/lists/wide_text.h"
#include "platform/win/path_map.h"

namespace pvfiles {

namespace {

constexpr std::size_t kLongestName = 1023;

// Cuts UTF-8 text to at most max bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte dropped; a continuation byte there means the cut falls inside a
  // character. With max 1023 and a two-byte character at 1022 and 1023, end steps back to 1022.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

bool HandheldFileStream::SetFileName(const char16_t* name) {
  const std::string narrow =
      CutUtf8(Utf16ToUtf8(name ? std::u16string_view(name) : u""), kLongestName);
  fileName_.AssignText(narrow.c_str());
  return true;
}

uint32_t HandheldFileStream::SeekHandle(int32_t distance) {
  if (!open_) return 0;
  const off_t position = lseek(handle_, distance, SEEK_CUR);
  return position < 0 ? 0 : static_cast<uint32_t>(position);
}

uint32_t HandheldFileStream::HandleSize() {
  struct stat info {};
  if (!open_ || fstat(handle_, &info) != 0) return 0;
  return static_cast<uint32_t>(info.st_size);
}

HandheldFileReader::~HandheldFileReader() { Close(); }

bool HandheldFileReader::Open() {
  // Opening twice is refused, as a second descriptor would overwrite handle_ and leak the first.
  if (open_ || !fileName_.Text()) return false;
  const std::string path = win::mapPath(fileName_.Text());
  handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  open_ = handle_ >= 0;
  return open_;
}

bool HandheldFileReader::Close() {
  // This lets the destructor call Close whether or not the caller already has.
  if (!open_) return false;
  ::close(handle_);
  handle_ = -1;
  open_ = false;
  return true;
}

int32_t HandheldFileReader::Read(void* buffer, int32_t count) {
  if (!open_ || count <= 0) return 0;
  auto* bytes = static_cast<char*>(buffer);
  int32_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle_, bytes + done, static_cast<std::size_t>(count - done));
    // A signal can interrupt the call before any byte arrives, so it is tried again; other errors
    // and the end of the file leave the loop with the bytes read so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

HandheldFileWriter::~HandheldFileWriter() = default;

bool HandheldFileWriter::Open() {
  if (open_ || !fileName_.Text()) return false;
  try {
    file_ = std::make_unique<vstream::AtomicFile>(win::mapPath(fileName_.Text()));
  } catch (const vstream::StreamError&) {
    return false;
  }
  open_ = true;
  // Both flags start afresh, so a writer can be opened again after a failed save.
  failed_ = false;
  committed_ = false;
  return true;
}

// The result only says that the writer was open; whether the target was replaced is answered by
// Committed().
bool HandheldFileWriter::Close() {
  if (!open_) return false;
  open_ = false;
  committed_ = false;
  if (!failed_) {
    try {
      file_->commit();
      committed_ = true;
    } catch (const vstream::StreamError&) {
      // the older file stays; Committed() tells the caller
    }
  }
  file_.reset();
  return true;
}

uint32_t HandheldFileWriter::Seek(int32_t distance) {
  if (!open_) return 0;
  // The sum is signed and 64 bits wide, so a move before the start shows as negative: from
  // position 10, a distance of -20 gives -10 and the position stays unchanged.
  const std::int64_t position = std::int64_t(file_->stream().position()) + distance;
  if (position < 0) return 0;
  try {
    file_->stream().seek(std::uint64_t(position));
  } catch (const vstream::StreamError&) {
    return 0;
  }
  return static_cast<uint32_t>(position);
}

uint32_t HandheldFileWriter::Size() {
  return open_ ? static_cast<uint32_t>(file_->stream().size()) : 0;
}

int32_t HandheldFileWriter::Write(const void* buffer, int32_t count) {
  if (!open_ || count <= 0) return 0;
  try {
    file_->stream().write({static_cast<const std::uint8_t*>(buffer), std::size_t(count)});
  } catch (const vstream::StreamError&) {
    // Later writes that succeed do not clear this, so a file with a gap in it is never committed.
    failed_ = true;
    return 0;
  }
  return count;
}

}  // namespace pvfiles
