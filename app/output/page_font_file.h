#pragma once
// The page-font file: a 12-byte header (version 256, "VoRn", two reserved bytes, 65535)
// and then 52-byte records, one for each page element, in any order. A record holds the
// element id, the font's five 16-bit numbers (its height is a size in points), its eight
// style bytes and a zero-terminated face name of at most 31 characters.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/gdi/objects.h"

namespace vorn {

inline constexpr std::size_t kPageFontHeaderBytes = 12;
inline constexpr std::size_t kPageFontRecordBytes = 52;
inline constexpr std::uint16_t kPageFontVersion = 256;

// The font of the element, from the first record with its id; none when the file
// cannot be read, is of another version, or has no whole record with the id.
std::optional<LOGFONTA> ReadPageFont(const std::filesystem::path& file, std::int16_t id);

// Creates the file with its header when there is none. An element without a record
// gets one appended; one with a record has it replaced when `replace`, else the file
// stays as it is and the answer is false. The font's 32-bit numbers are clamped to 16
// bits.
bool WritePageFont(const std::filesystem::path& file, std::int16_t id, const LOGFONTA& font,
                   bool replace);

}  // namespace vorn
