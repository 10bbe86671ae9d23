// Choosing and finding the vector font of a text style and making it the context's.

#include "display/text/vector_font.h"

#include "database/kvdata.h"
#include "database/kvshape.h"
#include "display/text/engine_ini.h"
#include "display/text/font_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace kvview {
namespace {

constexpr char kFallbackFont[] = "txt.dsf";

// The innermost KeptFontFiles of the thread; contexts may draw on more than one.
thread_local KeptFontFiles* innermost = nullptr;

// The style of the name in the drawing, or its current text style for an empty name.
const style_tbl* styleNamed(const scrn_glb* context, const char* name) {
  const data_area* drawing = context->drawing;
  if (!drawing || !drawing->style_list) return nullptr;
  if (!name || !name[0]) name = drawing->header ? drawing->header->textstyle : "";
  const list_hdr* list = drawing->style_list;
  const list_item* item = list->head;
  for (int32_t n = list->count; n > 0 && item; --n, item = item->next) {
    const auto* style = static_cast<const style_tbl*>(item->data);
    if (style && std::strncmp(style->name, name, sizeof style->name) == 0) return style;
  }
  return nullptr;
}

StyleName styleName(const char* name) {
  StyleName key{};
  if (name) std::memcpy(key.data(), name, strnlen(name, key.size()));
  return key;
}

// The font file of the style record: its primary font up to the first point,
// with ".dsf"; "txt.dsf" without a style or font.
std::string fontFileName(const style_tbl* record) {
  if (!record) return kFallbackFont;
  const std::string font(record->font_file, strnlen(record->font_file, sizeof record->font_file));
  if (font.empty()) return kFallbackFont;
  return font.substr(0, font.find('.')) + ".dsf";
}

// The font files of one choice of font: those kept for the context, else found afresh.
class FontFiles {
 public:
  explicit FontFiles(scrn_glb* context) : context_(context), kept_(KeptFontFiles::of(context)) {
    if (kept_) files_ = &kept_->files();
  }
  FontFiles(const FontFiles&) = delete;
  FontFiles& operator=(const FontFiles&) = delete;

  // The file of the name, its path found when it is not kept.
  FontFile& named(const std::string& name) {
    const auto kept = std::ranges::find(*files_, name, &FontFile::name);
    if (kept != files_->end()) return *kept;
    return files_->emplace_back(FontFile{name, inDirectory(textDirectory(context_), name)});
  }

  // The font file of the style. A found style decides whether text is vertical.
  FontFile& ofStyle(const char* style) {
    KeptStyle* kept = kept_ ? &kept_->style(style) : nullptr;
    const style_tbl* record = kept ? kept->record : findTextStyle(context_, style);
    if (record) context_->vertical_text = (record->flags & 4) ? 1 : 0;
    if (kept && kept->file) return *kept->file;
    FontFile& file = named(fontFileName(record));
    if (kept) kept->file = &file;
    return file;
  }

 private:
  scrn_glb* context_;
  KeptFontFiles* kept_;
  std::list<FontFile> fresh_;
  std::list<FontFile>* files_ = &fresh_;
};

// A file that failed to load once counts as missing, so that its message is
// not shown again for every text of its style. A font read before needs no file,
// and a file kept as missing is not looked for again.
bool opens(const scrn_glb* context, FontFile& file) {
  if (file.path == context->failed_font) return false;
  if (file.font) return true;
  if (file.missing) return false;
  if (isFontStored(file.path)) return true;
  std::FILE* opened = std::fopen(hostPath(file.path).c_str(), "rb");
  file.missing = !opened;
  if (!opened) return false;
  std::fclose(opened);
  return true;
}

// Leaves the context without a font; tables it loaded itself are freed.
void releaseFont(scrn_glb* context) {
  if (context->font_shared) {
    std::fill(std::begin(context->font_shapes), std::end(context->font_shapes), nullptr);
    std::fill(std::begin(context->font_names), std::end(context->font_names), nullptr);
  } else {
    kv_purge_shape_tables(context->font_shapes, context->font_names);
  }
  context->font_shared = 0;
  context->font_loaded = 0;
}

// Puts the file's font into the context's tables. A file the loader refuses,
// or that has no glyph 0 or no height above the baseline, leaves no font.
bool loadFont(scrn_glb* context, FontFile& file) {
  int32_t result = 0;
  if (!file.font) file.font = storedFont(file.path, result);
  const StoredFont* font = file.font;
  if (!font) {
    releaseFont(context);
    if (result != 1)
      kv_strcpy(context->failed_font, sizeof context->failed_font, file.path.c_str());
    return false;
  }
  // Tables the store keeps are overwritten whole; those of the context's own are freed.
  if (!context->font_shared) kv_purge_shape_tables(context->font_shapes, context->font_names);
  static_assert(sizeof context->font_shapes == sizeof font->shapes &&
                sizeof context->font_names == sizeof font->names);
  std::memcpy(context->font_shapes, font->shapes, sizeof context->font_shapes);
  std::memcpy(context->font_names, font->names, sizeof context->font_names);
  context->font_shared = 1;
  context->font_above = font->above;
  context->font_below = font->below;
  context->font_modes = font->modes;
  kv_strcpy(context->loaded_font, sizeof context->loaded_font, file.path.c_str());
  context->font_loaded = 1;
  return true;
}

bool loadable(scrn_glb* context, FontFile& file) {
  return opens(context, file) && loadFont(context, file);
}

}  // namespace

KeptFontFiles::KeptFontFiles(const scrn_glb* context) : context_(context), outer_(innermost) {
  innermost = this;
}

KeptFontFiles::~KeptFontFiles() { innermost = outer_; }

KeptFontFiles* KeptFontFiles::of(const scrn_glb* context) {
  return innermost && innermost->context_ == context ? innermost : nullptr;
}

KeptStyle& KeptFontFiles::style(const char* name) {
  const StyleName key = styleName(name);
  const auto kept = std::ranges::find(styles_, key, &KeptStyle::name);
  if (kept != styles_.end()) return *kept;
  return styles_.emplace_back(KeptStyle{key, styleNamed(context_, name), nullptr});
}

const style_tbl* findTextStyle(const scrn_glb* context, const char* name) {
  if (KeptFontFiles* kept = KeptFontFiles::of(context)) return kept->style(name).record;
  return styleNamed(context, name);
}

bool selectFont(scrn_glb* context, const char* style) {
  if (!style) style = "";
  const bool sameStyle = std::strncmp(context->text_font, style, sizeof context->text_font) == 0;
  if (context->font_loaded == 1 && sameStyle) return true;
  FontFiles files(context);
  FontFile& file = files.ofStyle(style);
  if (context->font_loaded == 1) {
    // Another style of the same file is served by the font in the tables. A missing file
    // leaves the previous font in use, not kept for this style.
    if (file.path != context->loaded_font) {
      if (!opens(context, file)) return true;
      if (!loadFont(context, file)) return false;
    }
  } else if (!loadable(context, file) && !loadable(context, files.named(kFallbackFont))) {
    return false;
  }
  kv_strcpy(context->text_font, sizeof context->text_font, style);
  return true;
}

}  // namespace kvview
