// The frame's roles as the sketch windows reach them, and the frame that stands in while
// there is none: it shows nothing, every dialog is cancelled, and it holds no windows.

#include "app/sketch/frame_services.h"

#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/print_dialog.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/output/printer_choice.h"
#include "app/sketch/area_buffer.h"

namespace vorn {
namespace {

class NoFrame final : public FrameStatus,
                      public FrameAreaSummary,
                      public FrameDialogs,
                      public FrameWindows {
 public:
  // The lines are kept, so that a command that puts back the prompt it found puts back
  // its own.
  void SetPrompt(const QString& text) override { prompt_ = text; }
  QString Prompt() const override { return prompt_; }
  QString CommandLineText() const override { return commandLine_; }
  // Only the text is kept; whether the line is to be shown is dropped.
  void SetCommandLine(const QString& text, bool) override { commandLine_ = text; }
  void SetReadout(Readout, const QString&) override {}
  void SetDialDegrees(double) override {}
  void SetIndicatorsActive(bool) override {}
  void AreaDone() override {}
  void DisableLineTools() override {}
  // Null means that no definition is chosen, so callers have to allow for it.
  const TDDA* PaletteDefinition() const override { return nullptr; }
  void UpdateMenuItems() override {}
  void ShowPageIndicator(int) override {}

  void BorrowAreaSummary() override {}
  void ShowOnBorrowedAreaSummary(const QString&) override {}
  void ReturnAreaSummary() override {}
  void ShowFreeFormSummary(bool) override {}

  // The empty braces make an optional without a value, which callers read as a cancelled dialog.
  std::optional<AreaDefinitionChoice> ChooseAreaDefinition(bool) override { return {}; }
  std::optional<AreaDefinitionChoice> ChooseAreaDefinitionInStyle(bool,
                                                                  const std::string&) override {
    return {};
  }
  std::optional<AreaDefinitionChoice> EditAreaProperties(const TArea&, const QString&) override {
    return {};
  }
  TDrawableArea* SelectAreaDialog(const TDrawableAreaList&) override { return nullptr; }
  TDrawableArea* SelectSiteAreaDialog(const TDrawableAreaList&) override { return nullptr; }
  // Returns without touching showAgain, so the caller's value stands. The other dialogs with
  // in-and-out parameters leave them alone in the same way.
  bool AskYesNo(const QString&, bool&) override { return false; }
  bool ChooseTextFont(LOGFONTA&, COLORREF&) override { return false; }
  std::optional<int> AskPolygonSides() override { return {}; }
  bool AskCorner(std::uint16_t&) override { return false; }
  bool ShowCurvePropertyDialog(double&, double&, double) override { return false; }
  bool AskIconSize(double&, double&, const Extents&) override { return false; }
  bool EditTextEntry(std::string&, TFont&) override { return false; }
  std::optional<std::string> ChooseDirectory(const std::string&, const std::string&) override {
    return {};
  }
  void OpenIconSelection() override {}
  void OpenTextEntry() override {}
  void ShowHiddenForm() override {}
  void ShowCalculatedAreas(SketchWindow&) override {}
  std::optional<FillChoice> ChooseFillPattern(std::uint16_t, std::uint32_t) override { return {}; }
  bool EditLineStyle(TDrawableArea*, TSelection*) override { return false; }
  void ShowLayerConfiguration() override {}
  bool EditPageFilter(TSketchPage&) override { return false; }
  bool EditConfiguration(int) override { return false; }
  bool EditScale() override { return false; }
  void EditSketchComment(TSketchForm&) override {}
  void ViewCommentTable(TSketchForm&) override {}
  void CopySpecial(TSketchForm&) override {}
  void EditSubjectInfo(TSketchForm&) override {}

  // Callers that size a window from these must cope with a room of zero by zero.
  int GetDrawAreaWidth() const override { return 0; }
  int GetDrawAreaHeight() const override { return 0; }
  // NextWindowNumber does nothing here, so the number stays "01" however many windows ask for it.
  std::string GetWindowNumberText() const override { return "01"; }
  void NextWindowNumber() override {}
  std::vector<TSketchForm*> SketchForms() const override { return {}; }
  AreaBuffer& Buffer() override { return buffer_; }
  // Nothing is written, so the answer is false and the caller must go on treating the sketch as
  // unsaved.
  bool SaveSketchForm(TSketchForm&) override { return false; }
  void WriteIniExport(TSketchForm&) override {}
  void RefreshIntegrationData(TSketchForm&) override {}
  // Stays false even after SetSavedForIntegration(true), which drops its value.
  bool SavedForIntegration() const override { return false; }
  void SetSavedForIntegration(bool) override {}
  void SignalIntegrationWindow() override {}
  void RenewPartnerFileNo(const std::string&) override {}
  void AddToRecentFiles(const std::string&) override {}
  PrintServices PrintingServices() override { return {}; }
  PrinterChoice& ChosenPrinter() override { return chosenPrinter_; }
  DeedCallWindow& DeedCalls() override { return deedCalls_; }
  SurveyInputWindow& SurveyInput() override { return surveyInput_; }

 private:
  QString prompt_;
  QString commandLine_;
  // No sketch window types calls without a frame: the survey windows stand on a state
  // of their own that nothing fills.
  ProgramState unfilled_;
  // Both survey windows are built from unfilled_ and must stay declared after it: members are
  // constructed in the order of declaration and destroyed in reverse.
  DeedCallWindow deedCalls_{unfilled_};
  SurveyInputWindow surveyInput_{unfilled_};
  AreaBuffer buffer_;
  PrinterChoice chosenPrinter_;
};

// Built on the first call, so it is ready however early a role is asked for.
NoFrame& noFrame() {
  static NoFrame frame;
  return frame;
}

struct Roles {
  FrameStatus* Status = &noFrame();
  FrameAreaSummary* AreaSummary = &noFrame();
  FrameDialogs* Dialogs = &noFrame();
  FrameWindows* Windows = &noFrame();
};

Roles& installed() {
  static Roles roles;
  return roles;
}

}  // namespace

// Looks the role up on each call, so a page that keeps this function as its chooser follows later
// installs and removals.
TDrawableArea* ChooseAreaInFrame(const TDrawableAreaList& list) {
  return Frame::Dialogs().SelectAreaDialog(list);
}

FrameStatus& Frame::Status() { return *installed().Status; }
FrameAreaSummary& Frame::AreaSummary() { return *installed().AreaSummary; }
FrameDialogs& Frame::Dialogs() { return *installed().Dialogs; }
FrameWindows& Frame::Windows() { return *installed().Windows; }

void Frame::Install(FrameStatus& status, FrameAreaSummary& summary, FrameDialogs& dialogs,
                    FrameWindows& windows) {
  installed() = {&status, &summary, &dialogs, &windows};
}

// Has to run before the installed objects are destroyed, or the accessors would return references
// to dead objects.
void Frame::Remove() { installed() = {}; }

}  // namespace vorn
