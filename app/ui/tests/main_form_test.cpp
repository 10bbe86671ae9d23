// The frame window: first and second starts, a damaged code table, the status bar and its
// read-outs, full-screen drawing and what Exit stores.

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QShortcut>
#include <QTest>
#include <QToolBar>
#include <QDockWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_page.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/dial_panel.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/paint_counter.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/settings/registry_store.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

using MainFormTest = ProgramFixture;

// Reads the current user's hive afresh through a store of its own instead of the program's
// registry object, so the answer is what has been stored by then. That lets a test ask both while
// the program runs and after it has ended.
std::string storedShowCmd() {
  return settings::RegistryStore(settings::Hive::CurrentUser)
      .read()
      ->text("Software\\Vornay Software\\Configuration\\Windows\\TMainForm", "ShowCmd", "");
}

TEST_F(MainFormTest, FirstStartOpensOneUntitledSketchInAMaximizedFrameAndWritesTheTable) {
  start();
  TMainForm& frame = program->MainWindow();
  EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
  // Asked while the program still runs, so the start itself must have stored the state; nothing
  // here waits for an exit.
  EXPECT_EQ(storedShowCmd(), "3");
  EXPECT_EQ(QCoreApplication::applicationName(), "Vornay Windows");
  // The folder comes from the setting and goes through win::mapPath to become a path
  // std::filesystem can look up, so the check follows the setting and no fixed place.
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(win::mapPath(Program().VornwinRegistry->Text(
                                  setting::directories::AreaCodeTableDirectory))) /
                              kAreaCodeTableFile));
  // An assertion that stops the test, because front() on an empty list of sub-windows is
  // undefined.
  ASSERT_EQ(frame.ClientArea()->subWindowList().size(), 1);
  EXPECT_EQ(frame.ClientArea()->subWindowList().front()->windowTitle(),
            "NONAME01.VN2 (1 of 1)  Scale 1:10");
  EXPECT_EQ(frame.StatusLine().lStatus()->text(),
            "Press Alt+first letter to select menu or select w/ mouse.");
  EXPECT_EQ(frame.AreaSummary().AreaComboBox()->currentText(), "N/A");
  EXPECT_FALSE(frame.AreaSummary().AreaComboBox()->isEnabled());
}

// An item without a shortcut that carried the unknown key would widen its menu by an empty
// shortcut column, and a hidden one would hold a shortcut no key reaches.
TEST_F(MainFormTest, NoMenuItemOfTheFrameOrTheSketchWindowCarriesAnEmptyShortcut) {
  start();
  // Qt counts a sequence made of Key_unknown as not empty, so isEmpty() alone would take it for a
  // real shortcut; the first key has to be compared as well.
  const auto unknown = [](const QKeySequence& keys) {
    return !keys.isEmpty() && keys[0].key() == Qt::Key_unknown;
  };
  // The search goes down through all descendants, so the actions of the sketch window inside the
  // client area are found along with those of the frame.
  const QList<QAction*> items = program->MainWindow().findChildren<QAction*>();
  int withShortcut = 0;
  for (const QAction* item : items) {
    EXPECT_FALSE(unknown(item->shortcut())) << item->objectName().toStdString();
    if (!item->shortcut().isEmpty()) ++withShortcut;
  }
  // QShortcut objects are separate from the shortcuts held by actions, so the loop above does not
  // see them.
  for (const QShortcut* shortcut : program->MainWindow().findChildren<QShortcut*>())
    EXPECT_FALSE(unknown(shortcut->key())) << shortcut->objectName().toStdString();
  // The two lower bounds keep the test from passing on nothing: with an empty list of actions the
  // loops above would check no item and still succeed.
  EXPECT_GT(items.size(), 100);
  EXPECT_GT(withShortcut, 10);
}

TEST_F(MainFormTest, ASecondStartRestoresTheSavedState) {
  start();
  // The maximized state is left before the geometry is set, so that 900 by 700 is the size of the
  // normal window.
  program->MainWindow().setWindowState(Qt::WindowNoState);
  program->MainWindow().setGeometry(40, 50, 900, 700);
  // Ending the program is what stores the window's state. The value is read between the two runs,
  // before the second start can write its own.
  program.reset();
  EXPECT_EQ(storedShowCmd(), "1");
  start();
  EXPECT_FALSE(program->MainWindow().windowState() & Qt::WindowMaximized);
  EXPECT_EQ(program->MainWindow().size(), QSize(900, 700));
}

TEST_F(MainFormTest, ADamagedCodeTableIsReportedAndLeftAloneWhileTheDefaultsServe) {
  {
    // The folder of the table is needed before the program exists, so a temporary registry object
    // stands in to supply the setting.
    TVornwinRegistry registry;
    Program().VornwinRegistry = &registry;
    std::filesystem::path table =
        std::filesystem::path(
            win::mapPath(registry.Text(setting::directories::AreaCodeTableDirectory))) /
        kAreaCodeTableFile;
    // An output stream creates a file but no folders, and before the first start the table's
    // folder may not exist.
    std::filesystem::create_directories(table.parent_path());
    // The unnamed stream closes at the end of this statement, so the damaged bytes are in the file
    // before start() looks for the table.
    std::ofstream(table, std::ios::binary) << "TPF0 damaged";
    // Program() outlives this block while the registry does not, so the pointer is cleared before
    // it would dangle.
    Program().VornwinRegistry = nullptr;
  }
  start();
  EXPECT_FALSE(win::recordedMessageBoxes().empty());
  // Checked before the list is dereferenced. Categories that are not empty show that a table is in
  // use although the file could not supply one.
  ASSERT_NE(Program().DDAList, nullptr);
  EXPECT_FALSE(Program().DDAList->Categories.empty());
}

TEST_F(MainFormTest, StatusBarFollowsItsFormulaAtTwoWidths) {
  start();
  TMainForm& frame = program->MainWindow();
  for (int width : {700, 1200}) {
    frame.StatusLine().BottomPanel()->resize(width, frame.StatusLine().BottomPanel()->height());
    // Only the bottom panel was resized, not the frame, so the layout is asked for directly.
    frame.FormResize();
    // The sum takes the combo box and the six read-outs named below. The survey call panel is left
    // out, since it is placed from the right edge.
    int panels = frame.AreaSummary().AreaComboBox()->width();
    for (QLabel* panel :
         {FrameChild<QLabel>(frame, "DrawnCaption"), FrameChild<QLabel>(frame, "NorthSouthP"),
          FrameChild<QLabel>(frame, "RiseP"), FrameChild<QLabel>(frame, "EastWestP"),
          FrameChild<QLabel>(frame, "RunP"), FrameChild<QLabel>(frame, "DistanceP")})
      panels += panel->width();
    // The prompt line takes what the others leave. If the panels keep their widths, going from 700
    // to 1200 makes it exactly 500 wider.
    EXPECT_EQ(frame.StatusLine().lStatus()->width(), width - panels - 43);
    // From here each position is checked against a neighbour's measured place, so one panel that
    // is off shows up at its own check.
    EXPECT_EQ(frame.AreaSummary().AreaComboBox()->x(),
              frame.StatusLine().lStatus()->x() + frame.StatusLine().lStatus()->width() + 3);
    EXPECT_EQ(
        FrameChild<QLabel>(frame, "DrawnCaption")->x(),
        frame.AreaSummary().AreaComboBox()->x() + frame.AreaSummary().AreaComboBox()->width() + 5);
    EXPECT_EQ(FrameChild<QLabel>(frame, "NorthSouthP")->x(),
              FrameChild<QLabel>(frame, "DrawnCaption")->x() + 40);
    EXPECT_EQ(
        FrameChild<QLabel>(frame, "EastWestP")->x(),
        FrameChild<QLabel>(frame, "RiseP")->x() + FrameChild<QLabel>(frame, "RiseP")->width() + 5);
    EXPECT_EQ(
        FrameChild<QLabel>(frame, "DistanceP")->x(),
        FrameChild<QLabel>(frame, "RunP")->x() + FrameChild<QLabel>(frame, "RunP")->width() + 5);
    // The panel's right end lies 18 short of the width: at 682 for 700 and at 1182 for 1200.
    EXPECT_EQ(FrameChild<QLabel>(frame, "SurveyCallPanel")->x(),
              width - FrameChild<QLabel>(frame, "SurveyCallPanel")->width() - 18);
  }
}

// At the frame's designed size the status bar spans the frame below the docks, and the
// prompt line shows every prompt of the outline command whole.
TEST_F(MainFormTest, AtTheDesignedSizeTheStatusBarSpansTheFrameAndShowsThePromptsWhole) {
  start();
  TMainForm& frame = program->MainWindow();
  frame.setWindowState(Qt::WindowNoState);
  frame.resize(1027, 843);
  frame.show();
  // The geometry is read only after the window is on screen, when the docks and the bar have been
  // laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // A window system may grant another size than the one asked for, and the limits below would then
  // say nothing about the designed one.
  ASSERT_EQ(frame.size(), QSize(1027, 843));
  // A widget's own geometry is relative to its parent, so the corner is mapped to the frame before
  // it is compared with the frame's edges.
  const QRect bar(frame.StatusLine().BottomPanel()->mapTo(&frame, QPoint(0, 0)),
                  frame.StatusLine().BottomPanel()->size());
  EXPECT_LE(bar.left(), 3);
  // QRect::right() is left plus width minus one. A bar across the whole 1027 ends at 1026, and the
  // limit of 1023 allows three pixels, as on the left.
  EXPECT_GE(bar.right(), frame.width() - 4);
  EXPECT_GE(bar.top(), frame.FileToolbar()->geometry().bottom());
  EXPECT_GE(bar.top(),
            FrameChild<QDockWidget>(frame, "WindowToolbarsRosette1")->geometry().bottom());
  for (const char* prompt :
       {"Press Alt+first letter to select menu or select w/ mouse.",
        "Press ENTER or Left-Click the mouse to begin drawing.",
        "Move cursor to end of line and press ENTER or Left-Click the mouse.",
        "Press N)orth, S)outh, E)ast, W)est, C)urve or F11 to enter call data."})
    EXPECT_LE(
        frame.StatusLine().lStatus()->fontMetrics().horizontalAdvance(QString::fromLatin1(prompt)),
        frame.StatusLine().lStatus()->contentsRect().width())
        << prompt;
}

TEST_F(MainFormTest, EachReadoutShowsInItsOwnPanelAndTheIndicatorsTurnRed) {
  start();
  TMainForm& frame = program->MainWindow();
  const std::pair<Readout, QLabel*> panels[] = {
      {Readout::Drawn, FrameChild<QLabel>(frame, "DrawnCaption")},
      {Readout::Distance, FrameChild<QLabel>(frame, "DistanceP")},
      {Readout::Run, FrameChild<QLabel>(frame, "RunP")},
      {Readout::Rise, FrameChild<QLabel>(frame, "RiseP")},
      {Readout::Angle, FrameChild<QLabel>(frame, "AngleP")},
      {Readout::EastWest, FrameChild<QLabel>(frame, "EastWestP")},
      {Readout::NorthSouth, FrameChild<QLabel>(frame, "NorthSouthP")},
      {Readout::SurveyCall, FrameChild<QLabel>(frame, "SurveyCallPanel")}};
  // All texts are set before the first is checked. Each read-out gets its own number, so one that
  // wrote into another's panel would leave a wrong text in the second loop.
  for (const auto& [readout, panel] : panels)
    frame.StatusLine().SetReadout(readout, QString::number(static_cast<int>(readout)));
  for (const auto& [readout, panel] : panels)
    EXPECT_EQ(panel->text(), QString::number(static_cast<int>(readout)));
  frame.StatusLine().SetDialDegrees(135);
  EXPECT_NEAR(FrameChild<TDialPanel>(frame, "Rosette")->Degrees(), 135, 1e-9);
  frame.StatusLine().SetIndicatorsActive(true);
  EXPECT_EQ(FrameChild<QLabel>(frame, "DistanceP")->palette().color(QPalette::Window),
            QColor(Qt::red));
  EXPECT_EQ(FrameChild<QLabel>(frame, "DistanceP")->palette().color(QPalette::WindowText),
            QColor(Qt::white));
  frame.StatusLine().SetIndicatorsActive(false);
  // The idle colour depends on the palette in use, so the check is just that red has gone.
  EXPECT_NE(FrameChild<QLabel>(frame, "DistanceP")->palette().color(QPalette::Window),
            QColor(Qt::red));
}

TEST_F(MainFormTest, ABorrowedSummaryLineShowsItsTextUntilItIsGivenBack) {
  start();
  TMainForm& frame = program->MainWindow();
  ASSERT_EQ(frame.AreaSummary().AreaComboBox()->count(), 1);
  frame.AreaSummary().BorrowAreaSummary();
  // Borrowing adds a line below the existing one and makes room for the lender's text without
  // losing the summary; index 1 is that added line.
  ASSERT_EQ(frame.AreaSummary().AreaComboBox()->count(), 2);
  EXPECT_EQ(frame.AreaSummary().AreaComboBox()->itemText(1), "N/A") << "a copy of the last line";
  frame.AreaSummary().ShowOnBorrowedAreaSummary(QStringLiteral("Arial    12"));
  EXPECT_EQ(frame.AreaSummary().AreaComboBox()->currentText(), "Arial    12");
  const TSketchForm* form = GetActiveSketchForm();
  ASSERT_NE(form, nullptr);
  // A change of areas is announced while the line is lent. The count must stay at 2, or the
  // borrower's text would be lost to a refresh.
  AnnounceSketchChange(*form->Block()->SketchFile, SketchChange::Areas);
  EXPECT_EQ(frame.AreaSummary().AreaComboBox()->count(), 2) << "left alone while lent";
  frame.AreaSummary().ReturnAreaSummary();
  EXPECT_EQ(frame.AreaSummary().AreaComboBox()->count(), 1);
  EXPECT_EQ(frame.AreaSummary().AreaComboBox()->currentText(), "N/A");
}

TEST_F(MainFormTest, FullScreenDrawAreaIgnoresTheDocks) {
  start();
  TMainForm& frame = program->MainWindow();
  frame.setWindowState(Qt::WindowNoState);
  frame.resize(1000, 800);
  frame.show();
  // The docks need their layout before the draw area is measured, or the docked width would be
  // that of an unfinished window.
  QApplication::processEvents();
  const int docked = frame.Windows().GetDrawAreaWidth();
  frame.FullScreen1()->trigger();
  // The frame's width is read after the switch, so the comparison holds even if full screen
  // changes the frame's size.
  EXPECT_EQ(frame.Windows().GetDrawAreaWidth(), frame.width());
  EXPECT_LT(docked, frame.width());
  EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::v2::FullScreen));
}

TEST_F(MainFormTest, ExitStoresSettingsToolbarStateAndDefaultFonts) {
  start();
  // Both values are changed in the running program's objects; the checks below read them back
  // after the program has ended.
  Program().VornwinRegistry->SetInteger(setting::cad::PolygonSides, 7);
  Program().EnvironmentObject->DefaultTextFont.Name = "Liberation Serif";
  program.reset();
  const settings::RegistryTree tree = *settings::RegistryStore(settings::Hive::CurrentUser).read();
  EXPECT_EQ(tree.text("Software\\Vornay Software\\Configuration\\deftextfont_reserved", "name", ""),
            "Liberation Serif");
  EXPECT_FALSE(
      tree.binary("Software\\Vornay Software\\Configuration\\Windows\\TMainForm", "Toolbars", {})
          .empty());
  // A new registry object has to fetch the value from the store, so the 7 cannot come from the
  // ended program's memory.
  TVornwinRegistry reread;
  EXPECT_EQ(reread.Integer(setting::cad::PolygonSides), 7);
}

using StatusMeterTest = SketchWindowFixture;

TEST_F(StatusMeterTest, APageOfManyAreasPaintsTheMeterAtMostOnceATenthOfASecond) {
  TSketchPage& page = *sketch().CurrentPage;
  for (int i = 0; i < 400; ++i) {
    page.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
    TDrawableArea* area = page.AreaList.CurrentArea;
    // The areas lie in a grid of 20 by 20, 12 apart and 10 wide, so they do not touch. Area 47
    // starts at x = 7 * 12 = 84 and y = 2 * 12 = 24.
    const double x = (i % 20) * 12.0, y = (i / 20) * 12.0;
    for (pnt_2d corner : {pnt_2d{x, y}, pnt_2d{x + 10, y}, pnt_2d{x + 10, y + 10}})
      area->AddVertex(corner);
    // Three corners are given and closing the area completes the triangle.
    area->CloseArea(page);
  }
  QProgressBar* meter = frame->StatusLine().PercentMeter();
  PaintCounter counter;
  // The counter is installed after the areas are built, so paints caused by building them are not
  // counted.
  meter->installEventFilter(&counter);

  const auto start = std::chrono::steady_clock::now();
  DrawPageOnScreen(page);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  // One paint a tenth of a second keeps the meter moving on a long pass, and the last value
  // may be painted once before the meter hides.
  const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 100;
  // The division rounds down: a pass of 250 ms counts as 2 tenths and allows 4 paints, one for the
  // part tenth and one for the last value.
  EXPECT_LE(counter.count, tenths + 2) << "the pass took " << tenths << " tenths of a second";
  EXPECT_FALSE(meter->isVisible());
}

}  // namespace
}  // namespace vorn
