#pragma once
// The macro command language by which forms programs drive the program: a group, a
// command and an argument separated by semicolons ("FILE;OPEN;C:\SKETCH.VN2"). Each
// command answers DDE_FACK (0x8000) when carried out and 0 when not.

#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QWidget;

namespace vorn {

class TMainForm;
class TSketchForm;

int ExecuteMacroCommand(TMainForm& frame, const std::string& command);

// FILE;SAVE, also the Save command's second step for a bound window: the bound window
// saved under its own name, and the saved mark set; 0 without a bound window.
int MacroSaveFile(TMainForm& frame);

// The last menu item of the form whose tag (the item's data) is the value.
QAction* FindMenuItemByTag(QWidget& form, int tag);
// The last of the frame's menu items with the caption (any case), else the last of the
// active sketch window's.
QAction* FindMenuItemByCaption(TMainForm& frame, const std::string& caption);

// A whole decimal number that a 32-bit integer holds, as a macro's argument gives it;
// nullopt for any other text, a number too large or too small for it included.
std::optional<std::int32_t> MacroNumber(const std::string& text);

// The FILE group (macro_file_commands.cpp): rest is "command;argument" or "command".
int RunFileMacro(TMainForm& frame, const std::string& rest);

}  // namespace vorn
