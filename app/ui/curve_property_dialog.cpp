// The curve property dialog and the angle over a chord of a given arc length.

#include "app/ui/curve_property_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/ui/instant_mnemonic.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr double kPi = 3.1415926536;
constexpr int kMaxHalvings = 200;
// The largest custom angle OK accepts. It stops short of 360, where the two ends of an arc would
// meet and no chord would be left.
constexpr double kLargestAngle = 359.9;

// The lenient reader for computing while the user types: a half-typed or unreadable number counts
// as 0, which eChordLengthChange treats as a length not given.
double fieldValue(const QLineEdit* field) {
  bool ok = false;
  const double value = field->text().trimmed().toDouble(&ok);
  return ok ? value : 0;
}

bool fieldNumber(const QLineEdit* field, double& value) {
  const QString text = field->text().trimmed();
  if (text.isEmpty()) {
    value = 0;
    return true;
  }
  bool ok = false;
  value = text.toDouble(&ok);
  return ok && std::isfinite(value);
}

QString numberText(double value) { return QString::number(value, 'f', 2); }

QLineEdit* numberField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(QStringLiteral("0"), parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setValidator(new QDoubleValidator(field));
  return field;
}

// A chord, its arc and the arc's height over the chord's middle.
QPixmap curvePicture() {
  QPixmap picture(120, 70);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(10, 60, 110, 60);
  painter.setPen(QPen(Qt::darkRed, 2));
  QPainterPath arc(QPointF(10, 60));
  // The curve peaks halfway between the chord at y 60 and the control point at y 0, so at y 30,
  // where the dashed height line ends.
  arc.quadTo(60, 0, 110, 60);
  painter.drawPath(arc);
  painter.setPen(QPen(Qt::darkBlue, 1, Qt::DashLine));
  painter.drawLine(60, 60, 60, 30);
  return picture;
}

}  // namespace

// Finds the angle by bisection, because the arc length grows with the angle but cannot be solved
// for it directly. For chord 10 and arc 12, 180 degrees gives 15.708, too long; 90 gives 11.107,
// too short; 135 gives 12.752, too long; 112.5 comes next. The negated test turns away a NaN chord
// as well as zero and negative ones.
double SolveArcAngle(double chord, double arcLength) {
  if (!(chord > 0)) return 0;
  // The radius is half the chord over the sine of half the angle, and the arc is the radius times
  // the angle in radians. kPi is rounded up a little, so just under 360 the sine can turn
  // negative; fabs keeps the length positive.
  auto lengthAt = [&](double angle) {
    const double radians = angle * kPi / 180;
    return std::fabs(radians * (chord / 2) / std::sin(radians / 2));
  };
  // Both lengths are compared as whole ten-thousandths, so the equality test can be met without an
  // exact match of doubles.
  const double wanted = std::round(arcLength * 10000);
  double lower = 0;
  double upper = 360;
  double angle = 180;
  double closest = angle;
  for (int halving = 0; halving <= kMaxHalvings; ++halving) {
    const double length = lengthAt(angle);
    // Remembers the best angle so far for the case that no trial matches to four decimals.
    if (std::fabs(length - arcLength) < std::fabs(lengthAt(closest) - arcLength)) closest = angle;
    const double rounded = std::round(length * 10000);
    if (rounded == wanted) return angle;
    // Too long moves the upper bound down and too short moves the lower one up; in both cases the
    // next trial is the middle of what is left.
    if (rounded > wanted) {
      upper = angle;
      angle = lower + (angle - lower) / 2;
    } else {
      lower = angle;
      angle = upper - (upper - angle) / 2;
    }
  }
  return closest;
}

TCurvePropertyDialog::TCurvePropertyDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Curve Properties"));
  setObjectName(QStringLiteral("CurvePropertyDialog"));

  auto* angles = new QGroupBox(this);
  rb45 = new QRadioButton(QStringLiteral("&45 degrees"), angles);
  rb90 = new QRadioButton(QStringLiteral("&90 degrees"), angles);
  rb180 = new QRadioButton(QStringLiteral("&180 degrees"), angles);
  rb270 = new QRadioButton(QStringLiteral("&270 degrees"), angles);
  rbCustom = new QRadioButton(angles);
  rbCustom->setObjectName(QStringLiteral("rbCustom"));
  ArcAngle = new QLineEdit(angles);
  ArcAngle->setObjectName(QStringLiteral("ArcAngle"));
  // Lets eventFilter see Up and Down before the line edit does.
  ArcAngle->installEventFilter(this);
  auto* angleColumn = new QVBoxLayout(angles);
  for (QRadioButton* button : {rb45, rb90, rb180, rb270}) angleColumn->addWidget(button);
  auto* customRow = new QHBoxLayout;
  customRow->addWidget(rbCustom);
  customRow->addWidget(ArcAngle);
  angleColumn->addLayout(customRow);
  auto* angleGroup = new QButtonGroup(this);
  // Alt+1 and an Enter typed at once store the angle of the button just checked.
  for (QRadioButton* button : {rb45, rb90, rb180, rb270, rbCustom}) {
    ClickAtOnceOnMnemonic(button);
    angleGroup->addButton(button);
    connect(button, &QRadioButton::clicked, this, [this] { presetClicked(); });
  }

  auto* sides = new QGroupBox(this);
  rbRight = new QRadioButton(QStringLiteral("&Right"), sides);
  rbLeft = new QRadioButton(QStringLiteral("&Left"), sides);
  auto* sideColumn = new QVBoxLayout(sides);
  sideColumn->addWidget(rbRight);
  sideColumn->addWidget(rbLeft);
  for (QRadioButton* button : {rbRight, rbLeft}) {
    ClickAtOnceOnMnemonic(button);
    connect(button, &QRadioButton::clicked, this, [this] { update(); });
  }

  auto* lengths = new QFormLayout;
  eChordLength = numberField(this, "eChordLength");
  eArcLength = numberField(this, "eArcLength");
  eArcHeight = numberField(this, "eArcHeight");
  eRise = numberField(this, "eRise");
  eRun = numberField(this, "eRun");
  lengths->addRow(QStringLiteral("Chord Length"), eChordLength);
  lengths->addRow(QStringLiteral("Arc Length"), eArcLength);
  lengths->addRow(QStringLiteral("Arc Height"), eArcHeight);
  lengths->addRow(QStringLiteral("Rise"), eRise);
  lengths->addRow(QStringLiteral("Run"), eRun);
  for (QLineEdit* field : {eChordLength, eArcLength, eArcHeight})
    connect(field, &QLineEdit::textEdited, this, [this, field] { eChordLengthChange(field); });

  Picture = new QLabel(this);
  Picture->setPixmap(curvePicture());

  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(QDialogButtonBox::Ok);
  bOK->setDefault(true);
  bCancel = buttons->addButton(QDialogButtonBox::Cancel);
  bReset = buttons->addButton(QStringLiteral("R&eset"), QDialogButtonBox::ResetRole);
  connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bReset, &QPushButton::clicked, this, [this] { ResetClick(); });

  auto* top = new QHBoxLayout;
  top->addWidget(angles);
  top->addWidget(sides);
  top->addWidget(Picture);
  auto* page = new QVBoxLayout(this);
  page->addLayout(top);
  page->addLayout(lengths);
  page->addWidget(buttons);

  rbLeft->setChecked(Program().EnvironmentObject->ArcDirection != 0);
  rbRight->setChecked(Program().EnvironmentObject->ArcDirection == 0);
  // An exact comparison is enough, since bOKClick stores the preset angles as these same whole
  // numbers. A custom angle of exactly 90 therefore comes back as the 90 button.
  const double stored = Program().EnvironmentObject->ArcAngle;
  QRadioButton* preset = stored == 45    ? rb45
                         : stored == 90  ? rb90
                         : stored == 180 ? rb180
                         : stored == 270 ? rb270
                                         : nullptr;
  // mayCheckCustom_ is still false here, so SetAngle fills the custom field without taking the
  // check from the preset. A stored angle that is not finite falls back to 90 degrees.
  if (preset) {
    preset->setChecked(true);
    SetAngle(0);
  } else if (std::isfinite(stored)) {
    rbCustom->setChecked(true);
    SetAngle(stored);
  } else {
    rb90->setChecked(true);
    SetAngle(0);
  }
  ArcAngle->setEnabled(rbCustom->isChecked());
  rb90->setFocus();
}

// Keeps the full angle beside the two-decimal text made from it, so customAngle can tell by
// comparing texts whether the user has changed the field. The custom button is checked just while
// eChordLengthChange has raised mayCheckCustom_.
void TCurvePropertyDialog::SetAngle(double angle) {
  angle_ = angle;
  writtenAngle_ = numberText(angle);
  ArcAngle->setText(writtenAngle_);
  if (mayCheckCustom_) {
    rbCustom->setChecked(true);
    ArcAngle->setEnabled(true);
  }
}

bool TCurvePropertyDialog::customAngle(double& angle) const {
  // An angle of 106.2602 is shown as "106.26"; as long as that text stands, 106.2602 is handed
  // back.
  if (ArcAngle->text() == writtenAngle_) {
    angle = angle_;
    return true;
  }
  return fieldNumber(ArcAngle, angle);
}

void TCurvePropertyDialog::presetClicked() {
  ArcAngle->setEnabled(rbCustom->isChecked());
  if (rbCustom->isChecked()) ArcAngle->setFocus();
  update();
}

// Works out the angle from the lengths given. An arc length takes precedence over an arc height;
// with no arc length, chord and height are both needed, and otherwise the angle is 0. All the
// branches go through SetAngle with mayCheckCustom_ raised, so the computed angle becomes the
// custom choice, and the flag is lowered again at the end.
void TCurvePropertyDialog::eChordLengthChange(QWidget* cause) {
  const double chord = fieldValue(eChordLength);
  const double arc = fieldValue(eArcLength);
  const double height = fieldValue(eArcHeight);
  if (arc != 0) {
    // An arc no longer than its chord can only be a straight line, so the angle is 0 and no search
    // is made.
    if (chord >= arc) {
      mayCheckCustom_ = true;
      SetAngle(0);
    } else {
      mayCheckCustom_ = true;
      SetAngle(SolveArcAngle(chord, arc));
      // The height was not used, so it is cleared. The fields are connected through textEdited,
      // which setText does not raise, so this does not start the computation again.
      eArcHeight->setText(QStringLiteral("0"));
    }
  } else if (chord != 0 && height != 0) {
    mayCheckCustom_ = true;
    // Half the angle is twice the arctangent of height over half the chord. Chord 10 and height
    // 2.5 give 4 * atan(0.5), which is 106.26 degrees.
    SetAngle(4 * std::atan(height / (chord / 2)) * 180 / kPi);
  } else {
    mayCheckCustom_ = true;
    SetAngle(0);
  }
  mayCheckCustom_ = false;
  if (cause) cause->setFocus();
}

// Setting the texts from code raises no textEdited, so the computation is called by hand. With
// three zeros it leaves a custom angle of 0; rise and run are kept.
void TCurvePropertyDialog::ResetClick() {
  for (QLineEdit* field : {eChordLength, eArcLength, eArcHeight})
    field->setText(QStringLiteral("0"));
  eChordLengthChange(eChordLength);
}

// The custom angle is checked just when its button is chosen, so leftover text there does not
// block a preset. Empty length fields pass as 0.
bool TCurvePropertyDialog::fieldsValid() {
  double angle = 0;
  if (rbCustom->isChecked() && !(customAngle(angle) && angle >= 0 && angle <= kLargestAngle)) {
    MessageBoxA(nullptr, "Enter an angle from 0 to 359.9 degrees.", "Curve Properties",
                MB_OK | MB_ICONINFORMATION);
    ArcAngle->setFocus();
    return false;
  }
  for (QLineEdit* field : {eChordLength, eArcLength, eArcHeight, eRise, eRun}) {
    double value = 0;
    if (fieldNumber(field, value)) continue;
    MessageBoxA(nullptr, "Enter a number.", "Curve Properties", MB_OK | MB_ICONINFORMATION);
    field->setFocus();
    return false;
  }
  return true;
}

// Nothing is stored until every field is valid, so a refused OK leaves the next arc as it was.
void TCurvePropertyDialog::bOKClick() {
  if (!fieldsValid()) return;
  double angle = 90;
  if (rbCustom->isChecked())
    customAngle(angle);
  else
    angle = rb45->isChecked() ? 45 : rb180->isChecked() ? 180 : rb270->isChecked() ? 270 : 90;
  Program().EnvironmentObject->ArcAngle = angle;
  Program().EnvironmentObject->ArcDirection = rbLeft->isChecked() ? 1 : 0;
  accept();
}

// The custom field stands after the 270 button, so Up goes there and Down wraps round to 45. The
// key is consumed. This moves the focus and does not itself check the button.
bool TCurvePropertyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ArcAngle && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      (key == Qt::Key_Up ? rb270 : rb45)->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Rise and run are changed on OK alone. The chord is put in with setText, which starts no
// computation, so the angle shown stays the stored one until the user edits a length. A rise of
// 3.14159 is shown as 3.14 and, if left alone, returns as 3.14159.
bool ShowCurvePropertyDialog(double& rise, double& run, double chord) {
  TCurvePropertyDialog dialog(QApplication::activeWindow());
  const QString riseText = numberText(rise);
  const QString runText = numberText(run);
  dialog.eChordLength->setText(numberText(chord));
  dialog.eRise->setText(riseText);
  dialog.eRun->setText(runText);
  if (dialog.exec() != QDialog::Accepted) return false;
  // A value left as shown keeps the digits its rounding hid.
  if (dialog.eRise->text() != riseText) rise = fieldValue(dialog.eRise);
  if (dialog.eRun->text() != runText) run = fieldValue(dialog.eRun);
  return true;
}

}  // namespace vorn
