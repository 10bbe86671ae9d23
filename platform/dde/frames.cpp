/*
 * Turns frames into bytes and a byte stream back into frames. Encoding and decoding ask the same
 * three predicates which fields a kind carries and take them in one order: names, result, data.
 * Received bytes pile up in FrameReader::append, and each call of FrameReader::next takes at most
 * one frame off the front, so a caller repeats it until nothing comes. A malformed frame stops the
 * reader for good.
 */
#include "platform/dde/frames.h"

#include <span>

namespace dde {
namespace {

bool hasNames(FrameKind kind) {
  return kind != FrameKind::Execute && kind != FrameKind::Reply && kind != FrameKind::WindowClass &&
         kind != FrameKind::WindowMessage;
}
bool hasResult(FrameKind kind) {
  return kind == FrameKind::Reply || kind == FrameKind::WindowMessage;
}
bool hasData(FrameKind kind) {
  return kind == FrameKind::Poke || kind == FrameKind::Execute || kind == FrameKind::Reply ||
         kind == FrameKind::AdviseData || kind == FrameKind::WindowClass ||
         kind == FrameKind::WindowMessage;
}
// Runs before the cast to FrameKind and must match the enum: a kind added there but not here is
// refused on arrival, as 7 to 15 are now.
bool knownKind(std::uint8_t kind) {
  return (kind >= 1 && kind <= 6) || kind == 16 || kind == 17 || kind == 32 || kind == 33;
}

void putName(std::vector<std::uint8_t>& out, const std::string& name) {
  out.push_back(std::uint8_t(name.size()));
  out.push_back(std::uint8_t(name.size() >> 8));
  out.insert(out.end(), name.begin(), name.end());
}

class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool u8(std::uint8_t& value) {
    if (at_ + 1 > bytes_.size()) return false;
    value = bytes_[at_++];
    return true;
  }
  bool u32(std::uint32_t& value) {
    if (at_ + 4 > bytes_.size()) return false;
    value = 0;
    // The lowest byte comes first, so the loop starts from the last one: 2C 01 00 00 becomes
    // 0x12C, which is 300.
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes_[at_ + std::size_t(i)];
    at_ += 4;
    return true;
  }
  bool name(std::string& value) {
    std::uint8_t low = 0, high = 0;
    if (!u8(low) || !u8(high)) return false;
    const std::size_t size = std::size_t(high) << 8 | low;
    if (size > kMaxName || at_ + size > bytes_.size()) return false;
    value.assign(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + size));
    at_ += size;
    return true;
  }
  bool data(std::vector<std::uint8_t>& value) {
    std::uint32_t size = 0;
    // at_ never passes the end, so the subtraction cannot wrap, whatever size the peer claims.
    if (!u32(size) || size > bytes_.size() - at_) return false;
    value.assign(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + size));
    at_ += size;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::optional<Frame> decode(std::span<const std::uint8_t> payload) {
  FieldReader reader(payload);
  std::uint8_t kind = 0;
  if (!reader.u8(kind) || !knownKind(kind)) return std::nullopt;
  Frame frame;
  frame.kind = FrameKind(kind);
  if (hasNames(frame.kind) && !(reader.name(frame.name1) && reader.name(frame.name2)))
    return std::nullopt;
  if (hasResult(frame.kind) && !reader.u32(frame.result)) return std::nullopt;
  if (hasData(frame.kind) && !reader.data(frame.data)) return std::nullopt;
  // Bytes left over mean the two sides disagree about the fields, so the whole frame is refused.
  if (!reader.atEnd()) return std::nullopt;
  return frame;
}

}  // namespace

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

std::vector<std::uint8_t> encodeFrame(const Frame& frame) {
  std::vector<std::uint8_t> payload{std::uint8_t(frame.kind)};
  if (hasNames(frame.kind)) {
    // Cut to the length FieldReader::name accepts; a longer name would break the receiver's
    // reader.
    putName(payload, frame.name1.substr(0, kMaxName));
    putName(payload, frame.name2.substr(0, kMaxName));
  }
  if (hasResult(frame.kind)) putU32(payload, frame.result);
  if (hasData(frame.kind)) {
    putU32(payload, std::uint32_t(frame.data.size()));
    payload.insert(payload.end(), frame.data.begin(), frame.data.end());
  }
  std::vector<std::uint8_t> out;
  // The length does not count its own four bytes: an Execute with two data bytes has a payload of
  // 1 + 4 + 2 = 7 and takes 11 in all.
  putU32(out, std::uint32_t(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

void FrameReader::append(const char* bytes, std::size_t size) {
  if (!broken_) buffer_.insert(buffer_.end(), bytes, bytes + size);
}

std::optional<Frame> FrameReader::next() {
  if (broken_ || buffer_.size() < 4) return std::nullopt;
  std::uint32_t size = 0;
  for (int i = 3; i >= 0; --i) size = size << 8 | buffer_[std::size_t(i)];
  // Tested before waiting for the rest, so an oversized claim is refused at once instead of
  // filling the buffer. A length of 0 has no room even for the kind.
  if (size == 0 || size > kMaxFrame) {
    broken_ = true;
    return std::nullopt;
  }
  if (buffer_.size() < 4 + std::size_t(size)) return std::nullopt;
  // decode copies the fields out, so the frame outlives the erase of the bytes it was read from.
  std::optional<Frame> frame = decode(std::span(buffer_).subspan(4, size));
  buffer_.erase(buffer_.begin(), buffer_.begin() + 4 + long(size));
  if (!frame) {
    broken_ = true;
    buffer_.clear();
  }
  return frame;
}

}  // namespace dde
