#pragma once
// "Curve Properties" (F7): the included angle and side of the next arc, also derived from
// a chord with its arc length or arc height, and the rise and run of the segment being
// drawn. OK stores the angle and side in the environment.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn {

// The angle over a chord whose arc has the length, to four decimals; 0 for a chord that
// is not positive. The search halves its interval at most 200 times and then keeps the
// closest angle.
double SolveArcAngle(double chord, double arcLength);

class TCurvePropertyDialog : public QDialog {
 public:
  explicit TCurvePropertyDialog(QWidget* parent = nullptr);

  // Writes the angle into `ArcAngle`; checks `rbCustom` while a length computation runs.
  void SetAngle(double angle);
  double Angle() const { return angle_; }
  // The three lengths give the angle (run when the user edits one of them).
  void eChordLengthChange(QWidget* cause);
  void ResetClick();
  void bOKClick();

  QRadioButton* rb45;
  QRadioButton* rb90;
  QRadioButton* rb180;
  QRadioButton* rb270;
  QRadioButton* rbCustom;
  QLineEdit* ArcAngle;
  QRadioButton* rbRight;
  QRadioButton* rbLeft;
  QLineEdit* eChordLength;
  QLineEdit* eArcLength;
  QLineEdit* eArcHeight;
  QLineEdit* eRise;
  QLineEdit* eRun;
  QLabel* Picture;
  QPushButton* bOK;
  QPushButton* bCancel;
  QPushButton* bReset;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The angle typed, or the one written by SetAngle while its text is unchanged, so
  // that the shown rounding does not change a kept angle.
  bool customAngle(double& angle) const;
  // The first field that does not hold a number in its range gets the focus; false then.
  bool fieldsValid();
  void presetClicked();

  double angle_ = 0;
  QString writtenAngle_;
  bool mayCheckCustom_ = false;
};

// The dialog as F7 opens it: the chord shown, rise and run in and out; true on OK.
bool ShowCurvePropertyDialog(double& rise, double& run, double chord);

}  // namespace vorn
