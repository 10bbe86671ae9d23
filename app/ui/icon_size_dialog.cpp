// The "Size Icon" dialog and AskIconSize on it.

#include "app/ui/icon_size_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/sketch/icon_size.h"
#include "app/ui/help.h"
#include "platform/win/message_box.h"

namespace vorn {

// Shows a width and a height as two-decimal text and hands back changed scales once the user
// accepts them. The two text fields hold the current sizes, and lastWidth_ remembers the width
// that the height on show belongs to. Both the step buttons and a hand-typed width scale the
// height by new width over old width, then move lastWidth_ on. AskIconSize fills the fields, runs
// the dialog modally and compares the text before and after to decide which scale to recompute.
QString IconSizeText(double size) { return QString::number(size, 'f', 2); }

TIconSizeDialog::TIconSizeDialog(QWidget* parent)
    : QDialog(parent),
      Width(new QLineEdit(this)),
      Height(new QLineEdit(this)),
      PlusButton(new QPushButton(QStringLiteral("+"), this)),
      MinusButton(new QPushButton(QStringLiteral("-"), this)),
      OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"), this)),
      HelpBtn(new QPushButton(QStringLiteral("Help"), this)) {
  setWindowTitle(QStringLiteral("Size Icon"));
  auto* explanation = new QLabel(
      QStringLiteral(
          "Enter in the width and height for this icon.  The current measurements are listed "
          "below.  "
          "You may also use the buttons below to increase the size of the icon in a proportional "
          "manner."),
      this);
  explanation->setWordWrap(true);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Width"), Width);
  fields->addRow(QStringLiteral("Height"), Height);
  auto* sizeButtons = new QHBoxLayout;
  sizeButtons->addWidget(PlusButton);
  sizeButtons->addWidget(MinusButton);
  auto* bar = new QDialogButtonBox(this);
  bar->addButton(OKBtn, QDialogButtonBox::AcceptRole);
  bar->addButton(CancelBtn, QDialogButtonBox::RejectRole);
  bar->addButton(HelpBtn, QDialogButtonBox::HelpRole);
  OKBtn->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explanation);
  layout->addLayout(fields);
  layout->addLayout(sizeButtons);
  layout->addWidget(bar);
  // Eight characters hold sizes up to 99999.99 in full.
  for (QLineEdit* field : {Width, Height}) field->setMaxLength(8);
  // A key press goes to the focused child first, and a text field would take a plus or minus as
  // typed text, so the filter sits on each child rather than on the dialog alone.
  for (QWidget* child : {static_cast<QWidget*>(Width), static_cast<QWidget*>(Height),
                         static_cast<QWidget*>(PlusButton), static_cast<QWidget*>(MinusButton),
                         static_cast<QWidget*>(OKBtn), static_cast<QWidget*>(CancelBtn),
                         static_cast<QWidget*>(HelpBtn)})
    child->installEventFilter(this);
  connect(PlusButton, &QPushButton::clicked, this, [this] { PlusButtonClick(); });
  connect(MinusButton, &QPushButton::clicked, this, [this] { MinusButtonClick(); });
  // OK goes through okClicked instead of straight to accept, so that a zero size can keep the
  // dialog open.
  connect(OKBtn, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Without a help context of its own the dialog opens the help at its index.
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpIndex(); });
}

void TIconSizeDialog::SetSize(double width, double height) {
  Width->setText(IconSizeText(width));
  Height->setText(IconSizeText(height));
  // Gives the first hand-typed width something to be measured against.
  lastWidth_ = width;
}

// Text that is empty or not a number reads as 0, which the callers treat as no usable size.
double TIconSizeDialog::WidthValue() const { return Width->text().toDouble(); }
double TIconSizeDialog::HeightValue() const { return Height->text().toDouble(); }

// From 4.00 by 2.00, a step of 1 gives 5.00 by 2.50. At width 100 a further plus leaves both
// fields as they are, because the ratio is 1. A width of 150 drops to 100 and the height shrinks
// to two thirds.
void TIconSizeDialog::step(double by) {
  // A zero or unreadable width counts as 1, which avoids dividing by zero below; plus then gives
  // 2.00 and doubles the height.
  const double before = WidthValue() == 0 ? 1.0 : WidthValue();
  const double width = std::clamp(before + by, 1.0, 100.0);
  Width->setText(IconSizeText(width));
  Height->setText(IconSizeText(width / before * HeightValue()));
  // Without this, leaving the width field after a step would scale the height a second time.
  lastWidth_ = width;
}

void TIconSizeDialog::PlusButtonClick() { step(1); }
void TIconSizeDialog::MinusButtonClick() { step(-1); }

void TIconSizeDialog::okClicked() {
  if (WidthValue() == 0 || HeightValue() == 0) {
    MessageBoxA(nullptr, "Cannot specify a zero width or height.", "Size Error",
                MB_OK | MB_ICONERROR);
    return;
  }
  accept();
}

bool TIconSizeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the keypad keys step the size; the same characters on the main keyboard still reach the
    // field.
    if (key->modifiers() & Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Plus) {
        PlusButtonClick();
        // Returning true swallows the key, so no sign is inserted into the text.
        return true;
      }
      if (key->key() == Qt::Key_Minus) {
        MinusButtonClick();
        return true;
      }
    }
  }
  // A zero width is not remembered. If 4 is cleared, the field left and 8 typed later, the height
  // still doubles, measured from 4.
  if (watched == Width && event->type() == QEvent::FocusIn && WidthValue() != 0)
    lastWidth_ = WidthValue();
  // A width typed by hand takes the height along when the field is left.
  if (watched == Width && event->type() == QEvent::FocusOut && WidthValue() != 0 &&
      lastWidth_ != 0) {
    // With 4.00 by 2.00 on show, typing 6 gives 6 / 4 * 2 = 3.00.
    Height->setText(IconSizeText(WidthValue() / lastWidth_ * HeightValue()));
    lastWidth_ = WidthValue();
  }
  return QDialog::eventFilter(watched, event);
}

bool AskIconSize(double& xScale, double& yScale, const Extents& extents) {
  const double extentWidth = extents[3] - extents[0];
  const double extentHeight = extents[4] - extents[1];
  TIconSizeDialog dialog;
  dialog.SetSize(extentWidth * xScale, extentHeight * yScale);
  // The text is kept because rounding alone must not count as a change: an extent of 3 at scale
  // 0.333 shows as 1.00, and an untouched field leaves the scale at 0.333.
  const QString shownWidth = dialog.Width->text();
  const QString shownHeight = dialog.Height->text();
  // Anything but OK leaves both scales as the caller passed them.
  if (dialog.exec() != QDialog::Accepted) return false;
  if (dialog.Width->text().toDouble() != shownWidth.toDouble())
    xScale = IconScaleFor(dialog.WidthValue(), extentWidth, xScale);
  if (dialog.Height->text().toDouble() != shownHeight.toDouble())
    yScale = IconScaleFor(dialog.HeightValue(), extentHeight, yScale);
  return true;
}

}  // namespace vorn
