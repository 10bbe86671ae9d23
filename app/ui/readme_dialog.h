#pragma once
// "Readme Information": the readme beside the program in a read-only viewer, shown at
// start-up while the user wants it and from the Help menu.

#include <QDialog>

#include <string>

class QCheckBox;
class QPlainTextEdit;

namespace vorn {

// The setting "Readme" of "CAD" in the folder of the program's data, where the program
// ships it (KVLINK's folder, found at start-up); none when that folder is unknown.
std::string ReadmeFileName();

class TReadmeDialog : public QDialog {
 public:
  explicit TReadmeDialog(QWidget* parent = nullptr);

  QPlainTextEdit* OvcTextFileEditor1;
  QCheckBox* RzCheckBox1;
};

// Shows the readme when forced or while the start-up setting is on, and the file exists.
void OfferReadme(QWidget* parent, bool force);
// Help, Readme Information: the readme, or "Readme file not found.".
void ReadmeInformationClick(QWidget* parent);

}  // namespace vorn
