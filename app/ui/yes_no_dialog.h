#pragma once
// "Information": a question with a show-again box; the caller sets the text and reads
// the box afterwards.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vorn {

class TYesNoDialog : public QDialog {
 public:
  explicit TYesNoDialog(QWidget* parent = nullptr);

  // For a one-line question: the text panel and the dialog 26 pixels lower, the
  // buttons and the box 26 pixels higher.
  void ShrinkTextArea();

  QFrame* Panel1;
  QLabel* TextLabel;
  QCheckBox* YesNoBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

}  // namespace vorn
