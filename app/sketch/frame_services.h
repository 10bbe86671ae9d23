#pragma once
// What the sketch windows and their commands ask of the frame window, by role: its status
// bar (the prompt and command lines, the measurement read-outs, the line tools, page
// indicator and menus), its area summary, the dialogs it opens, and its windows with their
// saving. The frame (app/ui) installs its roles; until it does, and after it goes, a frame
// that shows nothing and asks nothing stands in, so that no caller asks whether there is a
// frame.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/model/entity_extents.h"
#include "platform/gdi/gdi.h"

namespace vorn {

struct AreaBuffer;
class DeedCallWindow;
class SketchWindow;
class SurveyInputWindow;
class TArea;
class TDDA;
class TDrawableArea;
class TDrawableAreaList;
class TFont;
class TSelection;
class TSketchForm;
class TSketchPage;
struct PrintServices;
struct PrinterChoice;

// The status bar's measurement read-outs.
enum class Readout { Drawn, Distance, Run, Rise, Angle, EastWest, NorthSouth, SurveyCall };

// What the "Define Area" dialog gave: a definition, the name typed or picked on its
// Name tab and whether that tab was showing, and the sign (1 positive, 0 negative,
// 2 neither).
struct AreaDefinitionChoice {
  const TDDA* Definition = nullptr;
  std::string TypedName;
  bool NameTabActive = false;
  int PosNeg = 1;
};

// What the "Fill Pattern Dialog" gave: a pattern number (65535 none) and a colour code,
// or an RGB colour for a Windows pattern.
struct FillChoice {
  std::uint16_t Pattern = 0;
  std::uint32_t Color = 0;
};

// The status bar and the tools around it.
class FrameStatus {
 public:
  virtual ~FrameStatus() = default;

  virtual void SetPrompt(const QString& text) = 0;
  virtual QString Prompt() const = 0;
  // The line shown over the prompt, hidden until a command shows it.
  virtual QString CommandLineText() const = 0;
  virtual void SetCommandLine(const QString& text, bool shown) = 0;

  virtual void SetReadout(Readout readout, const QString& text) = 0;
  // The direction dial, degrees.
  virtual void SetDialDegrees(double degrees) = 0;
  // Red indicators with white text while the outline heads back to its beginning.
  virtual void SetIndicatorsActive(bool active) = 0;

  // An area was finished: the line tools come back.
  virtual void AreaDone() = 0;
  virtual void DisableLineTools() = 0;
  // The definition chosen in the palette; new free-form entities take its pen.
  virtual const TDDA* PaletteDefinition() const = 0;

  // The page lists and page indicator of the active sketch window.
  virtual void UpdateMenuItems() = 0;
  // The page number and count of the active sketch; 255 shows "None".
  virtual void ShowPageIndicator(int pageIndex) = 0;
};

// The area summary of the status bar.
class FrameAreaSummary {
 public:
  virtual ~FrameAreaSummary() = default;

  // While a text is placed its font shows on a line the summary lends it; the summary
  // is left alone until the line is given back.
  virtual void BorrowAreaSummary() = 0;
  virtual void ShowOnBorrowedAreaSummary(const QString& text) = 0;
  virtual void ReturnAreaSummary() = 0;
  // The area summary in the free-form mode's colours and with its line, or as the
  // window's.
  virtual void ShowFreeFormSummary(bool on) = 0;
};

// The dialogs the sketch windows and their commands open.
class FrameDialogs {
 public:
  virtual ~FrameDialogs() = default;

  // The one deed-call window and the one modeless survey input dialog.
  virtual DeedCallWindow& DeedCalls() = 0;
  virtual SurveyInputWindow& SurveyInput() = 0;

  // "Define Area": none when cancelled; the hidden site variant preselects the site row.
  virtual std::optional<AreaDefinitionChoice> ChooseAreaDefinition(bool siteRow) = 0;
  // "Define Area" in the style the setting "TrazelMode" names: 0 the dialog above, 1 the
  // category dialog, 2 the code grid; under the caption unless it is empty; none when
  // cancelled or for a style not available.
  virtual std::optional<AreaDefinitionChoice> ChooseAreaDefinitionInStyle(
      bool siteRow, const std::string& caption) = 0;
  // The "Define Area" dialog under the caption, for an area's properties: it opens on the
  // area's own code, level, sign and name. The name is the Name tab's text while that tab
  // shows, else the name field's.
  virtual std::optional<AreaDefinitionChoice> EditAreaProperties(const TArea& area,
                                                                 const QString& caption) = 0;
  // "Select Area": one area of the list; none when cancelled.
  virtual TDrawableArea* SelectAreaDialog(const TDrawableAreaList& list) = 0;
  // The same among the SITE areas of the list only.
  virtual TDrawableArea* SelectSiteAreaDialog(const TDrawableAreaList& list) = 0;
  // "Information": the question with its show-again box ticked as `showAgain` says;
  // true on OK, and the box's state comes back in `showAgain`.
  virtual bool AskYesNo(const QString& text, bool& showAgain) = 0;
  // The font dialog of texts, preset with the font and colour; false when cancelled.
  virtual bool ChooseTextFont(LOGFONTA& font, COLORREF& color) = 0;
  // "Custom Polygon Dialog": a side count a polygon can hold; none when cancelled.
  virtual std::optional<int> AskPolygonSides() = 0;
  // "Goto Corner" for an outline of `corner` corners; on true, `corner` is the chosen one.
  virtual bool AskCorner(std::uint16_t& corner) = 0;
  // "Curve Properties" (F7 of the drawing commands): rise and run in and out, the
  // chord shown; true on OK.
  virtual bool ShowCurvePropertyDialog(double& rise, double& run, double chord) = 0;
  // "Size Icon": the scales in and out, from the extents of the icon's entities; true on OK.
  virtual bool AskIconSize(double& xScale, double& yScale, const Extents& extents) = 0;
  // "Text Entry", modally, as the iterator rewords a text: wording and font in and out;
  // true on OK.
  virtual bool EditTextEntry(std::string& text, TFont& font) = 0;
  // "Set Directory" under the caption's suffix (" (Open File)"), starting at the folder;
  // the folder chosen, none when cancelled.
  virtual std::optional<std::string> ChooseDirectory(const std::string& suffix,
                                                     const std::string& folder) = 0;
  // The modeless "Icon Selection" and "Text Entry" dialogs, opened beside the frame.
  virtual void OpenIconSelection() = 0;
  virtual void OpenTextEntry() = 0;
  // The hidden picture form, shown modally.
  virtual void ShowHiddenForm() = 0;
  // "Calculated Area Summary/Breakdown" for the window's current page, modally.
  virtual void ShowCalculatedAreas(SketchWindow& window) = 0;
  // "Fill Pattern Dialog" preset with the pattern and colour; none when cancelled.
  virtual std::optional<FillChoice> ChooseFillPattern(std::uint16_t pattern,
                                                      std::uint32_t color) = 0;
  // "Line/Wall Style" for the area, or without one for the selection; true on OK.
  virtual bool EditLineStyle(TDrawableArea* area, TSelection* selection) = 0;
  // "Layer Configuration" of the current drawing, modally.
  virtual void ShowLayerConfiguration() = 0;
  // "Filter" of the page; true on OK, the page's filters then stored.
  virtual bool EditPageFilter(TSketchPage& page) = 0;
  // "Configuration" on the page of the index; true when the settings were changed.
  virtual bool EditConfiguration(int pageIndex) = 0;
  // "Scale" for the active sketch window; true on OK.
  virtual bool EditScale() = 0;
  // "Edit Sketch Comment" and "Comment Table" for the window's sketch; OK counts one
  // change of the sketch.
  virtual void EditSketchComment(TSketchForm& form) = 0;
  virtual void ViewCommentTable(TSketchForm& form) = 0;
  // "Copy Special" for the window's pages.
  virtual void CopySpecial(TSketchForm& form) = 0;
  // The subject information of the window's sketch, with its file's details; OK counts
  // one change of the sketch.
  virtual void EditSubjectInfo(TSketchForm& form) = 0;
};

// The sketch windows the frame holds and their saving.
class FrameWindows {
 public:
  virtual ~FrameWindows() = default;

  // The room the frame leaves a sketch window, pixels.
  virtual int GetDrawAreaWidth() const = 0;
  virtual int GetDrawAreaHeight() const = 0;
  // The two digits of the next untitled window's name, and the step to the one after.
  virtual std::string GetWindowNumberText() const = 0;
  virtual void NextWindowNumber() = 0;
  virtual std::vector<TSketchForm*> SketchForms() const = 0;
  // The areas cut or copied in any of the windows, to be pasted in any of them.
  virtual AreaBuffer& Buffer() = 0;

  // Save of one window; true once its sketch is written.
  virtual bool SaveSketchForm(TSketchForm& form) = 0;
  virtual void WriteIniExport(TSketchForm& form) = 0;
  virtual void RefreshIntegrationData(TSketchForm& form) = 0;
  // Set once a sketch was saved for the integration; read when a window closes.
  virtual bool SavedForIntegration() const = 0;
  virtual void SetSavedForIntegration(bool saved) = 0;
  // A sketch window goes: a window-message partner hears of it.
  virtual void SignalIntegrationWindow() = 0;
  // A sketch window goes: a partner forms program that gave a file number for the topic
  // is asked again.
  virtual void RenewPartnerFileNo(const std::string& topic) = 0;
  virtual void AddToRecentFiles(const std::string& fileName) = 0;
  // What printing needs of the frame: the subject, the PDF printer's file and help.
  virtual PrintServices PrintingServices() = 0;
  // The printer chosen in this run, which every print dialog the frame opens shares.
  virtual PrinterChoice& ChosenPrinter() = 0;
};

// The frame's roles as installed; never none.
class Frame {
 public:
  static FrameStatus& Status();
  static FrameAreaSummary& AreaSummary();
  static FrameDialogs& Dialogs();
  static FrameWindows& Windows();

  // The frame installs its roles when it is made; Remove puts the stand-in back.
  static void Install(FrameStatus& status, FrameAreaSummary& summary, FrameDialogs& dialogs,
                      FrameWindows& windows);
  static void Remove();
};

// The installed frame's "Select Area", as the chooser a page's area list asks.
TDrawableArea* ChooseAreaInFrame(const TDrawableAreaList& list);

}  // namespace vorn
