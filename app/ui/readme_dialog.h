#pragma once
// "Readme Information": the readme beside the program in a read-only viewer, shown at
// start-up while the user wants it and from the Help menu.

#include <QDialog>

#include <string>

class QCheckBox;
class QKeyEvent;
class QPlainTextEdit;

namespace vorn {

// The setting "Readme" of "CAD" in the folder of the program's data, where the program
// ships it (KVLINK's folder, found at start-up); none when that folder is unknown.
std::string ReadmeFileName();

class TReadmeDialog : public QDialog {
 public:
  explicit TReadmeDialog(QWidget* parent = nullptr);
  // The readme in the viewer; the box ticked exactly when the readme is not shown at
  // start-up.
  void FormCreate();
  void RzCheckBox1Click();
  // Esc closes the dialog with Cancel; true when the key was taken.
  bool FormKeyDown(int key);

  QPlainTextEdit* OvcTextFileEditor1;
  QCheckBox* RzCheckBox1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Whether the readme is shown at start-up.
bool ReadmeAtStart();

}  // namespace vorn
