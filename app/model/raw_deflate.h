#pragma once
// The sketch file's compression: one raw DEFLATE stream, no wrapper, no checksum.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vorn {

// No content inflates past this size; a sketch stays far below it.
inline constexpr std::size_t kMaximumInflatedSize = std::size_t{512} << 20;

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> bytes);
// None when the bytes do not begin with a valid DEFLATE block (an uncompressed file);
// vstream::StreamError when the stream is damaged, cut short or inflates too far.
std::optional<std::vector<std::uint8_t>> InflateRaw(std::span<const std::uint8_t> bytes);
// The first `count` bytes of the content, or all of it when it is shorter: inflating
// stops there, so nothing after them is read or checked. None as for InflateRaw.
std::optional<std::vector<std::uint8_t>> InflateRawStart(std::span<const std::uint8_t> bytes,
                                                         std::size_t count);

}  // namespace vorn
