// The installed text entry editor.

#include "app/sketch/text_entry_edit.h"

#include <utility>

namespace vorn {
namespace {

TextEntryEditor& installed() {
  static TextEntryEditor editor;
  return editor;
}

}  // namespace

void SetTextEntryEditor(TextEntryEditor editor) { installed() = std::move(editor); }

bool EditTextEntry(std::string& text, TFont& font) {
  return installed() ? installed()(text, font) : false;
}

}  // namespace vorn
