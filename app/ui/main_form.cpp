// The frame window: its making and end, the events it handles itself, the first sketch
// window of the start, and the active sketch window's menus merged into its own.

#include "app/ui/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/trace.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_form_window.h"
#include "app/ui/exception_notice.h"
#include "app/ui/integration_services.h"
#include "app/ui/macro_commands.h"
#include "app/ui/menu_merge.h"
#include "platform/dde/partner_windows.h"
#include "platform/ui/window.h"

namespace vorn {

namespace {

// The constructor stores this as the status line's prompt; ShowHint falls back to it when there is
// neither a hint nor an idle text of the active sketch.
constexpr const char* kIdlePrompt = "Press Alt+first letter to select menu or select w/ mouse.";

// The frame's progress meter as the model's long operations see it. The bar paints at once
// on every new value, which would cost a quick pass more than its own work: the bar shows
// only once a pass has run a step, and moves at most once a step, so a pass that ends sooner
// never paints it.
class PercentMeterAdapter final : public ProgressMeter {
 public:
  explicit PercentMeterAdapter(QProgressBar* bar) : bar_(bar) {}
  void SetPercent(std::int32_t percent) override {
    const auto now = std::chrono::steady_clock::now();
    // Values that come too early are dropped, not kept for later. For a pass begun at 0 ms, values
    // at 40 and 90 ms do nothing, one at 120 ms shows the bar, and the next can move it from 220
    // ms on. Outside a pass nothing is drawn.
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
      // Hidden before the value is reset, so that the jump to 100 is not painted.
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

}  // namespace

// The order matters: each part takes references to parts made before it. The status line needs the
// tools that buildToolbars returns, the area summary needs the status line's bottom panel, and the
// DDE server needs the message window's handle.
TMainForm::TMainForm() : windowIntegration_(Program()) {
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  resize(1027, 843);
  clientArea_ = new QMdiArea(this);
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(clientArea_);
  windows_ = std::make_unique<FrameWindowList>(*this);
  dialogs_ = std::make_unique<FrameDialogBox>(*this, Program());
  menus_ = std::make_unique<MenuMerger>(menuBar());
  statusLine_ = std::make_unique<FrameStatusLine>(*this, buildToolbars());
  areaSummary_ = std::make_unique<FrameAreaSummaryBox>(*this, *statusLine_->BottomPanel());
  // Installed once the area summary exists, because a resize of the panel leads through
  // eventFilter to FormResize, which reads the summary's combo box.
  statusLine_->BottomPanel()->installEventFilter(this);
  buildMenus();
  buildPopupMenu();

  // A separate window, owned by the frame, whose handle receives the messages the frame posts to
  // itself. Work posted there runs from the message loop, after the caller has returned.
  auto* window = new ui::Window(this);
  handle_ = window->handle();
  window->setMessageHandler([this](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_VNWAREADONE) VNWAreaDone();
    if (message == WM_VNWOPENDEFAULTSKETCHWINDOW) VNWOpenDefaultSketchWindow();
    return 0;
  });
  connect(clientArea_, &QMdiArea::subWindowActivated, this,
          [this](QMdiSubWindow* sub) { subWindowActivated(sub); });
  sketchChanges_ = SubscribeToSketchChanges(
      [this](const TSketchFile& sketch, SketchChange change) { sketchChanged(sketch, change); });
  backupPoints_ = SubscribeToBackupPoints([this] { Timer1Timer(); });
  // From here on the sketch windows can reach these four parts through Frame; the destructor takes
  // them out again.
  Frame::Install(*statusLine_, *areaSummary_, *dialogs_, *windows_);
  dde_ = std::make_unique<DdeServer>(
      DdeFrame{handle_, [this](bool active) { SetIntegrationActive(active); },
               [this](const std::string& command) { return ExecuteMacroCommand(*this, command); },
               &windowIntegration_},
      Program());
  // The handler captures the frame, so FormDestroy replaces it with an empty one before the frame
  // goes.
  dde::setPartnerMessageHandler(
      [this](UINT message, WPARAM wParam, LPARAM lParam, const std::string& text) {
        WndProc(message, wParam, lParam, text);
      });
  Program().WindowIntegrationState = 0;

  restoreWindowState();
  // A failure in here is logged and the frame still comes up, with the steps after the failing one
  // left undone.
  try {
    // An environment that is already there is used and not owned: ownEnvironment_ then stays null,
    // which FormDestroy relies on.
    if (!Program().EnvironmentObject) {
      ownEnvironment_ = std::make_unique<TEnvironment>();
      Program().EnvironmentObject = ownEnvironment_.get();
    }
    percentMeter_ = std::make_unique<PercentMeterAdapter>(statusLine_->PercentMeter());
    Program().MainProgressMeter = percentMeter_.get();
    loadDefaults();
    DisableFileCommands();
    SetToggleButtons();
    areaSummary_->ShowAreasOf(nullptr);
    statusLine_->SetPrompt(QString::fromLatin1(kIdlePrompt));
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Virovir.TMainForm.FormCreate: ") + error.what());
  }
}

TMainForm::~TMainForm() {
  FormDestroy();
  // Removed only while this frame's own status line is the installed one, so that parts another
  // frame has installed stay in place.
  if (&Frame::Status() == statusLine_.get()) Frame::Remove();
}

void TMainForm::VNWAreaDone() { EnableLineTools(); }

// Called by the destructor while every member is still alive. Exceptions are caught in two
// separate blocks, so a failed save of the settings does not keep the windows from being deleted
// or the backups from being handled.
void TMainForm::FormDestroy() {
  try {
    saveWindowState();
    dde::setPartnerMessageHandler({});
    dde_.reset();
    saveDefaultFonts();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Virovir.TMainForm.FormDestroy: ") + error.what());
  }
  // The children close before the environment they read goes.
  for (QMdiSubWindow* sub : clientArea_->subWindowList()) delete sub;
  // Withdraws the pointer only if this frame made the environment; one supplied from elsewhere
  // differs from ownEnvironment_ and is left set.
  if (Program().EnvironmentObject == ownEnvironment_.get()) Program().EnvironmentObject = nullptr;
  try {
    DeleteBackups();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Virovir.TMainForm.FormDestroy: ") + error.what());
  }
  // The program holds a bare pointer to the meter, which must be gone before percentMeter_ is
  // destroyed.
  if (Program().MainProgressMeter == percentMeter_.get()) Program().MainProgressMeter = nullptr;
}

void TMainForm::FocusSketchWindow() {
  TSketchForm* form = GetActiveSketchForm();
  if (form && form->Window() && form->Window()->isVisible() && !form->Window()->hasFocus())
    form->Window()->setFocus();
}

// Returns at once. What happens is decided when the message is handled: the define-area command
// runs only if FDefineAreaOnStart is set by then, otherwise the usual start follows.
void TMainForm::OpenDefineAreaDialog() {
  PostMessageA(handle_, WM_VNWOPENDEFAULTSKETCHWINDOW, 0, 0);
}

void TMainForm::EnableLineTools() { statusLine_->SetLineToolsEnabled(true); }

void TMainForm::SetIntegrationActive(bool active) {
  FIntegrationActive = active;
  // Once true it stays true: after a connection and a disconnection FIntegrationActive is false
  // and this is still true.
  FIntegrationWasActive = FIntegrationWasActive || active;
  Program().IntegrationActive = active;
}

void TMainForm::AppException(const std::exception* error) { ShowExceptionNotice(error); }

// While the frame is active, or no window of the program is, the hint comes first, then the
// sketch's idle text, then the stored prompt. While another window of the program is active only a
// hint is written, and the text already there otherwise stays. Without an active sketch nothing
// changes.
void TMainForm::ShowHint() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  QLabel* prompt = statusLine_->lStatus();
  const QWidget* active = QApplication::activeWindow();
  if (!active || active == this) {
    if (!currentHint_.isEmpty())
      prompt->setText(currentHint_);
    else if (const std::string idle = form->GetIdleStatusText(); !idle.empty())
      prompt->setText(QString::fromStdString(idle));
    else
      prompt->setText(statusLine_->Prompt());
  } else if (!currentHint_.isEmpty()) {
    prompt->setText(currentHint_);
  }
}

bool TMainForm::event(QEvent* event) {
  // Taken here and not passed on, as QMainWindow would show the tip in its status bar itself. An
  // empty tip clears the hint and brings the idle text back.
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
  if (iniIntegrationError_ != 0) QTimer::singleShot(0, this, [this] { FormPaint(); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == statusLine_->BottomPanel() && event->type() == QEvent::Resize) FormResize();
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    // Removed before posting, so that one wait posts one message. If the window is still not
    // exposed when the message is handled, VNWOpenDefaultSketchWindow installs the filter again.
    windowHandle()->removeEventFilter(this);
    PostMessageA(handle_, WM_VNWOPENDEFAULTSKETCHWINDOW, 0, 0);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormResize() { statusLine_->LayOut(*areaSummary_->AreaComboBox(), isMaximized()); }

void TMainForm::VNWOpenDefaultSketchWindow() {
  // The start's dialogs centre on the frame, which the window manager places and maximises
  // after it is shown and before it exposes it: until then they wait for the exposure.
  if (isVisible() && !isMinimized() && !windowHandle()->isExposed()) {
    // Gives up this call; eventFilter posts the same message again at the next expose event, and
    // the whole method then starts over.
    windowHandle()->installEventFilter(this);
    return;
  }
  try {
    OfferReadme(false);
    if (FDefineAreaOnStart) {
      // Cleared before the command runs, so that a later message takes the ordinary path below.
      // The return holds even without an active sketch: no window is opened in that case.
      FDefineAreaOnStart = false;
      if (TSketchForm* active = GetActiveSketchForm()) active->DefineArea1Click();
      return;
    }
    if (Program().VornwinRegistry &&
        Program().VornwinRegistry->Boolean(setting::cad::ShowFileOpenDialogOnStartup)) {
      // An empty sketch window is opened first, so one is there even if the user chooses no file.
      FormNewClick();
      mnuOpenClick();
    } else if (clientArea_->subWindowList().isEmpty()) {
      // Reached only with no sketch window open. With the setting on, the new window comes with
      // the define-area prompt; with it off, or without a registry, it comes without.
      if (Program().VornwinRegistry &&
          Program().VornwinRegistry->Boolean(setting::cad::ShowDefineAreaDialogOnStartup))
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

void TMainForm::subWindowActivated(QMdiSubWindow* sub) {
  // The frame itself losing the focus activates no window: the last one stays current.
  auto* window = dynamic_cast<TSketchFormWindow*>(sub);
  // With sketch windows still open a null window is ignored. Once the last has gone it is let
  // through, so that the merged menus and the page display are cleared below.
  if (!window && !windows_->SketchForms().empty()) return;
  TSketchForm* form = window ? &window->Form() : nullptr;
  // Read before FormActivate, and deactivated before the new window is activated. Activating the
  // window that is already current skips the deactivation but merges its menus again.
  TSketchForm* previous = GetActiveSketchForm();
  if (previous && previous != form) previous->FormDeactivate();
  std::vector<GroupedMenu> merged;
  if (form) {
    // Positions count from 1: the sketch window's first menu gets 1, its second 2.
    for (std::size_t index = 0; index < form->Menus().MainMenu1().size(); ++index)
      merged.push_back({form->Menus().MainMenu1()[index], static_cast<int>(index) + 1});
    form->FormActivate();
  }
  menus_->Merge(merged);
  if (!form) ShowPage(nullptr);
  statusLine_->UpdateMenuItems();
}

// Each sketch window asks about its own changes instead.
bool TMainForm::FormCloseQuery() { return true; }

// Goes through closeEvent, as the EXIT macro does, so a sketch window can still refuse.
void TMainForm::mnuExitClick() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // A sketch window that stays keeps the frame open.
  for (QMdiSubWindow* sub : clientArea_->subWindowList())
    if (!sub->close()) {
      // Windows closed before the refusal stay closed. If the second of three refuses, the first
      // is already closed, the third is not asked, and the frame stays.
      event->ignore();
      return;
    }
  event->accept();
}

}  // namespace vorn
