#pragma once
// Goto Corner: the number of the outline's corner to jump to, typed or picked on an
// on-screen keypad.

#include <QDialog>

#include <cstdint>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vorn {

class TNumericField;

// "Numeric Pad": digit and Backspace buttons that type into its edit line as the
// keypad would.
class TNumericPadDialog : public QDialog {
 public:
  explicit TNumericPadDialog(QWidget* parent = nullptr);

  // A button's Tag is the virtual key it types: the keypad's digits 96 to 105, or
  // Backspace (8).
  void ZeroClick(QToolButton* sender);
  void ClearClick();

  QLineEdit* Edit;
  QToolButton* Seven;
  QToolButton* Eight;
  QToolButton* Nine;
  QToolButton* Four;
  QToolButton* Five;
  QToolButton* Six;
  QToolButton* One;
  QToolButton* Two;
  QToolButton* Three;
  QToolButton* Zero;
  QToolButton* Backspace;
  QToolButton* Clear;
  QDialogButtonBox* RzDialogButtons1;
};

class TGotoCornerDialog : public QDialog {
 public:
  explicit TGotoCornerDialog(QWidget* parent = nullptr);

  // "...": the keypad right below the dialog; its text replaces the entry on OK.
  void SpeedButton1Click();

  QLabel* Label1;
  TNumericField* OvcNumericField1;
  QToolButton* SpeedButton1;
  QDialogButtonBox* RzDialogButtons1;
};

// Asks for a corner of an outline of `corner` corners, the dialog hanging at the frame's
// right edge; on true, `corner` is the one chosen, 1 to the count, and an empty entry
// keeps the last.
bool RunGotoCorner(const QWidget& frame, std::uint16_t& corner);

}  // namespace vorn
