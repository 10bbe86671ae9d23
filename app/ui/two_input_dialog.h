#pragma once
// "Query": a dialog asking for two lines of text at once, each with its prompt and
// length limit, left with OK or Cancel.

#include <QDialog>
#include <QString>

class QLabel;

namespace vorn {

class TMyEdit;

class TTwoInputDialog : public QDialog {
 public:
  explicit TTwoInputDialog(QWidget* parent = nullptr);

  QLabel* EditLabel;
  QLabel* EditLabel2;
  TMyEdit* EditBox;
  TMyEdit* EditBox2;
};

// True with both texts changed on OK; they stay on Cancel. A maximum length of 0 means
// no limit.
bool TwoInputDialog(const QString& caption, const QString& prompt, const QString& prompt2,
                    int maxLength2, int maxLength, QString& text2, QString& text);

}  // namespace vorn
