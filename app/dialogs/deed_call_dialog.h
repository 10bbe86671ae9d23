#pragma once
// "Deed Calls": the modeless window in which calls are typed prompt by prompt as a deed
// states them and, when expanded, the legal description of the page's site-plan areas
// is listed call by call with Edit, Insert and Delete Call.

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/deed_call_entry.h"
#include "app/dialogs/my_form.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorn {

struct ProgramState;
class TArea;

// One row of the table: the call number text ("n -"), the line's text, and for a call
// its area and number (0 for other rows).
struct TTableLine {
  std::string CallNumberText;
  std::string LineText;
  TArea* Area = nullptr;
  std::int16_t CallNumber = 0;
};

class TViewDeedCallDialog : public TMyExpandForm {
 public:
  // Its expansion, abbreviation and the survey settings of its entry are the state's.
  explicit TViewDeedCallDialog(ProgramState& state, QWidget* parent = nullptr);
  ~TViewDeedCallDialog() override;

  // From the areas of the active sketch window's current page.
  void RefillTable();
  // Expansion by the button or Ctrl+F11.
  void ExpandBtnClick();
  void EditCallClick();
  void InsertCallClick();
  void DeleteCallClick();
  // Enter in Input: the text answers the current prompt.
  void ProcessInput();
  // Cancel and Esc close the window.
  void reject() override { close(); }

  const std::vector<TTableLine>& Rows() const { return rows_; }
  const TDeedCallEntry& Entry() const { return entry_; }
  bool Idle() const { return idle_; }

  QLabel *Label1, *CallNumber, *LastCall;
  QFrame* Panel1;
  QLabel* CurrentCall;
  QLineEdit* Input;
  QPushButton *CloseButton, *ExpandBtn, *EditCall, *InsertCall, *DeleteCall;
  QCheckBox* ShortCalls;
  QTableWidget* OvcTable1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class CallCommand { Edit, Insert, Delete };
  void runCallCommand(CallCommand command);
  void rowActivated(int row);
  void applyExpansion();
  void layoutControls();
  void applyCall();
  void showState();
  void askResetCall();
  void gotoCorner();

  ProgramState& state_;
  TDeedCallEntry entry_;
  std::vector<TTableLine> rows_;
  bool idle_ = true;
};

// The one deed-call window: made when first shown, gone once closed.
class DeedCallWindow {
 public:
  // Its window works on the state.
  explicit DeedCallWindow(ProgramState& state) : state_(state) {}

  // Opens the window, centred on the main window, or brings it forward; expanded with
  // the table focused when asked.
  void ShowDeedCallTable(bool expanded, const QWidget* mainWindow = nullptr);
  // Refills the open window's table.
  void RefreshDeedCallTable();
  // The window, or none.
  TViewDeedCallDialog* DeedCallDialog() const { return dialog_; }

 private:
  ProgramState& state_;
  QPointer<TViewDeedCallDialog> dialog_;
};

}  // namespace vorn
