#pragma once
// "Set Directory": a drive box (the mounted volumes) and the folders of the current
// folder, which a single click opens; the caller reads the current folder on OK.

#include <QDialog>
#include <optional>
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

// The dialog as the Options menu opens it for a default folder: the caption's suffix
// (" (Open File)") and the folder the list starts at; the folder chosen, none when
// cancelled.
std::optional<std::string> ChooseDirectory(const std::string& suffix, const std::string& folder);

}  // namespace vorn
