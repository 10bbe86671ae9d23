#pragma once
// The font dialog of the program's texts: a scalable face, the character height in
// pixels, the colour and the styles bold, italic, underline and strike-out. It runs
// behind a runner that tests replace with a script of answers.

#include <QDialog>

#include <functional>
#include <optional>

#include "platform/gdi/gdi.h"

class QCheckBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;

namespace vorn {

struct FontChoice {
  LOGFONTA Font{};
  COLORREF Color = 0;
};

class TFontColorDialog : public QDialog {
 public:
  explicit TFontColorDialog(QWidget* parent = nullptr);

  void SetChoice(const FontChoice& choice);
  // The preset's other fields stay as they were.
  FontChoice Choice() const;

  QFontComboBox* FaceBox;
  QSpinBox* HeightEdit;
  QPushButton* ColorButton;
  QCheckBox* BoldBox;
  QCheckBox* ItalicBox;
  QCheckBox* UnderlineBox;
  QCheckBox* StrikeOutBox;

 private:
  void showColor();
  void pickColor();

  FontChoice preset_;
  COLORREF color_ = 0;
};

using FontDialogRunner =
    std::function<std::optional<FontChoice>(QWidget* parent, const FontChoice& preset)>;
// An empty runner brings the program's own dialog back.
void SetFontDialogRunner(FontDialogRunner runner);
// None when cancelled.
std::optional<FontChoice> RunFontDialog(QWidget* parent, const FontChoice& preset);

}  // namespace vorn
