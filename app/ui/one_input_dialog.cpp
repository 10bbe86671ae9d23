// The one-line entry dialog, free or bounded by a button's width.

#include "app/ui/one_input_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/modal_runner.h"

namespace vorn {
namespace {

// Runs a small modal dialog around one line of text. Both public functions build a fresh dialog
// and hand it to run, which fills it and copies the text back on OK; the button variant calls
// BindToButton first, and from then on each edit by the user is measured by limitToWidth.
constexpr int kUnlimitedLength = 32767;

bool run(TOneInputDialog& dialog, const QString& caption, const QString& prompt, QString& text,
         int maxLength) {
  dialog.setWindowTitle(caption);
  dialog.EditLabel->setText(prompt);
  // The limit is set before the text, so a text longer than it is cut when shown.
  dialog.EditBox->setMaxLength(maxLength > 0 ? maxLength : kUnlimitedLength);
  dialog.EditBox->setText(text);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  text = dialog.EditBox->text();
  return true;
}

}  // namespace

TOneInputDialog::TOneInputDialog(QWidget* parent)
    : QDialog(parent),
      EditLabel(new QLabel(this)),
      EditBox(new QLineEdit(this)),
      Hidden(new QLabel(this)) {
  setObjectName("TOneInputDialog");
  EditBox->setObjectName("EditBox");
  Hidden->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EditLabel);
  layout->addWidget(EditBox);
  layout->addWidget(buttons);
  connect(EditBox, &QLineEdit::textEdited, this, [this] { limitToWidth(); });
}

void TOneInputDialog::BindToButton(const QPushButton& button) {
  bounded_ = true;
  EditBox->setFixedWidth(button.width());
  // The cast relies on the constructor having installed a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->setAlignment(EditBox, Qt::AlignHCenter);
  layout->setAlignment(EditLabel, Qt::AlignHCenter);
  Hidden->setFont(EditBox->font());
}

void TOneInputDialog::limitToWidth() {
  if (!bounded_) return;
  const QMargins margins = EditBox->textMargins();
  const int clientWidth = EditBox->contentsRect().width() - margins.left() - margins.right();
  const QString text = EditBox->text();
  // With 100 pixels free and letters 10 wide, ten letters do not count as full; the eleventh makes
  // 110, and the limit becomes 11, so a twelfth is refused. Deleting one lifts the limit again.
  const bool full = Hidden->fontMetrics().horizontalAdvance(text) > clientWidth;
  EditBox->setMaxLength(full ? static_cast<int>(text.size()) : kUnlimitedLength);
}

bool OneInputDialog(const QString& caption, const QString& prompt, QString& text, int maxLength) {
  TOneInputDialog dialog;
  return run(dialog, caption, prompt, text, maxLength);
}

bool OneInputDialogForButton(const QString& caption, const QString& prompt, QString& text,
                             const QPushButton& button, int maxLength) {
  TOneInputDialog dialog;
  dialog.BindToButton(button);
  return run(dialog, caption, prompt, text, maxLength);
}

}  // namespace vorn
