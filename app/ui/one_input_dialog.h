#pragma once
// The one-line entry dialog: a caption, a prompt and a text to edit, left with OK or
// Cancel.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace vorn {

class TOneInputDialog : public QDialog {
 public:
  explicit TOneInputDialog(QWidget* parent = nullptr);

  QLabel* EditLabel;
  QLineEdit* EditBox;
};

// True with the text changed on OK; the text stays on Cancel. A maximum length of 0
// means no limit.
bool OneInputDialog(const QString& caption, const QString& prompt, QString& text, int maxLength);

}  // namespace vorn
