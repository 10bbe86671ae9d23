// "Restore Backup Files": the backups an earlier run left, and whether to load them.

#include "app/ui/auto_save_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/backups.h"

namespace vorn {
namespace {

// The setting says "show" and the check box says "do not show", so both the constructor and the
// destructor negate when they pass the value between them.
constexpr Setting<bool> kShowDialog = setting::always_show::AutoSaveDialog;

}  // namespace

TAutoSaveDialog::TAutoSaveDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Restore Backup Files"));
  auto* column = new QVBoxLayout(this);
  auto* question = new QLabel(
      QStringLiteral(
          "The following auto-saved backup files were found.  Do you wish to load these file(s)?"),
      this);
  question->setWordWrap(true);
  column->addWidget(question);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  column->addWidget(ListBox1);
  auto* warning = new QLabel(
      QStringLiteral("Selecting 'No' will cause the files to be deleted when exiting Vorn.  "
                     "You may load the files from the AUTOSAVE/ directory during this session."),
      this);
  warning->setWordWrap(true);
  column->addWidget(warning);
  Checkbox = new QCheckBox(QStringLiteral("Do not show me this box again."), this);
  Checkbox->setObjectName(QStringLiteral("Checkbox"));
  column->addWidget(Checkbox);
  auto* buttons = new QDialogButtonBox(this);
  // The roles decide the result: Yes emits accepted and ends exec() with Accepted, No emits
  // rejected. Escape also rejects, so it counts as No.
  YesBtn = buttons->addButton(QStringLiteral("&Yes"), QDialogButtonBox::AcceptRole);
  NoBtn = buttons->addButton(QStringLiteral("&No"), QDialogButtonBox::RejectRole);
  YesBtn->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);

  // The list is read once, when the dialog is built, and shows names without their folder; a
  // backup written later does not appear.
  for (const std::string& file : BackupFiles())
    ListBox1->addItem(QString::fromStdString(std::filesystem::path(file).filename().string()));
  Checkbox->setChecked(Program().VornwinRegistry &&
                       !Program().VornwinRegistry->Boolean(kShowDialog));
}

TAutoSaveDialog::~TAutoSaveDialog() {
  // The child widgets are deleted by the base class destructor, which runs after this body, so the
  // check box can still be read here.
  if (Program().VornwinRegistry)
    Program().VornwinRegistry->SetBoolean(kShowDialog, !Checkbox->isChecked());
}

// OfferBackupRestore asks this before exec(), so an empty list never puts the question on the
// screen.
bool TAutoSaveDialog::HasFiles() const { return ListBox1->count() > 0; }

}  // namespace vorn
