#pragma once
// The survey dialogs over a sketch window that keeps what they ask of it: a page of the
// default area code table whose areas the tests draw, fresh settings, and message boxes
// answered and kept.

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/model/environment.h"
#include "app/model/tests/page_fixture.h"
#include "app/dialogs/survey_sketch.h"
#include "platform/win/message_box.h"

namespace vorn {

class SurveySketchDouble final : public SketchWindow, public SurveySketch {
 public:
  explicit SurveySketchDouble(ProgramState& state) : instance(state) {}

  WindowInstance* Instance() override { return &instance; }
  void RefreshScreen2Click() override {}
  TDrawableAreaList* SurveyAreaList() override;
  bool OutlineStarted() override { return pobSet; }
  void ApplySurveyCall(const SurveyCall& call, bool closesTract) override;
  bool EditCall(std::int16_t n, SurveyCall& call) override;
  bool InsertCall(std::int16_t n, SurveyCall& call) override;
  bool DeleteCall(std::int16_t n) override;
  void GotoCorner1Click() override;
  void ClearShortCuts() override { ++shortcutsCleared; }
  void RestoreShortCuts() override { ++shortcutsRestored; }
  void CheckAbbreviateCalls(bool checked) override { abbreviateChecked = checked; }

  WindowInstance instance;
  bool pobSet = true;
  std::vector<SurveyCall> applied;
  std::vector<bool> closingCalls;
  // 'E', 'I' or 'D' and the call number of each call edit asked for.
  std::vector<std::pair<char, std::int16_t>> edits;
  bool editResult = true;
  bool editThrows = false;
  // Runs inside each call edit, while the deed-call window waits for it.
  std::function<void()> whileEditing;
  int gotoCorners = 0;
  // Whether the deed-call window was hidden while Goto Corner ran.
  std::vector<bool> hiddenDuringGotoCorner;
  int shortcutsCleared = 0, shortcutsRestored = 0;
  bool abbreviateChecked = false;
};

class SurveyDialogTest : public PageTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A SITE area being drawn through the points, the page's current area.
  TDrawableArea* siteArea(const std::vector<pnt_2d>& points, bool close = false,
                          const std::vector<double>& bulges = {});
  // The texts and captions of the boxes shown since the last call, "text|caption".
  std::vector<std::string> boxes();
  static void showActive(QWidget& dialog);

  SurveySketchDouble sketchWindow{state};
  TEnvironment environment;
};

}  // namespace vorn
