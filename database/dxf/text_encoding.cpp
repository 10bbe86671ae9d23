// UTF-8 texts of newer files turned into the engine's Windows-1252.

#include "database/dxf/text_encoding.h"

#include "platform/win/cp1252.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace kv::dxf {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

// The next line of the stream without its end, or nothing at the end of the stream.
std::optional<std::string> nextLine(FILE* file) {
  std::string line;
  int c = getc_unlocked(file);
  if (c == EOF) return std::nullopt;
  for (; c != EOF && c != '\n'; c = getc_unlocked(file)) line += static_cast<char>(c);
  return line;
}

}  // namespace

bool holdsUtf8(FILE* file) {
  // The variable's name, its value's code and its value, each a line.
  while (const std::optional<std::string> line = nextLine(file)) {
    if (trimmed(*line) != "$ACADVER") continue;
    if (!nextLine(file)) return false;
    const std::optional<std::string> value = nextLine(file);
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
