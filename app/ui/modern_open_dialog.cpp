// Accepting in the open dialog: a folder is shown, a missing file is refused.

#include "app/ui/modern_open_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QTreeView>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

const std::vector<FileTypeItem> kOpenTypes = {{"(*.VN2) Vornay Windows v2 files", "*.VN2", "VN2"},
                                              {"(*.VNF) Vornay Windows files", "*.VNF", "VNF"},
                                              {"(*.PVN) PocketVorn files", "*.PVN", "PVN"},
                                              {"All supported files", "*.VN2;*.VNF;*.PVN", ""},
                                              {"(*.*) All files", "*", ""}};
// Index into kOpenTypes counted from 0, so it has to follow the "All supported files" row when the
// table is reordered.
constexpr int kAllSupported = 3;

}  // namespace

TModernOpenDialog::TModernOpenDialog(TMainForm& frame)
    : TShellDialog(&frame, QStringLiteral("File Open"), QStringLiteral("&Open"), kOpenTypes,
                   kAllSupported),
      frame_(frame) {
  if (Program().VornwinRegistry)
    SetFolder(
        win::mapPath(Program().VornwinRegistry->Text(setting::directories::OpenFileDirectory)));
}

void TModernOpenDialog::SetFolder(const std::string& folder) {
  TShellDialog::SetFolder(folder);
  // Comes after the base call because it opens whichever node is current by then.
  StShellTreeView1->expand(StShellTreeView1->currentIndex());
}

std::string TModernOpenDialog::GetSelectedPath() const {
  const std::vector<std::string> selected = SelectedPaths();
  return selected.empty() ? std::string() : selected.front();
}

// Selected folders are dropped, and the typed name counts only when no selected file is left. It
// is joined to the current folder unless it is already an absolute path, which QDir::filePath
// returns unchanged.
std::vector<std::string> TModernOpenDialog::ChosenFiles() const {
  std::vector<std::string> files;
  for (const std::string& path : SelectedPaths())
    if (QFileInfo(QString::fromStdString(path)).isFile()) files.push_back(path);
  if (files.empty() && !Filename->currentText().isEmpty())
    files.push_back(QDir(QString::fromStdString(CurrentFolder()))
                        .filePath(Filename->currentText())
                        .toStdString());
  return files;
}

void TModernOpenDialog::RzButton1Click() {
  const QString text = Filename->currentText();
  // Typing a folder's name navigates there and empties the box; the dialog stays open.
  if (namesExistingFolder(text)) {
    SetFolder(QDir(QString::fromStdString(CurrentFolder())).filePath(text).toStdString());
    Filename->setEditText(QString());
    return;
  }
  // The name box is read afresh after this call, so the checks below must not go back to the
  // earlier text.
  showFolderPart();
  // An empty box accepts and leaves the choice to the list's selection. A name that is no existing
  // file is cleared and the dialog stays open.
  if (Filename->currentText().isEmpty() ||
      QFileInfo(QDir(QString::fromStdString(CurrentFolder())).filePath(Filename->currentText()))
          .isFile())
    accept();
  else
    Filename->setEditText(QString());
}

void TModernOpenDialog::HistoryClick() {
  if (frame_.HandheldDevice1Click(this) == QDialog::Accepted) refreshList();
}

}  // namespace vorn
