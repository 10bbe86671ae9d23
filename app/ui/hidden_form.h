#pragma once
// The hidden picture form: a picture and a line of white text on black, found by a key
// no menu names.

#include <QDialog>

class QLabel;

namespace vorn {

class TForm1 : public QDialog {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
};

// Shows the form modally, centred on the main window, and frees it.
void ShowHiddenForm(QWidget* mainWindow);

}  // namespace vorn
