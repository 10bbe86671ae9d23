// The sketch window: making it with its menus and panel, its activation, paint and
// resize, the idle status text, and closing it.

#include "app/sketch/sketch_form.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <filesystem>
#include <vector>

#include "app/model/dde_status.h"
#include "app/model/environment.h"
#include "app/model/settings.h"
#include "app/model/debug_server.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/recent_documents.h"
#include "app/sketch/sketch_form_window.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "display/kvviewport.h"
#include "rubberband/vndraw.h"
#include "platform/ui/window_api.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Runs a sketch window from creation to teardown. FormCreate builds the window, its client widget
// and its menus; MakeSketchArea later adds the drawing panel, and until then panel_ is null and
// the methods that need it do nothing or return null. The sketch is reached through the panel: its
// instance holds the block, the block the sketch file, and the file the current page, with a null
// check along the way. On closing, FormCloseQuery settles saving and client locks, and FormDestroy
// then releases the instance and updates the recent lists.
constexpr const char* kIdleStatusText = "Press Alt+first letter to select menu or select w/ mouse.";

// The colour is packed with red in the low byte, then green, then blue. The fallback 8421504 is
// 0x808080, which unpacks to 128, 128, 128, a middle grey; a stored 255 would be pure red.
QColor formColor(const ProgramState& state) {
  const std::int32_t code =
      state.VornwinRegistry ? state.VornwinRegistry->Integer(setting::v2::FormColor) : 8421504;
  return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
}

}  // namespace

// The window stops being the active one before any of its parts go.
TSketchForm::~TSketchForm() {
  // The test matters when several sketches are open: destroying an inactive window must leave the
  // active one registered.
  if (ActiveSketchWindow() == this) SetActiveSketchWindow(nullptr);
}

void TSketchForm::Activate() { SetActiveSketchWindow(this); }

// The model's active window as a sketch form; null when there is none or it is a window
// of another kind.
TSketchForm* GetActiveSketchForm() { return dynamic_cast<TSketchForm*>(ActiveSketchWindow()); }

void ShowInformation(const TSketchForm& form, const char* text, const char* title) {
  MessageBoxA(form.Panel() ? form.Panel()->hwnd() : nullptr, text, title,
              MB_OK | MB_ICONINFORMATION);
}

WindowInstance* TSketchForm::Instance() { return panel_ ? &panel_->Instance : nullptr; }

InstanceBlock* TSketchForm::Block() const {
  return panel_ ? panel_->Instance.Block.get() : nullptr;
}

TSketchFile* TSketchForm::sketchFile() const {
  const InstanceBlock* block = Block();
  return block ? block->SketchFile : nullptr;
}

TSketchPage* TSketchForm::CurrentPage() const {
  const TSketchFile* sketch = sketchFile();
  return sketch ? sketch->CurrentPage : nullptr;
}

void TSketchForm::RefreshScreen2Click() {
  if (!panel_) return;
  // The flag is raised before the invalidation, so the paint that follows finds it set. FormPaint,
  // by contrast, invalidates without raising it.
  if (panel_->Instance.Block) panel_->Instance.Block->RepaintPending = 1;
  if (panel_->Instance.Window) InvalidateRect(panel_->Instance.Window, nullptr, FALSE);
}

TSketchForm* TSketchForm::FormCreate(QWidget* clientArea, ProgramState& state) {
  auto* window = new TSketchFormWindow(state);
  TSketchForm& form = window->Form();
  TDebugServer* debug = state.DebugServer;
  if (debug) debug->EnterMethod("TSketchForm.FormCreate");
  Traced("Sktchfrm.TSketchForm.FormCreate", [&] {
    auto* client = new QWidget(window);
    client->setAutoFillBackground(true);
    // The client must be the window's widget before ApplyFormColor runs, since that method looks
    // it up there and returns without effect when it finds none.
    window->setWidget(client);
    form.ApplyFormColor();
    window->installEventFilter(window);
    client->installEventFilter(window);
    form.menus_.Create(form, *client);
    form.SyncToggleMenus();
    form.DisableSurveyMenus();
    // The callback holds a reference to the form, so the subscription must not outlive it; keeping
    // it in a member of the form ties the two together.
    form.sketchChanges_ =
        SubscribeToSketchChanges([&form](const TSketchFile& sketch, SketchChange change) {
          form.sketchChanged(sketch, change);
        });
    if (auto* area = qobject_cast<QMdiArea*>(clientArea)) area->addSubWindow(window);
  });
  if (debug) debug->ExitMethod("TSketchForm.FormCreate");
  return &form;
}

void TSketchForm::FormPaint() {
  if (panel_) InvalidateRect(panel_->hwnd(), nullptr, FALSE);
}

// The close action: the window is freed once closed.
void TSketchForm::FormClose() {
  // Qt deletes the window only after an accepted close, so setting the attribute here destroys
  // nothing yet.
  if (window_) window_->setAttribute(Qt::WA_DeleteOnClose);
}

void TSketchForm::ApplyFormColor() {
  QWidget* client = window_ ? window_->widget() : nullptr;
  if (!client) return;
  // Works on a copy of the client's palette so that its other colour roles stay as they were.
  QPalette colours = client->palette();
  colours.setColor(QPalette::Window, formColor(State()));
  client->setPalette(colours);
}

TSketchForm* TSketchForm::TargetForm() {
  TSketchForm* active = GetActiveSketchForm();
  return active ? active : this;
}

void TSketchForm::SyncToggleMenus() {
  menus_.Check("ToGrid1", SettingOn(State(), setting::cad::SnapOn));
  // Installed whatever the grid setting says; the check mark above does not decide it.
  SetSnapProc(SketchSnapProc);
  menus_.Check("GeometricAlignOn1", SettingOn(State(), setting::cad::GeometricsOn));
  menus_.Check("To4590Degrees1", SettingOn(State(), setting::cad::OrthoOn));
  menus_.Check("FreeFormOn1", State().EnvironmentObject && State().EnvironmentObject->FreeFormMode);
  menus_.Check("Grid1", SettingOn(State(), setting::cad::GridOn));
  menus_.Check("AbbreviateCalls1", SettingOn(State(), setting::survey::SurveyShortCalls));
}

void TSketchForm::MakeSketchArea() {
  Traced("Sktchfrm.TSketchForm.MakeSketchArea", [&] {
    auto* panel = new TSketchPanel(window_->widget(), State());
    panel->platformWindow().setBackground(RGB(255, 255, 255));
    panel_ = panel;
    panel->installEventFilter(window_);
    panel->Form = this;
    panel->PopupMenu = menus_.SketchAreaPopup();
    // Taken from the new panel so that the first FormActivate, which writes this value back,
    // leaves the panel's cursor unchanged.
    savedCrossHair_ = panel->CrossHairCursor();
    menus_.Check("CrosshairCursor1", savedCrossHair_);
    FormResize();
  });
}

std::string TSketchForm::GetIdleStatusText() const {
  if (panel_ && panel_->CommandSet().ActiveCommand()) return "";
  return kIdleStatusText;
}

void TSketchForm::FormActivate() {
  TSketchPanel* panel = panel_;
  if (!panel) return;
  Activate();
  // Puts back what FormDeactivate stored, so the crosshair choice survives a switch to another
  // window.
  panel->SetCrossHairCursor(savedCrossHair_);
  TSketchFile* sketch = sketchFile();
  if (sketch) {
    CurrentPageScope::MakeCurrent(sketch->CurrentPage);
    panel->update();
  }
  if (sketch && sketch->CurrentPage && sketch->CurrentPage->ScreenContext)
    kv_resize_vports(sketch->CurrentPage->ScreenContext, panel->width(), panel->height());
}

void TSketchForm::FormDeactivate() {
  if (const TSketchPanel* panel = panel_) savedCrossHair_ = panel->CrossHairCursor();
}

void TSketchForm::FormResize() { FitPagesToWindow(); }

// Returns whether the window may close. A modified sketch is offered for saving first, then a
// sketch bound to a client goes through the lock check, and a refusal at either stage keeps the
// window open.
bool TSketchForm::FormCloseQuery() {
  bool canClose = true;
  const InstanceBlock* block = Block();
  const std::uint32_t flags = block ? block->IntegrationFlags : 0;
  // Stays 0 when nothing was modified and no question was asked. That differs from IDCANCEL and
  // IDYES, so an unmodified sketch still reaches the lock check below but is not marked as saved.
  int answer = 0;
  if (IsModified()) {
    const std::string question = "Save " + FFileName + "?";
    answer =
        MessageBoxA(nullptr, question.c_str(), kApplicationTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
      canClose = false;
    } else if (answer == IDYES) {
      // The window asked is the one saved, and it closes only once its file is written.
      canClose = Frame::Windows().SaveSketchForm(*this);
      if (canClose && (flags & kOpenedByIniIntegration)) Frame::Windows().WriteIniExport(*this);
    } else {
      // Answering No drops the modified mark, so a later IsModified does not raise the same
      // question about the discarded changes.
      SetModified(false);
    }
  }
  if (answer != IDCANCEL && canClose && (flags & kBoundToDdeClient)) {
    if (flags & kLockedByClient) {
      const std::string text = std::string("An integration client has locked this sketch record.") +
                               "\n\r" +
                               "Do you wish to disregard the lock and force this sketch to close?";
      // This answer replaces canClose, so a sketch just saved with Yes still stays open when the
      // user respects the lock; the client is then told through the status call below.
      canClose = MessageBoxA(nullptr, text.c_str(), "Notice", MB_YESNO) == IDYES;
      if (!canClose) SetDdeStatusRequestClose();
    } else if (answer == IDYES) {
      Frame::Windows().SetSavedForIntegration(true);
    }
  }
  if (canClose && Frame::Windows().SavedForIntegration())
    Frame::Windows().RefreshIntegrationData(*this);
  return canClose;
}

void TSketchForm::FormDestroy() {
  Handled("Sktchfrm.TSketchForm.FormDestroy", [&] {
    if (TSketchPanel* panel = panel_) {
      // The flags live in the instance's block, so they have to be read before DestroyInstance.
      if (panel->Instance.Block && (panel->Instance.Block->IntegrationFlags & kBoundToDdeClient)) {
        // FILE;OPEN, which the client may send as soon as it fetches "CLOSE", opens a new
        // bound sketch.
        panel->Instance.State.DdeOpenReady = true;
        PostDdeStatusClose();
      }
      DestroyInstance(panel->Instance);
      // From here on Panel, Block and CurrentPage give null, so later calls on the form cannot
      // reach the destroyed instance.
      panel_ = nullptr;
    }
    CloseModelessDialogs();
    Frame::Windows().SignalIntegrationWindow();
    Frame::Windows().RenewPartnerFileNo(FFileName);
    if (!FFileName.empty()) Frame::Windows().AddToRecentFiles(FFileName);
    // The first six characters are compared without regard to case, so "NoName1" is kept out. A
    // name must also exist on disk, which the recent files list above does not ask for.
    if (QString::fromStdString(FFileName).left(6).toUpper() != QStringLiteral("NONAME") &&
        std::filesystem::exists(FFileName))
      AddToRecentDocuments(FFileName);
    // A count of one is this window still listed and zero is this window already gone; either way
    // no other sketch remains to supply a current page.
    const bool last = Frame::Windows().SketchForms().size() <= 1;
    if (last) CurrentPageScope::MakeCurrent(nullptr);
  });
}

void TSketchForm::CloseModelessDialogs() {
  // Matches are gathered first and deleted afterwards, because deleting during the walk could
  // leave dangling raw pointers in the list being walked. A QPointer turns null when its widget
  // dies, and deleting null does nothing.
  std::vector<QPointer<QWidget>> found;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QStringLiteral("TTextEntryDialog") ||
        window->objectName() == QStringLiteral("TIconSelectionDialog") ||
        window->objectName() == QStringLiteral("TSurveyInputDialog") ||
        window->objectName() == QStringLiteral("TViewDeedCallDialog"))
      found.emplace_back(window);
  // One dialog may own another: each goes only while it still exists.
  for (const QPointer<QWidget>& window : found) delete window.data();
}

}  // namespace vorn
