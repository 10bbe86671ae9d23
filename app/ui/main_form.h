#pragma once
// The frame window: a multiple-document frame whose children are the sketch windows,
// with the menu bar into which the active sketch window's menus merge, the docked
// toolbars and tool windows, and the status bar with its prompt line, measurement
// indicators and area summary. It keeps its window state and toolbar positions
// between runs.

#include <QMainWindow>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/area_summary.h"
#include "platform/win/types.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QToolBar;

namespace vorn {

class MenuMerger;
class TDDA;
class TDialPanel;
class TEnvironment;
class TSketchForm;

// Sent by the commands when an area was finished.
inline constexpr UINT WM_VNWAREADONE = WM_USER + 1;
// Posted by the frame to itself at start-up: the first sketch window opens.
inline constexpr UINT WM_VNWOPENDEFAULTSKETCHWINDOW = WM_USER + 12;

class TMainForm : public QMainWindow {
 public:
  TMainForm();
  ~TMainForm() override;

  HWND Handle() const { return handle_; }

  void FocusSketchWindow();
  void OpenDefineAreaDialog();
  std::string GetWindowNumberText() const;
  void NextWindowNumber();
  int GetDrawAreaWidth() const;
  int GetDrawAreaHeight() const;
  // Red indicators with white text while the outline heads back to its beginning.
  void SetIndicatorsActive(bool active);
  // The page number and count of the active sketch; 255 shows "None".
  void ShowPageIndicator(int pageIndex);
  // The page lists and page indicator of the active sketch window, or none without one.
  void UpdateMenuItems();
  void SetIntegrationActive(bool active);
  void EnableLineTools();
  void DisableLineTools();
  void SaveDefaultComment();
  void SaveDefaultCommentTable();
  void AppException(const std::exception* error);
  void ShowHint();
  // Writes the auto-save backups; called when a command ends.
  virtual void Timer1Timer();
  void OfferBackupRestore();
  void RestoreBackups();
  void DeleteBackups();

  void VNWOpenDefaultSketchWindow();
  // Lays the status bar out for its width.
  void FormResize();
  // Shows a pending error of the integration's start and ends the program.
  void FormPaint();
  void ProcessCommandLine(const std::vector<std::string>& arguments);

  // A new untitled sketch window, active.
  TSketchForm* FormNewClick();
  void mnuNewClick();
  void mnuOpenClick();
  // A new window with an empty sketch, active; maximized when it is the first.
  TSketchForm* CreateSketchWindowNew();
  // A window reading the file, active; none when it cannot be read.
  TSketchForm* CreateSketchWindow(const std::string& fileName);
  TSketchForm* OpenSketchWindow(const std::string& fileName, bool bound);
  void OpenFileByType(const std::string& fileName);
  void FileRevert1Click();
  void mnuCloseClick();
  void CloseAll1Click();
  void Delete1Click();
  void AddToRecentFiles(const std::string& fileName);
  void MRUFileListClick(const std::string& fileName);
  std::vector<std::string> RecentFiles() const;

  void mnuSaveClick();
  void mnuSaveAsClick();
  // Save and Save As of one window; true once its sketch is written.
  bool SaveSketchForm(TSketchForm& form);
  bool SaveSketchFormAs(TSketchForm& form);
  void SaveAsIcon1Click();
  void WriteIniExport(TSketchForm& form);
  void RefreshIntegrationData(TSketchForm& form);
  std::vector<TSketchForm*> SketchForms() const;
  // Lists an opened window in the frame's popup and in every sketch window's popup.
  void AddToWindowList(TSketchForm& form);

  QMdiArea* ClientArea;
  QWidget* BottomPanel;
  QLabel* lStatus;
  QProgressBar* PercentMeter;
  QLabel* lCommandLine;
  QLabel* DrawnCaption;
  QLabel* NorthSouthP;
  QLabel* RiseP;
  QLabel* EastWestP;
  QLabel* RunP;
  QLabel* DistanceP;
  QLabel* AngleP;
  QLabel* SurveyCallPanel;
  QComboBox* AreaComboBox;
  TDialPanel* Rosette;
  QLineEdit* PageEdit;
  QToolBar* FileToolbar;
  QToolBar* DrawToolbar;
  QToolBar* PageToolbar;
  QDockWidget* WindowToolbarsRosette1;
  QAction* sbLine;
  QAction* sbArc;
  QAction* FullScreen1;
  // New, Open, Save and Close, then the open windows.
  QMenu* PopupMenu1;
  // The definition chosen in the palette; new free-form entities take its pen.
  TDDA* CurrentAreaDefinition = nullptr;
  bool LineToolsEnabled = true;
  bool FDefineAreaOnStart = false;
  bool FIntegrationActive = false;
  bool FRestoringBackups = false;
  int FUntitledNumber = 1;
  std::int16_t FWindowListCount = 0;
  std::int32_t FWindowListStart = 0;
  // The program's arguments without its name.
  std::vector<std::string> ProgramArguments;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildStatusBar();
  void buildMenus();
  void buildToolbars();
  void buildPopupMenu();
  void restoreWindowState();
  void saveWindowState();
  void loadDefaults();
  void saveDefaultFonts();
  void subWindowActivated(QMdiSubWindow* window);
  void refillRecentMenu();
  std::string windowKey() const;

  HWND handle_;
  std::unique_ptr<MenuMerger> menus_;
  std::unique_ptr<TEnvironment> ownEnvironment_;
  QString currentHint_;
  QMenu* fileMenu_ = nullptr;
  QAction* exitItem_ = nullptr;
};

// The one frame window, or none.
extern TMainForm* MainForm;

}  // namespace vorn
