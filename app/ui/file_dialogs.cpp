// The open and save dialogs of the file commands, behind a runner tests can script.

#include "app/ui/file_dialogs.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/ui/modern_open_dialog.h"
#include "app/ui/modern_save_dialog.h"

namespace vorn {
namespace {

std::vector<std::string> openWithOwnDialog(QWidget* parent, const std::string& folder) {
  TModernOpenDialog dialog(parent);
  if (!folder.empty()) dialog.SetFolder(folder);
  return dialog.exec() == QDialog::Accepted ? dialog.ChosenFiles() : std::vector<std::string>{};
}

std::optional<std::string> saveWithOwnDialog(QWidget* parent, const std::string& folder,
                                             const std::string& proposed) {
  TModernSaveDialog dialog(parent);
  if (!folder.empty()) dialog.SetFolder(folder);
  dialog.Filename->setEditText(QString::fromStdString(proposed));
  // Typing replaces the proposed name.
  dialog.Filename->lineEdit()->selectAll();
  if (dialog.exec() != QDialog::Accepted || dialog.Filename->currentText().isEmpty())
    return std::nullopt;
  return dialog.GetFullFileName();
}

FileDialogRunner& runner() {
  static FileDialogRunner current;
  return current;
}

}  // namespace

void SetFileDialogRunner(FileDialogRunner replacement) { runner() = std::move(replacement); }

std::vector<std::string> RunOpenDialog(QWidget* parent, const std::string& folder) {
  return runner().Open ? runner().Open(parent, folder) : openWithOwnDialog(parent, folder);
}

std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& folder,
                                         const std::string& proposed) {
  return runner().Save ? runner().Save(parent, folder, proposed)
                       : saveWithOwnDialog(parent, folder, proposed);
}

}  // namespace vorn
