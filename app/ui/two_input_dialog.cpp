// The two-line entry dialog.

#include "app/ui/two_input_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"

namespace vorn {
namespace {

// Stacks two prompts and their edit boxes over OK and Cancel, and wraps them in one modal call.
// The caller's strings are copied into the boxes before the dialog runs and read back only after
// acceptance, so every other way out leaves them untouched.
constexpr int kUnlimitedInputs = 32767;

}  // namespace

// Qt's default tab order follows the order in which the children are created, so the focus goes
// from the first box to the second and then to the buttons.
TTwoInputDialog::TTwoInputDialog(QWidget* parent)
    : QDialog(parent),
      EditLabel(new QLabel(this)),
      EditLabel2(new QLabel(this)),
      EditBox(new TMyEdit(this)),
      EditBox2(new TMyEdit(this)) {
  setWindowTitle(QStringLiteral("Query"));
  EditBox->setObjectName("EditBox");
  EditBox2->setObjectName("EditBox2");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* widget : {static_cast<QWidget*>(EditLabel), static_cast<QWidget*>(EditBox),
                          static_cast<QWidget*>(EditLabel2), static_cast<QWidget*>(EditBox2)})
    layout->addWidget(widget);
  layout->addWidget(buttons);
}

// The limits and texts come second field first, while the prompts come first field first. Swapped
// arguments of the same type would still compile.
bool TwoInputDialog(const QString& caption, const QString& prompt, const QString& prompt2,
                    int maxLength2, int maxLength, QString& text2, QString& text) {
  TTwoInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(caption);
  dialog.EditLabel->setText(prompt);
  dialog.EditLabel2->setText(prompt2);
  // Negative limits count as none too: 20 stays 20, while 0 and -1 both become 32767.
  dialog.EditBox->setMaxLength(maxLength > 0 ? maxLength : kUnlimitedInputs);
  dialog.EditBox2->setMaxLength(maxLength2 > 0 ? maxLength2 : kUnlimitedInputs);
  dialog.EditBox->setText(text);
  dialog.EditBox2->setText(text2);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  text = dialog.EditBox->text();
  text2 = dialog.EditBox2->text();
  return true;
}

}  // namespace vorn
