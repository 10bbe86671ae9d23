// The frame's own menus: their items and order, the states that follow the active
// sketch window, the Window menu's toolbars, sizes and full screen, and the Help items.

#include <QAction>
#include <QDesktopServices>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/tests/url_recorder.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// Works a live frame through its own QActions and reads back captions, check states, stored
// settings and recorded message boxes. Each test starts with the one sketch window the fixture
// opens, and closeAll() is the way to the state without one. The lookup helpers match a caption
// exactly, mnemonic ampersand included, and return null when nothing matches, while the tests use
// the result directly, so a renamed item has to be renamed here too. Toolbars are addressed by one
// index from 0 to 5, shared by bar(), the frame's ToolbarItems() and the settings tables.
class FrameMenus : public SketchWindowFixture {
 protected:
  QMenu* menu(const QString& title) const {
    // An item without a submenu is passed over before its title is read, since menu() is null for
    // it.
    for (QAction* item : frame->menuBar()->actions())
      if (item->menu() && item->menu()->title() == title) return item->menu();
    return nullptr;
  }
  // Looks at the menu's direct actions only, so an item of a submenu needs that submenu looked up
  // first, as the Size test does. Hidden actions are found too, which lets a test ask a hidden
  // item for isVisible().
  static QAction* item(const QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions())
      if (action->text() == caption) return action;
    return nullptr;
  }
  // The captions shown, separators as "-".
  static QStringList shown(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions())
      if (action->isVisible()) captions << (action->isSeparator() ? "-" : action->text());
    return captions;
  }
  QAction* button(const char* name) const { return frame->findChild<QAction*>(name); }
  QWidget* paletteButton(const char* name) const { return frame->findChild<QToolButton*>(name); }
  // The order is that of ToolbarItems(): 0 File, 1 Draw, 2 Options, 3 Palette, 4 Page, 5 Rosette.
  // Two of them are docks and not toolbars, hence the common QWidget type. The index is not
  // checked, so it must stay within 0 to 5.
  QWidget* bar(int index) const {
    QWidget* bars[] = {frame->FileToolbar(),
                       FrameChild<QToolBar>(*frame, "DrawToolbar"),
                       FrameChild<QToolBar>(*frame, "OptionsToolbar"),
                       FrameChild<QDockWidget>(*frame, "PaletteToolbar"),
                       FrameChild<QToolBar>(*frame, "PageToolbar"),
                       FrameChild<QDockWidget>(*frame, "WindowToolbarsRosette1")};
    return bars[index];
  }
  void closeAll() {
    frame->CloseAll1Click();
    // Deferred deletions wait for an event loop, and the test body runs none here. Delivering them
    // at once lets the next check see the window list already empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An ASSERT in a helper ends the helper alone; the calling test goes on after it.
    ASSERT_TRUE(frame->Windows().SketchForms().empty());
  }
  // The program's folder with the files the Help items look for.
  std::filesystem::path programFolder() const {
    // The setting holds the program's own form of the path, so it goes through mapPath before the
    // file system sees it.
    return win::mapPath(Program().VornwinRegistry->Text(setting::directories::ProgramDirectory));
  }
};

TEST_F(FrameMenus, TheMenuBarHoldsFileTheSketchMenusWindowAndHelpWithTestHidden) {
  QStringList titles;
  // Walks hidden menus as well and marks them, so a menu that is hidden and one that is gone give
  // different lists.
  for (const QAction* item : frame->menuBar()->actions())
    titles << item->text() + (item->isVisible() ? "" : " (hidden)");
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Draw", "&View", "&Tools", "&Options",
                                 "&Survey", "&Window", "&Help", "Te&st (hidden)"}));
  EXPECT_EQ(shown(menu("&Window")),
            (QStringList{"T&oolbars", "Size", "&Cascade", "&Tile", "-", "&Full Screen"}));
  EXPECT_EQ(shown(item(menu("&Window"), "T&oolbars")->menu()),
            (QStringList{"&File", "&Draw", "&Options", "&Palette", "P&age", "&Rosette"}));
  EXPECT_EQ(
      shown(menu("&Help")),
      (QStringList{"&Help Index", "&Readme Information", "&Online Manual", "-", "&Check for update",
                   "Vor&n Software's Web Page", "&Send email to Vorn Software", "-", "&About..."}));
  EXPECT_FALSE(item(menu("&Help"), "&Check for update")->isEnabled());
  EXPECT_EQ(shown(frame->PopupMenu1()).mid(0, 4),
            (QStringList{"&New File", "&Open File", "&Save File", "C&lose File"}));
  // value(4) gives an empty string when fewer than five captions are shown, so a short menu fails
  // the comparison and does not index past the end.
  EXPECT_EQ(shown(frame->PopupMenu1()).value(4), "-");
  // The single open sketch window takes the one place from WindowListStart() on, which makes the
  // size that index plus one.
  EXPECT_EQ(frame->PopupMenu1()->actions().size(), frame->WindowListStart() + 1);
}

TEST_F(FrameMenus, FileItemsAndButtonsFollowWhetherASketchWindowIsOpen) {
  // Gives the File menu an entry after E&xit, which the check of the last caption below looks for.
  frame->Windows().AddToRecentFiles("/tmp/house.VN2");
  QMenu* file = menu("&File");
  const QStringList withWindow{
      "&New",      "&Open...",       "&Import...", "Retrieve...", "&Transfer...",
      "&Save...",  "S&ave As...",    "&Export",    "&Revert",     "Dele&te...",
      "C&lose",    "&Close All",     "-",          "In&fo...",    "-",
      "&Print...", "Print Pre&view", "-",          "E&xit"};
  const QStringList withoutWindow{"&New",    "&Open...",   "Retrieve...", "&Transfer...", "&Export",
                                  "&Revert", "Dele&te...", "-",           "E&xit"};
  const char* sketchButtons[] = {"sbLine",  "sbMultiLine", "sbPolygon",  "sbRectangle", "sbCircle",
                                 "sbArc",   "sbSave",      "sbPrint",    "sbCut",       "sbCopy",
                                 "sbPaste", "sbPageLeft",  "sbPageRight"};
  // The open state has to come first, because closeAll() takes away the window that the first pass
  // needs.
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "one sketch window" : "none");
    if (!open) closeAll();
    // QMenu emits this signal just before it opens. Emitting it by hand lets the menu bring its
    // items up to date without a popup on screen.
    emit file->aboutToShow();
    const QStringList items = shown(file);
    // Recent files follow E&xit, so the list is cut just after it. Were E&xit missing, indexOf
    // would give -1, the cut list would be empty and the comparison would fail.
    EXPECT_EQ(items.mid(0, items.indexOf("E&xit") + 1), open ? withWindow : withoutWindow);
    EXPECT_TRUE(items.last().endsWith("house.VN2")) << items.last().toStdString();
    // Revert is in both expected lists, so it stays visible without a window and only its enabled
    // state changes.
    EXPECT_EQ(item(file, "&Revert")->isEnabled(), open);
    EXPECT_EQ(item(menu("&Window"), "&Cascade")->isEnabled(), open);
    EXPECT_EQ(item(menu("&Window"), "&Tile")->isEnabled(), open);
    EXPECT_EQ(item(frame->PopupMenu1(), "&Save File")->isVisible(), open);
    EXPECT_EQ(item(frame->PopupMenu1(), "C&lose File")->isVisible(), open);
    for (const char* name : sketchButtons) EXPECT_EQ(button(name)->isEnabled(), open) << name;
    EXPECT_TRUE(button("sbNew")->isEnabled());
  }
}

TEST_F(FrameMenus, EachToolbarItemTogglesItsBarAndAClosedBarUnchecksIt) {
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  ASSERT_EQ(frame->ToolbarItems().size(), 6u);
  for (int index = 0; index < 6; ++index) {
    // Every bar starts shown and checked. The first trigger must hide the bar and uncheck the
    // item, the second must undo both.
    QAction* toolbarItem = frame->ToolbarItems()[static_cast<std::size_t>(index)];
    EXPECT_TRUE(toolbarItem->isChecked());
    toolbarItem->trigger();
    // isHidden() tells whether this widget itself was hidden, whatever the state of its parents,
    // so it is the right question for a single bar.
    EXPECT_TRUE(bar(index)->isHidden()) << index;
    EXPECT_FALSE(toolbarItem->isChecked());
    toolbarItem->trigger();
    EXPECT_FALSE(bar(index)->isHidden()) << index;
    EXPECT_TRUE(toolbarItem->isChecked());
  }
  // A tool window's close box.
  FrameChild<QDockWidget>(*frame, "PaletteToolbar")->close();
  // Here the dock was closed directly and no item was triggered, so the uncheck must come from the
  // dock's own change. Index 3 is the Palette.
  EXPECT_FALSE(frame->ToolbarItems()[3]->isChecked());
}

// The size is the whole frame's, its title bar and borders included.
TEST_F(FrameMenus, SizeGivesARestoredFrameOfEachSize) {
  frame->show();
  QMenu* size = item(menu("&Window"), "Size")->menu();
  const std::pair<const char*, QSize> sizes[] = {{"640x480", {640, 480}},
                                                 {"&800x600", {800, 600}},
                                                 {"1024x768", {1024, 768}},
                                                 {"1280x1024", {1280, 1024}},
                                                 {"1600x1200", {1600, 1200}}};
  for (const auto& [caption, expected] : sizes) {
    // Maximizing before each choice makes every size prove that it restores the frame first, not
    // just the first one.
    frame->showMaximized();
    item(size, caption)->trigger();
    EXPECT_FALSE(frame->isMaximized()) << caption;
    // frameGeometry() counts the window's decorations and height() does not. For 640x480 the outer
    // size must be exactly that, and the inner height below 480.
    EXPECT_EQ(frame->frameGeometry().size(), expected) << caption;
    EXPECT_LT(frame->height(), expected.height()) << "the client area is below the title bar";
  }
}

TEST_F(FrameMenus, FullScreenHidesEveryBarAndShowsBackExactlyThoseThatWereShown) {
  // A plain window of known size, so that the last check can tell whether leaving full screen
  // brings 1024x768 back.
  frame->setWindowState(Qt::WindowNoState);
  frame->resize(1024, 768);
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  frame->ToolbarItems()[1]->trigger();  // Draw hidden before
  frame->ToolbarItems()[5]->trigger();  // Rosette hidden before
  frame->FullScreen1()->trigger();
  EXPECT_TRUE(frame->FullScreen1()->isChecked());
  EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::v2::FullScreen));
  // Indexed like bar(): false at 1 and 5, the Draw and Rosette bars hidden before. The settings
  // must keep this earlier state while full screen hides all six, since it is what the way back is
  // measured against.
  const bool stored[] = {true, false, true, true, true, false};
  const Setting<bool> keys[] = {setting::v2::FileToolbar,    setting::v2::DrawToolbar,
                                setting::v2::OptionsToolbar, setting::v2::PaletteToolbar,
                                setting::v2::PageToolbar,    setting::v2::RosetteToolbar};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(Program().VornwinRegistry->Boolean(keys[index]), stored[index]) << keys[index].name;
    EXPECT_TRUE(bar(index)->isHidden()) << index;
    EXPECT_FALSE(frame->ToolbarItems()[static_cast<std::size_t>(index)]->isChecked());
  }
  frame->FullScreen1()->trigger();
  EXPECT_FALSE(Program().VornwinRegistry->Boolean(setting::v2::FullScreen));
  for (int index = 0; index < 6; ++index) {
    // The two bars hidden beforehand must stay hidden, so showing all six again would fail at 1
    // and 5.
    EXPECT_EQ(!bar(index)->isHidden(), stored[index]) << index;
    EXPECT_EQ(frame->ToolbarItems()[static_cast<std::size_t>(index)]->isChecked(), stored[index]);
  }
  EXPECT_EQ(frame->size(), QSize(1024, 768));
}

TEST_F(FrameMenus, HelpItemsReportWhatIsMissingAndOpenThroughTheDesktop) {
  win::clearRecordedMessageBoxes();
  // Neither file has been put in the program folder yet, so both items answer with a box.
  item(menu("&Help"), "&Readme Information")->trigger();
  item(menu("&Help"), "&Online Manual")->trigger();
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Readme file not found.");
  EXPECT_EQ(boxes[1].text, "Online manual not found.");
  EXPECT_EQ(boxes[1].caption, "INFORMATION");
  // The style carries button bits besides the icon, so the mask picks out the icon part for the
  // comparison.
  EXPECT_EQ(boxes[1].style & MB_ICONMASK, MB_ICONINFORMATION);

  std::filesystem::create_directories(programFolder() / "GUIDES");
  // The stream is a temporary that closes at the end of this statement, so the manual is complete
  // on disk before the item is triggered.
  std::ofstream(programFolder() / "GUIDES" /
                Program().VornwinRegistry->Text(setting::cad::OnlineManual))
      << "manual";
  // One recorder for each scheme, so a link opened under the wrong scheme leaves the list it
  // belongs to empty.
  UrlRecorder files(QStringLiteral("file"));
  UrlRecorder web(QStringLiteral("https"));
  UrlRecorder mail(QStringLiteral("mailto"));
  item(menu("&Help"), "&Online Manual")->trigger();
  item(menu("&Help"), "Vor&n Software's Web Page")->trigger();
  item(menu("&Help"), "&Send email to Vorn Software")->trigger();
  ASSERT_EQ(files.opened.size(), 1u);
  EXPECT_TRUE(files.opened.front().toLocalFile().endsWith("GUIDES/VORNWIN2.PDF"));
  ASSERT_EQ(web.opened.size(), 1u);
  EXPECT_EQ(web.opened.front().scheme(), "https");
  ASSERT_EQ(mail.opened.size(), 1u);
  EXPECT_EQ(mail.opened.front().scheme(), "mailto");
  // The record was not cleared since the first half, so still two means that the three successful
  // opens added no box.
  EXPECT_EQ(win::recordedMessageBoxes().size(), 2u);
}

TEST_F(FrameMenus, ADesktopThatRefusesGivesTheUnableToStartTexts) {
  // A handler without the slot it names: the desktop refuses every URL of the scheme.
  QObject refusing;
  for (const char* scheme : {"https", "mailto"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &refusing, "missing");
  win::clearRecordedMessageBoxes();
  item(menu("&Help"), "Vor&n Software's Web Page")->trigger();
  item(menu("&Help"), "&Send email to Vorn Software")->trigger();
  // URL handlers are global to the process and these point at a local object. They are removed
  // before the first ASSERT, which could otherwise leave the test with them still set.
  for (const char* scheme : {"https", "mailto"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Unable to start web browser. Make sure you have it properly set-up on your system.");
  EXPECT_EQ(boxes[1].text,
            "Unable to start mail client. Make sure you have it properly set-up on your system.");
}

}  // namespace
}  // namespace vorn
