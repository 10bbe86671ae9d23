#pragma once
// The sketch file's compression: one raw DEFLATE stream, no wrapper, no checksum.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/stream/streams.h"

namespace vorn {

// No content inflates past this size; a sketch stays far below it.
inline constexpr std::size_t kMaximumInflatedSize = std::size_t{512} << 20;

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> bytes);

class Deflater;

// A stream that compresses what is written to it into the bytes DeflateRaw gives for the
// whole: the compressor takes its input in pieces without a flush, which leaves its output
// as it is. A large sketch's content is compressed on a thread of its own, piece by piece,
// while the rest is still being written, so that a save costs the longer of the two rather
// than both; the whole content is never held. A small one, which fills no piece, is
// compressed in place at the end.
class DeflatingStream final : public vstream::Stream {
 public:
  // The content is compressed in pieces of this size.
  static constexpr std::size_t kPiece = std::size_t{1} << 20;

  explicit DeflatingStream(std::size_t piece = kPiece);
  ~DeflatingStream() override;
  DeflatingStream(const DeflatingStream&) = delete;
  DeflatingStream& operator=(const DeflatingStream&) = delete;

  // What is written goes on only forward: nothing is read back or written over.
  std::size_t read(std::span<std::uint8_t> bytes) override;
  void write(std::span<const std::uint8_t> bytes) override;
  std::uint64_t position() const override { return written_; }
  void seek(std::uint64_t position) override;
  std::uint64_t size() const override { return written_; }

  // The compressed content of everything written; the stream takes nothing after it.
  std::vector<std::uint8_t> finish();

 private:
  void handOver();
  void compressPieces();
  // Ends the thread, once it has compressed what it holds or, when `abandon`, at once.
  void stopThread(bool abandon);

  const std::size_t pieceSize_;
  std::unique_ptr<Deflater> deflater_;
  std::vector<std::uint8_t> piece_;
  std::uint64_t written_ = 0;
  bool finished_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<std::uint8_t>> queued_;
  std::vector<std::vector<std::uint8_t>> spare_;
  std::thread thread_;
  bool ending_ = false;
  bool abandoned_ = false;
  bool failed_ = false;
};
// None when the bytes do not begin with a valid DEFLATE block (an uncompressed file);
// vstream::StreamError when the stream is damaged, cut short or inflates too far.
std::optional<std::vector<std::uint8_t>> InflateRaw(std::span<const std::uint8_t> bytes);
// The first `count` bytes of the content, or all of it when it is shorter: inflating
// stops there, so nothing after them is read or checked. None as for InflateRaw.
std::optional<std::vector<std::uint8_t>> InflateRawStart(std::span<const std::uint8_t> bytes,
                                                         std::size_t count);

}  // namespace vorn
