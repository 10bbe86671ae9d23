#pragma once
// "Advanced Options": the switch of the sketch's undo facility, usable once activated.

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace vorn {

class TAdvancedOptionsDialog : public QDialog {
 public:
  explicit TAdvancedOptionsDialog(QWidget* parent = nullptr);

  // Keeps the switch; a clicked switch tells that a restart is needed.
  void OKBtnClick();

  QCheckBox* UndoEnabled;
  QPushButton* UndoActivate;

 private:
  bool clicked_ = false;
};

}  // namespace vorn
