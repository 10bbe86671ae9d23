#pragma once
// The sketch window: the child window of the frame that shows one open sketch, with
// its menus, its pages and the drawing panel bound to the sketch. The model sees it as
// a SketchWindow.

#include <cstdint>
#include <string>
#include <vector>

#include "app/model/sketch_changes.h"
#include "app/model/sketch_window.h"
#include "app/dialogs/survey_sketch.h"
#include "app/sketch/sketch_menus.h"
#include "app/sketch/typed_entry.h"
#include "platform/win/types.h"

#include <Qt>

class QMdiSubWindow;
class QWidget;

namespace vorn {

class TArea;
class TDrawableArea;
struct InstanceBlock;
class TPolylineCommand;
class TSketchPage;
class TSketchPanel;

// What the window knows of a key while it handles it: code 256, the flags (8 Ctrl,
// 4 Shift), the virtual-key code with 0x2000 added for Alt, and a zero word.
struct KeyStateRecord {
  DWORD Code = 256;
  DWORD Flags = 0;
  DWORD Key = 0;
  DWORD Zero = 0;
};

class TSketchForm final : public SketchWindow, public SurveySketch {
 public:
  // A form without a window: the commands' tests bind it to a panel of their own.
  explicit TSketchForm(ProgramState& state) : state_(state) {}
  // The form of the window that shows it.
  TSketchForm(QMdiSubWindow& window, ProgramState& state) : window_(&window), state_(state) {}
  ~TSketchForm();

  // What the window holds (sketch_form.cpp).
  // The window on the screen, made by FormCreate; it owns the form.
  QMdiSubWindow* Window() const { return window_; }
  // The program's state, which the frame hands the window when it makes it.
  ProgramState& State() const { return state_; }
  // The drawing panel bound to the sketch, made by MakeSketchArea.
  TSketchPanel* Panel() const { return panel_; }
  void SetPanel(TSketchPanel* panel) { panel_ = panel; }
  TSketchMenus& Menus() { return menus_; }
  // What is typed instead of aiming the mouse.
  TCommandLine& CommandLine() { return commandLine_; }
  const std::string& FileName() const { return FFileName; }
  WindowInstance* Instance() override;
  // The sketch's instance block; null while no panel or sketch is bound.
  InstanceBlock* Block() const;
  // The current page of the window's sketch, or none.
  TSketchPage* CurrentPage() const;

  // The window's life and events (sketch_form.cpp).
  // Makes the window in the frame's client area, on the program's state.
  static TSketchForm* FormCreate(QWidget* clientArea, ProgramState& state);
  void MakeSketchArea();
  // Makes this the active sketch window.
  void Activate();
  TSketchForm* TargetForm();
  void FormActivate();
  void FormDeactivate();
  void FormResize();
  // Paints the panel again.
  void FormPaint();
  void RefreshScreen2Click() override;
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  // The text entry, icon selection and survey dialogs, known by their object names.
  void CloseModelessDialogs();
  // The window's background in the colour of the setting "FormColor".
  void ApplyFormColor();

  // The file, the caption and the change counter (sketch_form_file.cpp).
  void SetFileName(const std::string& fileName);
  void SetFileNameAndCaption(const std::string& text);
  void UpdateCaption(const std::string& text);
  std::string GetSubjectTitle() const;
  bool IsModified() const;
  void SetModified(bool value);
  // Captions the panel's item of the frame's window list, making the item when missing.
  void NameWindowMenuItem(const std::string& caption);
  void FileSelectionClick();

  // The pages and fitting them to the window (sketch_form_pages.cpp).
  void PageChanged();
  void FitPagesToWindow();
  void FitCurrentPage();
  void PageWidth1Click();
  void WholePage1Click();
  // Draw, Page(s): a page at the end, a page before the current one, the current
  // page away after a question.
  void Add1Click();
  void Insert1Click();
  void Delete1Click();
  void RecalcAreaSizes();

  // The menu states that follow the work (sketch_form.cpp, sketch_form_menus.cpp).
  std::string GetIdleStatusText() const;
  void SyncToggleMenus();
  // The one-letter shortcuts go while a dialog or command takes typed letters.
  void ClearShortCuts() override;
  void RestoreShortCuts() override;
  // The survey items that only a site-plan area can use.
  void EnableSurveyMenus();
  void DisableSurveyMenus();

  // The window's own work behind its menu items (sketch_form_draw.cpp,
  // sketch_form_reopen.cpp, sketch_form_area_choice.cpp, sketch_form_dimensions.cpp, the
  // menus' files); the rest of the items are their menus' own.
  // Draw, Define Area: a new area of a chosen code whose outline is drawn at once; the
  // hidden site variant preselects the site row; cloning an area names it in the caption.
  void DefineArea1Click(bool siteRow = false, const TArea* clone = nullptr);
  // Draw, New Item, Open or Closed Polyline: the polyline command starts.
  void OpenPolyline1Click();
  // Draw, Free Form On: the mode toggled once the active command ends.
  void FreeFormOn1Click();
  // Edit, Copy to Clipboard: the current page as a metafile picture.
  void Copy1Click();
  // Edit, Reopen Closed Area: also what Delete does with nothing selected.
  void ReopenClosedArea1Click();
  // The area choice of the menus: the one area whose outline is wholly selected, else
  // one the page's list picks, raising EAreaNotFound on an empty page and
  // ENoClosedAreasFound when its only area is the one being drawn; none when the user
  // cancels the list. `clearSelection` clears the selection once the areas are known.
  TDrawableArea* ChooseArea(bool clearSelection);
  // Side labels of every outline of the current page by the dimension mode: placed
  // from the side's start (0) or end (1), or removed (2); also the integration's entry.
  void ChangeDimensionPlacement(std::int32_t mode);
  // Tools, Toggle Dimensions (Ctrl+F10): the page's dimension mode steps 0, 1, 2, 0.
  void ToggleDimensions1Click();
  // Tools, Center Sketch.
  void Center2Click();
  // Options, Rescale Drawing: the scale dialog; OK counts a change.
  void RescaleDrawing1Click();
  // The popup: its opening redraws the selection's grips; Properties edits what is
  // selected.
  void SketchAreaPopupPopup();
  void PropertiesClick();

  // The drawing cursor (sketch_form_cursor.cpp, sketch_form_keys.cpp).
  // The drawing cursor back at the last pick point; dialog handlers call it on closing.
  void GotoLastValidPoint();
  // Tools, Center Cursor: the drawing cursor to the middle of the panel.
  void CenterCursor1Click();
  // View, Jump to Point and Jump to Midpoint.
  void JumptoCursor1Click();
  void JumptoMidpoint1Click();

  // Keys and the wheel (sketch_form_keys.cpp).
  // Every key the shortcuts leave: cursor moves, the entry line, or a key record for
  // the active command; key becomes 0 once consumed. Menu handlers pass keys without
  // a character: theirs comes from the key.
  void FormKeyDown(WORD& key, Qt::KeyboardModifiers shift, char character);
  void FormKeyDown(WORD& key, Qt::KeyboardModifiers shift);
  bool HandleKey(WORD key, const KeyStateRecord& state, char character);
  // Whether the outline being drawn takes a key that a menu item holds as its shortcut.
  bool OutlineTakesKey(QKeyCombination key) const;
  bool ProcessTypedKey(WORD key, const KeyStateRecord& state, char character);
  bool FeedCommandLine(char ch);
  // Direction 0 Enter, 1 Up, 2 Down, 3 Left, 4 Right, 5 Home, 6 Page Up, 7 End,
  // 8 Page Down; true when the entry or the step was carried out.
  bool ApplyEntry(int direction, const KeyStateRecord& state);
  void ClearCommandLine();
  // Tab and the arrows are no dialog keys here: the dialog-key code becomes 0, so they
  // never move the focus and reach FormKeyDown.
  static void CMDialogKey(WORD& charCode);
  // The print scale of the current page, by 12 times the wheel's lines a notch; true
  // when the wheel event is handled.
  bool FormMouseWheel(int delta);
  void FormMouseWheelDown(bool& handled);
  void FormMouseWheelUp(bool& handled);
  // A press beside the drawing panel.
  void FormMouseDown(Qt::MouseButton button);

  // Survey: the survey input dialog on a direction (1 to 4) or on a curve (0), the
  // deed-call window, and what both ask of the window (sketch_form_survey.cpp).
  void ShowSurveyInput(std::uint8_t direction);
  void ShowDeedCallTable(bool expanded);
  void RefreshDeedCallTable();
  TDrawableAreaList* SurveyAreaList() override;
  bool OutlineStarted() override;
  void ApplySurveyCall(const SurveyCall& call, bool closesTract) override;
  bool EditCall(std::int16_t n, SurveyCall& call) override;
  bool InsertCall(std::int16_t n, SurveyCall& call) override;
  bool DeleteCall(std::int16_t n) override;
  void GotoCorner1Click() override;
  void CheckAbbreviateCalls(bool checked) override;

 private:
  // The sketch bound to the panel, or none.
  TSketchFile* sketchFile() const;
  // The command that draws outlines, whose operations the call edits are.
  TPolylineCommand* polylineCommand() const;
  // Page Width or Whole Page: its check mark, the sketch's and the settings' choice, the fit.
  void fitPages(bool wholePage);
  void addPage(bool beforeCurrent);
  // The entry's mode, 0 while nothing is typed in it.
  int entryMode() const;
  // The caption follows the current page, its scale and the sketch's unit.
  void sketchChanged(const TSketchFile& sketch, SketchChange change);

  QMdiSubWindow* window_ = nullptr;
  ProgramState& state_;
  TSketchPanel* panel_ = nullptr;
  TSketchMenus menus_;
  TCommandLine commandLine_;
  std::string FFileName;
  // Cleared by the first area defined in the window.
  bool firstAreaPending_ = true;
  // The panel's crosshair while the window is inactive.
  bool savedCrossHair_ = false;
  // Last, so that the window stops listening before anything else of it goes.
  Subscription sketchChanges_;
};

// The active sketch window, or none.
TSketchForm* GetActiveSketchForm();

// A notice over the window's drawing surface, with an information icon and OK.
void ShowInformation(const TSketchForm& form, const char* text, const char* title);

// The rubber-band library's snap: a device point of the current drawing onto the grid.
void SketchSnapProc(std::int32_t* x, std::int32_t* y);

}  // namespace vorn
