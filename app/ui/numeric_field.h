#pragma once
// A field that takes typed digits only: all of it is selected when it gets the focus,
// and any other typed character is refused with a beep.

#include <QLineEdit>

namespace vorn {

class TNumericField : public QLineEdit {
 public:
  explicit TNumericField(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vorn
