// The dialog for an area code the table does not know.

#include "app/ui/area_not_found_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/win/message_box.h"

namespace vorn {

// Asks what to do with an unknown area code and returns the answer as the result of exec.
// SetAreaName fills in the code and should be called before the dialog is shown, as the label
// starts empty.
TDDANotFoundDialog::TDDANotFoundDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      AreaLabel(new QLabel(this)),
      NonCalculated(new QPushButton("&Non-Calculated", this)),
      DefineArea(new QPushButton("&Define Area", this)) {
  setWindowTitle("Area Not Recognized");
  NonCalculated->setDefault(true);
  // The results are the Win32 values IDYES (6) and IDNO (7), neither of them QDialog::Accepted, so
  // callers must compare with these. Escape still rejects the dialog with 0.
  connect(NonCalculated, &QPushButton::clicked, this, [this] { done(IDYES); });
  connect(DefineArea, &QPushButton::clicked, this, [this] { done(IDNO); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(NonCalculated);
  buttons->addWidget(DefineArea);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel("The following area is not found in the current Area Code Table:", this));
  layout->addWidget(AreaLabel);
  layout->addWidget(new QLabel("Convert to:", this));
  layout->addLayout(buttons);
}

void TDDANotFoundDialog::SetAreaName(const std::string& name) {
  AreaLabel->setText(QString::fromStdString(name));
}

}  // namespace vorn
