#pragma once
// The frame window: a multiple-document frame whose children are the sketch windows,
// with the menu bar into which the active sketch window's menus merge, the docked
// toolbars and tool windows, and the status bar with its prompt line, measurement
// indicators and area summary. It keeps its window state and toolbar positions
// between runs.

#include <QMainWindow>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/integration/ini_exchange.h"
#include "app/integration/window_integration.h"
#include "app/model/sketch_changes.h"
#include "app/sketch/menu_rows.h"
#include "app/ui/frame_area_summary_box.h"
#include "app/ui/frame_dialog_box.h"
#include "app/ui/frame_status_line.h"
#include "app/ui/frame_window_list.h"
#include "platform/win/types.h"

class QAction;
class QDockWidget;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace vorn {

class DdeServer;
class MenuMerger;
class ProgressMeter;
class TEnvironment;
class SketchWindow;
class TSketchFile;
class TSketchPage;
class TSketchForm;

// Sent by the frame to itself when a command finished an area.
inline constexpr UINT WM_VNWAREADONE = WM_USER + 1;
// Posted by the frame to itself at start-up: the first sketch window opens.
inline constexpr UINT WM_VNWOPENDEFAULTSKETCHWINDOW = WM_USER + 12;
// Set on a menu item that a MENU macro switched off: it stays hidden and disabled.
inline constexpr const char* kSwitchedOffByMacro = "switchedOffByMacro";

class TMainForm : public QMainWindow {
 public:
  TMainForm();
  ~TMainForm() override;

  HWND Handle() const { return handle_; }

  // The roles the sketch windows reach through Frame.
  FrameStatusLine& StatusLine() { return *statusLine_; }
  FrameAreaSummaryBox& AreaSummary() { return *areaSummary_; }
  FrameDialogBox& Dialogs() { return *dialogs_; }
  FrameWindowList& Windows() { return *windows_; }
  // The DDE server, from the frame's start until it is destroyed.
  DdeServer& Dde() { return *dde_; }
  // The window-message integration with a partner program's window.
  WindowIntegration& Partner() { return windowIntegration_; }

  void Timer1Timer();
  void FocusSketchWindow();
  void OpenDefineAreaDialog();
  // The File items and buttons that need a sketch window, shown and enabled or not.
  void EnableFileCommands();
  // Rebuilds the page list of the window's popup, one item per page of its sketch.
  void Assign(TSketchForm& form);
  void DisableFileCommands();
  // The area summary and the Filter button show the page, or that there is none.
  void ShowPage(const TSketchPage* page);
  // The Options bar's toggles from their settings.
  void SetToggleButtons();
  // Makes the page named by the item's caption "Page n" current.
  void PageMenuItemClick(QObject* sender);
  // The neighbour page, or the offer of a new page at either end.
  void sbPageLeftClick();
  void sbPageRightClick();
  // The page for a building sketch or a survey becomes current; a page newly chosen
  // starts the define-area command when the settings ask for it, or when forced.
  void SelectPageAndDefineArea(bool survey, bool force);
  void FullScreen1Click();
  void ReadmeInformation1Click();
  // The readme dialog, modal; offered when forced or while the start-up setting is on,
  // and the file exists.
  void ShowReadme();
  void OfferReadme(bool force);
  void OnlineManual1Click();
  void WebPage1Click();
  void SendEmail1Click();
  void SetIntegrationActive(bool active);
  void EnableLineTools();
  void SaveDefaultComment();
  void SaveDefaultCommentTable();
  void AppException(const std::exception* error);
  void ShowHint();
  void OfferBackupRestore();
  void RestoreBackups();
  // One backup reopened: one change counted, named after the backup as a sketch file.
  void RestoreBackupFile(const std::filesystem::path& file);
  void DeleteBackups();

  void VNWOpenDefaultSketchWindow();
  // A command finished an area: the line tools are usable again.
  void VNWAreaDone();
  bool FormCloseQuery();
  // Saves the frame's state and defaults, stops the DDE server and deletes the backups.
  void FormDestroy();
  void mnuExitClick();
  // The active window's Page(s) menu, one item a page.
  void mnuUpdateMenuClick();
  void sbCenterClick();
  // Lays the status bar's panels out for its width.
  void FormResize();
  // Shows a pending error of the integration's start and ends the program.
  void FormPaint();
  void ProcessCommandLine(const std::vector<std::string>& arguments);
  // A message of the window-message partner: subject fields are stored, and all but
  // 1129 and 1131 are answered at once.
  void WndProc(UINT message, WPARAM wParam, LPARAM lParam, const std::string& text);

  // A new untitled sketch window, active.
  TSketchForm* FormNewClick();
  // File, New: a new untitled window, whose define-area prompt starts its first area.
  void mnuNewClick();
  void mnuOpenClick();
  void mnuImportClick();
  // A new window with an empty sketch, active; maximized when it is the first.
  TSketchForm* CreateSketchWindowNew();
  // A window reading the file, active; none when it cannot be read.
  TSketchForm* CreateSketchWindow(const std::string& fileName);
  TSketchForm* OpenSketchWindow(const std::string& fileName, bool bound);
  void OpenFileByType(const std::string& fileName);
  void FileRevert1Click();
  // File > Retrieve and File > Transfer, and the file dialogs' Handheld button: the
  // handheld import and export dialogs, owned by the window given, listed and shown
  // modally; the import's result, whose files open in this frame. A sync object that
  // cannot be made throws. The export needs no frame, so that a dialog without one
  // offers it too.
  int HandheldDevice1Click(QWidget* owner);
  static void Transfer1Click(QWidget* owner);
  // File > Save As Icon: the active window's current page as an icon file under the
  // window's own name, which a window opened from an icon file carries; a sketch
  // window's icon takes its name with the extension VNI.
  void SaveAsIcon1Click();
  // Test > Convert VFI to VNI: the older icon files of the icon folder written beside
  // themselves as icon files, through the active window's current page.
  void ConvertVFItoVNI1Click();
  void mnuCloseClick();
  void CloseAll1Click();
  void Delete1Click();
  void MRUFileListClick(const std::string& fileName);

  void mnuSaveClick();
  void mnuSaveAsClick();
  // File, Print: the print dialog, or at once for a window printing in a batch.
  void mnuPrintClick();
  // The same for a forms program, which learns whether the job failed (false).
  bool PrintActiveSketch();
  // File, Print Preview: the preview of the active sketch window.
  void PrintPreview1Click();
  // File, Printer Setup: the current printer's setup, which later jobs and previews use.
  void mnuPrintSetupClick();
  // File, Export, Excel: asks for the workbook's name, saves it and offers to open it.
  void Excel1Click();
  // File, Info: the subject of the active sketch with its file's details.
  void Info1Click();
  // Save As of one window; true once its sketch is written.
  bool SaveSketchFormAs(TSketchForm& form);
  // Lists an opened window in the frame's popup and in every sketch window's popup.
  void AddToWindowList(TSketchForm& form);

  QMdiArea* ClientArea() const { return clientArea_; }
  QToolBar* FileToolbar() const { return fileToolbar_; }
  QAction* FilterButton() const { return filterButton_; }
  QAction* FullScreen1() const { return fullScreen1_; }
  // The six bars' items of Window, Toolbars, in the order of the settings.
  const std::vector<QAction*>& ToolbarItems() const { return toolbarItems_; }
  // New, Open, Save and Close, then the open windows from WindowListStart on.
  QMenu* PopupMenu1() const { return popupMenu1_; }
  std::int32_t WindowListStart() const { return FWindowListStart; }
  bool IntegrationActive() const { return FIntegrationActive; }
  // A forms program has connected in this run (it may have gone since).
  bool IntegrationWasActive() const { return FIntegrationWasActive; }
  bool DefineAreaOnStart() const { return FDefineAreaOnStart; }
  bool RestoringBackups() const { return FRestoringBackups; }
  // The recent files follow Exit in the File menu; a MENU macro may take them away.
  bool RecentFilesEnabled() const { return recentFilesEnabled_; }
  void SetRecentFilesEnabled(bool enabled) { recentFilesEnabled_ = enabled; }
  // The program's arguments without its name.
  const std::vector<std::string>& ProgramArguments() const { return programArguments_; }
  void SetProgramArguments(std::vector<std::string> arguments) {
    programArguments_ = std::move(arguments);
  }
  // The start of the INI integration: 0 none, 1 exchange file missing, 2 no sketch file
  // or record; reported at the next paint.
  int IniIntegrationError() const { return iniIntegrationError_; }
  // The exchange files of the INI integration.
  IniExchange& IniFiles() { return iniExchange_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildMenus();
  // A menu of the frame from its rows, merged into the menu bar at the position.
  QMenu* addFrameMenu(const char* caption, std::span<const MenuRowOf<TMainForm>> rows,
                      int position);
  void buildFileMenu();
  void buildWindowMenu();
  // The toolbars and tool windows; what of them the status line writes to comes back.
  StatusTools buildToolbars();
  void buildPalette();
  void buildPopupMenu();
  // Runs the handler of the active sketch window's menu item of that object name.
  void forward(const char* item);
  void sbPolygonClick();
  void FilterButtonClick();
  void sbFontClick();
  void stepPage(int step);
  void restoreWindowState();
  void saveWindowState();
  void loadDefaults();
  void saveDefaultFonts();
  void subWindowActivated(QMdiSubWindow* window);
  // The area summary and the Filter button show the active sketch's current page.
  void sketchChanged(const TSketchFile& sketch, SketchChange change);
  void refillRecentMenu();
  std::string windowKey() const;

  HWND handle_;
  QMdiArea* clientArea_;
  QToolBar* fileToolbar_ = nullptr;
  QToolBar* drawToolbar_ = nullptr;
  QToolBar* pageToolbar_ = nullptr;
  QToolBar* optionsToolbar_ = nullptr;
  QDockWidget* paletteToolbar_ = nullptr;
  QDockWidget* windowToolbarsRosette1_ = nullptr;
  // The frame's buttons keep the names of its components, the first letter lowered as
  // for every member: the status bar's sbSnap, sbOrtho and sbGeoSnap, then FilterButton
  // and GridButton.
  QAction* sbSnap_ = nullptr;
  QAction* sbOrtho_ = nullptr;
  QAction* sbGeoSnap_ = nullptr;
  QAction* filterButton_ = nullptr;
  QAction* gridButton_ = nullptr;
  QAction* fullScreen1_ = nullptr;
  std::vector<QAction*> toolbarItems_;
  QMenu* popupMenu1_ = nullptr;
  std::unique_ptr<FrameStatusLine> statusLine_;
  std::unique_ptr<FrameAreaSummaryBox> areaSummary_;
  std::unique_ptr<FrameDialogBox> dialogs_;
  std::unique_ptr<FrameWindowList> windows_;
  // Before the DDE server, which reaches it.
  WindowIntegration windowIntegration_;
  std::unique_ptr<DdeServer> dde_;
  bool FDefineAreaOnStart = false;
  bool FIntegrationActive = false;
  bool FIntegrationWasActive = false;
  bool FRestoringBackups = false;
  bool recentFilesEnabled_ = true;
  // The backups offered or restored at start and those this run wrote: the ones a
  // normal end deletes.
  std::set<std::string> SeenBackups;
  std::int16_t FWindowListCount = 0;
  std::int32_t FWindowListStart = 0;
  std::vector<std::string> programArguments_;
  int iniIntegrationError_ = 0;
  IniExchange iniExchange_;
  std::unique_ptr<MenuMerger> menus_;
  std::unique_ptr<TEnvironment> ownEnvironment_;
  // The progress bar as the model's long operations see it.
  std::unique_ptr<ProgressMeter> percentMeter_;
  QString currentHint_;
  QMenu* fileMenu_ = nullptr;
  QAction* exitItem_ = nullptr;
  // Shown only with a sketch window.
  std::vector<QAction*> sketchOnlyItems_;
  // Enabled only with a sketch window.
  std::vector<QAction*> sketchOnlyCommands_;
  // Last, so that the frame stops listening before anything else of it goes.
  Subscription sketchChanges_;
  Subscription backupPoints_;
};

// The subject asked over the parent when "Auto-Display" is on; false when the user
// cancelled.
bool AskSubjectInformation(SketchWindow& window, QWidget* parent);

}  // namespace vorn
