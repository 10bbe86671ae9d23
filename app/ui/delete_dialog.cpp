// "Delete": drives, folders and the sketch files of a folder, several chosen at once.

#include "app/ui/delete_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/ui/file_types.h"
#include "app/ui/help.h"

namespace vorn {
namespace {

// "*.VNF;*.VN2;*.PVN", matched without regard to case.
bool matchesMask(const std::filesystem::path& file) {
  // Only the part from the last dot on is compared, so "plan.old.vnf" passes and "plan.VNF.bak"
  // does not. A file named just ".VNF" has no extension for std::filesystem and fails too.
  return std::ranges::any_of(std::array{".VNF", ".VN2", ".PVN"}, [&](const char* extension) {
    return SameFileName(file.extension().string(), extension);
  });
}

}  // namespace

// The constructor leaves both lists empty and folder_ unset, so the owner calls SetFolder before
// exec. The folder list and the drive box then lead back to SetFolder, which refills both lists
// through fill.
TDeleteDialog::TDeleteDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Delete"));
  auto* column = new QVBoxLayout(this);
  FolderLabel = new QLabel(this);
  column->addWidget(FolderLabel);
  auto* lists = new QHBoxLayout;
  FileList = new QListWidget(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  // Ctrl and Shift extend the choice over several rows, which is why SelectedFiles returns a list.
  FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lists->addWidget(FileList);
  auto* folders = new QVBoxLayout;
  FolderList = new QListWidget(this);
  FolderList->setObjectName(QStringLiteral("FolderList"));
  folders->addWidget(FolderList);
  DriveBox = new QComboBox(this);
  DriveBox->setObjectName(QStringLiteral("DriveBox"));
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) DriveBox->addItem(volume.rootPath());
  folders->addWidget(DriveBox);
  lists->addLayout(folders);
  column->addLayout(lists);
  auto* buttons = new QDialogButtonBox(this);
  CaptionOk = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  // The Delete button only closes the dialog as accepted; nothing here touches the disk.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpIndex(); });
  column->addWidget(buttons);

  // The text is read and the new path built before SetFolder runs, because fill clears the list
  // and deletes the item passed in. Normalizing resolves the ".." row: "/jobs/a" joined with ".."
  // becomes "/jobs/".
  connect(FolderList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    SetFolder(
        (std::filesystem::path(folder_) / item->text().toStdString()).lexically_normal().string());
  });
  // The signal comes from a user's pick, even of the entry already shown, so picking the same
  // drive again goes back to its root.
  connect(DriveBox, &QComboBox::activated, this,
          [this](int index) { SetFolder(DriveBox->itemText(index).toStdString()); });
}

void TDeleteDialog::SetFolder(const std::string& folder) {
  folder_ = folder;
  fill();
}

void TDeleteDialog::fill() {
  FolderLabel->setText(QString::fromStdString(folder_));
  FolderList->clear();
  FileList->clear();
  std::vector<std::string> folders{".."};
  std::vector<std::string> files;
  // With the error code, a folder that cannot be opened yields an empty range instead of an
  // exception, and the dialog shows only "..".
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    // The status calls follow symbolic links, so a link to a folder is listed as a folder. An
    // entry whose status cannot be read counts as neither kind and is left out.
    if (entry.is_directory(error))
      folders.push_back(entry.path().filename().string());
    else if (entry.is_regular_file(error) && matchesMask(entry.path()))
      files.push_back(entry.path().filename().string());
  }
  // The sort starts after the first element so that ".." stays on top, even above names that begin
  // with a character lower than a dot.
  std::sort(folders.begin() + 1, folders.end());
  std::sort(files.begin(), files.end());
  for (const std::string& name : folders) FolderList->addItem(QString::fromStdString(name));
  for (const std::string& name : files) FileList->addItem(QString::fromStdString(name));
}

// The names are rebuilt from folder_ and the row texts, so they hold for the folder now shown;
// moving to another folder drops the selection. They come in list order, not in the order of
// clicking, and the result is empty when nothing is selected.
std::vector<std::string> TDeleteDialog::SelectedFiles() const {
  std::vector<std::string> names;
  for (int row = 0; row < FileList->count(); ++row)
    if (FileList->item(row)->isSelected())
      names.push_back(
          (std::filesystem::path(folder_) / FileList->item(row)->text().toStdString()).string());
  return names;
}

}  // namespace vorn
