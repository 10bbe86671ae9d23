// The advanced options dialog. Activation asks for a passcode no one has been given, so
// "&Activate" does nothing yet.

#include "app/ui/advanced_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/help.h"
#include "platform/win/message_box.h"

namespace vorn {

// Shows the undo switch as the registry holds it and writes it back on OK; Cancel writes nothing.
// The activation flag enables exactly one of the two controls: the switch when set, the button
// when not. The program's registry object must exist before the dialog is built, since it is used
// unchecked.
TAdvancedOptionsDialog::TAdvancedOptionsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Advanced Options"));
  UndoEnabled = new QCheckBox(QStringLiteral("Undo Enabled"), this);
  UndoEnabled->setChecked(Program().VornwinRegistry->Boolean(setting::cad::UndoEnabled));
  UndoActivate = new QPushButton(QStringLiteral("&Activate"), this);
  const bool activated = Program().VornwinRegistry->Boolean(setting::cad::UndoActivated);
  UndoActivate->setEnabled(!activated);
  UndoEnabled->setEnabled(activated);
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpIndex(); });
  // The clicked signal comes from the user and not from setChecked, so loading the stored value
  // does not count. Two clicks that restore the old state still count.
  connect(UndoEnabled, &QCheckBox::clicked, this, [this] { clicked_ = true; });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(UndoEnabled);
  layout->addWidget(UndoActivate);
  layout->addWidget(buttons);
  clicked_ = false;
}

void TAdvancedOptionsDialog::OKBtnClick() {
  // The value is written even when the switch is disabled; it is then the one loaded at
  // construction.
  Program().VornwinRegistry->SetBoolean(setting::cad::UndoEnabled, UndoEnabled->isChecked());
  if (clicked_)
    MessageBoxA(nullptr, "Any changes require a restart of Vornay Windows.", "Option Changed",
                MB_OK | MB_ICONINFORMATION);
  accept();
}

}  // namespace vorn
