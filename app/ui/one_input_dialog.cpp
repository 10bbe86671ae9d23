// The one-line entry dialog.

#include "app/ui/one_input_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/modal_runner.h"

namespace vorn {
namespace {

constexpr int kUnlimitedLength = 32767;

}  // namespace

TOneInputDialog::TOneInputDialog(QWidget* parent)
    : QDialog(parent), EditLabel(new QLabel(this)), EditBox(new QLineEdit(this)) {
  setObjectName("TOneInputDialog");
  EditBox->setObjectName("EditBox");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EditLabel);
  layout->addWidget(EditBox);
  layout->addWidget(buttons);
}

bool OneInputDialog(const QString& caption, const QString& prompt, QString& text, int maxLength) {
  TOneInputDialog dialog;
  dialog.setWindowTitle(caption);
  dialog.EditLabel->setText(prompt);
  dialog.EditBox->setMaxLength(maxLength > 0 ? maxLength : kUnlimitedLength);
  dialog.EditBox->setText(text);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  text = dialog.EditBox->text();
  return true;
}

}  // namespace vorn
