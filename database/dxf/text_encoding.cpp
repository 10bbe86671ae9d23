// UTF-8 texts of newer files turned into the engine's Windows-1252.

#include "database/dxf/text_encoding.h"

#include "platform/win/cp1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kv::dxf {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

constexpr std::string_view kVersionName = "$ACADVER";

// The lines of a stream without their ends, read into one buffer that grows to
// the longest.
class Lines {
 public:
  explicit Lines(FILE* file) : file_(file) {}
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;
  ~Lines() { std::free(line_); }

  // The next line, or nothing at the end of the stream.
  std::optional<std::string_view> next() {
    const ssize_t read = getline(&line_, &capacity_, file_);
    if (read < 0) return std::nullopt;
    const std::string_view line(line_, static_cast<size_t>(read));
    return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
  }

 private:
  FILE* file_;
  char* line_ = nullptr;
  size_t capacity_ = 0;
};

// Moves the stream to the start of the next line that holds the version's name,
// passing over the lines before it a block at a time: a file without a version is
// read to its end. False at the end of the stream.
bool toNextNameLine(FILE* file) {
  std::array<char, BUFSIZ> block;
  off_t lineStart = ftello(file);
  off_t readTo = lineStart;
  size_t kept = 0;  // the end of the block before, in which a name may begin
  while (true) {
    const size_t read = std::fread(block.data() + kept, 1, block.size() - kept, file);
    if (read == 0) return false;
    const off_t blockStart = readTo - static_cast<off_t>(kept);
    readTo += static_cast<off_t>(read);
    const std::string_view text(block.data(), kept + read);
    const size_t name = text.find(kVersionName);
    const size_t newline = text.rfind('\n', name);
    if (newline != std::string_view::npos) lineStart = blockStart + static_cast<off_t>(newline) + 1;
    if (name != std::string_view::npos) return fseeko(file, lineStart, SEEK_SET) == 0;
    kept = std::min(text.size(), kVersionName.size() - 1);
    std::memmove(block.data(), text.data() + text.size() - kept, kept);
  }
}

}  // namespace

bool holdsUtf8(FILE* file) {
  // The variable's name, its value's code and its value, each a line.
  Lines lines(file);
  while (toNextNameLine(file)) {
    const std::optional<std::string_view> line = lines.next();
    if (!line) return false;
    if (trimmed(*line) != kVersionName) continue;
    if (!lines.next()) return false;
    const std::optional<std::string_view> value = lines.next();
    if (!value) return false;
    const std::string_view version = trimmed(*value);
    return version.size() == 6 && version.starts_with("AC") && version >= "AC1021";
  }
  return false;
}

size_t appendEngineText(std::string_view text, size_t end, std::string& out) {
  size_t i = 0;
  while (i < end) {
    // Plain ASCII, nearly all of a file, is the same in both.
    const auto high = std::find_if(text.begin() + i, text.begin() + end,
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const size_t plain = static_cast<size_t>(high - text.begin());
    out.append(text.substr(i, plain - i));
    i = plain;
    if (i == end) break;
    char32_t character = 0;
    const size_t length = win::decodeUtf8(text, i, character);
    if (length == 0) {
      out += text[i++];
      continue;
    }
    i += length;
    if (const int byte = win::cp1252Byte(character); byte >= 0) {
      out += static_cast<char>(byte);
      continue;
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(character));
    out += escape;
  }
  return i;
}

}  // namespace kv::dxf
