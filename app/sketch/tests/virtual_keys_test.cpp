// Qt's keys as the window's key handling reads them.

#include "app/sketch/virtual_keys.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// Checks the two conversions between Qt's keys and the window's key handling: from a Qt key with
// its modifiers to a virtual key code, and from such a code to the character it types. Both are
// plain functions called with literal values, so the tests need no window.
struct Mapped {
  int key;
  Qt::KeyboardModifiers modifiers;
  DWORD code;
};

TEST(VirtualKeys, QtKeysMapToVirtualKeyCodes) {
  // A shifted symbol gives the code of the key it sits on, so @ maps to '2' and the double quote
  // shares 222 with the apostrophe. Keypad digits count up from 96, which makes 7 come out as 103.
  // A key without a code, such as é, gives 0.
  const Mapped rows[] = {
      {Qt::Key_A, Qt::NoModifier, 'A'},
      {Qt::Key_7, Qt::NoModifier, '7'},
      {Qt::Key_7, Qt::KeypadModifier, 103},
      {Qt::Key_0, Qt::KeypadModifier, 96},
      {Qt::Key_Plus, Qt::KeypadModifier, 107},
      {Qt::Key_Plus, Qt::ShiftModifier, 187},
      {Qt::Key_Minus, Qt::NoModifier, 189},
      {Qt::Key_Minus, Qt::KeypadModifier, 109},
      {Qt::Key_Period, Qt::KeypadModifier, 110},
      {Qt::Key_Slash, Qt::NoModifier, 191},
      {Qt::Key_At, Qt::ShiftModifier, '2'},
      {Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
      {Qt::Key_Apostrophe, Qt::NoModifier, 222},
      {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222},
      {Qt::Key_BracketLeft, Qt::NoModifier, 219},
      {Qt::Key_Left, Qt::KeypadModifier, 37},
      {Qt::Key_PageUp, Qt::NoModifier, 33},
      {Qt::Key_Home, Qt::NoModifier, 36},
      {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Backspace, Qt::NoModifier, 8},
      {Qt::Key_Tab, Qt::NoModifier, 9},
      {Qt::Key_F1, Qt::NoModifier, 112},
      {Qt::Key_F9, Qt::ControlModifier, 120},
      {Qt::Key_Shift, Qt::ShiftModifier, 16},
      {Qt::Key_Eacute, Qt::NoModifier, 0},
  };
  for (const Mapped& row : rows)
    EXPECT_EQ(VirtualKeyOf(row.key, row.modifiers), row.code) << std::hex << row.key;
}

TEST(VirtualKeys, PassedKeysTypeTheirCharacters) {
  EXPECT_EQ(KeyCharacter('L', false, false), 'l');
  EXPECT_EQ(KeyCharacter('L', true, false), 'L');
  EXPECT_EQ(KeyCharacter('L', false, true), 'L');
  // The two flags cancel each other for letters, as Shift does with Caps Lock on.
  EXPECT_EQ(KeyCharacter('L', true, true), 'l');
  EXPECT_EQ(KeyCharacter('5', true, false), '5');
  for (DWORD key : {8u, 9u, 13u, 27u, 32u}) EXPECT_EQ(KeyCharacter(key, false, false), char(key));
  EXPECT_EQ(KeyCharacter(118, false, false), 0) << "F7 types nothing";
  EXPECT_EQ(KeyCharacter(187, false, false), 0);
}

}  // namespace
}  // namespace vorn
