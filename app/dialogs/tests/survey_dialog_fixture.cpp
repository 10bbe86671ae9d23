// The survey dialogs' sketch window double and fixture.

#include "app/dialogs/tests/survey_dialog_fixture.h"

#include <QTest>

#include "app/model/drawable_area.h"

namespace vorn {

// Stands in for the sketch window while the survey dialogs run: it hands out the current page's
// area list, notes what the dialogs ask for and answers call edits with the result a test has set.
// The fixture moves the window's Block into this double for the length of a test and makes the
// double the active sketch window. TearDown gives both back before the base fixture cleans up.
TDrawableAreaList* SurveySketchDouble::SurveyAreaList() {
  return instance.Block && instance.Block->SketchFile && instance.Block->SketchFile->CurrentPage
             ? &instance.Block->SketchFile->CurrentPage->AreaList
             : nullptr;
}

void SurveySketchDouble::ApplySurveyCall(const SurveyCall& call, bool closesTract) {
  applied.push_back(call);
  closingCalls.push_back(closesTract);
}

bool SurveySketchDouble::EditCall(std::int16_t n, SurveyCall&) {
  // Noted before the hook and the throw, so an edit that fails is still on record.
  edits.emplace_back('E', n);
  if (whileEditing) whileEditing();
  if (editThrows) throw std::runtime_error("edit failed");
  return editResult;
}

bool SurveySketchDouble::InsertCall(std::int16_t n, SurveyCall&) {
  edits.emplace_back('I', n);
  return editResult;
}

bool SurveySketchDouble::DeleteCall(std::int16_t n) {
  edits.emplace_back('D', n);
  return editResult;
}

void SurveySketchDouble::GotoCorner1Click() {
  ++gotoCorners;
  // Stays true when no deed-call window exists at all.
  bool hidden = true;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QStringLiteral("TViewDeedCallDialog"))
      hidden = !window->isVisible();
  hiddenDuringGotoCorner.push_back(hidden);
}

void SurveyDialogTest::SetUp() {
  PageTest::SetUp();
  sketchWindow.instance.Block = std::move(window.instance.Block);
  SetActiveSketchWindow(&sketchWindow);
  state.EnvironmentObject = &environment;
  win::clearRecordedMessageBoxes();
}

void SurveyDialogTest::TearDown() {
  // Leftover dialogs are deleted while the double still holds the Block and is the active window.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName().startsWith(QStringLiteral("TSurvey")) ||
        window->objectName() == QStringLiteral("TViewDeedCallDialog"))
      delete window;
  window.instance.Block = std::move(sketchWindow.instance.Block);
  SetActiveSketchWindow(&window);
  state.EnvironmentObject = nullptr;
  win::clearRecordedMessageBoxes();
  PageTest::TearDown();
}

TDrawableArea* SurveyDialogTest::siteArea(const std::vector<pnt_2d>& points, bool close,
                                          const std::vector<double>& bulges) {
  TDrawableArea* area = drawArea(points, close, bulges, "SITE");
  area->AreaName.clear();
  return area;
}

std::vector<std::string> SurveyDialogTest::boxes() {
  std::vector<std::string> shown;
  for (const win::MessageBoxRequest& box : win::recordedMessageBoxes())
    shown.push_back(box.text + "|" + box.caption);
  // Reading empties the record, so each check sees only the boxes shown since the one before.
  win::clearRecordedMessageBoxes();
  return shown;
}

void SurveyDialogTest::showActive(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  // Key presses go to the focus widget, which exists only once a window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace vorn
