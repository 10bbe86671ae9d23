#pragma once
// The text entry dialog as the iterator opens it to reword a text and change its font.
// The frame installs the dialog; tests install a script of answers.

#include <functional>
#include <string>

namespace vorn {

class TFont;

// The wording and the font in and out; true on OK.
using TextEntryEditor = std::function<bool(std::string& text, TFont& font)>;

// An empty editor: nothing opens and the text stays as it is.
void SetTextEntryEditor(TextEntryEditor editor);
bool EditTextEntry(std::string& text, TFont& font);

}  // namespace vorn
