// Qt's keys as virtual-key codes, and the characters of the keys menu handlers pass.

#include "app/sketch/virtual_keys.h"

#include <utility>

namespace vorn {
namespace {

// Translates Qt's key numbers into virtual-key codes, and such codes into the characters they
// type. VirtualKeyOf goes from the special case to the general: keypad, then ranges that can be
// calculated, then the table. KeyCharacter needs no table, because the codes it accepts are
// character codes already. Both functions keep no state and answer 0 when they have nothing for a
// key.
constexpr DWORD kNumpad0 = 96;

// Keys whose code does not follow from a range of Qt's.
constexpr std::pair<int, DWORD> kKeys[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    // The shifted digits of a US keyboard stay their digit's key.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// The keypad's operators: multiply, add, separator, subtract, decimal point, divide.
constexpr std::pair<int, DWORD> kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},   {Qt::Key_Comma, 108},
    {Qt::Key_Minus, 109},    {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

}  // namespace

// Qt gives a keypad key the same number as its twin on the main keyboard, so the modifier has to
// be tested first: Key_5 is 96 + 5 = 101 on the keypad and 53 elsewhere. Without that order a
// keypad asterisk would come out as the 8 key instead of 106. Keypad keys not listed, such as
// Enter, go on to the general rules.
DWORD VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return kNumpad0 + DWORD(key - Qt::Key_0);
    for (const auto& [qtKey, code] : kKeypadKeys)
      if (qtKey == key) return code;
  }
  // For letters and digits Qt's numbers, the ASCII capitals and the virtual-key codes agree, so
  // the number is returned unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return DWORD(key);
  // The function keys are consecutive in both numberings: F1 is 112 and F24 is 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return DWORD(112 + key - Qt::Key_F1);
  for (const auto& [qtKey, code] : kKeys)
    if (qtKey == key) return code;
  return 0;
}

char KeyCharacter(DWORD key, bool shift, bool capsLock) {
  // Shift and Caps Lock cancel each other, so a capital results when exactly one of them is on.
  // With neither, 'A' becomes 65 - 65 + 97, which is 'a'.
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift != capsLock ? key : key - 'A' + 'a');
  if ((key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13 || key == 27 || key == 32)
    return static_cast<char>(key);
  return 0;
}

}  // namespace vorn
