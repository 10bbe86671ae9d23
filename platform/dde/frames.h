#pragma once
// The frames a conversation exchanges: a 32-bit little-endian length, then the kind and
// its fields. Names (16-bit length) are at most 255 bytes, data at most what the frame holds; a
// frame that breaks either rule, or is longer than kMaxFrame, ends the conversation.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dde {

enum class FrameKind : std::uint8_t {
  Connect = 1,      // service, topic
  Request = 2,      // item, format
  Poke = 3,         // item, format, data
  Execute = 4,      // data
  AdviseStart = 5,  // item, format
  AdviseStop = 6,   // item, format
  Reply = 16,       // result, data
  AdviseData = 17,  // item, format, data
  // Partner windows (partner_windows.h).
  WindowClass = 32,    // data: the window's class name
  WindowMessage = 33,  // result: the message; data: wParam, lParam (32 bits each), text
};

constexpr std::size_t kMaxFrame = 16u << 20;
constexpr std::size_t kMaxName = 255;

struct Frame {
  FrameKind kind{};
  std::string name1;  // service or item
  std::string name2;  // topic or format
  std::uint32_t result = 0;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> encodeFrame(const Frame& frame);
// Appends the value little-endian, as frames carry their numbers.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value);

// Collects the bytes of a stream and hands out its complete frames.
class FrameReader {
 public:
  void append(const char* bytes, std::size_t size);
  // The next complete frame; nullopt when more bytes are needed. After a bad frame
  // broken() is true and nothing more comes out.
  std::optional<Frame> next();
  bool broken() const { return broken_; }

 private:
  std::vector<std::uint8_t> buffer_;
  bool broken_ = false;
};

}  // namespace dde
