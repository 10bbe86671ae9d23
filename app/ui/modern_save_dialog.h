#pragma once
// "File Save": the program's own dialog for saving a sketch, an icon or a picture of
// the page. A name typed without an extension takes the chosen type's; an existing
// file is overwritten only when the user agrees. The dialog keeps its place.

#include "app/ui/shell_dialog.h"

class QAction;

namespace vorn {

class TPictureOptions;

class TModernSaveDialog final : public TShellDialog {
 public:
  explicit TModernSaveDialog(QWidget* parent);
  ~TModernSaveDialog() override;

  void SetFolder(const std::string& folder) { TShellDialog::SetFolder(folder); }

  // The list's folder followed by the name typed.
  std::string GetFullFileName() const;
  // Makes "New Folder" in the list's folder, or while that is taken "New Folder (2)",
  // "New Folder (3)", ...; its path, or "" when it could not be made.
  std::string CreateNewFolder();

  // Of the active sketch's current page; never shown.
  TPictureOptions* PictureOptions;
  // The list's context menu command that makes a new folder.
  QAction* NewFolder;

 protected:
  void RzButton1Click() override;
  // The handheld export.
  void HistoryClick() override;
  std::string subjectFile() const override { return GetFullFileName(); }
  bool showsFileDetails() const override { return false; }
};

}  // namespace vorn
