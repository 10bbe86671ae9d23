#pragma once
// "Set Directory": a drive box (the mounted volumes) and the folders of the current
// folder, which a single click opens; the caller reads the current folder on OK.

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;

namespace vorn {

class TDirectoryDialog : public QDialog {
 public:
  explicit TDirectoryDialog(QWidget* parent = nullptr);

  void SetFolder(const std::string& folder);
  const std::string& Folder() const { return folder_; }

  QListWidget* RzDirectoryTree1;
  QComboBox* RzDriveComboBox1;
  QLabel* CurrentFolder;

 private:
  void fill();
  std::string folder_;
};

// Installs the dialog as the Options menu's directory chooser.
void InstallDirectoryDialog();

}  // namespace vorn
