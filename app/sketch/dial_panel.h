#pragma once
// The direction dial of the main window's rosette: it keeps the direction it was given;
// the needle is painted by the dial's full form.

#include <QWidget>

namespace vorn {

class TDialPanel : public QWidget {
 public:
  using QWidget::QWidget;
  double Degrees() const { return degrees_; }
  void SetDegrees(double degrees) { degrees_ = degrees; }

 private:
  double degrees_ = 0;
};

}  // namespace vorn
