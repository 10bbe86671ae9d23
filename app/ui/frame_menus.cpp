// The frame's own menus as tables of rows: File, Window, Help and the hidden Test menu,
// with the handlers of the Window and Help items. The sketch window's menus merge between
// File and Window.

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <utility>

#include "app/integration/dde_server.h"
#include "app/model/advise.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/about_box.h"
#include "app/ui/advanced_options_dialog.h"
#include "app/ui/area_workbook.h"
#include "app/ui/help.h"
#include "app/ui/integration_services.h"
#include "app/ui/main_form.h"
#include "app/ui/menu_merge.h"
#include "app/ui/modal_runner.h"
#include "app/ui/open_commands.h"
#include "app/ui/save_commands.h"
#include "app/ui/readme_dialog.h"
#include "platform/settings/locations.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

using FrameMenuRow = MenuRowOf<TMainForm>;
using Row = FrameMenuRow;

// Turns a member function into a row's plain handler at compile time, so the tables below can stay
// constexpr. Members that take an argument, such as HandheldDevice1Click, don't fit this signature
// and are called through a lambda instead.
template <void (TMainForm::*handler)()>
constexpr Row::Handler FrameHandler = &CallHandler<TMainForm, handler>;

// The exchange file of the Test menu's INI items.
std::string testExchangeFile() { return (settings::configFolder() / "MYEXPORT.INI").string(); }

// A file the settings name in the program's folder, as this system's path.
std::filesystem::path programFile(const std::string& name) {
  // Without the settings store the folder is empty, and the name is then mapped on its own with no
  // backslash put before it.
  const std::string folder =
      Program().VornwinRegistry
          ? Program().VornwinRegistry->Text(setting::directories::ProgramDirectory)
          : std::string();
  return win::mapPath(folder + (folder.empty() || folder.back() == '\\' ? "" : "\\") + name);
}

// The order is part of the meaning: FullScreen1Click uses one index for this table, for its own
// list of bars and for toolbarItems_, which buildWindowMenu fills. A bar added or moved in one of
// them has to be added or moved in the others, or a bar is shown by another bar's setting.
constexpr Setting<bool> kToolbarSettings[] = {
    setting::v2::FileToolbar,    setting::v2::DrawToolbar, setting::v2::OptionsToolbar,
    setting::v2::PaletteToolbar, setting::v2::PageToolbar, setting::v2::RosetteToolbar};

// The size is the whole frame's: the title bar and borders the window manager draws round
// the client area come out of it. A maximized frame has other borders than a restored one,
// and the window manager gives it the restored ones only after it has restored it: they are
// waited for, for a moment at most, before they are taken off. A window manager slower
// than that, as on a loaded machine, gives them later: the frame is sized again once they
// come, for a few seconds.
void resizeFrame(TMainForm& frame, QSize size) {
  // The difference between the outer and the inner size, worked out afresh at each call. With
  // borders of 2 by 30 pixels, a request for 640x480 gives the client area 638x450.
  const auto borders = [&frame] { return frame.frameGeometry().size() - frame.size(); };
  // Both values have to be read before the state changes: the old borders are what the later
  // comparisons use to tell whether the window manager has answered.
  const bool wasMaximized = frame.isMaximized();
  const QSize maximized = borders();
  if (wasMaximized) {
    frame.setWindowState(Qt::WindowNoState);
    const QDeadlineTimer deadline(500);
    // The new borders reach the frame as window events, so events have to be processed here or the
    // loop would see the old ones until the deadline. Other handlers can run meanwhile.
    while (borders() == maximized && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  // Also brings back a frame that was minimized or full screen, which the branch above doesn't
  // cover.
  frame.setWindowState(Qt::WindowNoState);
  frame.resize(size - borders());
  // Done if the frame was not maximized, or if the restored borders were already known for the
  // resize above. Otherwise that resize used the maximized borders and has to be repeated.
  if (!wasMaximized || borders() != maximized) return;
  // The timer is a child of the frame, and the frame is also the connection's context, so neither
  // the timer nor its lambda outlives the frame. The lambda copies the size, the old borders and
  // the deadline because this function has returned by the time it runs.
  auto* late = new QTimer(&frame);
  const QDeadlineTimer deadline(5000);
  QObject::connect(late, &QTimer::timeout, &frame,
                   [&frame, late, size, maximized, deadline, borders] {
                     // Resizes once, on the first tick that sees other borders; the same tick then
                     // falls through to the stop below.
                     if (borders() != maximized) frame.resize(size - borders());
                     // Keeps ticking while nothing has changed and time is left. Where the
                     // restored borders equal the maximized ones, the timer runs out its five
                     // seconds and the first resize stands.
                     if (borders() == maximized && !deadline.hasExpired()) return;
                     late->stop();
                     // Deleted later rather than at once, because this code runs inside the
                     // timer's own signal.
                     late->deleteLater();
                   });
  // Ticks every 50 ms, which allows about a hundred looks before the deadline of 5000 ms.
  late->start(50);
}

// Advises the item to a partner program that keeps a loop on it.
template <DdeSlot slot>
void adviseSlot(TMainForm& frame) {
  // Without a running loop on the slot the menu item does nothing. The slot is a template argument
  // so that each instance is a plain function that fits a row's handler.
  if (frame.Dde().DdeAdviseRunning(slot)) frame.Dde().PostDdeAdvise(slot);
}

// The first string of a row is the name under which buildFileMenu finds the item again, so
// renaming a row means changing the lookups and kSketchOnlyFileItems too. The rows between
// SubmenuRow and EndSubmenuRow go into the submenu, and a row with a null handler gets no click
// connection.
constexpr Row kFileRows[] = {
    {{"mnuNew", "&New", Qt::CTRL | Qt::Key_N, 0, "Open a blank file"},
     FrameHandler<&TMainForm::mnuNewClick>},
    {{"mnuOpen", "&Open...", Qt::Key_F3, 0, "Open a file"}, FrameHandler<&TMainForm::mnuOpenClick>},
    {{"OpenDXF1", "Open &DXF..."}, nullptr, Row::Hidden | Row::Disabled},
    {{"mnuImport", "&Import..."}, FrameHandler<&TMainForm::mnuImportClick>},
    {{"HandheldDevice1", "Retrieve..."},
     [](TMainForm& frame) { frame.HandheldDevice1Click(&frame); }},
    {{"Transfer1", "&Transfer..."}, [](TMainForm& frame) { TMainForm::Transfer1Click(&frame); }},
    {{"mnuSave", "&Save...", Qt::Key_F2, 0, "Save current file"},
     FrameHandler<&TMainForm::mnuSaveClick>},
    {{"mnuSaveAs", "S&ave As...", Qt::Key_F12, 0, "Save current file"},
     FrameHandler<&TMainForm::mnuSaveAsClick>},
    SubmenuRow<TMainForm>({"Export1", "&Export"}),
    {{"Excel1", "&Excel..."}, FrameHandler<&TMainForm::Excel1Click>},
    {{"VornayWindows1", "&Vornay Windows..."}, nullptr, Row::Hidden},
    EndSubmenuRow<TMainForm>(),
    {{"SaveAsIcon1", "Sa&ve As Icon...", {}, 0, "Save file as icon"},
     FrameHandler<&TMainForm::SaveAsIcon1Click>,
     Row::Hidden},
    {{"FileRevert1", "&Revert"}, FrameHandler<&TMainForm::FileRevert1Click>},
    {{"Delete1", "Dele&te...", {}, 0, "Delete a file"}, FrameHandler<&TMainForm::Delete1Click>},
    {{"mnuClose", "C&lose", {}, 0, "Close current file"}, FrameHandler<&TMainForm::mnuCloseClick>},
    {{"CloseAll1", "&Close All", {}, 0, "Close all files"},
     FrameHandler<&TMainForm::CloseAll1Click>},
    SeparatorRow<TMainForm>("N1"),
    {{"Info1", "In&fo...", {}, 0, "View file information"}, FrameHandler<&TMainForm::Info1Click>},
    SeparatorRow<TMainForm>("N2"),
    {{"mnuPrint", "&Print...", Qt::CTRL | Qt::Key_P, 0, "Print current file"},
     FrameHandler<&TMainForm::mnuPrintClick>},
    {{"PrintPreview1", "Print Pre&view", {}, 0, "Preview current file"},
     FrameHandler<&TMainForm::PrintPreview1Click>},
    {{"mnuPrintSetup", "P&rinter Setup...", {}, 0, "Configure current printer"},
     FrameHandler<&TMainForm::mnuPrintSetupClick>,
     Row::Hidden},
    SeparatorRow<TMainForm>("N3"),
    {{"Exit1", "E&xit", Qt::ALT | Qt::Key_F4, 0, "Exit application"},
     FrameHandler<&TMainForm::mnuExitClick>},
};
// Shown only with a sketch window.
constexpr const char* kSketchOnlyFileItems[] = {
    "mnuImport", "mnuSave", "mnuSaveAs", "mnuClose", "mnuPrint",
    "CloseAll1", "N1",      "Info1",     "N2",       "PrintPreview1"};

// The bars' items follow their bars rather than a handler (below).
constexpr Row kWindowRows[] = {
    SubmenuRow<TMainForm>(
        {"Toolbars1", "T&oolbars", {}, 0, "Control visibility/docking of Toolbars"}),
    {{"FileToolbar1", "&File"}, nullptr, Row::Checkable},
    {{"DrawToolbar1", "&Draw"}, nullptr, Row::Checkable},
    {{"OptionsToolbar1", "&Options"}, nullptr, Row::Checkable},
    {{"PaletteToolbar1", "&Palette"}, nullptr, Row::Checkable},
    {{"PageToolbar1", "P&age"}, nullptr, Row::Checkable},
    {{"RosetteToolbar1", "&Rosette"}, nullptr, Row::Checkable},
    EndSubmenuRow<TMainForm>(),
    SubmenuRow<TMainForm>({"Size1", "Size"}),
    {{"Size640", "640x480"},
     [](TMainForm& frame) {
       resizeFrame(frame, {640, 480});
     }},
    {{"Size800", "&800x600"},
     [](TMainForm& frame) {
       resizeFrame(frame, {800, 600});
     }},
    {{"Size1024", "1024x768"},
     [](TMainForm& frame) {
       resizeFrame(frame, {1024, 768});
     }},
    {{"Size1280", "1280x1024"},
     [](TMainForm& frame) {
       resizeFrame(frame, {1280, 1024});
     }},
    {{"Size1600", "1600x1200"},
     [](TMainForm& frame) {
       resizeFrame(frame, {1600, 1200});
     }},
    EndSubmenuRow<TMainForm>(),
    {{"Cascade1", "&Cascade", Qt::CTRL | Qt::Key_F5, 0, "Cascade all windows"},
     [](TMainForm& frame) { frame.ClientArea()->cascadeSubWindows(); }},
    {{"Tile1", "&Tile", Qt::CTRL | Qt::Key_F4, 0, "Tile all windows"},
     [](TMainForm& frame) { frame.ClientArea()->tileSubWindows(); }},
    SeparatorRow<TMainForm>("N4"),
    {{"FullScreen1", "&Full Screen", Qt::CTRL | Qt::Key_F, 0, "Toggle full-screen mode"},
     FrameHandler<&TMainForm::FullScreen1Click>,
     Row::Checkable},
};

// Check for update has neither a handler nor an enabled state, so it is shown but can't be chosen.
constexpr Row kHelpRows[] = {
    {{"HelpIndex1", "&Help Index", Qt::Key_F1, 0, "Bring up the help index"},
     [](TMainForm&) { ShowHelpIndex(); }},
    {{"ReadmeInformation1", "&Readme Information", {}, 0, "View the README information"},
     FrameHandler<&TMainForm::ReadmeInformation1Click>},
    {{"OnlineManual1", "&Online Manual"}, FrameHandler<&TMainForm::OnlineManual1Click>},
    SeparatorRow<TMainForm>("N5"),
    {{"CheckForUpdate1", "&Check for update"}, nullptr, Row::Disabled},
    {{"WebPage1", "Vor&n Software's Web Page", {}, 0, "View Vorn Software's web page"},
     FrameHandler<&TMainForm::WebPage1Click>},
    {{"SendEmail1", "&Send email to Vorn Software", {}, 0, "Send email to Vorn Software"},
     FrameHandler<&TMainForm::SendEmail1Click>},
    SeparatorRow<TMainForm>("N6"),
    {{"About1", "&About...", {}, 0, "About Vornay Windows"},
     [](TMainForm& frame) {
       // The box lives on the stack, since RunModal returns only when it has been closed.
       TAboutBox about(&frame);
       RunModal(about);
       // Gives the focus back to the sketch window after the modal box, so that typing goes on
       // there.
       frame.FocusSketchWindow();
     }},
    // Hidden, so only its shortcut reaches it.
    {{"AdvancedOptions1", "&Advanced Options", Qt::CTRL | Qt::Key_F12},
     [](TMainForm& frame) {
       TAdvancedOptionsDialog options(&frame);
       RunModal(options);
     },
     Row::Hidden},
};

// The menu itself is hidden by buildMenus. The INI items share one file, so what Export writes is
// what Import reads back; the Update items each advise one slot.
constexpr Row kTestRows[] = {
    {{"ExportIntegrationIniFile1", "&Export Integration Ini File"},
     [](TMainForm& frame) {
       // Does nothing without an active sketch window or when that window has no panel, as the
       // instance to export comes from the panel.
       if (TSketchForm* form = GetActiveSketchForm(); form && form->Panel())
         frame.IniFiles().WriteIniExport(form->Panel()->Instance, testExchangeFile());
     }},
    {{"ImportIntegrationIniFile1", "&Import Integration Ini File"},
     [](TMainForm& frame) {
       // The same condition as for the export: the import needs an existing sketch to read into
       // and doesn't open one.
       if (TSketchForm* form = GetActiveSketchForm(); form && form->Panel())
         frame.IniFiles().ReadIniImportSubject(form->Panel()->Instance, testExchangeFile());
     }},
    {{"UpdateAreaSummary1", "Update Area Summary"}, adviseSlot<kAreaSummarySlot>},
    {{"UpdatePageList1", "Update Page List"}, adviseSlot<kPageListSlot>},
    {{"UpdateComment1", "Update Comment"}, adviseSlot<kCommentSlot>},
    {{"UpdateCommentTable1", "Update Comment Table"}, adviseSlot<kCommentTableSlot>},
    {{"UpdateSubjectInfo1", "Update Subject Info"}, adviseSlot<kSubjectInfoSlot>},
    {{"UpdateImage1", "Update Image"}, adviseSlot<kImageSlot>},
    {{"ConvertVFItoVNI1", "Convert VFI to VNI"}, FrameHandler<&TMainForm::ConvertVFItoVNI1Click>},
};

}  // namespace

// Builds one menu from its table, connects the rows that have handlers and passes the menu to
// menus_ with its place on the bar. The menu is returned so that callers can look up items by name
// or hide it.
QMenu* TMainForm::addFrameMenu(const char* caption, std::span<const FrameMenuRow> rows,
                               int position) {
  auto* menu = new QMenu(QString::fromLatin1(caption), this);
  AddMenuRowsOf<TMainForm>(*menu, rows, [this](QAction& item, const FrameMenuRow& row) {
    // Leaves rows without a handler unconnected. The toolbar items are among them and are
    // connected to their bars in buildWindowMenu.
    if (!row.OnClick) return;
    // The handler is a plain function that takes the frame, so it is copied into the lambda and
    // called with this frame when the item is triggered.
    connect(&item, &QAction::triggered, this, [this, handler = row.OnClick] { handler(*this); });
    // Qt ignores the shortcuts of hidden items; the frame keeps the shortcut alive.
    if ((row.Flags & FrameMenuRow::Hidden) && HasShortcut(row.Row))
      connect(new QShortcut(QKeySequence(row.Row.shortcut), this), &QShortcut::activated, &item,
              &QAction::trigger);
  });
  // The position orders the frame's menus among the merged ones: File has 0, Window 7, Help 9 and
  // Test 10, which leaves the numbers from 1 to 6 free between File and Window.
  menus_->AddFrameMenu(menu, position);
  return menu;
}

// The toolbars have to exist before this is called, because buildWindowMenu reads their state and
// connects to them.
void TMainForm::buildMenus() {
  buildFileMenu();
  buildWindowMenu();
  addFrameMenu("&Help", kHelpRows, 9);
  // Hiding the menu's action takes the title off the bar while the menu and its items stay in
  // place.
  addFrameMenu("Te&st", kTestRows, 10)->menuAction()->setVisible(false);
}

void TMainForm::buildFileMenu() {
  fileMenu_ = addFrameMenu("&File", kFileRows, 0);
  const auto item = [this](const char* name) {
    // The search goes by object name and gives null for a name the table doesn't have, so a
    // misspelt name ends up as a null pointer in the lists below.
    return fileMenu_->findChild<QAction*>(QString::fromLatin1(name));
  };
  exitItem_ = item("Exit1");
  for (const char* name : kSketchOnlyFileItems) sketchOnlyItems_.push_back(item(name));
  // Revert goes into the list that also takes Cascade and Tile, not into the one for items that
  // are shown only with a sketch window.
  sketchOnlyCommands_.push_back(item("FileRevert1"));
  // The recent files are filled in each time the menu opens, so they needn't be kept up to date in
  // between.
  connect(fileMenu_, &QMenu::aboutToShow, this, [this] { refillRecentMenu(); });
}

void TMainForm::buildWindowMenu() {
  QMenu* window = addFrameMenu("&Window", kWindowRows, 7);
  const auto item = [window](const char* name) {
    // findChild also searches the submenus, which is how the bar items inside Toolbars are found
    // from the Window menu.
    return window->findChild<QAction*>(QString::fromLatin1(name));
  };
  // Pairs each item with its bar, in the order of kToolbarSettings. The bars are held as plain
  // widgets because they may be dock widgets or toolbars.
  const std::pair<const char*, QWidget*> bars[] = {
      {"FileToolbar1", fileToolbar_},       {"DrawToolbar1", drawToolbar_},
      {"OptionsToolbar1", optionsToolbar_}, {"PaletteToolbar1", paletteToolbar_},
      {"PageToolbar1", pageToolbar_},       {"RosetteToolbar1", windowToolbarsRosette1_}};
  for (const auto& [name, bar] : bars) {
    QAction* toggle = item(name);
    // isHidden tells whether the bar itself was hidden. isVisible would be false for every bar as
    // long as the frame has not been shown, and would uncheck them all at start.
    toggle->setChecked(!bar->isHidden());
    // triggered fires when the user picks the item, not on setChecked, so the follow function
    // below can set the check mark without moving the bar again.
    connect(toggle, &QAction::triggered, bar, &QWidget::setVisible);
    // A bar closed by its close box, or hidden by Full Screen, unchecks its item.
    auto follow = [toggle, bar = bar](bool) { toggle->setChecked(!bar->isHidden()); };
    // The two classes each declare their own visibilityChanged. Whatever is not a dock widget is
    // cast to QToolBar unchecked, so another kind of widget must not be put into the list. The
    // signal's flag is ignored: for a dock it also turns false when another tab covers it, while
    // isHidden doesn't.
    if (auto* dock = qobject_cast<QDockWidget*>(bar))
      connect(dock, &QDockWidget::visibilityChanged, toggle, follow);
    else
      connect(static_cast<QToolBar*>(bar), &QToolBar::visibilityChanged, toggle, follow);
    // The place in this list is the index that FullScreen1Click uses.
    toolbarItems_.push_back(toggle);
  }
  sketchOnlyCommands_.push_back(item("Cascade1"));
  sketchOnlyCommands_.push_back(item("Tile1"));
  fullScreen1_ = item("FullScreen1");
  // Shows the stored mode in the menu; as setChecked doesn't emit triggered, FullScreen1Click is
  // not run by this.
  fullScreen1_->setChecked(SettingOn(setting::v2::FullScreen));
  // The open sketch windows follow the menu's own items.
  connect(window, &QMenu::aboutToShow, this, [this, window] {
    // Takes out the entries of the last opening, known by the property set below, and leaves the
    // table's own items. actions() returns a list of its own, so removing from the menu doesn't
    // disturb the loop.
    for (QAction* action : window->actions())
      if (action->property("sketchWindow").isValid())
        window->removeAction(action), action->deleteLater();
    for (QMdiSubWindow* sub : clientArea_->subWindowList()) {
      QAction* entry = window->addAction(sub->windowTitle());
      // The mark by which the next opening finds and removes this entry; without it the window
      // list would grow with every opening.
      entry->setProperty("sketchWindow", true);
      connect(entry, &QAction::triggered, clientArea_,
              [this, sub] { clientArea_->setActiveSubWindow(sub); });
    }
  });
}

// Going to full screen stores which bars are shown and hides them all; leaving it shows the bars
// again as stored. If Palette was hidden before, false is stored for it and it stays hidden
// afterwards.
void TMainForm::FullScreen1Click() {
  Handled("Virovir.TMainForm.FullScreen1Click", [&] {
    // A checkable item has already changed its check mark when triggered arrives, so this is the
    // new mode, not the old one.
    const bool on = fullScreen1_->isChecked();
    if (Program().VornwinRegistry)
      Program().VornwinRegistry->SetBoolean(setting::v2::FullScreen, on);
    const QWidget* bars[] = {fileToolbar_,    drawToolbar_, optionsToolbar_,
                             paletteToolbar_, pageToolbar_, windowToolbarsRosette1_};
    for (std::size_t index = 0; index < std::size(bars); ++index) {
      auto* bar = const_cast<QWidget*>(bars[index]);
      if (on) {
        // Has to come before hide(), or each bar would be stored as hidden and none would return
        // on leaving the mode.
        if (Program().VornwinRegistry)
          Program().VornwinRegistry->SetBoolean(kToolbarSettings[index], !bar->isHidden());
        bar->hide();
      } else {
        bar->setVisible(SettingOn(kToolbarSettings[index]));
      }
      // Sets the item from the bar's real state, so that menu and bar agree in both directions of
      // the switch.
      toolbarItems_[index]->setChecked(!bar->isHidden());
    }
  });
}

void TMainForm::ShowReadme() {
  TReadmeDialog dialog(this);
  RunModal(dialog);
}

// With force the start setting is skipped, but the file must still exist. A missing file is passed
// over silently, which suits a call at start.
void TMainForm::OfferReadme(bool force) {
  const std::string file = ReadmeFileName();
  if ((force || ReadmeAtStart()) && !file.empty() && std::filesystem::exists(file)) ShowReadme();
}

// Checks for the file itself because OfferReadme says nothing when it is missing, and a user who
// chose the item needs an answer.
void TMainForm::ReadmeInformation1Click() {
  const std::string file = ReadmeFileName();
  if (file.empty() || !std::filesystem::exists(file)) {
    AdviseMessage("Readme file not found.");
    return;
  }
  OfferReadme(true);
}

void TMainForm::OnlineManual1Click() {
  Handled("Virovir.TMainForm.OnlineManual1Click", [&] {
    // Without the settings store the name is empty, which leads to the same message as a missing
    // manual.
    const std::string manual = Program().VornwinRegistry
                                   ? Program().VornwinRegistry->Text(setting::cad::OnlineManual)
                                   : "";
    // An empty manual name makes this the GUIDES folder itself, which is why the name is tested
    // again below.
    const auto path = programFile("GUIDES\\" + manual);
    // With an error code, is_regular_file returns false for an unreadable path instead of
    // throwing.
    std::error_code error;
    if (!manual.empty() && std::filesystem::is_regular_file(path, error))
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    else
      MessageBoxA(Handle(), "Online manual not found.", "INFORMATION", MB_OK | MB_ICONINFORMATION);
  });
}

void TMainForm::WebPage1Click() {
  Handled("Virovir.TMainForm.WebPage1Click", [&] {
    // The address macro has to be a string literal, as QStringLiteral builds its text at compile
    // time. The message appears when Qt reports that it couldn't open the address.
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral(VORN_WEB_ADDRESS))))
      AdviseMessage(
          "Unable to start web browser. Make sure you have it properly set-up on your system.");
  });
}

void TMainForm::SendEmail1Click() {
  Handled("Virovir.TMainForm.SendEmail1Click", [&] {
    // The compiler joins the two adjacent literals into one mailto address, so the mail macro must
    // be a plain literal without the scheme.
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:" VORN_MAIL_ADDRESS))))
      AdviseMessage(
          "Unable to start mail client. Make sure you have it properly set-up on your system.");
  });
}

}  // namespace vorn
