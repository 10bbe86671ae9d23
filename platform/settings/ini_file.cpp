/*
 * Reads and changes INI settings by treating the whole file as a list of UTF-8 lines. Reads and
 * writes get the lines from contents: the held copy during a hold, otherwise a fresh parse of the
 * file. Then locate finds the key's line or the place for a new one, and writeString passes the
 * edited list to store, which updates the held copy or saves the file.
 */
#include "platform/settings/ini_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/settings/text_escapes.h"
#include "platform/stream/streams.h"
#include "platform/win/cp1252.h"
#include "platform/win/utf16.h"
#include "platform/win/value_text.h"

namespace settings {
namespace {

// The result is a view into the given text and must not outlive it; text of blanks alone gives an
// empty view.
std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

}  // namespace

struct IniFile::Contents {
  enum class Encoding { Cp1252, Utf16LittleEndian, Utf16BigEndian };
  std::vector<std::string> lines;  // without their ends
  Encoding encoding = Encoding::Cp1252;
};

namespace {

using Contents = IniFile::Contents;
using Encoding = Contents::Encoding;

// Drops the byte-order mark and reports the encoding, from which encoded puts the same mark back.
std::string decoded(std::string_view bytes, Encoding& encoding) {
  if (bytes.starts_with(kLittleEndianMark)) {
    encoding = Encoding::Utf16LittleEndian;
    return win::utf16ToUtf8(bytes.substr(2), win::ByteOrder::LittleEndian);
  }
  if (bytes.starts_with(kBigEndianMark)) {
    encoding = Encoding::Utf16BigEndian;
    return win::utf16ToUtf8(bytes.substr(2), win::ByteOrder::BigEndian);
  }
  encoding = Encoding::Cp1252;
  return win::cp1252ToUtf8(bytes);
}

std::string encoded(std::string_view text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf16LittleEndian:
      return std::string(kLittleEndianMark) + win::utf8ToUtf16(text, win::ByteOrder::LittleEndian);
    case Encoding::Utf16BigEndian:
      return std::string(kBigEndianMark) + win::utf8ToUtf16(text, win::ByteOrder::BigEndian);
    default: return win::utf8ToCp1252(text);
  }
}

// Nothing for a missing file.
Contents readContents(const std::filesystem::path& path) {
  Contents contents;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = vstream::loadFile(path);
  } catch (const vstream::StreamError&) {
    return contents;
  }
  const std::string text =
      decoded(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
              contents.encoding);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    contents.lines.push_back(text.substr(start, end - start));
    // CR LF counts as one end: "a\r\nb" gives "a", resumes at 3 and gives "b". An end after the
    // last line adds no empty line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return contents;
}

// The section named by a "[name]" line, none for any other line.
std::optional<std::string> sectionOf(std::string_view line) {
  line = trimmed(line);
  // The size check comes first because front and back need a character; "[ Main ]" gives "Main"
  // and "[]" an empty name.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return std::string(trimmed(line.substr(1, line.size() - 2)));
}

// With neither set, the section does not exist; keyLine decides when both are set.
struct Place {
  std::optional<std::size_t> keyLine;     // the key's line
  std::optional<std::size_t> sectionEnd;  // where a new key of the section goes
};

// Searches only the first section of that name and, in it, returns the first line with the key.
Place locate(const std::vector<std::string>& lines, std::string_view section,
             std::string_view key) {
  Place place;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionOf(lines[i])) {
      if (inSection) return place;
      inSection = foldCase(*name) == foldCase(trimmed(section));
      if (inSection) place.sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // The first equals sign ends the name, so a value may hold more of them; a line without one is
    // never a key.
    std::size_t equals = lines[i].find('=');
    if (equals != std::string::npos &&
        foldCase(trimmed(std::string_view(lines[i]).substr(0, equals))) == foldCase(trimmed(key))) {
      place.keyLine = i;
      return place;
    }
    // Blank lines do not move the end: with "[A]", "x=1", a blank line and "[B]", a new key of A
    // goes in at 2, before the blank line.
    if (!trimmed(lines[i]).empty()) place.sectionEnd = i + 1;
  }
  return place;
}

}  // namespace

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const std::vector<std::string> lines = contents().lines;
  Place place = locate(lines, section, key);
  if (!place.keyLine) return std::string(fallback);
  const std::string& line = lines[*place.keyLine];
  std::string_view value = trimmed(std::string_view(line).substr(line.find('=') + 1));
  // Strips one matching pair of quotes, after trimming, so blanks inside the quotes survive; the
  // size check keeps a lone quote from pairing with itself.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  // The empty default makes a missing key fail the number parse below, which returns the caller's
  // fallback.
  std::string text = readString(section, key, "");
  std::string_view digits = text;
  bool negative = !digits.empty() && digits.front() == '-';
  if (negative || (!digits.empty() && digits.front() == '+')) digits.remove_prefix(1);
  int base = 10;
  // A bare "0x" is too short to count as hexadecimal and reads as decimal 0.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  std::uint32_t magnitude = 0;
  auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  // Text after the number is ignored, so "12abc" gives 12; a magnitude beyond 32 bits gives the
  // fallback.
  if (error != std::errc() || end == digits.data()) return fallback;
  // Unsigned arithmetic lets the full 32-bit range wrap: "0xFFFFFFFF" gives -1, and "-5" becomes
  // 4294967291, then -5.
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  Contents changed = contents();
  std::vector<std::string>& lines = changed.lines;
  Place place = locate(lines, section, key);
  std::string line = std::string(trimmed(key)) + "=" + win::oneValue(value);
  if (place.keyLine) {
    lines[*place.keyLine] = line;
  } else if (place.sectionEnd) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.sectionEnd), line);
  } else {
    // Sets a new section off with one blank line, unless the file is empty or already ends in one.
    if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(trimmed(section)) + "]");
    lines.push_back(line);
  }
  store(changed);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::holdWrites(bool fromEmpty) {
  // A second call discards writes still held. Starting from empty also resets the encoding to
  // Windows-1252, whatever the file used.
  held_ = std::make_shared<Contents>(fromEmpty ? Contents{} : readContents(path_));
}

void IniFile::commitWrites() {
  if (!held_) return;
  // The hold must end before store runs, or store would write into the held copy and not the file.
  // If saving throws, the held writes are gone.
  const std::shared_ptr<Contents> held = std::exchange(held_, nullptr);
  store(*held);
}

IniFile::Contents IniFile::contents() const { return held_ ? *held_ : readContents(path_); }

void IniFile::store(const Contents& contents) {
  if (held_) {
    *held_ = contents;
    return;
  }
  std::string text;
  // Each line gets CR LF, whatever ended it before, including a last line that had no end.
  for (const std::string& each : contents.lines) text += each + "\r\n";
  const std::string bytes = encoded(text, contents.encoding);
  vstream::saveAtomically(
      path_, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace settings
