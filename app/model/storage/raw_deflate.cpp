// Compressing and inflating the sketch file body as one raw DEFLATE stream.

#include "app/model/raw_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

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

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw vstream::StreamError("Not enough memory to compress the file.");
  std::unique_ptr<z_stream, decltype(&deflateEnd)> guard(&z, &deflateEnd);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (bytes.size() > std::numeric_limits<uInt>::max() || deflate(&z, Z_FINISH) != Z_STREAM_END)
    throw vstream::StreamError("The sketch could not be compressed.");
  out.resize(z.total_out);
  return out;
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
