// The sketch window's View, Tools, Options and Survey menus and its popup: every item
// as its table gives it, the boxes of items with nothing to work on, and what the
// items do to the sketch, the view and the settings.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/viewport_records.h"
#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/sketch/area_command.h"
#include "app/sketch/command_set.h"
#include "app/ui/directory_dialog.h"
#include "app/ui/icon_size_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "display/kvviewport.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Compares the sketch window's menu items with a table of expected captions, shortcuts, help
// numbers, hints and states, then triggers items and checks their effect on areas, labels, view,
// pages and settings. The fixture starts the program, keeps its active form and records message
// boxes in shown while answering them Yes. A test clears shown if needed, clicks an item and reads
// what was said. Modal dialogs are answered from a zero-delay timer armed before the click. The
// state flags are bits, so a row may combine them.
enum State : unsigned { Plain = 0, Checkable = 1, Hidden = 2, Disabled = 4 };

// What one action should look like. The name is the Qt object name it is found by, the caption
// keeps its ampersand, and an empty shortcut means the action has none.
struct ItemRow {
  const char* name;
  const char* caption;
  const char* shortcut;
  // Compared with the HelpContext property read as a number; a property that was never set also
  // reads as 0, so 0 covers items without help.
  int help;
  const char* hint;
  unsigned state = Plain;
};

// Grouped by menu for reading only, since the rows are checked independently. A name has to be
// unique among the window's actions, because the check asks for exactly one match.
const ItemRow kMenuRows[] = {
    // View
    {"CalculatedAreas1", "&Calculated Areas", "F6", 5001, "Calculate area data"},
    {"CrosshairCursor1", "Crosshair C&ursor", "", 5002, "Toggle crosshair cursor", Checkable},
    {"Filter1", "Fil&ter...", "", 0, "Filter visibility of sketch items"},
    {"Layers1", "&Layers...", "", 0, "Manipulate layer information", Disabled},
    {"GeometricAlignOn1", "&Geometric Align On", "F8", 5003, "Toggle geometric align", Checkable},
    {"Grid1", "Gr&id", "", 5004, "Toggle drawing grid on/off", Checkable},
    {"RefreshScreen1", "&Refresh Screen", "F10", 5005, "Redraw the screen"},
    {"Flip1", "&Flip", "", 5006, "Flip the sketch"},
    {"Horizontally1", "&Left / Right", "", 5006, "Left to right"},
    {"Vertically1", "&Top / Bottom", "", 5006, "Top to bottom"},
    {"Zoom2", "&Zoom", "", 5007, "Zoom the sketch"},
    {"Window2", "&Zoom Window", "Z", 5007, "To a specified window"},
    {"Extents1", "&All", "", 5007, "Entire sketch"},
    {"PrintableArea2", "&UnZoom", "U", 5007, "Only what is printable"},
    {"PageWidth1", "Pa&ge Width", "", 5007, "Page width", Checkable},
    {"WholePage1", "W&hole Page", "", 5007, "Whole page", Checkable},
    {"Pan2", "P&an", "", 5008, "Pan the sketch"},
    // Tools
    {"AutoCloseArea1", "&Auto-Close Area", "A", 6001, "Auto-close open area"},
    {"CloneArea1", "&Clone Area", "", 0, "Clone an area"},
    {"DeleteArea1", "&Delete Area", "", 0, "Delete an area"},
    {"CenterCursor1", "Center C&ursor", "", 0, "Center the cursor"},
    {"JumptoCursor1", "&Jump to Point", "J", 6004, "Jump to closest point"},
    {"JumptoMidpoint1", "Jump to &Midpoint", "", 0, "Jump to closest midpoint"},
    {"GotoCorner1", "&Goto Corner", "G", 6005, "Goto corner"},
    {"Center2", "Ce&nter Sketch", "C", 6006, "Center the sketch"},
    {"MoveArea1", "M&ove Area", "Ctrl+M", 0, "Move a specific Defined Area"},
    {"MoveSketch1", "Mo&ve Sketch", "M", 0, "Move entire sketch"},
    {"TestClose1", "&Test Close", "F9", 6009, "Test close"},
    {"EnhancedTestClose1", "En&hanced Test Close", "Ctrl+F9", 6010, "Enhanced test close"},
    {"ToggleDimensions1", "&Toggle Dimensions", "Ctrl+F10", 0, "", Hidden},
    {"RotateArea1", "Rotat&e Area", "", 0, "Rotate a specific Defined Area"},
    {"RotateSketch1", "&Rotate Sketch", "", 0, "Rotate entire sketch"},
    // Options
    {"DefaultDirectory1", "&Default Directory", "", 7001, "Change default directories"},
    {"OpenFile1", "&Open File...", "", 7001, "Set default location for opening files"},
    {"SaveFile2", "&Save File...", "", 7001, "Set default location for saving files"},
    {"AutoSaveLocation1", "&Auto-Save Location...", "", 0,
     "Set default location for saving/loading Auto-Save (*.VNB) files"},
    {"DefaultFont1", "Default &Font", "", 7002, "Change default font"},
    {"Text2", "&Text...", "", 7002, "Text font"},
    {"Dimensions1", "&Dimensions...", "", 7002, "Dimensions font"},
    {"RescaleDrawing1", "&Rescale Drawing...", "Ctrl+R", 7003, "Rescale the drawing"},
    {"SetStepSnap1", "Set &Step...", "", 7004, "Set step"},
    {"Snap1", "S&nap", "", 7005, "Set Snap increment to..."},
    {"ToGrid1", "To &Grid...", "", 7005, "Grid", Checkable},
    {"To4590Degrees1", "&Orthometrics...", "", 7005, "Orthometrics", Checkable},
    {"ConfigureGrid1", "Configure Grid", "Ctrl+G", 7006, "Configure grid properties"},
    {"GeometricsSetup1", "&Geometrics Setup...", "Ctrl+F8", 7007, "Setup the geometrics"},
    {"PageLayout1", "Page &Layout...", "", 7008, "Page layout"},
    {"Configuration1", "&Configuration...", "", 7009, "Set or Modify configuration options"},
    {"Administrative1", "&Administrative Options...", "", 0, "", Hidden},
    // Survey
    {"Call1", "&New Call", "", 0, "Draw a new survey call"},
    {"North1", "&North", "N", 0, "Enter North cardinal direction"},
    {"South1", "&South", "S", 0, "Enter South cardinal bearing"},
    {"East1", "&East", "E", 0, "Enter due East bearing"},
    {"West1", "&West", "W", 0, "Enter due West bearing"},
    {"Curve2", "&Curve", "", 0, "Enter curve description"},
    {"CloseWithError1", "&Close With Error", "", 0,
     "Close current survey Area accepting error of closure", Disabled},
    {"PrintDeedCalls1", "&View/Edit Deed Calls", "F11", 0, "View/edit/print deed calls"},
    {"EditDimensionType1", "D&imension Type", "", 0, "Edit survey dimension type"},
    {"Feet1", "&Feet", "", 0, "Change survey dimension type to Feet"},
    {"Bearing1", "&Bearing", "", 0, "Change survey dimension type to Bearing"},
    {"Azimuth1", "&Azimuth", "", 0, "Change survey dimension type to Azimuth"},
    {"Radians1", "&Radians", "", 0, "Change survey dimension type to Radians"},
    {"Enumerated1", "&Enumerated", "", 0, "Enumerate all survey calls"},
    {"Hide1", "&Hide", "", 0, "Hide all survey calls"},
    {"SetPOB1", "Offset &POB", "P", 0, "Set POB to current location", Disabled},
    {"ReverseCalls1", "&Reverse Calls", "", 0, "Reverse calls", Disabled},
    {"AbbreviateCalls1", "&Abbreviate Calls", "", 0, "Abbreviate survey calls", Checkable},
    {"Options2", "&Options...", "", 0, "Change survey options"},
};

// One message box as the presenter saw it, kept so a test can check its wording after the click
// has returned.
struct Box {
  std::string text;
  std::string caption;
};

class SketchMenusTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    form = active();
    ASSERT_NE(form, nullptr);
    // Stands in for the real message box, which would wait for a user. Answering Yes lets the
    // delete questions go through, so a test that clicks a delete item really loses the area.
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      shown.push_back({request.text, request.caption});
      return IDYES;
    });
  }
  void TearDown() override {
    // Takes out the key reader that the Ctrl zoom test installs; left in place, it would report
    // Ctrl as held to the tests that follow.
    win::setKeyStateService({});
    FileCommandTest::TearDown();
  }
  // Looks in the menus first and falls back to the popup for names they do not know, such as an
  // item that only the popup holds. Null when neither has it.
  QAction* item(const char* name) const {
    if (QAction* found = form->Menus().Item(name)) return found;
    return form->Menus().SketchAreaPopup()->findChild<QAction*>(QString::fromLatin1(name));
  }
  void click(const char* name) {
    QAction* action = item(name);
    ASSERT_NE(action, nullptr) << name;
    // Qt drops trigger() on a disabled action. Forcing it on lets a test reach the handler of an
    // item like SetPOB1, which the table lists as disabled.
    action->setEnabled(true);
    action->trigger();
  }
  TSketchPage& page() { return *sketchOf(form).CurrentPage; }
  // A closed square that is no longer the area being drawn.
  TDrawableArea* square(double x, const std::string& name) {
    TDrawableArea* area = drawSquare(form, x, 10, "GLA1", name);
    // An area that is still current counts as being drawn and is refused by items such as Delete
    // Area and Move Area, so it is released here.
    page().AreaList.CurrentArea = nullptr;
    return area;
  }
  // Vertices in page order, area by area. Index 0 is thus the first vertex of the first area,
  // which the flip test relies on when it compares lists point by point.
  std::vector<pnt_2d> outlinePoints() {
    std::vector<pnt_2d> points;
    for (TDrawableArea* area : page().AreaList.Areas())
      for (list_item* vertex : ListItems(PolylineVertices(area->Outline)))
        points.push_back(VertexPoint(ItemEntity(vertex)));
    return points;
  }
  std::int32_t changes() { return form->Panel()->Instance.Block->ChangeCount; }

  TSketchForm* form = nullptr;
  // Boxes in the order they appeared. Nothing empties it between clicks, so a test that counts
  // boxes over several items clears it itself.
  std::vector<Box> shown;
};

TEST_F(SketchMenusTest, EveryItemIsMadeOnceAsItsTableSays) {
  for (const ItemRow& row : kMenuRows) {
    SCOPED_TRACE(row.name);
    // Searches the whole tree below the window, so an action created a second time in another menu
    // shows up as a second match instead of hiding behind the first.
    const QList<QAction*> named =
        form->Window()->findChildren<QAction*>(QString::fromLatin1(row.name));
    ASSERT_EQ(named.size(), 1);
    const QAction* action = named.front();
    EXPECT_EQ(action->text().toStdString(), row.caption);
    EXPECT_EQ(action->shortcut().toString().toStdString(), row.shortcut);
    EXPECT_EQ(action->property("HelpContext").toInt(), row.help);
    EXPECT_EQ(action->statusTip().toStdString(), row.hint);
    // Each flag is tested by its own bit, so a Plain row demands an action that is visible,
    // enabled and not checkable.
    EXPECT_EQ(action->isCheckable(), (row.state & Checkable) != 0);
    EXPECT_EQ(action->isVisible(), (row.state & Hidden) == 0);
    // The toolkit disables what it hides.
    if (!(row.state & Hidden)) {
      EXPECT_EQ(action->isEnabled(), (row.state & Disabled) == 0);
    }
  }
  // The top-level titles are joined into one string without their ampersands, so a missing, extra
  // or misplaced menu fails the same comparison. Invisible menus are left out.
  QStringList bar;
  for (const QAction* menu : frame->menuBar()->actions())
    if (menu->isVisible()) bar << menu->text().remove(QLatin1Char('&'));
  EXPECT_EQ(bar.join(QLatin1Char(',')).toStdString(),
            "File,Edit,Draw,View,Tools,Options,Survey,Window,Help");
}

TEST_F(SketchMenusTest, ThePopupRepeatsItemsAndHoldsTheSurveyDimensionTypes) {
  QStringList captions;
  // Separators become a dash, so the grouping of the popup is checked along with the order of its
  // items.
  for (const QAction* action : form->Menus().SketchAreaPopup()->actions())
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
            "&Zoom|-|&Define Area...|&Rescale Drawing...|-|Di&mension Type|-|Repeat Last "
            "&Icon|Repeat Last &Text|-|P&age(s)|-|Read &Only|&Save File|-|Pr&operties");
  EXPECT_FALSE(item("ReadOnly1")->isEnabled());
  // These are object names rather than captions, which shows that the submenu holds the very items
  // the Survey table names.
  QStringList types;
  for (const QAction* action : item("DimensionType1")->menu()->actions())
    types << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  EXPECT_EQ(types.join(QLatin1Char(',')).toStdString(),
            "Feet1,Bearing1,Azimuth1,Radians1,-,Enumerated1,Hide1");
  QStringList zooms;
  for (const QAction* action : item("Zoom1")->menu()->actions()) zooms << action->text();
  EXPECT_EQ(zooms.join(QLatin1Char(',')).toStdString(), "&Zoom Window,&All,&UnZoom,&Pan");
}

// Checks the keys that ClearShortCuts takes away and RestoreShortCuts gives back. A letter with
// Ctrl, as in Ctrl+M, goes too, while the function key F9 stays. To4590Degrees1 has no shortcut in
// the table of a fresh window but is expected to have O after the restore, so the restored set is
// not simply the starting one.
TEST_F(SketchMenusTest, LetterShortcutsOfTheseMenusGoAndComeBack) {
  const std::pair<const char*, const char*> letters[] = {
      {"AutoCloseArea1", "A"}, {"JumptoCursor1", "J"},  {"MoveArea1", "Ctrl+M"},
      {"MoveSketch1", "M"},    {"Window2", "Z"},        {"North1", "N"},
      {"South1", "S"},         {"East1", "E"},          {"West1", "W"},
      {"To4590Degrees1", "O"}, {"PrintableArea2", "U"}, {"GotoCorner1", "G"},
      {"Center2", "C"},        {"SetPOB1", "P"}};
  form->ClearShortCuts();
  for (const auto& [name, key] : letters) EXPECT_TRUE(item(name)->shortcut().isEmpty()) << name;
  EXPECT_EQ(item("TestClose1")->shortcut().toString(), "F9") << "not a letter";
  form->RestoreShortCuts();
  for (const auto& [name, key] : letters)
    EXPECT_EQ(item(name)->shortcut().toString().toStdString(), key) << name;
}

// The page is empty here, so each item has to stop with a single box naming what it lacks. SetPOB1
// starts out disabled and is reached only because click() enables it.
TEST_F(SketchMenusTest, ItemsWithoutAreasSayWhy) {
  const struct {
    const char* item;
    const char* text;
    // Null when the row leaves the caption unchecked.
    const char* caption;
  } rows[] = {
      {"CloneArea1", "No available areas to clone.", "Clone Area"},
      {"DeleteArea1", "No available areas to delete.", "Delete Area"},
      {"GotoCorner1", "No available areas to goto corner.", "Goto Corner"},
      {"MoveArea1", "No available areas to move.", "Move Area"},
      {"RotateArea1", "No available areas to rotate.", "Rotate Area"},
      {"MoveSketch1", "At least one area is necessary for move sketch.", "Move Sketch"},
      {"RotateSketch1", "At least one area is necessary for rotate sketch.", "Rotate Sketch"},
      {"SetPOB1", "No open area to goto corner.", "Goto Corner"},
      {"Feet1", "No dimensions selected.", "Edit Dimensions"},
      {"Hide1", "No dimensions selected.", "Edit Dimensions"},
      {"Properties1", "Nothing selected to show properties of.", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    // Emptied for each row, so a size of 1 afterwards proves that this item showed one box and not
    // that an earlier one did.
    shown.clear();
    click(row.item);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, row.text);
    if (row.caption) {
      EXPECT_EQ(shown[0].caption, row.caption);
    }
    EXPECT_EQ(form->Panel()->CommandSet().ActiveCommand(), nullptr) << "no command started";
  }
}

// With one area that is still current the page is not empty, and the wording changes to match:
// Delete Area says there are no closed areas, where an empty page gives no available areas.
TEST_F(SketchMenusTest, OnlyTheAreaBeingDrawnOrAClosedOtherAreaIsNoChoice) {
  drawSquare(form, 0, 10, "GLA1", "Kitchen");  // still the current area
  const std::pair<const char*, const char*> rows[] = {
      {"DeleteArea1", "No closed areas to delete."},
      {"MoveArea1", "No closed areas to move."},
      {"SetPOB1", "Current area is not a site plan."}};
  for (const auto& [name, text] : rows) {
    shown.clear();
    click(name);
    ASSERT_EQ(shown.size(), 1u) << name;
    EXPECT_EQ(shown[0].text, text);
  }
}

// The squares span x from 0 to 10 and from 30 to 40, so the sketch is 40 wide and 10 high. A
// left/right flip maps x to 40 - x and sends the first corner from 0 to 40; a top/bottom flip maps
// y to 10 - y and sends it from 0 to 10. Repeating the same flip undoes it, yet still counts as a
// change of its own.
TEST_F(SketchMenusTest, FlippingTwiceRestoresTheSketchOneChangeEach) {
  TDrawableArea* area = square(0, "Kitchen");
  square(30, "Den");
  const std::vector<pnt_2d> before = outlinePoints();
  const double size = area->SqFt;
  for (const char* flip : {"Horizontally1", "Vertically1"}) {
    SCOPED_TRACE(flip);
    const std::int32_t count = changes();
    click(flip);
    EXPECT_EQ(changes(), count + 1);
    std::vector<pnt_2d> flipped = outlinePoints();
    // The first square's corner at the left (or bottom) edge went to the far edge.
    if (flip[0] == 'H')
      EXPECT_DOUBLE_EQ(flipped[0].x, 40);
    else
      EXPECT_DOUBLE_EQ(flipped[0].y, 10);
    click(flip);
    EXPECT_EQ(changes(), count + 2);
    const std::vector<pnt_2d> back = outlinePoints();
    ASSERT_EQ(back.size(), before.size());
    // Compared with a small tolerance, because two rounds of floating-point mirroring need not
    // give back the identical bits.
    for (std::size_t i = 0; i < back.size(); ++i) {
      EXPECT_NEAR(back[i].x, before[i].x, 1e-9);
      EXPECT_NEAR(back[i].y, before[i].y, 1e-9);
    }
    // Mirroring reverses the direction in which the outline runs, and the stored size must not
    // change or turn negative because of it.
    EXPECT_DOUBLE_EQ(area->SqFt, size);
  }
}

TEST_F(SketchMenusTest, TogglesInvertTheirSettingWithTheCheckMark) {
  const struct {
    const char* item;
    Setting<bool> key;
  } rows[] = {{"ToGrid1", setting::cad::SnapOn},
              {"To4590Degrees1", setting::cad::OrthoOn},
              {"AbbreviateCalls1", setting::survey::SurveyShortCalls},
              {"Grid1", setting::cad::GridOn},
              {"GeometricAlignOn1", setting::cad::GeometricsOn}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    const bool was = Program().VornwinRegistry->Boolean(row.key);
    EXPECT_EQ(item(row.item)->isChecked(), was);
    // Two clicks take the setting away from its starting value and back, so the test does not
    // depend on the defaults and leaves the settings as it found them.
    for (bool expected : {!was, was}) {
      click(row.item);
      EXPECT_EQ(Program().VornwinRegistry->Boolean(row.key), expected);
      EXPECT_EQ(item(row.item)->isChecked(), expected);
    }
  }
}

TEST_F(SketchMenusTest, GridTurnsTheEnginesGridOnAndOff) {
  // Two rounds cover both directions, whichever state the grid starts in; the check mark serves as
  // the expected value for the engine's flag.
  for (int round = 0; round < 2; ++round) {
    click("Grid1");
    EXPECT_EQ(CurrentDrawing()->vport_slot[0]->grid_on != 0, item("Grid1")->isChecked());
  }
}

TEST_F(SketchMenusTest, ToggleDimensionsCyclesTheModeAndTheLabels) {
  square(0, "Kitchen");
  TDrawableArea* den = square(30, "Den");
  // The Den starts without labels: the first step must make them.
  for (list_item* vertex : ListItems(PolylineVertices(den->Outline))) {
    // The node is fetched before the vertex lets go of it and deleted last, so the vertex is never
    // left pointing at a deleted label.
    TStListNode* node = VertexLabelNode(ItemEntity(vertex));
    SetVertexLabelNode(ItemEntity(vertex), nullptr);
    page().TextList.Delete(node);
  }
  // Labels with a text, sides, and side labels left in the page's texts.
  const auto labelled = [&] {
    int with = 0;
    int sides = 0;
    for (TDrawableArea* area : page().AreaList.Areas())
      for (list_item* vertex : ListItems(PolylineVertices(area->Outline))) {
        ++sides;
        TStListNode* node = VertexLabelNode(ItemEntity(vertex));
        // A vertex whose label exists but has an empty text counts as unlabelled.
        with += node && !static_cast<TWindowsText*>(node->Data)->Text.empty();
      }
    int texts = 0;
    page().TextList.ForEach([&](void* text) {
      // The list hands out untyped pointers. Each has to go back to the base text type first,
      // since dynamic_cast cannot start from void; plain texts then give null and are not counted.
      texts += dynamic_cast<TWindowsDimension*>(static_cast<TWindowsText*>(text)) != nullptr;
    });
    return std::tuple{with, sides, texts};
  };
  // Key shortcuts go to the active window, so the window is activated and the panel focused before
  // the key is sent.
  QApplication::setActiveWindow(frame);
  form->Panel()->setFocus();
  // The mode steps to 1, then 2, then wraps to 0. Two squares have 8 sides: modes 1 and 0 show 8
  // labels, and mode 2 shows none and also removes them from the page's texts.
  for (int expectedMode : {1, 2, 0}) {
    // The item is hidden: only its shortcut reaches it.
    QTest::keyClick(form->Panel(), Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(page().DimensionPlacement, expectedMode);
    const auto [with, sides, texts] = labelled();
    EXPECT_EQ(sides, 8);
    EXPECT_EQ(with, expectedMode == 2 ? 0 : 8) << "mode " << expectedMode;
    EXPECT_EQ(texts, expectedMode == 2 ? 0 : 8) << "mode " << expectedMode;
  }
}

// The porch is drawn after the selection was made, so it is not part of it and has to survive. It
// subtracts from area A, which is deleted, so its link must become null rather than point at an
// area that is gone. Three areas are removed on a single question.
TEST_F(SketchMenusTest, DeleteAreaAsksOnceForTheSelectionAndCutsSubtractLinks) {
  std::vector<TDrawableArea*> doomed{square(0, "A"), square(20, "B"), square(40, "C")};
  form->Panel()->CommandSet().Selection().SelectAllAreas(page());
  TDrawableArea* porch = square(60, "Porch");
  porch->SubtractFromPtr = doomed[0];
  click("DeleteArea1");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Delete selected areas?");
  EXPECT_EQ(page().AreaList.Areas(), std::vector<TDrawableArea*>{porch});
  EXPECT_EQ(porch->SubtractFromPtr, nullptr);
  EXPECT_EQ(form->Panel()->CommandSet().Selection().Count(), 0);
  EXPECT_TRUE(form->IsModified());
}

// With nothing selected the question names the one closed area, and the presenter's Yes then
// removes it.
TEST_F(SketchMenusTest, DeleteAreaWithNoneSelectedNamesTheArea) {
  square(0, "Kitchen");
  click("DeleteArea1");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Delete Kitchen?");
  EXPECT_EQ(shown[0].caption, "Delete Area");
  EXPECT_EQ(page().AreaList.Count, 0);
}

TEST_F(SketchMenusTest, ZoomWindowWithCtrlHeldZoomsToThePrintableLimits) {
  TCommandSet& commands = form->Panel()->CommandSet();
  click("Window2");
  EXPECT_EQ(commands.ActiveCommand(), commands.ZoomCommand.get()) << "picks a window";
  // Ends the pick started by the first click, so that the null command checked below is the result
  // of the second click alone.
  commands.Terminate();
  // The value -128 has the high bit of a SHORT set, which is how Windows reports a key as held
  // down; other keys read as 0, meaning up.
  win::setKeyStateService([](int key) -> SHORT { return key == VK_CONTROL ? -128 : 0; });
  click("Window2");
  EXPECT_EQ(commands.ActiveCommand(), nullptr) << "an immediate zoom";
}

// Zoom Window picked with the mouse over a 17 by 15 foot room: the left button pressed
// on one corner and let go on the other, after a drag or after a jump of the pointer that
// comes with the release. The panel then shows that window, drawn at once, and no box
// said the window was too small.
TEST_F(SketchMenusTest, ZoomWindowShowsTheWindowFromThePressToTheRelease) {
  TSketchPanel* panel = form->Panel();
  drawRectangle(form, 10, 17, 15, "GLA1", "Room");
  page().AreaList.CurrentArea = nullptr;
  // Turns a world point into a panel pixel at the current zoom. The results go stale once the view
  // changes, which is why they are worked out again in each round.
  const auto device = [](const pnt_2d& world) {
    POINT at{};
    ConvertFromPnt2D(CurrentDrawing(), world, at);
    return QPoint(at.x, at.y);
  };
  // Whether the panel's picture holds ink on or beside the point.
  const auto inkAt = [&](const pnt_2d& world) {
    // Looks at a 3 by 3 block of pixels, since rounding can put a line one pixel off. Points
    // outside the picture are skipped, and a grey value below 128 counts as ink.
    const QImage& shown = panel->platformWindow().surface()->pixels();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const QPoint at = device(world) + QPoint(dx, dy);
        if (shown.rect().contains(at) && qGray(shown.pixel(at)) < 128) return true;
      }
    return false;
  };
  const pnt_2d first{10, 0};
  const pnt_2d second{27, 15};
  // With 12 the pointer crosses in even steps, the last one exactly on the far corner. With 0 the
  // move loop does not run, so the release is the first event to bring the new position.
  for (const int moves : {12, 0}) {
    SCOPED_TRACE(moves ? "a drag" : "a press, a jump and a release");
    // Goes back to the unzoomed view, so the second round does not start from the window the first
    // one has already reached.
    click("PrintableArea2");
    panel->platformWindow().paintInvalidPart();
    const QPoint from = device(first);
    const QPoint to = device(second);
    shown.clear();
    QTest::keyClick(form->Window(), Qt::Key_Z);
    ASSERT_EQ(panel->CommandSet().ActiveCommand(), panel->CommandSet().ZoomCommand.get());
    // The pointer first rests 20 pixels away from the corner, so the first point has to come from
    // the press and not from the last move.
    QTest::mouseMove(panel, from - QPoint(20, 20));
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= moves; ++step)
      QTest::mouseMove(panel, from + (to - from) * step / moves);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, to);
    // A box here would mean that the zoom refused the window; its text is printed to show why.
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    EXPECT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
    // The view has to contain the whole window but may be larger, as the panel's proportions
    // differ from 17 by 15. Staying below 25.5 by 22.5 shows that it really zoomed in.
    const rect_2d view = ViewportShownWindow(*CurrentDrawing()->vport_slot[0]);
    EXPECT_LE(view.x1, first.x);
    EXPECT_LE(view.y1, first.y);
    EXPECT_GE(view.x2, second.x);
    EXPECT_GE(view.y2, second.y);
    EXPECT_LT(view.x2 - view.x1, 17 * 1.5);
    EXPECT_LT(view.y2 - view.y1, 15 * 1.5);
    // Paints what is still pending now, so that the pixels read next belong to the new view.
    panel->platformWindow().paintInvalidPart();
    // Halfway up the 15 foot side, at y = 7.5, so the corners cannot supply the ink.
    EXPECT_TRUE(inkAt({10, 7.5})) << "the room's left side";
    EXPECT_TRUE(inkAt({27, 7.5})) << "the room's right side";
  }
}

// Esc while a picking zoom waits for its second point, after the press and a drag: the
// zoom ends and the status line shows again the prompt it found, as after Esc in any
// other command.
TEST_F(SketchMenusTest, EscDuringAZoomPickGivesBackThePromptItFound) {
  TSketchPanel* panel = form->Panel();
  QApplication::setActiveWindow(frame);
  panel->setFocus();
  for (const char* zoom : {"Window2", "Pan2"}) {
    SCOPED_TRACE(zoom);
    // Read again for each zoom, so the prompt is compared with the one this command replaced.
    const QString idle = frame->StatusLine().lStatus()->text();
    click(zoom);
    ASSERT_EQ(panel->CommandSet().ActiveCommand(), panel->CommandSet().ZoomCommand.get());
    EXPECT_NE(frame->StatusLine().lStatus()->text(), idle);
    QTest::mouseMove(panel, QPoint(100, 100));
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // Five moves of 20 pixels take the pointer from x = 100 to 200 with the button held, which
    // leaves the zoom waiting for its second point.
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(panel, QPoint(100 + 20 * step, 100));
    EXPECT_NE(frame->StatusLine().lStatus()->text(), idle) << "the second point is asked for";
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
    EXPECT_EQ(frame->StatusLine().lStatus()->text(), idle);
    // Lets go of the button still held from the press, so the next round does not begin in the
    // middle of a drag.
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
  }
}

// A SITE area of 10 by 10 feet drawn from calls typed in the Deed Calls window, its
// point of beginning clicked: the fifth call lands on that point, or Survey Input's Close
// Tract closes the tract after the fourth. The area box then shows its size, as for any
// other closed area.
TEST_F(SketchMenusTest, ASiteClosedByTheSurveyWindowsShowsItsSizeInTheAreaBox) {
  // One way of closing the tract: a description for the failure trace and the steps to take once
  // the first four calls are in.
  struct Case {
    const char* close;
    std::function<void()> run;
  };
  // Filled in anew in each round once the Deed Calls window is open; the typing helper holds it by
  // reference and so writes to the current window.
  TViewDeedCallDialog* deed = nullptr;
  // Each entry answers one prompt; an empty one takes the prompt's default.
  const auto type = [&deed](const QString& entries) {
    // Empty pieces are kept by the split and send only Return. For example, S|0|||10 answers five
    // prompts: S, 0, two defaults and 10.
    for (const QString& entry : entries.split(u'|')) {
      QTest::keyClicks(deed->Input, entry);
      QTest::keyClick(deed->Input, Qt::Key_Return);
    }
  };
  const Case cases[] = {
      {"the fifth deed call lands on the point of beginning", [&] { type("S|0|||10"); }},
      {"Close Tract in Survey Input",
       [&] {
         click("South1");
         // The dialog exists only after South1 has been clicked, so it is fetched here and not
         // before the cases are set up.
         TSurveyInputDialog* input = frame->Dialogs().SurveyInput().SurveyInputDialog();
         ASSERT_NE(input, nullptr);
         QTest::keyClicks(input->Degrees, "0");
         input->East->click();
         QTest::keyClicks(input->Distance, "10");
         input->CloseTract->click();
         input->OKBtn->click();
       }},
  };
  // Each side takes its label as it is drawn.
  Program().VornwinRegistry->SetInteger(setting::cad::DimensionPlacement, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.close);
    TSketchPanel* panel = form->Panel();
    TCommandSet& commands = panel->CommandSet();
    ASSERT_TRUE(page().AreaList.AddArea("Subject Site", "SITE", 1, "", nullptr, 1.0));
    TDrawableArea* site = page().AreaList.Areas().back();
    ASSERT_NE(commands.GetPolyline(), nullptr);
    // The click that follows sets the point of beginning, so the outline has to be under way by
    // then.
    commands.PolylineCommand->StartPolyline();
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier,
                      QPoint(panel->width() / 2, panel->height() / 2));
    click("PrintDeedCalls1");
    deed = frame->Dialogs().DeedCalls().DeedCallDialog();
    ASSERT_NE(deed, nullptr);
    // Taking the clicked point as (0, 0): east 10 to (10, 0), north 10 to (10, 10), then west 5
    // twice to (0, 10). What remains is 10 to the south, and closing it gives 10 x 10 = 100 square
    // feet.
    type("E|10|N|0|||10|W|5|W|5");
    c.run();
    // The outline command ends by itself once the tract is closed; were it still active, the size
    // below would belong to an open outline.
    EXPECT_EQ(commands.ActiveCommand(), nullptr);
    EXPECT_NEAR(site->SqFt, 100, 0.01);
    const QComboBox& box = *frame->AreaSummary().AreaComboBox();
    EXPECT_EQ(box.currentText(), QStringLiteral("SITE   Subject Site    100"));
    deed->close();
    // Both windows and the area go away, so the second case starts on an empty page. Deleting a
    // null pointer does nothing, which covers a round that did not open Survey Input.
    delete frame->Dialogs().SurveyInput().SurveyInputDialog();
    page().AreaList.DeleteArea(site);
  }
}

// The cursor is kept in world units, so it is converted to pixels for the comparison. One pixel of
// slack covers rounding and the halving of an odd width or height.
TEST_F(SketchMenusTest, CenterCursorPutsTheCursorInTheMiddleOfThePanel) {
  click("CenterCursor1");
  POINT device{};
  ConvertFromPnt2D(CurrentDrawing(), form->Panel()->Input.CurrentCursor.World, device);
  EXPECT_NEAR(device.x, form->Panel()->width() / 2, 1);
  EXPECT_NEAR(device.y, form->Panel()->height() / 2, 1);
}

TEST_F(SketchMenusTest, ThePopupsPageListFollowsThePagesAndChangesPage) {
  // The captions are read afresh on each call, so the checks see the submenu as it stands after
  // the latest page command.
  const auto pageItems = [&] {
    QStringList captions;
    for (const QAction* action : form->Menus().Pages1()->actions()) captions << action->text();
    return captions.join(QLatin1Char(',')).toStdString();
  };
  EXPECT_EQ(pageItems(), "Page 1");
  form->Add1Click();
  EXPECT_EQ(pageItems(), "Page 1,Page 2");
  // An insert and an add bring two pages to four. The captions still run from 1 without a gap, and
  // the same holds after the delete, so they follow position and not the page's history.
  form->Insert1Click();
  form->Add1Click();
  EXPECT_EQ(pageItems(), "Page 1,Page 2,Page 3,Page 4");
  form->Delete1Click();
  EXPECT_EQ(pageItems(), "Page 1,Page 2,Page 3");
  // Action 2 carries the caption Page 3 and has to lead to the page at index 2, so the submenu
  // keeps the order of the page list.
  form->Menus().Pages1()->actions()[2]->trigger();
  EXPECT_EQ(sketchOf(form).CurrentPage, sketchOf(form).Pages()[2]);
  form->Menus().Pages1()->actions()[0]->trigger();
  EXPECT_EQ(sketchOf(form).CurrentPage, sketchOf(form).Pages()[0]);
}

TEST_F(SketchMenusTest, AMissingAutoSaveFolderStartsAtTheProgramsAndOkStoresTheChoice) {
  const std::filesystem::path chosen = std::filesystem::temp_directory_path();
  // A folder that does not exist forces the dialog to fall back on the program's own folder, which
  // is noted before the test moves elsewhere.
  Program().VornwinRegistry->SetText(setting::directories::AutoSaveDirectory, "/no/such/folder/");
  std::string caption;
  std::string startedAt;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TDirectoryDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    caption = dialog->windowTitle().toStdString();
    startedAt = dialog->Folder();
    // The tree is opened at the parent, so that the chosen folder appears in it as an entry that
    // can be found by its last name and clicked.
    dialog->SetFolder(chosen.parent_path().string());
    // One click opens the folder.
    const auto found = dialog->RzDirectoryTree1->findItems(
        QString::fromStdString(chosen.filename().string()), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog->RzDirectoryTree1->itemClicked(found.front());
    dialog->accept();
  });
  click("AutoSaveLocation1");
  EXPECT_EQ(caption, "Set Directory (Auto-Save File)");
  // Trailing slashes are stripped to match the form the dialog reports; a lone slash for the root
  // is kept.
  std::string programFolder = ProgramFolder();
  while (programFolder.size() > 1 && programFolder.back() == '/') programFolder.pop_back();
  EXPECT_EQ(startedAt, programFolder);
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::directories::AutoSaveDirectory),
            chosen.string());
}

// While a site outline is drawn Center Sketch opens the survey input; while another
// outline is drawn it centres the sketch. Either way the outline goes on.
class CenterSketchTest : public SketchMenusTest,
                         public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(CenterSketchTest, OpensTheSurveyInputOnlyOnASiteOutlineBeingDrawn) {
  // The code decides the outcome: SITE expects the survey dialog to open and GLA1 expects none.
  const auto [code, opens] = GetParam();
  TCommandSet& commands = form->Panel()->CommandSet();
  page().AreaList.AddArea("Outline", code, 1, "", nullptr, 1.0);
  ASSERT_NE(commands.GetPolyline(), nullptr);
  commands.PolylineCommand->StartPolyline();
  click("Center2");
  EXPECT_EQ(frame->Dialogs().SurveyInput().SurveyInputDialog() != nullptr, opens);
  // In both cases the outline command has to stay active, so the user can go on drawing after the
  // item has done its work.
  EXPECT_EQ(commands.ActiveCommand(), commands.PolylineCommand.get());
  // Null for the GLA1 run, where delete has no effect.
  delete frame->Dialogs().SurveyInput().SurveyInputDialog();
}

INSTANTIATE_TEST_SUITE_P(Outlines, CenterSketchTest,
                         ::testing::Values(std::pair{"GLA1", false}, std::pair{"SITE", true}));

TEST_F(SketchMenusTest, CloneAreaDefinesANewAreaAndMovesTheCopyWithTheMouse) {
  TDrawableArea* kitchen = square(0, "Kitchen");
  // Set before the click, since the area dialog holds click() until it is closed. The first accept
  // only moves to the next step, so a second is needed to finish.
  QTimer::singleShot(0, [] {
    auto* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    static_cast<QDialog*>(dialog)->accept();  // on to the name
    static_cast<QDialog*>(dialog)->accept();
  });
  click("CloneArea1");
  TCommandSet& commands = form->Panel()->CommandSet();
  ASSERT_EQ(page().AreaList.Count, 2);
  // The copy is still attached to the mouse: the area command is active with its rubber outline
  // shown, although the page already counts two areas.
  EXPECT_EQ(commands.ActiveCommand(), commands.AreaCommand.get());
  EXPECT_TRUE(commands.AreaCommand->RubberPoly.Active());
  EXPECT_TRUE(item("GotoCorner1")->shortcut().isEmpty()) << "letters go to the command";
  // The original keeps its place at the front of the list, and the clone is added behind it.
  EXPECT_EQ(page().AreaList.Areas()[0], kitchen);
}

// An icon of the page: an insert of a block holding one line 2 long and 1 high.
entity* addIcon(const pnt_2d& at) {
  block_ent* block = kv_create_block_ent();
  std::strncpy(block->name, "Sink", sizeof block->name - 1);
  block->entities = ll_create_list();
  line_ent* line = kv_create_line_ent();
  *line = {{0, 0, 0}, {2, 1, 0}};
  entity* record = kv_create_default_entity(CurrentDataArea());
  kv_set_entity_geometry(record, ENTITY_LINE, line);
  ll_add_list_item(block->entities, LL_TAIL, record, ENTITY_LINE);
  // The block is entered in the drawing before the insert is made, since the insert refers to it
  // by the name Sink and holds no pointer to it.
  kv_update_block_list(CurrentDataArea(), 0, block);
  insert_ent* insert = kv_create_insert_ent();
  std::strncpy(insert->name, "Sink", sizeof insert->name - 1);
  insert->insertpnt = {at.x, at.y, 0};
  // At scale 1 the icon has the block's own size, 2 by 1, so a scale read later is directly the
  // ratio of new size to old.
  insert->xscale = insert->yscale = insert->zscale = 1;
  entity* icon = kv_create_default_entity(CurrentDataArea());
  kv_set_entity_geometry(icon, ENTITY_INSERT, insert);
  kv_update_entity_list(CurrentDataArea(), 0, icon);
  return icon;
}

TEST_F(SketchMenusTest, PropertiesOfOneIconSizeItAndOfTwoRefuse) {
  entity* icon = addIcon({5, 5});
  auto* geometry = GeometryOf<insert_ent>(icon);
  TSelection& selection = form->Panel()->CommandSet().Selection();
  selection.ToggleEntity(icon);
  // "Size Icon" shows the block's size and is given twice its width and three times its
  // height.
  const auto answerSizeIcon = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = dynamic_cast<TIconSizeDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->Width->text(), "2.00") << "the block's extents";
      dialog->Width->setText(IconSizeText(2 * dialog->Width->text().toDouble()));
      dialog->Height->setText(IconSizeText(3 * dialog->Height->text().toDouble()));
      (ok ? dialog->OKBtn : dialog->CancelBtn)->click();
    });
  };
  answerSizeIcon(false);
  click("Properties1");
  EXPECT_DOUBLE_EQ(geometry->xscale, 1) << "cancelled";
  EXPECT_DOUBLE_EQ(geometry->yscale, 1);
  answerSizeIcon(true);
  click("Properties1");
  // The width goes from 2 to 4 and the height from 1 to 3. Dividing by the block's size gives
  // scales of 2 and 3.
  EXPECT_DOUBLE_EQ(geometry->xscale, 2);
  EXPECT_DOUBLE_EQ(geometry->yscale, 3);
  EXPECT_TRUE(shown.empty());

  // The first icon is still selected, so toggling a second one makes two, and the item answers
  // with a box instead of the dialog. No timer is armed this time.
  selection.ToggleEntity(addIcon({20, 5}));
  click("Properties1");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Only one selection allowed.");
  EXPECT_EQ(shown[0].caption, "Icon Size Error");
}

}  // namespace
}  // namespace vorn
