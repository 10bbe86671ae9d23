#pragma once
// "Survey Input": one metes-and-bounds call typed at a time while a site-plan area is
// drawn, a line (bearing and distance) on the "Line" page or a curve on the "&Curve"
// page, shown as text while it is typed and handed to the active sketch window on OK.
// One modeless instance follows the Survey menu and typed digits; the call edits of the
// sketch window load a call into a modal one and read back the call it fills.
//
// A choice (a direction, Left or Right, Yes, No or Close, Close Tract) is selected when
// its button's caption is bold; the call is read from the fonts.

#include <QDialog>
#include <QPointer>

#include <cstdint>

#include "app/model/survey_call.h"
#include "app/dialogs/my_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace vorn {

struct ProgramState;
class TArea;

class TSurveyInputDialog : public TMyForm {
 public:
  // The settings and defaults it starts from and keeps are the state's.
  explicit TSurveyInputDialog(ProgramState& state, QWidget* parent = nullptr);

  // Shows call n (from 1) of `Area` in the controls.
  void LoadCall(std::int16_t n);
  // Fills `Call` from the controls; a modal instance's OK.
  void OKBtnClick();
  // The modeless OK: the call goes to the active sketch window.
  void OKBtnNoPlaceClick();
  // The call text of the page shown.
  void Preview();
  // Cancel and Esc: a modal instance ends with Cancel, the modeless one closes.
  void reject() override;

  SurveyCall Call;
  // The site-plan area the call belongs to.
  TArea* Area = nullptr;
  bool Complete = false;
  // 1 arc, 2 chord, 3 tangent length, 4 none.
  std::uint8_t LengthKind = 1;
  // 1 chord, 2 radial in, 3 radial out, 4 tangent bearing.
  std::uint8_t BearingKind = 1;

  QPushButton *OKBtn, *CancelBtn;
  QCheckBox* AutoClose;
  QLineEdit* AtPoint;
  QTabWidget* OvcNotebook1;
  QPushButton *North, *South, *East, *West, *CloseTract, *Deflection, *Interior;
  QLineEdit *Degrees, *Minutes, *Seconds, *Distance;
  QComboBox* Feet;
  QLabel* SurveyLabel;
  QPlainTextEdit* Memo1;
  QStackedWidget* Notebook1;
  QPushButton *Left, *Right;
  QLineEdit *Radius, *ArcAngleDegrees, *ArcAngleMinutes, *ArcAngleSeconds, *ArcLength;
  QLabel *ArcLengthCaption, *ChordBearingCaption;
  QPushButton *Yes, *No, *Close;
  QPushButton *ChordNorth, *ChordSouth, *ChordEast, *ChordWest;
  QLineEdit *BearingDegrees, *BearingMinutes, *BearingSeconds;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The call from the controls. Only a call being applied ends a pending arc and gives
  // a closing curve without a radius the radius of its length from the last vertex to
  // the first; the preview changes nothing else.
  void fillCall(bool applying);
  void buildLinePage(QWidget* page);
  void buildCurvePage(QWidget* page);
  // Clearing the fields, and the reset for the next call.
  void ClearFields();
  void ResetForNextCall();
  // The caption and the Yes and Close Tract enabling from the area's vertex count.
  void refreshFromArea();
  bool IsComplete() const;
  bool fieldKey(QObject* field, int key, const QString& text);
  bool formKey(int key, Qt::KeyboardModifiers modifiers);
  void showCurvePage(const char* page);
  void showLinePage();
  // The actions of the buttons and keys, by the control they belong to.
  void directionClick(QPushButton* button);
  void closeTractClick();
  void radiusEnter();
  void arcLengthEnter();
  void tangencyClick(QPushButton* button);
  void chordDirectionClick(QPushButton* button);
  void chordWestClick();
  // Refused curve data: the message, and a modal instance ends with Cancel.
  void insufficientData();
  bool curveDataGiven() const;
  void focusByBearingType();
  void okEntered();
  // OK: a modal instance ends with the call it holds, the modeless one applies it.
  void okClick();

  ProgramState& state_;
};

// The one modeless survey input dialog: made when first shown, gone once closed; the
// sketch's shortcuts come back when it goes.
class SurveyInputWindow {
 public:
  // Its dialogs work on the state.
  explicit SurveyInputWindow(ProgramState& state) : state_(state) {}

  // Opens the dialog: `what` 0 the curve page with the focus on Left, 1 to 4 as North,
  // South, East and West were clicked. True.
  bool ShowSurveyInput(std::uint8_t what, QWidget* mainWindow);
  // Opens it with the character typed into the bearing field of the bearing type.
  bool ShowSurveyInputWithChar(char ch, QWidget* mainWindow);
  // Call n (from 1) of the area, or an empty call without an area, in a modal instance
  // while the modeless one is hidden; true with `call` filled when it ends with OK.
  bool AskSurveyCall(TArea* area, std::int16_t n, SurveyCall& call);
  // The modeless dialog, or none.
  TSurveyInputDialog* SurveyInputDialog() const { return dialog_; }

 private:
  TSurveyInputDialog& modelessDialog();

  ProgramState& state_;
  QPointer<TSurveyInputDialog> dialog_;
};

}  // namespace vorn
