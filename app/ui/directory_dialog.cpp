// "Set Directory": drives and folders, one click a step.

#include "app/ui/directory_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/ui/help.h"

namespace vorn {
namespace {

constexpr int kDirectoryHelp = 1028;

}  // namespace

// As with other users of SetFolder, the list stays empty until it is called. Each click or drive
// pick then changes folder_ itself, so OK needs no selected row: the folder named in the label is
// the result.
TDirectoryDialog::TDirectoryDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Set Directory"));
  // The same number serves the property and the Help button, so both must keep pointing to one
  // topic.
  setProperty("HelpContext", kDirectoryHelp);
  auto* column = new QVBoxLayout(this);
  CurrentFolder = new QLabel(this);
  column->addWidget(CurrentFolder);
  RzDirectoryTree1 = new QListWidget(this);
  RzDirectoryTree1->setObjectName(QStringLiteral("RzDirectoryTree1"));
  column->addWidget(RzDirectoryTree1);
  auto* drive = new QLabel(QStringLiteral("Dri&ve:"), this);
  column->addWidget(drive);
  RzDriveComboBox1 = new QComboBox(this);
  RzDriveComboBox1->setObjectName(QStringLiteral("RzDriveComboBox1"));
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) RzDriveComboBox1->addItem(volume.rootPath());
  // The buddy lets Alt+V, from the label's mnemonic, move the focus to the drive box.
  drive->setBuddy(RzDriveComboBox1);
  column->addWidget(RzDriveComboBox1);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpContext(kDirectoryHelp); });
  column->addWidget(buttons);

  // One click opens a folder, as a double click would.
  connect(RzDirectoryTree1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The new path is complete before SetFolder clears the list, which deletes the clicked item.
    SetFolder(
        (std::filesystem::path(folder_) / item->text().toStdString()).lexically_normal().string());
  });
  connect(RzDriveComboBox1, &QComboBox::activated, this,
          [this](int index) { SetFolder(RzDriveComboBox1->itemText(index).toStdString()); });
}

// The stored path has no trailing separator except for the root: "/home/" becomes "/home", while
// "/" is kept by the size test. The comparison with "/" in fill relies on this form.
void TDirectoryDialog::SetFolder(const std::string& folder) {
  folder_ = folder;
  // ".." from a folder leaves a trailing separator behind; the root keeps its own.
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  fill();
}

void TDirectoryDialog::fill() {
  CurrentFolder->setText(QString::fromStdString(folder_));
  RzDirectoryTree1->clear();
  std::vector<std::string> folders;
  // A folder that cannot be opened gives no entries rather than an exception, and ".." still
  // offers the way back.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (entry.is_directory(error)) folders.push_back(entry.path().filename().string());
  std::sort(folders.begin(), folders.end());
  // The root has no parent, so it gets no ".." row. Inserting after the sort keeps the row first
  // whatever the other names are.
  if (folder_ != "/") folders.insert(folders.begin(), "..");
  for (const std::string& name : folders) RzDirectoryTree1->addItem(QString::fromStdString(name));
}

// Folders opened before Cancel are discarded with the dialog, since only an accepted run returns
// one. OK without any click returns the starting folder, less any trailing separators.
std::optional<std::string> ChooseDirectory(const std::string& suffix, const std::string& folder) {
  TDirectoryDialog dialog;
  dialog.setWindowTitle(dialog.windowTitle() + QString::fromStdString(suffix));
  dialog.SetFolder(folder);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Folder();
}

}  // namespace vorn
