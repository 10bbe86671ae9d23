// The kernel's two ways of telling the user about a failure: the memory-error
// box and the numbered messages of the engine message file.

#include "kernel/kvlist.h"

#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

int showBox(const char* text) { return MessageBoxA(GetFocus(), text, "KV-CAD Message", MB_OK); }

// KVLINK names the installation; without it the file is looked for in the
// current folder. When KVLINK is set the current folder is not tried.
FILE* openMessageFile() {
  const char* link = std::getenv("KVLINK");
  std::string path = link ? std::string(link) + "\\MSG\\KVMSG.DAT" : std::string("KVMSG.DAT");
  return std::fopen(win::mapPath(path).c_str(), "r");
}

// Reads at most size - 1 characters up to and including the line end, as a
// stream opened in text mode does: a CR LF pair counts as one line end.
bool readTextLine(FILE* file, char* line, int size) {
  int n = 0;
  while (n < size - 1) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\r') {
      int next = std::getc(file);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, file);
    }
    line[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  line[n] = '\0';
  return n > 0;
}

struct MessageLine {
  std::string_view key;
  const char* text;
};

// A line is a key, blanks or tabs, then the text; a line without blank or tab has no key.
std::optional<MessageLine> splitLine(const char* line) {
  std::size_t keyLength = std::strcspn(line, " \t");
  if (line[keyLength] == '\0') return std::nullopt;
  return MessageLine{{line, keyLength}, line + keyLength + std::strspn(line + keyLength, " \t")};
}

// Finds the line of a message number and writes "(number): text" into buffer.
bool findNumbered(FILE* file, int32_t number, char* buffer) {
  std::rewind(file);
  char line[128];
  while (readTextLine(file, line, sizeof line)) {
    auto parts = splitLine(line);
    if (!parts) continue;
    std::string key(parts->key);
    if (static_cast<int32_t>(std::strtol(key.c_str(), nullptr, 10)) == number) {
      std::sprintf(buffer, "(%d): %s", number, parts->text);
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" {

int32_t kv_memerr(const char* location) {
  // The box holds 51 characters: "Memory Error: " and a location of at most 37.
  char text[52];
  std::snprintf(text, sizeof text, "Memory Error: %s", location ? location : "");
  return showBox(text);
}

void kv_display_msg(const char* key, int32_t number, const char* location) {
  FILE* file = openMessageFile();
  if (!file) return;
  char line[256];
  while (key && readTextLine(file, line, sizeof line)) {
    auto parts = splitLine(line);
    if (!parts || parts->key != key) continue;
    char where[300];
    std::snprintf(where, sizeof where, "Location: %s Error Nr: %d", location ? location : "",
                  number);
    std::string box = std::string(key) + parts->text + "\n" + where;
    showBox(box.c_str());
    break;
  }
  std::fclose(file);
}

int32_t kv_get_message(int32_t number, char* buffer) {
  FILE* file = openMessageFile();
  if (!file) {
    std::sprintf(buffer, "(%d) %s", number, "Cannot Find Message File");
    return -1;
  }
  int32_t result = -1;
  if (findNumbered(file, number, buffer))
    result = number;
  else if (findNumbered(file, 0, buffer))
    result = 0;
  else
    std::sprintf(buffer, "(%d) %s", number, "Cannot Find Message");
  std::fclose(file);
  return result;
}

}  // extern "C"
