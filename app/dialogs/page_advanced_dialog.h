#pragma once
// "Page Layout - Advanced": the label style, the 3D shadow, the print offsets and the
// font scaling of printed pages. Only OK changes the settings.

#include <QDialog>

#include <cstdint>
#include <functional>

#include "app/output/page_printer.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn {

struct ProgramState;

class TPgAdvanced : public QDialog {
 public:
  // Shows and stores the printing settings of the state.
  explicit TPgAdvanced(ProgramState& state, QWidget* parent = nullptr);

  // Steps the font scaling by 5 within 50 to 100 and shows it.

  // The program's help and the owner's print preview, behind the Help and Preview buttons.
  std::function<void()> ShowHelp;
  std::function<void()> ShowPreview;

  QLineEdit* ebHorizontal;
  QLineEdit* ebVertical;
  QLineEdit* ebFontPercent;
  QCheckBox* cb3DShading;
  QRadioButton* rbBlackOnGray;
  QRadioButton* rbWhiteOnBlack;
  QRadioButton* rbNoLabels;
  QRadioButton* rbCommentTable;
  QRadioButton* rbBreakdown;
  QPushButton* HelpButton;
  QPushButton* PreviewButton;
  bool OffsetsChanged = false;
  std::int32_t FontPercent = 90;

  void accept() override;

 private:
  void showFontPercent();
  void preview();
  void storeOffsets();

  ProgramState& state_;
};

// The integer a font scaling text holds: blanks around it and one trailing "%" are
// allowed; any other text gives 90.
std::int32_t ParseFontPercent(const QString& text);

}  // namespace vorn
