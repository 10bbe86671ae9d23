#pragma once
// The vector font of a text style, put into the context's font tables and
// kept there, keyed by the style's name, until a text of another style needs
// another file that exists. Each file is read once a run.

#include "database/kvscreen.h"
#include "database/kvtable.h"

#include <list>
#include <string>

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

// Each text looks its font file up afresh, reading the engine settings for its
// folder, unless a KeptFontFiles lives for its context on the thread: then each
// file name is looked up once while it lives. Between two texts of one walk
// nothing but another program can change the settings files, the current
// folder, the drive roots or the fonts folder, and the next walk sees such a
// change as if made after this one.
class KeptFontFiles {
 public:
  explicit KeptFontFiles(const scrn_glb* context);
  ~KeptFontFiles();
  KeptFontFiles(const KeptFontFiles&) = delete;
  KeptFontFiles& operator=(const KeptFontFiles&) = delete;

  // The kept files of the context, or null when none are kept for it.
  static std::list<FontFile>* of(const scrn_glb* context);

 private:
  const scrn_glb* context_;
  std::list<FontFile> files_;
  KeptFontFiles* outer_;
};

// The style of that name, or the drawing's current text style for an empty
// name; null when there is none.
const style_tbl* findTextStyle(const scrn_glb* context, const char* name);
// Makes the style's font current: true when a font is current afterwards.
bool selectFont(scrn_glb* context, const char* style);

}  // namespace kvview
