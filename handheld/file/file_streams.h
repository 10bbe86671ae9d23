#pragma once
// Streams over the system's file calls. A writer saves through the atomic file, so a
// failure or a crash leaves the old file in place.

#include <cstdint>
#include <memory>

#include "handheld/lists/counted_string.h"
#include "platform/stream/streams.h"

namespace pvfiles {

class SeekableStream {
 public:
  // Moves by distance bytes from the current position; the new position.
  virtual uint32_t Seek(int32_t distance) = 0;
  // The size in bytes (lower 32 bits); 0 when not open or unknown.
  virtual uint32_t Size() = 0;

 protected:
  ~SeekableStream() = default;
};

class ReadableStream {
 public:
  // False for file streams.
  virtual bool IsMemoryStream() const = 0;
  virtual int32_t Read(void* buffer, int32_t count) = 0;

 protected:
  ~ReadableStream() = default;
};

class WritableStream {
 public:
  virtual bool IsMemoryStream() const = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;

 protected:
  ~WritableStream() = default;
};

class HandheldFileStream {
 public:
  HandheldFileStream() = default;
  HandheldFileStream(const HandheldFileStream&) = delete;
  HandheldFileStream& operator=(const HandheldFileStream&) = delete;
  virtual ~HandheldFileStream() = default;

  // Keeps the name as UTF-8, cut to at most 1023 bytes on a character boundary; it
  // is mapped to this machine's path at the next Open.
  virtual bool SetFileName(const char16_t* name);
  virtual bool Open() = 0;
  virtual bool Close() = 0;

  const CountedNarrowString& FileName() const { return fileName_; }

 protected:
  uint32_t SeekHandle(int32_t distance);
  uint32_t HandleSize();

  CountedNarrowString fileName_;
  int handle_ = -1;
  bool open_ = false;
};

class HandheldFileReader : public HandheldFileStream, public SeekableStream, public ReadableStream {
 public:
  ~HandheldFileReader() override;

  bool Open() override;
  bool Close() override;
  uint32_t Seek(int32_t distance) override { return SeekHandle(distance); }
  uint32_t Size() override { return HandleSize(); }
  bool IsMemoryStream() const override { return false; }
  // Reads until count bytes or the end of the file.
  int32_t Read(void* buffer, int32_t count) override;
};

class HandheldFileWriter : public HandheldFileStream, public SeekableStream, public WritableStream {
 public:
  // A writer dropped while open discards what it wrote.
  ~HandheldFileWriter() override;

  bool Open() override;
  // Flushes and closes; the target is replaced only when nothing failed.
  bool Close() override;
  uint32_t Seek(int32_t distance) override;
  uint32_t Size() override;
  bool IsMemoryStream() const override { return false; }
  int32_t Write(const void* buffer, int32_t count) override;

  // True once Close has put the whole file in place of the target.
  bool Committed() const { return committed_; }

 private:
  std::unique_ptr<vstream::AtomicFile> file_;
  bool failed_ = false;
  bool committed_ = false;
};

}  // namespace pvfiles
