// The frame's own menus: File, Window, Help and the hidden Test menu, with the handlers
// of the Window and Help items. The sketch window's menus merge between File and Window.

#include <QAction>
#include <QDesktopServices>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <utility>

#include "app/integration/dde_server.h"
#include "app/model/advise.h"
#include "app/model/settings.h"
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

QAction* addItem(QMenu* menu, const char* caption, const char* hint,
                 const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(QString::fromLatin1(caption));
  action->setStatusTip(QString::fromLatin1(hint));
  action->setShortcut(shortcut);
  return action;
}

// The exchange file of the Test menu's INI items.
std::string testExchangeFile() { return (settings::configFolder() / "MYEXPORT.INI").string(); }

bool setting(const char* group, const char* name) {
  return VornwinRegistry && VornwinRegistry->Boolean(group, name);
}

// A file the settings name in the program's folder, as this system's path.
std::filesystem::path programFile(const std::string& name) {
  const std::string folder =
      VornwinRegistry ? VornwinRegistry->Text("Directories", "Program Directory") : std::string();
  return win::mapPath(folder + (folder.empty() || folder.back() == '\\' ? "" : "\\") + name);
}

constexpr const char* kToolbarSettings[] = {"filetoolbar",    "drawtoolbar", "optionstoolbar",
                                            "palettetoolbar", "pagetoolbar", "rosettetoolbar"};

}  // namespace

void TMainForm::buildMenus() {
  buildFileMenu();
  buildWindowMenu();
  buildHelpMenu();
  buildTestMenu();
}

void TMainForm::buildFileMenu() {
  QMenu* file = new QMenu(QStringLiteral("&File"), this);
  fileMenu_ = file;
  auto command = [&](const char* caption, const char* hint, void (TMainForm::*handler)(),
                     const QKeySequence& shortcut = {}) {
    QAction* item = addItem(file, caption, hint, shortcut);
    if (handler) connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return item;
  };
  command("&New", "Open a blank file", &TMainForm::mnuNewClick, Qt::CTRL | Qt::Key_N);
  command("&Open...", "Open a file", &TMainForm::mnuOpenClick, Qt::Key_F3);
  QAction* openDxf = command("Open &DXF...", "", nullptr);
  openDxf->setEnabled(false);
  openDxf->setVisible(false);
  QAction* import = command("&Import...", "", &TMainForm::mnuImportClick);
  connect(command("Retrieve...", "", nullptr), &QAction::triggered, this,
          [this] { HandheldDevice1Click(this); });
  connect(command("&Transfer...", "", nullptr), &QAction::triggered, this,
          [this] { Transfer1Click(this); });
  QAction* save = command("&Save...", "Save current file", &TMainForm::mnuSaveClick, Qt::Key_F2);
  QAction* saveAs =
      command("S&ave As...", "Save current file", &TMainForm::mnuSaveAsClick, Qt::Key_F12);
  QMenu* exportMenu = file->addMenu(QStringLiteral("&Export"));
  connect(addItem(exportMenu, "&Excel...", ""), &QAction::triggered, this, [this] {
    if (TSketchForm* form = GetActiveSketchForm()) ExportAreasToSpreadsheet(this, *form);
  });
  exportMenu->addAction(QStringLiteral("&Vornay Windows..."))->setVisible(false);
  QAction* saveAsIcon = command("Sa&ve As Icon...", "Save file as icon", nullptr);
  saveAsIcon->setVisible(false);
  connect(saveAsIcon, &QAction::triggered, this, [] { SaveAsIcon1Click(GetActiveSketchForm()); });
  QAction* revert = command("&Revert", "", &TMainForm::FileRevert1Click);
  command("Dele&te...", "Delete a file", &TMainForm::Delete1Click);
  QAction* close = command("C&lose", "Close current file", &TMainForm::mnuCloseClick);
  QAction* closeAll = command("&Close All", "Close all files", &TMainForm::CloseAll1Click);
  QAction* beforeInfo = file->addSeparator();
  QAction* info = command("In&fo...", "View file information", &TMainForm::Info1Click);
  QAction* beforePrint = file->addSeparator();
  QAction* print =
      command("&Print...", "Print current file", &TMainForm::mnuPrintClick, Qt::CTRL | Qt::Key_P);
  QAction* preview =
      command("Print Pre&view", "Preview current file", &TMainForm::PrintPreview1Click);
  command("P&rinter Setup...", "Configure current printer", &TMainForm::mnuPrintSetupClick)
      ->setVisible(false);
  file->addSeparator();
  exitItem_ = addItem(file, "E&xit", "Exit application", QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(exitItem_, &QAction::triggered, this, &QWidget::close);
  connect(file, &QMenu::aboutToShow, this, [this] { refillRecentMenu(); });
  sketchOnlyItems_.insert(sketchOnlyItems_.end(), {import, save, saveAs, close, info, print,
                                                   closeAll, beforeInfo, beforePrint, preview});
  sketchOnlyCommands_.push_back(revert);
  menus_->AddFrameMenu(file, 0);
}

void TMainForm::buildWindowMenu() {
  QMenu* window = new QMenu(QStringLiteral("&Window"), this);
  QMenu* toolbars = window->addMenu(QStringLiteral("T&oolbars"));
  toolbars->menuAction()->setStatusTip(QStringLiteral("Control visibility/docking of Toolbars"));
  const std::pair<const char*, QWidget*> bars[] = {
      {"&File", FileToolbar},       {"&Draw", DrawToolbar}, {"&Options", OptionsToolbar},
      {"&Palette", PaletteToolbar}, {"P&age", PageToolbar}, {"&Rosette", WindowToolbarsRosette1}};
  for (const auto& [caption, bar] : bars) {
    QAction* item = toolbars->addAction(QString::fromLatin1(caption));
    item->setCheckable(true);
    item->setChecked(!bar->isHidden());
    connect(item, &QAction::triggered, bar, &QWidget::setVisible);
    // A bar closed by its close box, or hidden by Full Screen, unchecks its item.
    auto follow = [item, bar = bar](bool) { item->setChecked(!bar->isHidden()); };
    if (auto* dock = qobject_cast<QDockWidget*>(bar))
      connect(dock, &QDockWidget::visibilityChanged, item, follow);
    else
      connect(static_cast<QToolBar*>(bar), &QToolBar::visibilityChanged, item, follow);
    ToolbarItems.push_back(item);
  }
  QMenu* size = window->addMenu(QStringLiteral("Size"));
  for (const auto& [caption, extent] :
       {std::pair{"640x480", QSize(640, 480)}, std::pair{"&800x600", QSize(800, 600)},
        std::pair{"1024x768", QSize(1024, 768)}, std::pair{"1280x1024", QSize(1280, 1024)},
        std::pair{"1600x1200", QSize(1600, 1200)}})
    connect(size->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
            [this, extent = extent] {
              setWindowState(Qt::WindowNoState);
              resize(extent);
            });
  QAction* cascade = addItem(window, "&Cascade", "Cascade all windows", Qt::CTRL | Qt::Key_F5);
  connect(cascade, &QAction::triggered, ClientArea, &QMdiArea::cascadeSubWindows);
  QAction* tile = addItem(window, "&Tile", "Tile all windows", Qt::CTRL | Qt::Key_F4);
  connect(tile, &QAction::triggered, ClientArea, &QMdiArea::tileSubWindows);
  sketchOnlyCommands_.push_back(cascade);
  sketchOnlyCommands_.push_back(tile);
  window->addSeparator();
  FullScreen1 = addItem(window, "&Full Screen", "Toggle full-screen mode", Qt::CTRL | Qt::Key_F);
  FullScreen1->setCheckable(true);
  FullScreen1->setChecked(setting("v2", "fullscreen"));
  connect(FullScreen1, &QAction::triggered, this, [this] { FullScreen1Click(); });
  // The open sketch windows follow the menu's own items.
  connect(window, &QMenu::aboutToShow, this, [this, window] {
    for (QAction* action : window->actions())
      if (action->property("sketchWindow").isValid())
        window->removeAction(action), action->deleteLater();
    for (QMdiSubWindow* sub : ClientArea->subWindowList()) {
      QAction* item = window->addAction(sub->windowTitle());
      item->setProperty("sketchWindow", true);
      connect(item, &QAction::triggered, ClientArea,
              [this, sub] { ClientArea->setActiveSubWindow(sub); });
    }
  });
  menus_->AddFrameMenu(window, 7);
}

void TMainForm::buildHelpMenu() {
  QMenu* help = new QMenu(QStringLiteral("&Help"), this);
  connect(addItem(help, "&Help Index", "Bring up the help index", Qt::Key_F1), &QAction::triggered,
          this, [] { ShowHelpIndex(); });
  connect(addItem(help, "&Readme Information", "View the README information"), &QAction::triggered,
          this, [this] { ReadmeInformation1Click(); });
  connect(addItem(help, "&Online Manual", ""), &QAction::triggered, this,
          [this] { OnlineManual1Click(); });
  help->addSeparator();
  addItem(help, "&Check for update", "")->setEnabled(false);
  connect(addItem(help, "Vor&n Software's Web Page", "View Vorn Software's web page"),
          &QAction::triggered, this, [this] { WebPage1Click(); });
  connect(addItem(help, "&Send email to Vorn Software", "Send email to Vorn Software"),
          &QAction::triggered, this, [this] { SendEmail1Click(); });
  help->addSeparator();
  connect(addItem(help, "&About...", "About Vornay Windows"), &QAction::triggered, this, [this] {
    TAboutBox about(this);
    RunModal(about);
    FocusSketchWindow();
  });
  // Hidden, so only its shortcut reaches it: Qt ignores the shortcuts of hidden items.
  QAction* advanced = addItem(help, "&Advanced Options", "", Qt::CTRL | Qt::Key_F12);
  advanced->setVisible(false);
  connect(advanced, &QAction::triggered, this, [this] {
    TAdvancedOptionsDialog options(this);
    RunModal(options);
  });
  connect(new QShortcut(advanced->shortcut(), this), &QShortcut::activated, advanced,
          &QAction::trigger);
  menus_->AddFrameMenu(help, 9);
}

void TMainForm::buildTestMenu() {
  QMenu* test = new QMenu(QStringLiteral("Te&st"), this);
  connect(test->addAction(QStringLiteral("&Export Integration Ini File")), &QAction::triggered,
          this, [] {
            if (TSketchForm* form = GetActiveSketchForm(); form && form->Panel)
              vorn::WriteIniExport(form->Panel->Instance, testExchangeFile());
          });
  connect(test->addAction(QStringLiteral("&Import Integration Ini File")), &QAction::triggered,
          this, [] {
            if (TSketchForm* form = GetActiveSketchForm(); form && form->Panel)
              ReadIniImportSubject(form->Panel->Instance, testExchangeFile());
          });
  // Each item advises its item to a partner program that keeps a loop on it.
  const std::pair<const char*, DdeSlot> updates[] = {
      {"Update Area Summary", kAreaSummarySlot}, {"Update Page List", kPageListSlot},
      {"Update Comment", kCommentSlot},          {"Update Comment Table", kCommentTableSlot},
      {"Update Subject Info", kSubjectInfoSlot}, {"Update Image", kImageSlot}};
  for (const auto& [caption, slot] : updates)
    connect(test->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
            [slot = slot] {
              if (DdeAdviseRunning(slot)) PostDdeAdvise(slot);
            });
  connect(test->addAction(QStringLiteral("Convert VFI to VNI")), &QAction::triggered, this,
          [] { ConvertVFItoVNI1Click(GetActiveSketchForm()); });
  test->menuAction()->setVisible(false);
  menus_->AddFrameMenu(test, 10);
}

void TMainForm::FullScreen1Click() {
  Handled("Virovir.TMainForm.FullScreen1Click", [&] {
    const bool on = FullScreen1->isChecked();
    if (VornwinRegistry) VornwinRegistry->SetBoolean("v2", "fullscreen", on);
    const QWidget* bars[] = {FileToolbar,    DrawToolbar, OptionsToolbar,
                             PaletteToolbar, PageToolbar, WindowToolbarsRosette1};
    for (std::size_t index = 0; index < std::size(bars); ++index) {
      auto* bar = const_cast<QWidget*>(bars[index]);
      if (on) {
        if (VornwinRegistry)
          VornwinRegistry->SetBoolean("v2", kToolbarSettings[index], !bar->isHidden());
        bar->hide();
      } else {
        bar->setVisible(setting("v2", kToolbarSettings[index]));
      }
      ToolbarItems[index]->setChecked(!bar->isHidden());
    }
  });
}

void TMainForm::ReadmeInformation1Click() { ReadmeInformationClick(this); }

void TMainForm::OnlineManual1Click() {
  Handled("Virovir.TMainForm.OnlineManual1Click", [&] {
    const std::string manual = VornwinRegistry ? VornwinRegistry->Text("CAD", "Online Manual") : "";
    const auto path = programFile("GUIDES\\" + manual);
    std::error_code error;
    if (!manual.empty() && std::filesystem::is_regular_file(path, error))
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    else
      MessageBoxA(Handle(), "Online manual not found.", "INFORMATION", MB_OK | MB_ICONINFORMATION);
  });
}

void TMainForm::WebPage1Click() {
  Handled("Virovir.TMainForm.WebPage1Click", [&] {
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral(VORN_WEB_ADDRESS))))
      AdviseMessage(
          "Unable to start web browser. Make sure you have it properly set-up on your system.");
  });
}

void TMainForm::SendEmail1Click() {
  Handled("Virovir.TMainForm.SendEmail1Click", [&] {
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:" VORN_MAIL_ADDRESS))))
      AdviseMessage(
          "Unable to start mail client. Make sure you have it properly set-up on your system.");
  });
}

}  // namespace vorn
