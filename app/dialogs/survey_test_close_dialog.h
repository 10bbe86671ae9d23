#pragma once
// "Survey Test Close": the call that would close an open site-plan tract from its last
// vertex back to the point of beginning, and the error of closure. Shown modally; the
// result is IDOK (accept the closing), IDYES (close with the error) or IDCANCEL.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vorn {

struct ProgramState;
class TArea;

class TSurveyTestCloseDialog : public QDialog {
 public:
  // The default button is the one the program's settings name; accepting stores it.
  explicit TSurveyTestCloseDialog(ProgramState& state, QWidget* parent = nullptr);

  // Fills the call to close and the error; an outline of one vertex leaves both alone.
  void ShowForArea(TArea& area);
  void done(int result) override;
  // Esc and the window's close answer Cancel.
  void reject() override { done(2); }

  QLabel* CallString;
  QLabel* ClosureError;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* CloseWithErrorBtn;
  QCheckBox* TestCloseDefault;

 private:
  ProgramState& state_;
};

}  // namespace vorn
