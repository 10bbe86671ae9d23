/*
 * Stands in for the program's frame while a test runs: constructing it installs one object under
 * all four frame roles, and destroying it removes it. Calls from the commands either leave a trace
 * in public fields, such as the last prompt or a count of openings, or are answered from fields
 * the test fills in beforehand. Answers left unset mostly act as a cancelled dialog, and calls
 * without interest to the tests do nothing or return a neutral value. Two subscriptions work
 * alongside the calls, keeping the area codes and the number of backup points up to date.
 */
#pragma once
// The frame as the sketch window's commands see it, in all its roles: it keeps what they
// show and ask, and answers the dialogs as the test says.

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/print_dialog.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/model/sketch_changes.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/output/printer_choice.h"
#include "app/sketch/command_set.h"
#include "app/sketch/area_buffer.h"
#include "app/sketch/frame_services.h"

namespace vorn {

class FrameDouble final : public FrameStatus,
                          public FrameAreaSummary,
                          public FrameDialogs,
                          public FrameWindows {
 public:
  // The survey windows work on the state.
  explicit FrameDouble(ProgramState& state) : deedCalls(state), surveyInput(state) {
    // Runs in the constructor's body, when all members are built, so a call arriving through Frame
    // finds them ready.
    Frame::Install(*this, *this, *this, *this);
  }
  // The body runs before the members are destroyed, so the frame is withdrawn while its fields
  // still exist.
  ~FrameDouble() override { Frame::Remove(); }
  // Frame is given this very object and the two listeners capture its address, so a copy would not
  // be connected to either.
  FrameDouble(const FrameDouble&) = delete;
  FrameDouble& operator=(const FrameDouble&) = delete;

  void SetPrompt(const QString& text) override { prompt = text; }
  QString Prompt() const override { return prompt; }
  QString CommandLineText() const override { return commandLine; }
  void SetCommandLine(const QString& text, bool shown) override {
    commandLine = text;
    commandLineShown = shown;
  }
  // Keeps only the latest text for each readout; a key missing from the map means that readout was
  // never set.
  void SetReadout(Readout readout, const QString& text) override { readouts[readout] = text; }
  void SetDialDegrees(double degrees) override { dialDegrees = degrees; }
  void SetIndicatorsActive(bool active) override { indicatorsActive = active; }
  // Counts up here and down in ReturnAreaSummary(), so a command that borrows and gives back
  // correctly ends at 0. Only borrowing clears the line; after the return its last text can still
  // be read.
  void BorrowAreaSummary() override {
    ++borrowed;
    borrowedLine.clear();
  }
  void ShowOnBorrowedAreaSummary(const QString& text) override { borrowedLine = text; }
  void ReturnAreaSummary() override { --borrowed; }
  void AreaDone() override { ++areasDone; }
  void DisableLineTools() override {}
  const TDDA* PaletteDefinition() const override { return paletteDefinition; }
  // All three ways of choosing or editing an area definition give the same areaChoice, so a test
  // sets one field whichever of them the command uses. While it is empty they act as cancelled.
  std::optional<AreaDefinitionChoice> ChooseAreaDefinition(bool) override { return areaChoice; }
  std::optional<AreaDefinitionChoice> ChooseAreaDefinitionInStyle(bool,
                                                                  const std::string&) override {
    return areaChoice;
  }
  // Keeps the question and answers as `yesNoAnswer` says, the box as `yesNoBox`.
  bool AskYesNo(const QString& text, bool& showAgain) override {
    questions.push_back(text);
    // The box is recorded as the caller preset it, before the next line overwrites it with the
    // answer.
    questionBoxes.push_back(showAgain);
    showAgain = yesNoBox;
    return yesNoAnswer;
  }
  // Keeps the preset and gives `fontChosen`, when there is one.
  bool ChooseTextFont(LOGFONTA& font, COLORREF& color) override {
    // Recorded before the cancel check, so the preset can be examined even when no font is chosen.
    // In that case font and color stay as the caller passed them.
    fontPresets.push_back({font, color});
    if (!fontChosen) return false;
    font = fontChosen->first;
    color = fontChosen->second;
    return true;
  }
  std::optional<AreaDefinitionChoice> EditAreaProperties(const TArea&,
                                                         const QString& caption) override {
    propertiesCaptions.push_back(caption);
    return areaChoice;
  }
  std::optional<int> AskPolygonSides() override { return polygonSides; }
  TDrawableArea* SelectAreaDialog(const TDrawableAreaList&) override { return chosenArea; }
  TDrawableArea* SelectSiteAreaDialog(const TDrawableAreaList&) override { return chosenArea; }
  // The dialogs below open only when the test gives them an answer.
  bool ShowCurvePropertyDialog(double& rise, double& run, double chord) override {
    // An empty std::function throws when called, so it is tested first; without an answer the
    // dialog counts as cancelled and rise and run stay untouched.
    return curveDialog && curveDialog(rise, run, chord);
  }
  bool AskIconSize(double& xScale, double& yScale, const Extents& extents) override {
    return iconSizeDialog && iconSizeDialog(xScale, yScale, extents);
  }
  bool EditTextEntry(std::string& text, TFont& font) override {
    return textEntryDialog && textEntryDialog(text, font);
  }
  std::optional<std::string> ChooseDirectory(const std::string& suffix,
                                             const std::string& folder) override {
    // Follows the same rule, with an empty optional for the cancelled choice.
    return directoryDialog ? directoryDialog(suffix, folder) : std::nullopt;
  }
  void OpenIconSelection() override { ++iconDialogsOpened; }
  void OpenTextEntry() override { ++textDialogsOpened; }
  void ShowFreeFormSummary(bool on) override { freeFormSummary = on; }
  void UpdateMenuItems() override {}
  void ShowPageIndicator(int) override {}
  int GetDrawAreaWidth() const override { return 0; }
  int GetDrawAreaHeight() const override { return 0; }
  std::string GetWindowNumberText() const override { return "01"; }
  void NextWindowNumber() override {}
  bool SaveSketchForm(TSketchForm&) override { return false; }
  void WriteIniExport(TSketchForm&) override {}
  void RefreshIntegrationData(TSketchForm&) override {}
  bool SavedForIntegration() const override { return false; }
  void SetSavedForIntegration(bool) override {}
  void SignalIntegrationWindow() override {}
  void RenewPartnerFileNo(const std::string&) override {}
  PrintServices PrintingServices() override { return {}; }
  PrinterChoice& ChosenPrinter() override { return chosenPrinter; }
  void AddToRecentFiles(const std::string&) override {}
  std::vector<TSketchForm*> SketchForms() const override { return {}; }
  // Returns the same member each time, so what one command puts into the buffer is there for the
  // next.
  AreaBuffer& Buffer() override { return buffer; }
  void ShowHiddenForm() override { ++hiddenFormsShown; }
  void ShowCalculatedAreas(SketchWindow&) override { ++calculatedAreasShown; }
  std::optional<FillChoice> ChooseFillPattern(std::uint16_t, std::uint32_t) override {
    return fillChoice;
  }
  bool EditLineStyle(TDrawableArea*, TSelection*) override { return lineStyleAnswer; }
  void ShowLayerConfiguration() override { ++layerDialogsShown; }
  bool EditPageFilter(TSketchPage&) override { return filterAnswer; }
  bool EditConfiguration(int) override { return false; }
  bool EditScale() override { return false; }
  void EditSketchComment(TSketchForm&) override {}
  void ViewCommentTable(TSketchForm&) override {}
  void CopySpecial(TSketchForm&) override {}
  void EditSubjectInfo(TSketchForm&) override {}
  bool AskCorner(std::uint16_t&) override { return false; }
  // Hands out the window built on the program state in the constructor, so its effects reach the
  // state the test looks at.
  DeedCallWindow& DeedCalls() override { return deedCalls; }
  SurveyInputWindow& SurveyInput() override { return surveyInput; }

  QString prompt;
  QString commandLine;
  bool commandLineShown = false;
  std::map<Readout, QString> readouts;
  double dialDegrees = 0;
  bool indicatorsActive = false;
  // The codes of the current page's areas, as the last change of a sketch left them.
  std::vector<std::string> summary;
  // Rebuilds the whole list on each change of a sketch, whichever kind it is, and leaves it empty
  // when the sketch has no current page. Members are destroyed in reverse order, so this
  // subscription goes before the vector its callback fills.
  Subscription summaryListener =
      SubscribeToSketchChanges([this](const TSketchFile& sketch, SketchChange) {
        summary.clear();
        if (sketch.CurrentPage)
          for (const TDrawableArea* area : sketch.CurrentPage->AreaList.Areas())
            summary.push_back(area->AreaType);
      });
  int calculatedAreasShown = 0;
  std::optional<FillChoice> fillChoice;
  bool lineStyleAnswer = false;
  int layerDialogsShown = 0;
  bool filterAnswer = false;
  int borrowed = 0;  // lines lent and not given back
  QString borrowedLine;
  int areasDone = 0;
  const TDDA* paletteDefinition = nullptr;
  std::optional<AreaDefinitionChoice> areaChoice;  // what "Define Area" gives
  int backups = 0;
  // Declared after its counter, so the counter is already 0 when the listener starts and still
  // exists when the subscription is destroyed. Tests set backups back to 0 between cases.
  Subscription backupListener = SubscribeToBackupPoints([this] { ++backups; });
  std::vector<QString> questions;
  // Runs parallel to questions: entry i is the preset of the box shown with question i.
  std::vector<bool> questionBoxes;
  // Unless a test says otherwise, a question is answered yes and its box comes back set.
  bool yesNoAnswer = true;
  bool yesNoBox = true;
  std::vector<std::pair<LOGFONTA, COLORREF>> fontPresets;
  // Empty means the font dialog is cancelled.
  std::optional<std::pair<LOGFONTA, COLORREF>> fontChosen;
  int hiddenFormsShown = 0;
  std::vector<QString> propertiesCaptions;
  std::optional<int> polygonSides;
  int iconDialogsOpened = 0;
  int textDialogsOpened = 0;
  bool freeFormSummary = false;
  DeedCallWindow deedCalls;
  SurveyInputWindow surveyInput;
  AreaBuffer buffer;
  PrinterChoice chosenPrinter;
  TDrawableArea* chosenArea = nullptr;  // what "Select Area" gives
  // The test's function may write new values through rise and run, and its return value says
  // whether the dialog was accepted.
  std::function<bool(double& rise, double& run, double chord)> curveDialog;
  std::function<bool(double& xScale, double& yScale, const Extents& extents)> iconSizeDialog;
  std::function<bool(std::string& text, TFont& font)> textEntryDialog;
  std::function<std::optional<std::string>(const std::string& suffix, const std::string& folder)>
      directoryDialog;
};

}  // namespace vorn
