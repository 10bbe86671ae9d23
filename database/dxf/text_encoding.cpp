// UTF-8 texts of newer files turned into the engine's Windows-1252.

#include "database/dxf/text_encoding.h"

#include "platform/win/cp1252.h"

#include <cstdio>

namespace kv::dxf {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

// The line that starts at from, without its end; from moves past it.
std::string_view nextLine(std::string_view bytes, size_t& from) {
  const size_t end = std::min(bytes.find('\n', from), bytes.size());
  const std::string_view line = bytes.substr(from, end - from);
  from = end + 1;
  return line;
}

}  // namespace

bool holdsUtf8(std::string_view bytes) {
  // The variable's name, its value's code and its value, each a line.
  for (size_t at = bytes.find("$ACADVER"); at != std::string_view::npos;
       at = bytes.find("$ACADVER", at + 1)) {
    size_t line = bytes.rfind('\n', at);
    line = line == std::string_view::npos ? 0 : line + 1;
    if (trimmed(nextLine(bytes, line)) != "$ACADVER" || line >= bytes.size()) continue;
    nextLine(bytes, line);
    if (line >= bytes.size()) return false;
    const std::string_view version = trimmed(nextLine(bytes, line));
    return version.size() == 6 && version.starts_with("AC") && version >= "AC1021";
  }
  return false;
}

std::string utf8ToEngineText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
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
  return out;
}

}  // namespace kv::dxf
