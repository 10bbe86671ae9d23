#pragma once
// The vector font of a text style, put into the context's font tables and
// kept there, keyed by the style's name, until a text of another style needs
// another file that exists. Each file is read once a run.

#include "database/kvscreen.h"
#include "database/kvtable.h"

#include <array>
#include <list>
#include <string>
#include <vector>

namespace kvview {

struct StoredFont;

// A font file name (e.g. "romans.dsf") and what was found for it.
struct FontFile {
  std::string name;
  // The Windows path the fonts folder makes of the name.
  std::string path;
  // The font the store holds for the path, once read; it stays the same for the run.
  const StoredFont* font = nullptr;
  // The file did not open.
  bool missing = false;
};

// A style name as a style record's name field compares it: up to its first
// zero or its last character, the rest zeros.
using StyleName = std::array<char, sizeof(style_tbl::name)>;

// The style record a name found in the drawing, null for none, and the font
// file the style's texts use, once one of them chose it.
struct KeptStyle {
  StyleName name;
  const style_tbl* record;
  FontFile* file;
};

// Each text looks its style and font file up afresh, reading the engine
// settings for its folder, unless a KeptFontFiles lives for its context on the
// thread: then each style name and each file name is looked up once while it
// lives. Between two texts of one walk no entity drawn edits the style table
// or the header, and nothing but another program can change the settings files,
// the current folder, the drive roots or the fonts folder; the next walk sees
// such a change as if made after this one.
class KeptFontFiles {
 public:
  explicit KeptFontFiles(const scrn_glb* context);
  ~KeptFontFiles();
  KeptFontFiles(const KeptFontFiles&) = delete;
  KeptFontFiles& operator=(const KeptFontFiles&) = delete;

  // What is kept for the context, or null when nothing is kept for it.
  static KeptFontFiles* of(const scrn_glb* context);

  std::list<FontFile>& files() { return files_; }
  // The style of the name, found in the context's drawing the first time.
  KeptStyle& style(const char* name);

 private:
  const scrn_glb* context_;
  std::list<FontFile> files_;
  std::vector<KeptStyle> styles_;
  KeptFontFiles* outer_;
};

// The style of that name, or the drawing's current text style for an empty
// name; null when there is none.
const style_tbl* findTextStyle(const scrn_glb* context, const char* name);
// Makes the style's font current: true when a font is current afterwards.
bool selectFont(scrn_glb* context, const char* style);

}  // namespace kvview
