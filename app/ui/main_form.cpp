// The frame window: its menus, toolbars and status bar, its saved state and defaults, the
// untitled numbering and the draw area the sketch windows fill.

#include "app/ui/main_form.h"

#include <QAction>
#include <algorithm>
#include <chrono>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/trace.h"
#include "app/sketch/command_set.h"
#include "app/sketch/dial_panel.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/about_box.h"
#include "app/ui/advanced_options_dialog.h"
#include "app/ui/area_workbook.h"
#include "app/ui/exception_notice.h"
#include "app/ui/help.h"
#include "app/ui/integration_services.h"
#include "app/ui/macro_commands.h"
#include "platform/dde/partner_windows.h"
#include "app/ui/menu_merge.h"
#include "app/ui/modal_runner.h"
#include "app/ui/readme_dialog.h"
#include "app/sketch/sketch_form_window.h"
#include "platform/settings/registry_store.h"
#include "platform/ui/window.h"
#include "platform/win/cp1252.h"

namespace vorn {

TMainForm* MainForm = nullptr;

namespace {

constexpr const char* kIdlePrompt = "Press Alt+first letter to select menu or select w/ mouse.";
constexpr const char* kToolbarKey = "Software\\Vornay Software\\Configuration\\Windows\\TMainForm";
constexpr const char* kToolbarValue = "Toolbars";
constexpr int kStatusBarHeight = 24;

// The frame's progress meter as the model's long operations see it. The bar paints at once
// on every new value, which would cost a quick pass more than its own work: the bar shows
// only once a pass has run a step, and moves at most once a step, so a pass that ends sooner
// never paints it.
class PercentMeterAdapter final : public ProgressMeter {
 public:
  explicit PercentMeterAdapter(QProgressBar* bar) : bar_(bar) {}
  void SetPercent(std::int32_t percent) override {
    const auto now = std::chrono::steady_clock::now();
    if (!running_ || now < nextStep_) return;
    bar_->setValue(percent);
    bar_->show();
    nextStep_ = now + kStep;
  }
  void SetVisible(bool visible) override {
    running_ = visible;
    if (visible) {
      nextStep_ = std::chrono::steady_clock::now() + kStep;
    } else {
      bar_->hide();
      bar_->setValue(100);
    }
  }

 private:
  static constexpr std::chrono::milliseconds kStep{100};
  QProgressBar* bar_;
  bool running_ = false;
  std::chrono::steady_clock::time_point nextStep_;
};

std::string baseKey() {
  return VornwinRegistry ? VornwinRegistry->BaseKey()
                         : std::string("Software\\Vornay Software\\Configuration\\");
}

// Fonts are kept as six values in a group of their own.
void readFont(const settings::RegistryTree& tree, const std::string& key, TFont& font) {
  font.Color = tree.dword(key, "color", font.Color);
  font.SetHeight(static_cast<LONG>(static_cast<std::int32_t>(
      tree.dword(key, "height", static_cast<std::uint32_t>(font.Height())))));
  font.Name = tree.text(key, "name", font.Name);
  font.Pitch = static_cast<BYTE>(tree.dword(key, "pitch", font.Pitch));
  font.Size =
      static_cast<std::int32_t>(tree.dword(key, "size", static_cast<std::uint32_t>(font.Size)));
}

void writeFont(settings::RegistryTree& tree, const std::string& key, const TFont& font) {
  tree.setValue(key, "color", static_cast<std::uint32_t>(font.Color));
  tree.setValue(key, "height", static_cast<std::uint32_t>(font.Height()));
  tree.setValue(key, "name", font.Name);
  tree.setValue(key, "pitch", static_cast<std::uint32_t>(font.Pitch));
  tree.setValue(key, "size", static_cast<std::uint32_t>(font.Size));
  tree.setValue(key, "style", std::uint32_t{0});
}

std::string cellName(std::size_t column, std::size_t row) {
  return "c" + std::to_string(column) + "r" + std::to_string(row);
}

}  // namespace

TMainForm::TMainForm() {
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  resize(1027, 843);
  ClientArea = new QMdiArea(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(ClientArea);
  buildStatusBar();
  menus_ = std::make_unique<MenuMerger>(menuBar());
  buildToolbars();
  buildMenus();
  buildPopupMenu();
  CurrentAreaDefinition = FreeFormAreaType;

  auto* window = new ui::Window(this);
  handle_ = window->handle();
  window->setMessageHandler([this](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_VNWAREADONE) VNWAreaDone();
    if (message == WM_VNWOPENDEFAULTSKETCHWINDOW) VNWOpenDefaultSketchWindow();
    return 0;
  });
  connect(ClientArea, &QMdiArea::subWindowActivated, this,
          [this](QMdiSubWindow* sub) { subWindowActivated(sub); });
  sketchChanges_ = SubscribeToSketchChanges(
      [this](const TSketchFile& sketch, SketchChange change) { sketchChanged(sketch, change); });
  backupPoints_ = SubscribeToBackupPoints([this] { Timer1Timer(); });
  MainForm = this;
  Frame::Install(*this, *this, *this, *this);
  StartDdeServer(
      {handle_, [this](bool active) { SetIntegrationActive(active); },
       [this](const std::string& command) { return ExecuteMacroCommand(*this, command); },
       [](HWND window) { NotifyIntegrationWindow(window, 0); }});
  dde::setPartnerMessageHandler(
      [this](UINT message, WPARAM wParam, LPARAM lParam, const std::string& text) {
        WndProc(message, wParam, lParam, text);
      });
  Program().WindowIntegrationState = 0;

  restoreWindowState();
  SetHelpFile(VornwinRegistry
                  ? VornwinRegistry->Text(setting::directories::ProgramDirectory) + kHelpFileName
                  : std::string(kHelpFileName));
  try {
    if (!EnvironmentObject) {
      ownEnvironment_ = std::make_unique<TEnvironment>();
      EnvironmentObject = ownEnvironment_.get();
    }
    percentMeter_ = std::make_unique<PercentMeterAdapter>(PercentMeter);
    MainProgressMeter = percentMeter_.get();
    loadDefaults();
    DisableFileCommands();
    SetToggleButtons();
    FillAreaComboBox(AreaComboBox, nullptr);
    SetPrompt(QString::fromLatin1(kIdlePrompt));
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Virovir.TMainForm.FormCreate: ") + error.what());
  }
}

TMainForm::~TMainForm() {
  FormDestroy();
  if (&Frame::Status() == this) Frame::Remove();
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::VNWAreaDone() { EnableLineTools(); }

void TMainForm::FormDestroy() {
  try {
    saveWindowState();
    dde::setPartnerMessageHandler({});
    StopDdeServer();
    saveDefaultFonts();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Virovir.TMainForm.FormDestroy: ") + error.what());
  }
  // The children close before the environment they read goes.
  for (QMdiSubWindow* sub : ClientArea->subWindowList()) delete sub;
  if (EnvironmentObject == ownEnvironment_.get()) EnvironmentObject = nullptr;
  try {
    DeleteBackups();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Virovir.TMainForm.FormDestroy: ") + error.what());
  }
  if (MainProgressMeter == percentMeter_.get()) MainProgressMeter = nullptr;
}

// The status bar spans the frame below the docks; its panels are laid out by FormResize
// whenever it changes width.
void TMainForm::buildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(0, 0, 0, 0);
  BottomPanel = new QWidget(bar);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setFixedHeight(kStatusBarHeight);
  // The frame was designed around a small sans-serif of 8 points: in it the longest
  // prompt fits the prompt line at the designed width.
  BottomPanel->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
  BottomPanel->installEventFilter(this);
  bar->addWidget(BottomPanel, 1);
  setStatusBar(bar);
  auto panel = [&](const char* name, const char* text, int width, const char* hint) {
    auto* item = new QLabel(QString::fromLatin1(text), BottomPanel);
    item->setObjectName(QString::fromLatin1(name));
    item->setAutoFillBackground(true);
    item->setFrameShape(QFrame::Panel);
    item->setFrameShadow(QFrame::Sunken);
    item->setToolTip(QString::fromLatin1(hint));
    item->setGeometry(0, 2, width, kStatusBarHeight - 4);
    return item;
  };
  lStatus = panel("lStatus", "Command", 300, "");
  PercentMeter = new QProgressBar(lStatus);
  PercentMeter->hide();
  lCommandLine = new QLabel(lStatus);
  lCommandLine->setObjectName(QStringLiteral("lCommandLine"));
  lCommandLine->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold"));
  lCommandLine->hide();
  AreaComboBox = new QComboBox(BottomPanel);
  AreaComboBox->setObjectName(QStringLiteral("AreaComboBox"));
  // The summary is only looked at: the keys stay with the sketch window.
  AreaComboBox->setFocusPolicy(Qt::NoFocus);
  AreaComboBox->setToolTip(QStringLiteral("Area Calculations Summary"));
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  AreaComboBox->setFont(fixed);
  AreaComboBox->setGeometry(0, 1, 260, kStatusBarHeight - 2);
  DrawnCaption = panel("DrawnCaption", "Drawn", 40, "");
  NorthSouthP = panel("NorthSouthP", "", 60, "North/South Indicator");
  RiseP = panel("RiseP", "", 60, "Rise");
  EastWestP = panel("EastWestP", "", 60, "East/West Indicator");
  RunP = panel("RunP", "", 60, "Run");
  DistanceP = panel("DistanceP", "", 70, "Run");
  SurveyCallPanel = panel("SurveyCallPanel", "", 150, "");
  SurveyCallPanel->hide();
}

std::string TMainForm::windowKey() const { return baseKey() + "Windows\\TMainForm"; }

// The state is kept as the shown state ("ShowCmd") and the normal placement.
void TMainForm::restoreWindowState() {
  settings::RegistryStore store(settings::Hive::CurrentUser);
  const std::string key = windowKey();
  auto tree = store.read();
  if (!tree->keyExists(key)) {
    store.update(
        [&](settings::RegistryTree& stored) { stored.setValue(key, "ShowCmd", std::string("3")); });
    tree = store.read();
  }
  const QStringList placement =
      QString::fromStdString(tree->text(key, "Placement", "")).split(u',');
  if (placement.size() == 4) {
    const QRect normal(placement[0].toInt(), placement[1].toInt(), placement[2].toInt(),
                       placement[3].toInt());
    // A frame that was never shown at its normal size keeps its inside at the screen's
    // corner, where its title bar would be above the screen: the window manager places
    // such a frame, and only its size is kept.
    if (screen()->availableGeometry().contains(normal) &&
        normal.top() > screen()->availableGeometry().top())
      setGeometry(normal);
    else
      resize(normal.size());
  }
  const std::string show = tree->text(key, "ShowCmd", "1");
  setWindowState(show == "3"   ? Qt::WindowMaximized
                 : show == "2" ? Qt::WindowMinimized
                               : Qt::WindowNoState);
  const std::vector<std::uint8_t> toolbars = tree->binary(kToolbarKey, kToolbarValue, {});
  restoreState(QByteArray(reinterpret_cast<const char*>(toolbars.data()),
                          static_cast<qsizetype>(toolbars.size())));
}

void TMainForm::saveWindowState() {
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  const std::string show = isMaximized() ? "3" : isMinimized() ? "2" : "1";
  const std::string placement = std::to_string(normal.x()) + "," + std::to_string(normal.y()) +
                                "," + std::to_string(normal.width()) + "," +
                                std::to_string(normal.height());
  const QByteArray state = saveState();
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    tree.setValue(windowKey(), "ShowCmd", show);
    tree.setValue(windowKey(), "Placement", placement);
    tree.setValue(kToolbarKey, kToolbarValue,
                  std::vector<std::uint8_t>(state.begin(), state.end()));
  });
}

void TMainForm::loadDefaults() {
  const auto tree = settings::RegistryStore(settings::Hive::CurrentUser).read();
  const std::string base = baseKey();
  readFont(*tree, base + "deftextfont_reserved", EnvironmentObject->DefaultTextFont);
  readFont(*tree, base + "defdimfont_reserved", EnvironmentObject->DefaultDimensionFont);
  const std::string comments = base + "defcomment_reserved";
  for (std::size_t line = 0;; ++line) {
    const auto* value = tree->value(comments, "c" + std::to_string(line));
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    if (!text) break;
    EnvironmentObject->DefaultComments.push_back(*text);
  }
  const std::string table = base + "defcmnttbl_reserved";
  auto& grid = EnvironmentObject->DefaultCommentTable;
  for (std::size_t row = 0; row < grid.size(); ++row)
    for (std::size_t column = 0; column < grid[row].size(); ++column)
      grid[row][column] = tree->text(table, cellName(column, row), grid[row][column]);
}

void TMainForm::saveDefaultFonts() {
  if (!EnvironmentObject) return;
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    writeFont(tree, baseKey() + "deftextfont_reserved", EnvironmentObject->DefaultTextFont);
    writeFont(tree, baseKey() + "defdimfont_reserved", EnvironmentObject->DefaultDimensionFont);
  });
}

void TMainForm::SaveDefaultComment() {
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    const auto& lines = EnvironmentObject->DefaultComments;
    for (std::size_t line = 0; line < lines.size(); ++line)
      tree.setValue(baseKey() + "defcomment_reserved", "c" + std::to_string(line), lines[line]);
  });
}

void TMainForm::SaveDefaultCommentTable() {
  settings::RegistryStore(settings::Hive::CurrentUser).update([&](settings::RegistryTree& tree) {
    const auto& grid = EnvironmentObject->DefaultCommentTable;
    for (std::size_t row = 0; row < grid.size(); ++row)
      for (std::size_t column = 0; column < grid[row].size(); ++column)
        tree.setValue(baseKey() + "defcmnttbl_reserved", cellName(column, row), grid[row][column]);
  });
}

void TMainForm::FocusSketchWindow() {
  TSketchForm* form = GetActiveSketchForm();
  if (form && form->Window && form->Window->isVisible() && !form->Window->hasFocus())
    form->Window->setFocus();
}

void TMainForm::OpenDefineAreaDialog() {
  PostMessageA(handle_, WM_VNWOPENDEFAULTSKETCHWINDOW, 0, 0);
}

std::string TMainForm::GetWindowNumberText() const {
  return std::string(1, static_cast<char>('0' + FUntitledNumber / 10)) +
         static_cast<char>('0' + FUntitledNumber % 10);
}

void TMainForm::NextWindowNumber() {
  FUntitledNumber = FUntitledNumber >= 99 ? 1 : FUntitledNumber + 1;
}

int TMainForm::GetDrawAreaWidth() const {
  int width = this->width();
  if (!FullScreen1->isChecked()) {
    // The bars of one side share a column: each side takes its widest bar.
    int left = 0, right = 0, leftDocks = 0, rightDocks = 0;
    for (QToolBar* bar : findChildren<QToolBar*>())
      if (bar->isVisible()) {
        if (toolBarArea(bar) == Qt::LeftToolBarArea) left = std::max(left, bar->width());
        if (toolBarArea(bar) == Qt::RightToolBarArea) right = std::max(right, bar->width());
      }
    for (QDockWidget* dock : findChildren<QDockWidget*>())
      if (dock->isVisible() && !dock->isFloating()) {
        int& side = dockWidgetArea(dock) == Qt::LeftDockWidgetArea ? leftDocks : rightDocks;
        side = std::max(side, dock->width());
      }
    width -= left + right + leftDocks + rightDocks;
  }
  return width;
}

int TMainForm::GetDrawAreaHeight() const {
  int height =
      this->height() - (menuBar()->isVisible() ? menuBar()->height() : 0) - statusBar()->height();
  if (!FullScreen1->isChecked())
    for (QToolBar* bar : findChildren<QToolBar*>())
      if (bar->isVisible() &&
          (toolBarArea(bar) == Qt::TopToolBarArea || toolBarArea(bar) == Qt::BottomToolBarArea))
        height -= bar->height();
  return height;
}

void TMainForm::SetIndicatorsActive(bool active) {
  auto colour = [&](QLabel* panel, bool on) {
    QPalette colours = palette();
    if (on) {
      colours.setColor(QPalette::Window, Qt::red);
      colours.setColor(QPalette::WindowText, Qt::white);
    }
    panel->setPalette(colours);
  };
  for (QLabel* panel : {AngleP, EastWestP, NorthSouthP, RunP, RiseP, DistanceP})
    colour(panel, active);
  const TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  bool siteOutline = false;
  if (const TSketchFile* sketch = form->Panel && form->Panel->Instance.Block
                                      ? form->Panel->Instance.Block->SketchFile
                                      : nullptr;
      sketch && sketch->CurrentPage) {
    const TDrawableArea* area = sketch->CurrentPage->AreaList.CurrentArea;
    const TDDA* definition = area && DDAList ? FindAreaType(*DDAList, area->AreaType) : nullptr;
    siteOutline = definition && EntityType(area->Outline) == ENTITY_POLYLINE &&
                  (DDAList->IsInCategory(kSiteCategory, *definition) ||
                   DDAList->IsInCategory(kLandCategory, *definition));
  }
  colour(SurveyCallPanel, active && siteOutline);
}

void TMainForm::ShowPageIndicator(int pageIndex) {
  const TSketchForm* form = GetActiveSketchForm();
  const TSketchFile* sketch = form && form->Panel && form->Panel->Instance.Block
                                  ? form->Panel->Instance.Block->SketchFile
                                  : nullptr;
  if (pageIndex == 255 || !sketch) {
    PageEdit->setText(QStringLiteral("None"));
    return;
  }
  PageEdit->setText(QString::number(pageIndex + 1) + u':' +
                    QString::number(sketch->Pages().size()));
}

void TMainForm::EnableLineTools() {
  LineToolsEnabled = true;
  sbLine->setEnabled(true);
  sbArc->setEnabled(true);
}

void TMainForm::DisableLineTools() {
  LineToolsEnabled = false;
  sbLine->setEnabled(false);
  sbArc->setEnabled(false);
}

void TMainForm::SetIntegrationActive(bool active) {
  FIntegrationActive = active;
  FIntegrationWasActive = FIntegrationWasActive || active;
  Program().IntegrationActive = active;
}

void TMainForm::AppException(const std::exception* error) { ShowExceptionNotice(error); }

void TMainForm::ShowHint() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  const QWidget* active = QApplication::activeWindow();
  if (!active || active == this) {
    if (!currentHint_.isEmpty())
      lStatus->setText(currentHint_);
    else if (const std::string idle = form->GetIdleStatusText(); !idle.empty())
      lStatus->setText(QString::fromStdString(idle));
    else
      lStatus->setText(prompt_);
  } else if (!currentHint_.isEmpty()) {
    lStatus->setText(currentHint_);
  }
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    currentHint_ = static_cast<QStatusTipEvent*>(event)->tip();
    ShowHint();
    return true;
  }
  return QMainWindow::event(event);
}

void TMainForm::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  // The error's box and the end of the program wait until the paint is done.
  if (IniIntegrationError != 0) QTimer::singleShot(0, this, [this] { FormPaint(); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == BottomPanel && event->type() == QEvent::Resize) FormResize();
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    windowHandle()->removeEventFilter(this);
    PostMessageA(handle_, WM_VNWOPENDEFAULTSKETCHWINDOW, 0, 0);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormResize() {
  const int width = BottomPanel->width();
  SurveyCallPanel->move(width - SurveyCallPanel->width() - 18, SurveyCallPanel->y());
  lStatus->move(isMaximized() ? 3 : 1, lStatus->y());
  int used = AreaComboBox->width();
  for (const QLabel* panel : {DrawnCaption, NorthSouthP, RiseP, EastWestP, RunP, DistanceP})
    used += panel->width();
  lStatus->resize(width - used - 43, lStatus->height());
  PercentMeter->resize(lStatus->width() - 2, lStatus->height() - 2);
  lCommandLine->resize(lStatus->width() - 2, lStatus->height() - 2);
  AreaComboBox->move(lStatus->x() + lStatus->width() + 3, AreaComboBox->y());
  DrawnCaption->move(AreaComboBox->x() + AreaComboBox->width() + 5, DrawnCaption->y());
  NorthSouthP->move(DrawnCaption->x() + 40, NorthSouthP->y());
  RiseP->move(NorthSouthP->x() + NorthSouthP->width(), RiseP->y());
  EastWestP->move(RiseP->x() + RiseP->width() + 5, EastWestP->y());
  RunP->move(EastWestP->x() + EastWestP->width(), RunP->y());
  DistanceP->move(RunP->x() + RunP->width() + 5, DistanceP->y());
}

void TMainForm::VNWOpenDefaultSketchWindow() {
  // The start's dialogs centre on the frame, which the window manager places and maximises
  // after it is shown and before it exposes it: until then they wait for the exposure.
  if (isVisible() && !isMinimized() && !windowHandle()->isExposed()) {
    windowHandle()->installEventFilter(this);
    return;
  }
  try {
    OfferReadme(false);
    if (FDefineAreaOnStart) {
      FDefineAreaOnStart = false;
      if (TSketchForm* active = GetActiveSketchForm()) active->DefineArea1Click();
      return;
    }
    if (VornwinRegistry && VornwinRegistry->Boolean(setting::cad::ShowFileOpenDialogOnStartup)) {
      FormNewClick();
      mnuOpenClick();
    } else if (ClientArea->subWindowList().isEmpty()) {
      if (VornwinRegistry && VornwinRegistry->Boolean(setting::cad::ShowDefineAreaDialogOnStartup))
        mnuNewClick();
      else
        FormNewClick();
    }
  } catch (const std::exception& error) {
    DebugMessage(
        std::string("Exception handled in Virovir.TMainForm.VNWOpenDefaultSketchWindow: ") +
        error.what());
  }
}

std::vector<TSketchForm*> TMainForm::SketchForms() const {
  std::vector<TSketchForm*> forms;
  for (QMdiSubWindow* sub : ClientArea->subWindowList())
    if (auto* window = dynamic_cast<TSketchFormWindow*>(sub); window && !window->isHidden())
      forms.push_back(&window->Form());
  return forms;
}

void TMainForm::subWindowActivated(QMdiSubWindow* sub) {
  // The frame itself losing the focus activates no window: the last one stays current.
  auto* window = dynamic_cast<TSketchFormWindow*>(sub);
  if (!window && !SketchForms().empty()) return;
  TSketchForm* form = window ? &window->Form() : nullptr;
  TSketchForm* previous = GetActiveSketchForm();
  if (previous && previous != form) previous->FormDeactivate();
  std::vector<GroupedMenu> merged;
  if (form) {
    for (std::size_t index = 0; index < form->MainMenu1.size(); ++index)
      merged.push_back({form->MainMenu1[index], static_cast<int>(index) + 1});
    form->FormActivate();
  }
  menus_->Merge(merged);
  if (!form) showPage(nullptr);
  UpdateMenuItems();
}

// Each sketch window asks about its own changes instead.
bool TMainForm::FormCloseQuery() { return true; }

void TMainForm::mnuExitClick() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // A sketch window that stays keeps the frame open.
  for (QMdiSubWindow* sub : ClientArea->subWindowList())
    if (!sub->close()) {
      event->ignore();
      return;
    }
  event->accept();
}

}  // namespace vorn
