#pragma once
// The entry controls' modal dialogs run through one place, so that tests can stand in
// for the user with a script that fills the dialog and says how it was left.

#include <functional>

class QDialog;

namespace vorn {

using ModalScript = std::function<int(QDialog& dialog)>;

// An empty script brings back the dialogs' own loop.
void SetModalScript(ModalScript script);
// The dialog's result: QDialog::Accepted or QDialog::Rejected.
int RunModal(QDialog& dialog);

}  // namespace vorn
