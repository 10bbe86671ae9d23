// "Information": a question with a show-again box.

#include "app/ui/yes_no_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vorn {
namespace {

// Places a framed question, a check box and two buttons at fixed positions, and can close up the
// space of a text line that is not needed. OK and Cancel end the dialog as accepted or rejected,
// whatever the state of the box.
constexpr int kOneLineShrink = 26;

}  // namespace

// Laid out by position, as ShrinkTextArea moves the controls by fixed amounts.
TYesNoDialog::TYesNoDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Information"));
  setFixedSize(330, 160);
  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setGeometry(8, 8, 314, 80);
  TextLabel = new QLabel(Panel1);
  TextLabel->setAlignment(Qt::AlignCenter);
  TextLabel->setWordWrap(true);
  // The label is a child of the panel, so this rectangle is in the panel's coordinates and leaves
  // its frame uncovered.
  TextLabel->setGeometry(Panel1->contentsRect());
  YesNoBox = new QCheckBox(QStringLiteral("&Show this message again."), this);
  YesNoBox->setGeometry(8, 96, 314, 20);
  OKBtn = new QPushButton(QStringLiteral("&Ok"), this);
  OKBtn->setDefault(true);
  // The two buttons span 84 to 246, which leaves 84 pixels on either side of the 330-pixel dialog.
  OKBtn->setGeometry(84, 124, 75, 25);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelBtn->setGeometry(171, 124, 75, 25);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
}

// Each call takes off another 26 pixels, so the panel goes from 80 to 54 and then to 28; one call
// per dialog is enough.
void TYesNoDialog::ShrinkTextArea() {
  Panel1->resize(Panel1->width(), Panel1->height() - kOneLineShrink);
  // Has to follow the resize, as the contents rectangle is worked out from the panel's new height.
  TextLabel->setGeometry(Panel1->contentsRect());
  // Moving these by the same amount keeps the gap of 8 pixels between panel and box: 88 to 96
  // becomes 62 to 70.
  for (QWidget* control : {static_cast<QWidget*>(OKBtn), static_cast<QWidget*>(CancelBtn),
                           static_cast<QWidget*>(YesNoBox)})
    control->move(control->x(), control->y() - kOneLineShrink);
  setFixedSize(width(), height() - kOneLineShrink);
}

}  // namespace vorn
