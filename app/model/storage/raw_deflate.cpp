// Compressing and inflating the sketch file body as one raw DEFLATE stream.

#include "app/model/raw_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "platform/stream/streams.h"

namespace vorn {
namespace {

constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kChunk = 256 * 1024;

struct InflateStream {
  InflateStream() {
    if (inflateInit2(&z, kRawWindowBits) != Z_OK)
      throw vstream::StreamError("Not enough memory to open the file.");
  }
  ~InflateStream() { inflateEnd(&z); }
  z_stream z{};
};

// The inflated content in pieces that double in size: zlib fills each without it
// being zeroed first, and the whole is copied once, into a vector of its size.
class InflatedPieces {
 public:
  std::size_t size() const { return size_; }

  // Room for more content: what the last piece has left, else a new piece.
  std::span<std::uint8_t> room() {
    if (pieces_.empty() || used_ == capacity_) {
      capacity_ = pieces_.empty() ? kChunk : capacity_ * 2;
      pieces_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(capacity_));
      used_ = 0;
    }
    return {pieces_.back().get() + used_, capacity_ - used_};
  }

  void filled(std::size_t count) {
    used_ += count;
    size_ += count;
  }

  std::vector<std::uint8_t> joined() const {
    std::vector<std::uint8_t> content;
    content.reserve(size_);
    std::size_t left = size_;
    for (std::size_t i = 0, capacity = kChunk; i < pieces_.size(); ++i, capacity *= 2) {
      const std::size_t count = std::min(left, capacity);
      content.insert(content.end(), pieces_[i].get(), pieces_[i].get() + count);
      left -= count;
    }
    return content;
  }

 private:
  std::vector<std::unique_ptr<std::uint8_t[]>> pieces_;
  std::size_t capacity_ = 0;  // of the last piece
  std::size_t used_ = 0;      // of the last piece
  std::size_t size_ = 0;
};

// The content that the bytes inflate to, up to `limit` bytes: inflating stops there.
// None when the bytes do not begin with a valid DEFLATE block.
std::optional<std::vector<std::uint8_t>> inflateUpTo(std::span<const std::uint8_t> bytes,
                                                     std::size_t limit) {
  if (bytes.size() > std::numeric_limits<uInt>::max())
    throw vstream::StreamError("The file is too large.");
  InflateStream stream;
  z_stream& z = stream.z;
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  InflatedPieces out;
  for (;;) {
    if (out.size() == limit) return out.joined();
    std::span<std::uint8_t> room = out.room();
    room = room.first(std::min(room.size(), limit - out.size()));
    z.next_out = room.data();
    z.avail_out = static_cast<uInt>(room.size());
    const int result = inflate(&z, Z_NO_FLUSH);
    out.filled(room.size() - z.avail_out);
    if (result == Z_STREAM_END) return out.joined();
    if (result == Z_DATA_ERROR && z.total_out == 0 && z.msg &&
        std::strcmp(z.msg, "invalid block type") == 0)
      return std::nullopt;
    if (result == Z_DATA_ERROR)
      throw vstream::StreamError(std::string("The file is damaged: ") +
                                 (z.msg ? z.msg : "bad data") + ".");
    if (result == Z_MEM_ERROR) throw vstream::StreamError("Not enough memory to open the file.");
    if (result == Z_BUF_ERROR && z.avail_in == 0)
      throw vstream::StreamError("The file is damaged: its content ends early.");
    if (result != Z_OK && result != Z_BUF_ERROR)
      throw vstream::StreamError("The file could not be inflated.");
  }
}

}  // namespace

// One raw DEFLATE stream at the sketch file's level, fed in one call or in pieces; its
// output grows as it comes.
class Deflater {
 public:
  Deflater() {
    if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
      throw vstream::StreamError("Not enough memory to compress the file.");
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Room for the compressed form of this many bytes yet to come, made once.
  void expect(std::size_t bytes) {
    out_.resize(std::max(out_.size(), used_ + deflateBound(&z_, static_cast<uLong>(bytes))));
  }

  // Takes the bytes, and with `last` ends the stream.
  void take(std::span<const std::uint8_t> bytes, bool last) {
    if (bytes.size() > std::numeric_limits<uInt>::max())
      throw vstream::StreamError("The sketch could not be compressed.");
    z_.next_in = const_cast<Bytef*>(bytes.data());
    z_.avail_in = static_cast<uInt>(bytes.size());
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      if (out_.size() - used_ < kChunk) out_.resize(std::max(out_.size() * 2, used_ + kChunk));
      const std::size_t room =
          std::min<std::size_t>(out_.size() - used_, std::numeric_limits<uInt>::max());
      z_.next_out = out_.data() + used_;
      z_.avail_out = static_cast<uInt>(room);
      const int result = deflate(&z_, flush);
      used_ += room - z_.avail_out;
      if (result == Z_STREAM_END) return;
      if (result != Z_OK && result != Z_BUF_ERROR)
        throw vstream::StreamError("The sketch could not be compressed.");
      if (!last && z_.avail_in == 0) return;
    }
  }

  std::vector<std::uint8_t> output() {
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  z_stream z_{};
  std::vector<std::uint8_t> out_;
  std::size_t used_ = 0;
};

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> bytes) {
  Deflater deflater;
  deflater.expect(bytes.size());
  deflater.take(bytes, true);
  return deflater.output();
}

DeflatingStream::DeflatingStream(std::size_t piece)
    : pieceSize_(std::max<std::size_t>(piece, 1)), deflater_(std::make_unique<Deflater>()) {
  piece_.reserve(pieceSize_);
}

DeflatingStream::~DeflatingStream() { stopThread(true); }

std::size_t DeflatingStream::read(std::span<std::uint8_t>) {
  throw vstream::StreamError("Stream read error");
}

void DeflatingStream::seek(std::uint64_t position) {
  if (position != written_) throw vstream::StreamError("Stream seek error");
}

void DeflatingStream::write(std::span<const std::uint8_t> bytes) {
  if (finished_) throw vstream::StreamError("Stream write error");
  written_ += bytes.size();
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), pieceSize_ - piece_.size());
    piece_.insert(piece_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    bytes = bytes.subspan(count);
    if (piece_.size() == pieceSize_) handOver();
  }
}

// A full piece goes to the thread, which starts with the first; a few pieces wait at
// most, so that a writer faster than the compressor holds no more than they. Without a
// thread the piece is compressed here.
void DeflatingStream::handOver() {
  std::unique_lock lock(mutex_);
  if (failed_) throw vstream::StreamError("The sketch could not be compressed.");
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread(&DeflatingStream::compressPieces, this);
    } catch (const std::system_error&) {
      lock.unlock();
      deflater_->take(piece_, false);
      piece_.clear();
      return;
    }
  }
  constexpr std::size_t kMostWaiting = 4;
  changed_.wait(lock, [this] { return queued_.size() < kMostWaiting || failed_; });
  if (failed_) throw vstream::StreamError("The sketch could not be compressed.");
  queued_.push_back(std::move(piece_));
  piece_ = {};
  if (!spare_.empty()) {
    piece_ = std::move(spare_.back());
    spare_.pop_back();
  }
  piece_.clear();
  piece_.reserve(pieceSize_);
  changed_.notify_all();
}

void DeflatingStream::compressPieces() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queued_.empty() || ending_ || abandoned_; });
    if (abandoned_ || (queued_.empty() && ending_)) return;
    std::vector<std::uint8_t> piece = std::move(queued_.front());
    queued_.pop_front();
    changed_.notify_all();
    lock.unlock();
    bool compressed = true;
    try {
      deflater_->take(piece, false);
    } catch (const std::exception&) {
      compressed = false;
    }
    lock.lock();
    failed_ = failed_ || !compressed;
    spare_.push_back(std::move(piece));
    if (failed_) {
      changed_.notify_all();
      return;
    }
  }
}

void DeflatingStream::stopThread(bool abandon) {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
    abandoned_ = abandoned_ || abandon;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::vector<std::uint8_t> DeflatingStream::finish() {
  if (finished_) throw vstream::StreamError("Stream write error");
  finished_ = true;
  stopThread(false);
  if (failed_) throw vstream::StreamError("The sketch could not be compressed.");
  deflater_->take(piece_, true);
  piece_ = {};
  return deflater_->output();
}

std::optional<std::vector<std::uint8_t>> InflateRaw(std::span<const std::uint8_t> bytes) {
  // One byte past the largest content tells one that goes on past it.
  std::optional<std::vector<std::uint8_t>> content = inflateUpTo(bytes, kMaximumInflatedSize + 1);
  if (content && content->size() > kMaximumInflatedSize)
    throw vstream::StreamError("The file's content is too large.");
  return content;
}

std::optional<std::vector<std::uint8_t>> InflateRawStart(std::span<const std::uint8_t> bytes,
                                                         std::size_t count) {
  return inflateUpTo(bytes, count);
}

}  // namespace vorn
