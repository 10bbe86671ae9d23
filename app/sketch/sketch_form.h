#pragma once
// The sketch window: the child window of the frame that shows one open sketch, with
// its menus, its pages and the drawing panel bound to the sketch. The model sees it as
// a SketchWindow.

#include <cstdint>
#include <string>
#include <vector>

#include "app/model/sketch_window.h"
#include "app/output/survey_sketch.h"
#include "app/sketch/typed_entry.h"
#include "platform/win/types.h"

#include <Qt>

class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace vorn {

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
  TSketchForm() = default;
  ~TSketchForm();

  // Makes this the active sketch window.
  void Activate();
  WindowInstance* Instance() override;
  void RefreshScreen2Click() override;

  // The drawing panel bound to the sketch, made by MakeSketchArea.
  TSketchPanel* Panel = nullptr;
  // The window on the screen, made by FormCreate; it owns the form.
  QMdiSubWindow* Window = nullptr;
  // Edit, Draw, View, Tools, Options and Survey: group indexes 1 to 6.
  std::vector<QMenu*> MainMenu1;
  // Draw, Page(s): one item per page, filled by the frame whenever it updates its menus.
  QMenu* Pages3 = nullptr;
  // The popup of the area around the drawing; the frame's window list is mirrored in it.
  QMenu* SketchAreaPopup = nullptr;
  std::string FFileName;
  bool FirstAreaPending = true;
  bool SavedCrossHair = false;

  // Makes the window in the frame's client area.
  static TSketchForm* FormCreate(QWidget* clientArea);
  TSketchForm* TargetForm();
  void MakeSketchArea();
  // Binds the panel to a new sketch of one page.
  void BindNewSketch();
  void SetFileName(const std::string& fileName);
  void SetFileNameAndCaption(const std::string& text);
  void UpdateCaption(const std::string& text);
  std::string GetSubjectTitle() const;
  bool IsModified() const;
  void SetModified(bool value);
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
  // Edit, Undo and Redo: the engine's last change on the current page taken back or
  // made again; usable when the setting "Undo Enabled" was on as the window opened.
  void Undo1Click();
  void Redo1Click();
  // Edit, Reopen Closed Area: also what Delete does with nothing selected.
  void ReopenClosedArea1Click();
  // Draw, Define Area: a new area of a chosen code whose outline is drawn at once; the
  // hidden site variant preselects the site row.
  void DefineArea1Click(bool siteRow = false);
  // Draw, New Item, Open or Closed Polyline: the polyline command starts.
  void OpenPolyline1Click();
  std::string GetIdleStatusText() const;
  void SyncToggleMenus();
  // The one-letter shortcuts go while a dialog or command takes typed letters.
  void ClearShortCuts() override;
  void RestoreShortCuts() override;
  // The survey items that only a site-plan area can use.
  void EnableSurveyMenus();
  void DisableSurveyMenus();
  void RecalcAreaSizes();
  // The drawing cursor back at the last pick point; dialog handlers call it on closing.
  void GotoLastValidPoint();
  // Tools, Center Cursor: the drawing cursor to the middle of the panel.
  void CenterCursor1Click();
  // Options, Page Layout: a form chosen there counts as a change of the sketch.
  void PageLayout1Click();
  // The text entry, icon selection and survey dialogs, known by their object names.
  void CloseModelessDialogs();
  // Captions the panel's item of the frame's window list, making the item when missing.
  void NameWindowMenuItem(const std::string& caption);
  void FormActivate();
  void FormDeactivate();
  void FormResize();
  bool FormCloseQuery();
  void FormDestroy();
  void FileSelectionClick();

  // Every key the shortcuts leave: cursor moves, the entry line, or a key record for
  // the active command; key becomes 0 once consumed. Menu handlers pass keys without
  // a character: theirs comes from the key.
  void FormKeyDown(WORD& key, Qt::KeyboardModifiers shift, char character);
  void FormKeyDown(WORD& key, Qt::KeyboardModifiers shift);
  bool HandleKey(WORD key, const KeyStateRecord& state, char character);
  bool ProcessTypedKey(WORD key, const KeyStateRecord& state, char character);
  bool FeedCommandLine(char ch);
  // Direction 0 Enter, 1 Up, 2 Down, 3 Left, 4 Right, 5 Home, 6 Page Up, 7 End,
  // 8 Page Down; true when the entry or the step was carried out.
  bool ApplyEntry(int direction, const KeyStateRecord& state);
  void ClearCommandLine();
  // The print scale of the current page, by 12 times the wheel's lines a notch.
  void FormMouseWheel(int delta);
  // A press beside the drawing panel.
  void FormMouseDown(Qt::MouseButton button);
  // View, Jump to Point and Jump to Midpoint.
  void JumptoCursor1Click();
  void JumptoMidpoint1Click();

  // What is typed instead of aiming the mouse.
  TCommandLine CommandLine;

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
  // The call edits asked for, kept until the outline can take them.
  struct CallEditRequest {
    char Kind;  // 'E'dit, 'I'nsert, 'D'elete
    std::int16_t Number;
  };
  std::vector<CallEditRequest> CallEditRequests;

 private:
  void addDrawMenu();
  void addPageMenu();
  void addUndoItems();
  void addCursorItems();
  void addPage(bool beforeCurrent);
  // The entry's mode, 0 while nothing is typed in it.
  int entryMode() const;
  void arrowMove(int direction, const KeyStateRecord& state);
  // An item of the window's menus by its object name, or none.
  QAction* menuItem(const char* name) const;
};

// Set when a sketch was saved for the integration; read when a window closes.
extern bool SavedForIntegration;

// The active sketch window, or none.
TSketchForm* GetActiveSketchForm();

// The rubber-band library's snap: a device point of the current drawing onto the grid.
void SketchSnapProc(std::int32_t* x, std::int32_t* y);

}  // namespace vorn
