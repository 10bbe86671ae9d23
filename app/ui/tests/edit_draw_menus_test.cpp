// The sketch window's Edit and Draw menus as built: every item's caption, shortcut,
// hint and help context, their order, their state after creation, and the boxes their
// handlers show on a page without areas.

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/model/environment.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/menu_items.h"
#include "app/ui/modal_runner.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// Looks up the sketch window's menu items by object name and compares what they carry and do with
// fixed expectations. One test walks the kRows table, another turns whole menus into name lists to
// compare their order, and three trigger items and read back the message boxes that were recorded.
// Those three clear the record before every trigger, because a box left from the case before would
// spoil the count of one. The form and its page come from the base fixture, and TearDown takes
// away the modal script a test may have set.
class EditDrawMenus : public SketchWindowFixture {
 protected:
  // The script set in the test for a page without areas holds a reference to a local counter,
  // which is gone once the test body returns. The empty script goes in before the base fixture
  // tears down, so nothing opened from there on can reach the dead counter.
  void TearDown() override {
    SetModalScript({});
    SketchWindowFixture::TearDown();
  }
  // The name has to belong to an existing item, because submenu() and most tests use the result at
  // once without a null check.
  QAction* item(const char* name) const { return MainMenuItem(*form, name); }
  // QMenu::actions() returns the actions in menu order and includes hidden ones, so comparing with
  // a full list catches a moved, a missing and an extra entry alike. DefineAreaSite1 is invisible
  // after creation and still has its place in the expected Draw list.
  static QStringList names(const QMenu* menu) {
    QStringList found;
    for (const QAction* action : menu->actions()) found << action->objectName();
    return found;
  }
  // QAction::menu() is null for an item that opens no submenu, and names() would dereference that,
  // so pass only parents such as Copy2 or Polygon1.
  QMenu* submenu(const char* name) const { return item(name)->menu(); }
};

// One expected item: the name is the lookup key, and the other fields are compared exactly. An
// empty shortcut or hint is an expectation too, namely that the action has none.
struct Row {
  const char* name;
  const char* caption;
  const char* shortcut;  // as the key sequence writes it
  // A 0 also matches an item whose help property was never set, since toInt() on an invalid
  // QVariant gives 0.
  int help;
  const char* hint;
};

// The ampersand of the mnemonic is part of QAction::text() and has to be written here. Captions
// repeat, so they cannot serve as keys: Paste2 and Paste1 both read "&Paste", the first opening
// the submenu and the second sitting in it with Ctrl+V. An item left out of the table, such as
// Redo1, has only its position checked by this suite.
const Row kRows[] = {
    {"Undo1", "&Undo", "Ctrl+Z", 3001, "Undo last operation"},
    {"Cut1", "&Cut", "Ctrl+X", 3002, "Cut current selection"},
    {"Copy2", "C&opy", "", 3003, "Copy current selection"},
    {"Copy3", "&Copy", "Ctrl+C", 3003, "To a buffer"},
    {"Copy1", "C&opy to Clipboard", "", 3003, "To clipboard"},
    {"CopySpecial1", "Co&py Special", "", 3003, "To special"},
    {"Paste2", "&Paste", "", 0, "Paste"},
    {"Paste1", "&Paste", "Ctrl+V", 3004, "Paste copied buffer"},
    {"PasteAsNCA1", "P&aste As NCA...", "", 0, "Paste as Non-Calculated Areas"},
    {"SelectAll1", "&Select All", "", 3005, "Select all entities"},
    {"All2", "&All", "Ctrl+A", 3005, "All entities"},
    {"Text3", "&Text", "", 3005, "All text"},
    {"Dimensions2", "&Dimensions", "", 3005, "All dimensions"},
    {"DeedCalls1", "Deed &Calls", "", 0, "All Survey calls"},
    {"Icons2", "&Icons", "", 3005, "All icons"},
    {"Areas1", "A&reas", "", 3005, "All areas"},
    {"FreeFormLines1", "&Free Form Lines", "", 3005, "All free-form lines"},
    {"LineEdit1", "&Line Edit", "Ctrl+L", 3006, "Perform line editing"},
    {"TextEdit1", "&Text Edit", "Ctrl+T", 3007, "Perform text editing"},
    {"DimensionEdit1", "&Dimension Edit", "Ctrl+D", 3008, "Perform dimension editing"},
    {"IconEdit1", "&Icon Edit", "Ctrl+I", 3009, "Perform icon editing"},
    {"ReopenClosedArea1", "&Reopen Closed Area...", "", 3010, "Reopen a closed area"},
    {"ReopenClosedArea2", "Reopen Closed Area @...", "Ctrl+Del", 3010,
     "Reopen a closed area at a specified point"},
    {"AreaProperties1", "&Area Properties...", "", 3011, "Change properties of an area"},
    {"ChangeSubjectInfo1", "Edit S&ubject Info...", "Ctrl+PgUp", 3012,
     "Change subject information"},
    {"EditComment1", "&Edit Comment...", "", 3013, "Edit comment"},
    {"ViewCommentTable1", "View Co&mment Table...", "", 3014, "View comment table"},
    {"DefineArea1", "&Define Area...", "F4", 4001, "Define an area"},
    {"DefineAreaSite1", "DefineAreaSite", "", 0, ""},
    {"NewItem1", "New Item", "", 4002, "Draw a new item"},
    {"Line1", "&Line", "", 4002, "New line"},
    {"OpenPolyline1", "&Open Polyline", "", 4002, "New open area"},
    {"ClosedPolyline1", "&Closed Polyline", "", 4002, "New closed area"},
    {"Polygon1", "&Polygon", "", 4002, "New equilateral"},
    {"N3Sided1", "&3 Sided", "", 4002, "Triangle (Trigon)"},
    {"N41", "&4", "", 4002, "Quadrilateral (Tetragon)"},
    {"N51", "&5", "", 4002, "Pentagon"},
    {"N61", "&6", "", 4002, "Hexagon"},
    {"N71", "&7", "", 4002, "Heptagon"},
    {"N81", "&8", "", 4002, "Octagon"},
    {"N91", "&9", "", 4002, "Nonagon"},
    {"N101", "&10", "", 4002, "Decagon"},
    {"N111", "&11", "", 4002, "Hendecagon"},
    {"N121", "&12", "", 4002, "Dodecagon"},
    {"Custom1", "&Custom", "", 4002, "Custom sided polygon (n-Gon)"},
    {"Rectangle1", "&Rectangle", "", 4002, "New rectangle"},
    {"Circle1", "C&ircle", "", 4002, "New circle"},
    {"Arc1", "&Arc", "", 4002, "New arc"},
    {"LineAttributes1", "&Line Attributes...", "L", 4003, "Change line attributes"},
    {"Icons1", "&Icons...", "I", 4004, "Place an icon"},
    {"RepeatLastIcon1", "Repeat Last Icon", "Shift+I", 4005, "Repeat last icon"},
    {"Text1", "&Text", "T", 4006, "Place text"},
    {"RepeatLastText1", "Repeat Last Text", "Shift+T", 4007, "Repeat last text"},
    {"FillArea1", "&Fill", "F", 0, "Fill an area"},
    {"FreeFormOn1", "Free Form On", "F5", 4009, "Toggle free-form mode"},
    {"Curve1", "&Curve...", "F7", 4010, "Draw a curve"},
    {"Pages2", "&Page(s)", "", 4011, "Manipulate pages"},
    {"Insert1", "&Insert", "", 0, "Insert a page before current page"},
    {"Add1", "&Add", "", 4011, "Add a page"},
    {"Delete1", "&Delete", "", 4011, "Delete current page"},
    {"Pages3", "&Page(s)", "", 4011, "Change to page"},
};

TEST_F(EditDrawMenus, EveryItemHasItsCaptionShortcutHintAndHelpContext) {
  for (const Row& row : kRows) {
    const QAction* action = item(row.name);
    // A missing item ends the test here, as the next line would dereference null. The comparisons
    // below use EXPECT, so a single run reports every row that differs.
    ASSERT_NE(action, nullptr) << row.name;
    EXPECT_EQ(action->text(), row.caption) << row.name;
    // toString() writes the portable form by default, which keeps texts like "Ctrl+PgUp" the same
    // on every platform and in every language. An action without a shortcut yields an empty string
    // and so matches "".
    EXPECT_EQ(action->shortcut().toString(), row.shortcut) << row.name;
    EXPECT_EQ(action->statusTip(), row.hint) << row.name;
    EXPECT_EQ(action->property(kHelpContextProperty).toInt(), row.help) << row.name;
  }
}

TEST_F(EditDrawMenus, ItemsStandInTheirMenusInOrder) {
  // Index 0 is the Edit menu and index 1 the Draw menu. Checking the titles first shows that the
  // lists below are compared with the right menu.
  EXPECT_EQ(form->Menus().MainMenu1()[0]->title(), "&Edit");
  EXPECT_EQ(names(form->Menus().MainMenu1()[0]),
            (QStringList{"Undo1", "Redo1", "Cut1", "Copy2", "Paste2", "SelectAll1", "N5",
                         "LineEdit1", "TextEdit1", "DimensionEdit1", "IconEdit1",
                         "ReopenClosedArea1", "ReopenClosedArea2", "AreaProperties1", "N01",
                         "ChangeSubjectInfo1", "EditComment1", "ViewCommentTable1"}));
  EXPECT_EQ(names(submenu("Copy2")), (QStringList{"Copy3", "Copy1", "CopySpecial1"}));
  EXPECT_EQ(names(submenu("Paste2")), (QStringList{"Paste1", "PasteAsNCA1"}));
  EXPECT_EQ(names(submenu("SelectAll1")), (QStringList{"All2", "Text3", "Dimensions2", "DeedCalls1",
                                                       "Icons2", "Areas1", "FreeFormLines1"}));
  EXPECT_EQ(form->Menus().MainMenu1()[1]->title(), "&Draw");
  EXPECT_EQ(names(form->Menus().MainMenu1()[1]),
            (QStringList{"DefineArea1", "DefineAreaSite1", "NewItem1", "LineAttributes1", "Icons1",
                         "RepeatLastIcon1", "Text1", "RepeatLastText1", "FillArea1", "FreeFormOn1",
                         "Curve1", "N6", "Pages2", "Pages3"}));
  EXPECT_EQ(names(submenu("NewItem1")), (QStringList{"Line1", "OpenPolyline1", "ClosedPolyline1",
                                                     "Polygon1", "Rectangle1", "Circle1", "Arc1"}));
  // Ten fixed shapes, from three to twelve sides, stand before the entry that asks for a number of
  // sides.
  EXPECT_EQ(names(submenu("Polygon1")), (QStringList{"N3Sided1", "N41", "N51", "N61", "N71", "N81",
                                                     "N91", "N101", "N111", "N121", "Custom1"}));
  EXPECT_EQ(names(submenu("Pages2")), (QStringList{"Insert1", "Add1", "Delete1"}));
}

TEST_F(EditDrawMenus, StatesAfterCreation) {
  EXPECT_FALSE(item("DefineAreaSite1")->isVisible());
  EXPECT_FALSE(item("DefineAreaSite1")->isEnabled());
  // An action that is not checkable reports itself as unchecked, so the next expectation means
  // something only once this one holds.
  EXPECT_TRUE(item("FreeFormOn1")->isCheckable());
  EXPECT_FALSE(item("FreeFormOn1")->isChecked());
  // Undo follows "Undo Enabled", off here.
  EXPECT_FALSE(item("Undo1")->isEnabled());
  // These stay enabled although the new page has no selection and no earlier icon or text. For the
  // two repeat items the refusal comes from the handler as a message box, which a later test
  // checks, and not from a greyed entry.
  for (const char* name : {"RepeatLastIcon1", "RepeatLastText1", "Cut1", "Paste1", "Custom1"}) {
    EXPECT_TRUE(item(name)->isVisible()) << name;
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  }
}

TEST_F(EditDrawMenus, TheLetterShortcutsGoAndComeBack) {
  // The keys repeat those in kRows, so a changed letter has to be changed in both places. Shift
  // with a letter counts as a letter key here.
  const std::pair<const char*, QKeySequence> letters[] = {
      {"LineAttributes1", QKeySequence("L")},       {"Icons1", QKeySequence("I")},
      {"RepeatLastIcon1", QKeySequence("Shift+I")}, {"Text1", QKeySequence("T")},
      {"RepeatLastText1", QKeySequence("Shift+T")}, {"FillArea1", QKeySequence("F")}};
  form->ClearShortCuts();
  for (const auto& [name, key] : letters) EXPECT_TRUE(item(name)->shortcut().isEmpty()) << name;
  // This has to be checked between clearing and restoring, since afterwards it would hold even if
  // Ctrl+X had been cleared and put back.
  EXPECT_EQ(item("Cut1")->shortcut(), QKeySequence("Ctrl+X")) << "not a letter";
  form->RestoreShortCuts();
  // Comparing with the exact key, and not just for a non-empty one, also catches two items that
  // got each other's letters back.
  for (const auto& [name, key] : letters) EXPECT_EQ(item(name)->shortcut(), key) << name;
}

TEST_F(EditDrawMenus, OnAPageWithoutAreasTheItemsSayWhyNothingHappens) {
  int dialogs = 0;
  // Stands in for the user, so a handler that did open a dialog would be counted and cancelled
  // instead of blocking the run.
  SetModalScript([&](QDialog&) {
    ++dialogs;
    return int{QDialog::Rejected};
  });
  // For LineAttributes1 the sentence runs on from the text into the title, and both halves are
  // expected just as the handler passes them.
  const struct {
    const char* item;
    const char* text;
    const char* title;
  } cases[] = {
      {"AreaProperties1", "No available areas to change properties.", "Area Properties"},
      {"ReopenClosedArea1", "No available areas to reopen.", "Reopen Closed Area"},
      {"FillArea1", "No available areas to fill.", "Fill Area"},
      {"RepeatLastIcon1", "No previous icon to redo.", "Icon"},
      {"RepeatLastText1", "No previous text to redo.", "Text"},
      {"LineAttributes1", "No entities selected to change", "line/wall attributes of."},
  };
  for (const auto& c : cases) {
    win::clearRecordedMessageBoxes();
    item(c.item)->trigger();
    const std::vector<win::MessageBoxRequest> boxes = win::recordedMessageBoxes();
    // This must be an assertion that stops the test, because boxes[0] below is undefined on an
    // empty vector.
    ASSERT_EQ(boxes.size(), 1u) << c.item;
    EXPECT_EQ(boxes[0].text, c.text) << c.item;
    EXPECT_EQ(boxes[0].caption, c.title) << c.item;
  }
  // Each handler has to give up before it opens its dialog; a message box followed by a dialog
  // would satisfy the loop but not this count.
  EXPECT_EQ(dialogs, 0);
}

TEST_F(EditDrawMenus, TheEditingModesSayWhatIsMissingUnderTheirOwnTitle) {
  const std::pair<const char*, const char*> cases[] = {{"LineEdit1", "Line Edit"},
                                                       {"TextEdit1", "Text Edit"},
                                                       {"DimensionEdit1", "Dimension Edit"},
                                                       {"IconEdit1", "Icon Edit"}};
  for (const auto& [name, title] : cases) {
    win::clearRecordedMessageBoxes();
    item(name)->trigger();
    const std::vector<win::MessageBoxRequest> boxes = win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << name;
    EXPECT_EQ(boxes[0].caption, title) << name;
    // The wording after "No " differs by mode and is left open here; the title is what tells the
    // four modes apart.
    EXPECT_TRUE(boxes[0].text.starts_with("No ")) << boxes[0].text;
    // A refused mode must not stay behind as the running command, or the next input on the panel
    // would go to it.
    EXPECT_EQ(form->Panel()->CommandSet().ActiveCommand(), nullptr) << name;
  }
}

TEST_F(EditDrawMenus, WithOnlyTheAreaBeingDrawnNothingIsClosedToFillOrReopen) {
  // The area is added and given three corners, but nothing closes it, so the list is no longer
  // empty while no area is finished. That changes the fill message from "No available areas to
  // fill." on an empty page to "No closed areas to fill."; the reopen message is the same in both
  // situations.
  page().AreaList.AddArea("Kitchen", "GLA1", 1, "", nullptr, 1.0);
  for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}})
    page().AreaList.CurrentArea->AddVertex(corner);
  const std::pair<const char*, const char*> cases[] = {
      {"FillArea1", "No closed areas to fill."},
      {"ReopenClosedArea1", "No available areas to reopen."}};
  for (const auto& [name, text] : cases) {
    win::clearRecordedMessageBoxes();
    item(name)->trigger();
    const std::vector<win::MessageBoxRequest> boxes = win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << name;
    EXPECT_EQ(boxes[0].text, text) << name;
  }
}

}  // namespace
}  // namespace vorn
