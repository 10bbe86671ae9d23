// The fonts outlive every context that uses them; they are freed when the
// program ends.

#include "display/text/font_store.h"

#include "display/text/engine_ini.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace kvview {
namespace {

struct OwnedFont : StoredFont {
  OwnedFont() = default;
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;
  ~OwnedFont() { kv_purge_shape_tables(shapes, names); }
};

// Contexts may draw on more than one thread, as the display's other caches
// allow.
struct KeptFonts {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<OwnedFont>> fonts;
};

KeptFonts& keptFonts() {
  static KeptFonts instance;
  return instance;
}

// Fonts are kept by absolute file name: a relative name is read in the
// current folder, which may change during a run.
std::string fontFileOf(const std::string& path) {
  const std::string file = hostPath(path);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? file : absolute.string();
}

const shape_header* glyphZero(const StoredFont& font) {
  const list_hdr* list = font.shapes[0];
  return list && list->head ? static_cast<const shape_header*>(list->head->data) : nullptr;
}

}  // namespace

bool isFontStored(const std::string& path) {
  const std::string file = fontFileOf(path);
  KeptFonts& kept = keptFonts();
  const std::lock_guard lock(kept.mutex);
  return kept.fonts.contains(file);
}

const StoredFont* storedFont(const std::string& path, int32_t& result) {
  const std::string file = fontFileOf(path);
  KeptFonts& kept = keptFonts();
  const std::lock_guard lock(kept.mutex);
  result = 0;
  if (const auto found = kept.fonts.find(file); found != kept.fonts.end())
    return found->second.get();
  auto font = std::make_unique<OwnedFont>();
  result = kv_get_shape_table(file.c_str(), font->shapes, font->names, 0);
  const shape_header* header = result == 0 ? glyphZero(*font) : nullptr;
  if (!header || header->param1 <= 0) return nullptr;
  font->above = header->param1;
  font->below = header->param2;
  font->modes = header->param3;
  return kept.fonts.emplace(file, std::move(font)).first->second.get();
}

}  // namespace kvview
