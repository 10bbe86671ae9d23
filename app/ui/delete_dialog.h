#pragma once
// "Delete": a drive box (the mounted volumes), a folder list and a file list of the
// sketch files of the current folder, several of which may be chosen; the caller
// deletes what was chosen.

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vorn {

class TDeleteDialog : public QDialog {
 public:
  explicit TDeleteDialog(QWidget* parent = nullptr);

  void SetFolder(const std::string& folder);
  // Full names of the files chosen in the file list.
  std::vector<std::string> SelectedFiles() const;

  QComboBox* DriveBox;
  QListWidget* FolderList;
  QListWidget* FileList;
  QLabel* FolderLabel;
  QPushButton* CaptionOk;

 private:
  void fill();
  std::string folder_;
};

}  // namespace vorn
