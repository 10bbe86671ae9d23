#pragma once
// "Size Icon": the width and height of one icon, from which its scales follow. The plus
// and minus buttons (and the keypad's + and -) change the width by one within 1 to 100
// and keep the icon's proportions.

#include <QDialog>

#include "app/model/entity_extents.h"

class QLineEdit;
class QPushButton;

namespace vorn {

// A width or height as the icon dialogs show it: two decimals.
QString IconSizeText(double size);

class TIconSizeDialog : public QDialog {
 public:
  explicit TIconSizeDialog(QWidget* parent = nullptr);

  void SetSize(double width, double height);
  double WidthValue() const;
  double HeightValue() const;
  void PlusButtonClick();
  void MinusButtonClick();

  QLineEdit* Width;
  QLineEdit* Height;
  QPushButton* PlusButton;
  QPushButton* MinusButton;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The width changes by the step within 1 to 100; the height keeps the proportion.
  void step(double by);
  void okClicked();

  double lastWidth_ = 0;
};

// The dialog as the symbol command and an icon's properties open it: the scales in and
// out, from the extents of the icon's entities; a scale changes only when its size was
// changed; true on OK.
bool AskIconSize(double& xScale, double& yScale, const Extents& extents);

}  // namespace vorn
