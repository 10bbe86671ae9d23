/*
 * Gives the sketch windows their dialogs through the FrameDialogs interface, so that they need not
 * know the dialog classes. A modal call loads a dialog from its arguments, waits for the user and
 * passes the result on through a return value, a reference or the sketch itself. Edits to a
 * sketch's comments or subject also raise its block's change count. The text entry window is
 * different: it is shown and the call returns at once. The deed call and survey input windows are
 * members, kept for the life of this object.
 */
#pragma once
// The dialogs the sketch windows and their commands open over the frame.

#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/sketch/frame_services.h"

namespace vorn {

class TMainForm;

// The frame is held by reference and must outlive this object.
class FrameDialogBox final : public FrameDialogs {
 public:
  // Its survey windows work on the state.
  FrameDialogBox(TMainForm& frame, ProgramState& state)
      : frame_(frame), deedCalls_(state), surveyInput_(state) {}

  std::optional<AreaDefinitionChoice> ChooseAreaDefinition(bool siteRow) override;
  std::optional<AreaDefinitionChoice> ChooseAreaDefinitionInStyle(
      bool siteRow, const std::string& caption) override;
  std::optional<AreaDefinitionChoice> EditAreaProperties(const TArea& area,
                                                         const QString& caption) override;
  TDrawableArea* SelectAreaDialog(const TDrawableAreaList& list) override;
  TDrawableArea* SelectSiteAreaDialog(const TDrawableAreaList& list) override;
  // showAgain goes both ways: it sets the tick when the dialog opens and receives it back for
  // either answer.
  bool AskYesNo(const QString& text, bool& showAgain) override;
  bool ChooseTextFont(LOGFONTA& font, COLORREF& color) override;
  std::optional<int> AskPolygonSides() override;
  bool AskCorner(std::uint16_t& corner) override;
  bool ShowCurvePropertyDialog(double& rise, double& run, double chord) override;
  bool AskIconSize(double& xScale, double& yScale, const Extents& extents) override;
  bool EditTextEntry(std::string& text, TFont& font) override;
  std::optional<std::string> ChooseDirectory(const std::string& suffix,
                                             const std::string& folder) override;
  void OpenIconSelection() override;
  void OpenTextEntry() override;
  void ShowHiddenForm() override;
  void ShowCalculatedAreas(SketchWindow& window) override;
  std::optional<FillChoice> ChooseFillPattern(std::uint16_t pattern, std::uint32_t color) override;
  // The selection matters only when the area is null.
  bool EditLineStyle(TDrawableArea* area, TSelection* selection) override;
  void ShowLayerConfiguration() override;
  bool EditPageFilter(TSketchPage& page) override;
  bool EditConfiguration(int pageIndex) override;
  bool EditScale() override;
  void EditSketchComment(TSketchForm& form) override;
  void ViewCommentTable(TSketchForm& form) override;
  void CopySpecial(TSketchForm& form) override;
  void EditSubjectInfo(TSketchForm& form) override;
  // Hands out the member itself, so every caller works with the same window; the reference is
  // valid as long as this object is.
  DeedCallWindow& DeedCalls() override { return deedCalls_; }
  SurveyInputWindow& SurveyInput() override { return surveyInput_; }

 private:
  TMainForm& frame_;
  DeedCallWindow deedCalls_;
  SurveyInputWindow surveyInput_;
};

}  // namespace vorn
