// The engine settings file: plain text read in lines of at most 254
// characters. Only lines after "[KVCAD]" count (a later section header does
// not end it), a key counts when its line is longer than the key, line end
// included, and the last occurrence wins.

#include "display/kvtext.h"
#include "display/text/engine_ini.h"

#include "platform/win/cp1252.h"
#include "platform/win/path_map.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace kvview {
namespace {

constexpr char kSection[] = "[KVCAD]";
constexpr char kTextKey[] = "TEXTDIR=";
constexpr char kSymbolKey[] = "SYMBOLDIR=";
constexpr char kCurrentFolderFile[] = "KVCAD.INI";
// The installation's own file, on the current drive, whose root is the
// installation folder.
constexpr char kInstallationFile[] = "\\KVCAD98\\KVFONT\\KVCAD.INI";
constexpr int kLineSize = 255;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openText(const std::string& windowsPath) {
  return File(std::fopen(hostPath(windowsPath).c_str(), "r"));
}

std::optional<std::string> readKey(std::FILE* file, const char* key) {
  const std::size_t keyLength = std::strlen(key);
  std::optional<std::string> value;
  bool inSection = false;
  char line[kLineSize];
  while (std::fgets(line, sizeof line, file)) {
    if (!inSection) {
      inSection = std::strncmp(line, kSection, sizeof kSection - 1) == 0;
      continue;
    }
    std::size_t length = std::strlen(line);
    if (length <= keyLength || std::strncmp(line, key, keyLength) != 0) continue;
    while (length > keyLength && std::strchr("\n\r ", line[length - 1])) --length;
    value = std::string(line + keyLength, length - keyLength);
  }
  return value;
}

std::optional<std::string> readFile(const std::string& windowsPath, const char* key) {
  const File file = openText(windowsPath);
  return file ? readKey(file.get(), key) : std::nullopt;
}

}  // namespace

std::string hostPath(const std::string& windowsPath) {
  return win::mapPath(win::cp1252ToUtf8(windowsPath));
}

std::optional<std::string> textDirectory(const scrn_glb* context) {
  std::optional<std::string> directory;
  if (context->font_path[0]) directory = readFile(context->font_path, kTextKey);
  if (!directory) directory = readFile(kCurrentFolderFile, kTextKey);
  return directory ? directory : readFile(kInstallationFile, kTextKey);
}

std::optional<std::string> symbolDirectory() {
  const std::optional<std::string> directory = readFile(kCurrentFolderFile, kSymbolKey);
  return directory ? directory : readFile(kInstallationFile, kSymbolKey);
}

std::string inDirectory(const std::optional<std::string>& directory, const std::string& name) {
  return directory ? *directory + "\\" + name : name;
}

}  // namespace kvview

extern "C" {

int32_t kv_read_ini_value(FILE* file, char* buffer) {
  if (!file || !buffer) return 0;
  std::rewind(file);
  const auto value = kvview::readKey(file, kvview::kTextKey);
  if (!value) return 0;
  kv_strcpy(buffer, kvview::kLineSize, value->c_str());
  return 1;
}

int32_t kv_load_shape_file(scrn_glb* context, const char* name) {
  if (!context || !name) return 1;
  const std::string path =
      kvview::inDirectory(kvview::symbolDirectory(), std::string(name).substr(0, 127));
  // Loading clears the tables without freeing what they held.
  kv_purge_shape_tables(context->symbol_shapes, context->symbol_names);
  const int32_t result = kv_get_shape_table(kvview::hostPath(path).c_str(), context->symbol_shapes,
                                            context->symbol_names, 0);
  if (result != 0) return 1;
  kv_strcpy(context->shape_file, sizeof context->shape_file, path.c_str());
  return 0;
}

}  // extern "C"
