// The text entry editor the frame installs.

#include "app/sketch/text_entry_edit.h"

#include <utility>

namespace vorn {
namespace {

TextEntryEditor& installedEditor() {
  static TextEntryEditor editor;
  return editor;
}

}  // namespace

void SetTextEntryEditor(TextEntryEditor editor) { installedEditor() = std::move(editor); }

bool EditTextEntry(std::string& text, TFont& font) {
  return installedEditor() ? installedEditor()(text, font) : false;
}

}  // namespace vorn
