#pragma once
// The one-line entry dialog: a caption, a prompt and a text to edit, left with OK or
// Cancel. Bound to a button, the entry is as wide as the button and takes no more text
// than shows in it.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn {

class TOneInputDialog : public QDialog {
 public:
  explicit TOneInputDialog(QWidget* parent = nullptr);
  // The entry takes the button's width, centred, and stops at it.
  void BindToButton(const QPushButton& button);

  QLabel* EditLabel;
  QLineEdit* EditBox;
  QLabel* Hidden;  // measures the text as the entry shows it

 private:
  void limitToWidth();
  bool bounded_ = false;
};

// True with the text changed on OK; the text stays on Cancel. A maximum length of 0
// means no limit.
bool OneInputDialog(const QString& caption, const QString& prompt, QString& text, int maxLength);
bool OneInputDialogForButton(const QString& caption, const QString& prompt, QString& text,
                             const QPushButton& button, int maxLength);

}  // namespace vorn
