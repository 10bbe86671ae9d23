// The password dialogs.

#include "app/ui/password_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/help.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Runs the two password dialogs and carries a change from the entries to the saved password. A
// button of the administrative dialog leads to ChangePassword, which asks for the entries through
// AskSetPassword, compares the current one with the password held and then saves the new one. The
// set-password dialog itself checks just that the two new entries agree. The shared button row
// wires Cancel and Help but leaves OK to each dialog, because one must check its entries before
// closing and the other simply accepts.
QDialogButtonBox* okCancelHelp(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog, [] { ShowHelpIndex(); });
  return buttons;
}

TMyEdit* passwordEdit(QWidget* parent) {
  auto* edit = new TMyEdit(parent);
  // The same limit cuts the password on saving, so an ASCII entry, one byte to a character, is
  // stored whole.
  edit->setMaxLength(static_cast<int>(kMaxPasswordLength));
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

}  // namespace

TSetPasswordDialog::TSetPasswordDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Set Password"));
  CurrentPasswordEdit = passwordEdit(this);
  NewPasswordEdit = passwordEdit(this);
  VerifyPasswordEdit = passwordEdit(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Current Password:"), CurrentPasswordEdit);
  form->addRow(QStringLiteral("New Password:"), NewPasswordEdit);
  form->addRow(QStringLiteral("Verify Password:"), VerifyPasswordEdit);
  QDialogButtonBox* buttons = okCancelHelp(this);
  // OK passes through the check instead of accept(), so that a mismatch can keep the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TSetPasswordDialog::OKBtnClick() {
  // Two empty entries agree as well, so an empty new password passes.
  if (NewPasswordEdit->text() != VerifyPasswordEdit->text()) {
    MessageBoxA(nullptr, "New passwords do not match.", "Password Error", MB_OK | MB_ICONERROR);
    return;
  }
  accept();
}

std::optional<PasswordEntries> AskSetPassword(QWidget* parent, const std::string& what) {
  TSetPasswordDialog dialog(parent);
  // Replaces the constructor's general title: "Form Prompts" gives "Set Form Prompts Password".
  dialog.setWindowTitle(QString::fromStdString("Set " + what + " Password"));
  // No value means cancelled, which differs from OK with entries left empty.
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return PasswordEntries{dialog.CurrentPasswordEdit->text().toStdString(),
                         dialog.NewPasswordEdit->text().toStdString()};
}

TAdministrativeDialog::TAdministrativeDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Administrative Options"));
  // The two captions read alike, so the shortcuts differ: Alt+P for this button, Alt+A for the
  // other.
  Password = new QPushButton(QStringLiteral("&Password"), this);
  Button1 = new QPushButton(QStringLiteral("P&assword"), this);
  connect(Password, &QPushButton::clicked, this, [this] { PasswordClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Set Administrative password:"), Password);
  form->addRow(QStringLiteral("Set Form Prompts password:"), Button1);
  QDialogButtonBox* buttons = okCancelHelp(this);
  // OK merely closes here. Each change was saved when its own button was used, so Cancel takes
  // nothing back.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TAdministrativeDialog::PasswordClick() { ChangePassword(PasswordKind::Administrative); }

void TAdministrativeDialog::Button1Click() { ChangePassword(PasswordKind::FormPrompts); }

void TAdministrativeDialog::ChangePassword(PasswordKind kind) {
  const std::optional<PasswordEntries> entries = AskSetPassword(
      this, kind == PasswordKind::Administrative ? "Administrative" : "Form Prompts");
  if (!entries) return;
  // The comparison is with the password in memory, not with the file. The entry dialog has closed
  // by now, so another try starts from the button again.
  if (entries->Current != HeldPassword(kind)) {
    MessageBoxA(nullptr, "Old password does not match.", "Password Error", MB_OK | MB_ICONERROR);
    return;
  }
  const bool saved = kind == PasswordKind::Administrative ? SaveAdministrativePassword(entries->New)
                                                          : SaveFormPromptsPassword(entries->New);
  // A failed save has already shown its own message, so silence is right here.
  if (saved) MessageBoxA(nullptr, "Password change successful.", "Password Change", MB_OK);
}

}  // namespace vorn
