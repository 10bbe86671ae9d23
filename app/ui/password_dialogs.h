#pragma once
// "Administrative Options", which changes either password, and "Set Password", which
// asks for the current, the new and the repeated new password.

#include <QDialog>

#include <string>

#include "app/ui/passwords.h"

class QPushButton;

namespace vorn {

class TMyEdit;

class TSetPasswordDialog : public QDialog {
 public:
  explicit TSetPasswordDialog(QWidget* parent = nullptr);

  // Closes with OK unless the new and the verify entries differ.
  void OKBtnClick();

  TMyEdit* CurrentPasswordEdit;
  TMyEdit* NewPasswordEdit;
  TMyEdit* VerifyPasswordEdit;
};

struct PasswordEntries {
  std::string Current, New;
};

// "Set " + what + " Password"; none when cancelled.
std::optional<PasswordEntries> AskSetPassword(QWidget* parent, const std::string& what);

class TAdministrativeDialog : public QDialog {
 public:
  explicit TAdministrativeDialog(QWidget* parent = nullptr);

  // Asks for the password's change and keeps it when the current entry matches:
  // "&Password" the administrative one, "P&assword" that of the form prompts.
  void ChangePassword(PasswordKind kind);
  void PasswordClick();
  void Button1Click();

  QPushButton* Password;
  QPushButton* Button1;
};

}  // namespace vorn
