// The icon library dialog, "Size Icon" and "Icon Specification" on a library of icon
// files that the tests write, with the program's first sketch window active.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "app/model/entity_extents.h"
#include "app/model/entity_tables.h"
#include "app/model/environment.h"
#include "app/model/icon_files.h"
#include "app/model/list_walk.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/temporary_drawing.h"
#include "app/sketch/command_set.h"
#include "app/ui/help.h"
#include "app/ui/icon_selection_dialog.h"
#include "app/ui/icon_size_dialog.h"
#include "app/ui/icon_specification_dialog.h"
#include "app/ui/my_controls.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/tests/url_recorder.h"
#include "database/kventtypes.h"
#include "platform/ui/surface_widget.h"
#include "platform/ui/window_api.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn::icon_dialogs_test {
namespace {

namespace fs = std::filesystem;

// Drives the icon library, size and specification dialogs as a user would and checks the icons
// placed, the files rewritten and the messages shown. SetUp writes a small library into a
// temporary folder and points the icon folder setting at it before a dialog is opened. A typical
// test opens the dialog, selects a leaf and presses a button, which starts the symbol command;
// `send` then feeds that command mouse and key messages, and `inserts` reads the result from the
// drawing. Plain message boxes are read through `boxTexts`, while boxes that need a reply take it
// from `answer` and are listed in `questions`.
constexpr const char* kPlacePrompt = "Pick the symbol insertion point:  ('R' to rotate)";

// Reads the whole file in binary, for comparing it before and after an action. A file that cannot
// be opened gives an empty string.
std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The names of the direct children in the order the tree shows them; deeper levels are not
// visited.
QStringList childTexts(const QTreeWidgetItem* node) {
  QStringList texts;
  for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0);
  return texts;
}

// Gives each test its own icon library on disk, helpers to work the dialog's tree, and a way to
// send input to the sketch panel's commands.
class IconDialogs : public SketchWindowFixture {
 protected:
  void SetUp() override {
    // The base comes first: the settings changed below belong to the program it sets up.
    SketchWindowFixture::SetUp();
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder.
    library = fs::path(::testing::TempDir()) /
              ("icon_library_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left, so the tree holds
    // just the icons written here.
    fs::remove_all(library);
    Program().VornwinRegistry->SetText(setting::directories::IconsDirectory,
                                       library.string() + "/");
    // A 2 by 1 rectangle and a circle.
    writeIcon("Kitchen/Sink.VNI", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, true, 7, 1, 1);
    writeIcon("Favorites/Chair.vni", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, 5, 1, 1);
    // Drawn 4 by 2 with factors 0.5 and 2, so its default size is 2 by 4; mixing up the two
    // factors would show.
    writeIcon("Bath/Tub.VNI", {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, false, 0, 0.5, 2);
    std::ofstream(library / "Bath" / "notes.txt") << "not an icon";
    // The recorded boxes outlive a test, so those of an earlier one are dropped here.
    win::clearRecordedMessageBoxes();
    // The scales are held by the program, not by the dialog, and the size tests count on starting
    // from 1.
    Program().IconScaleX = Program().IconScaleY = 1;
  }
  void TearDown() override {
    // A dialog left open goes before its library is removed and before the base takes down the
    // frame it was opened on.
    if (TIconSelectionDialog* open = TIconSelectionDialog::Instance()) delete open;
    fs::remove_all(library);
    SketchWindowFixture::TearDown();
  }

  // Builds the icon as a drawing in memory on a hidden form, stores its anchor, transparency and
  // factors in the drawing's header and writes it out. Missing folders on the way are made first.
  void writeIcon(const std::string& name, std::vector<pnt_3d> outline, bool circle,
                 std::int32_t anchor, double widthFactor, double heightFactor) {
    fs::create_directories((library / name).parent_path());
    TemporaryDrawing icon;
    // The form and the data area have to be in place before InitTemporaryDrawing, which is given
    // the drawing that holds them.
    icon.Form = MakeHiddenForm(100, 100);
    icon.Area = kv_create_data_area();
    ASSERT_TRUE(InitTemporaryDrawing(icon, {1, 1}));
    SetUpPageDrawing(icon.Drawing, icon.Area);
    kv_update_entity_list(
        icon.Area, 0,
        kv_construct_polyline(icon.Area, 1, outline.data(), static_cast<int>(outline.size())));
    const pnt_3d centre{1, 0.5, 0};
    // Centred in the 2 by 1 rectangle with a radius of 0.25, the circle adds an entity but leaves
    // the extents as they were.
    if (circle) kv_update_entity_list(icon.Area, 0, kv_construct_circle(icon.Area, &centre, 0.25));
    // These values travel in the header, so they must be set before the drawing is written.
    header& values = *icon.Area->header;
    IconAnchor(values) = anchor;
    IconTransparent(values) = 0;
    IconWidthFactor(values) = widthFactor;
    IconHeightFactor(values) = heightFactor;
    ASSERT_TRUE(WriteNativeDrawing((library / name).string(), icon.Drawing, false));
  }

  // Returns null if a library dialog is already open. Pending events are run so that the dialog is
  // laid out and painted when a test looks at it.
  TIconSelectionDialog* open() {
    TIconSelectionDialog* dialog = TIconSelectionDialog::Open(frame);
    QApplication::processEvents();
    return dialog;
  }
  // Finds a folder, or a leaf in it when one is named, by the text shown under the first top-level
  // item. Null means no match; the tree must have a root.
  static QTreeWidgetItem* node(TIconSelectionDialog* dialog, const QString& folder,
                               const QString& leaf = {}) {
    QTreeWidgetItem* root = dialog->TreeView->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
      QTreeWidgetItem* child = root->child(i);
      if (child->text(0) != folder) continue;
      if (leaf.isEmpty()) return child;
      for (int j = 0; j < child->childCount(); ++j)
        if (child->child(j)->text(0) == leaf) return child->child(j);
    }
    return nullptr;
  }
  // Makes the leaf current, as a click would, which brings its preview and default size into the
  // dialog.
  void selectIcon(TIconSelectionDialog* dialog, const QString& folder, const QString& leaf) {
    QTreeWidgetItem* item = node(dialog, folder, leaf);
    ASSERT_NE(item, nullptr);
    dialog->TreeView->setCurrentItem(item);
  }
  // The placed icons of the current drawing in entity order, so a later placement comes after an
  // earlier one.
  std::vector<insert_ent*> inserts() const {
    std::vector<insert_ent*> found;
    for (list_item* item : ListItems(CurrentDataArea()->entities)) {
      auto* record = static_cast<entity*>(item->data);
      if (record->entity_type == ENTITY_INSERT) found.push_back(GeometryOf<insert_ent>(record));
    }
    return found;
  }
  // Hands a message straight to the panel's command set, without a Qt event or a real mouse
  // position, and returns what the command set answers.
  std::int16_t send(UINT code, const pnt_2d& at, DWORD wParam = 0) {
    SketchCursor cursor{};
    // All three positions get the same point, so neither snapping nor rounding to pixels shifts
    // the place a test asked for.
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
    // The panel's stored cursor is set as well as the one passed along, so both agree whichever a
    // command reads.
    form->Panel()->Input.CurrentCursor = cursor;
    SketchMessage record{};
    record.message = code;
    record.wParam = wParam;
    return form->Panel()->CommandSet().ProcessMessage(record, cursor);
  }
  // Joins each box's caption and text, so one comparison covers both and also the number of boxes.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes())
      texts.push_back(box.caption + ": " + box.text);
    return texts;
  }

  // The root of this test's icon files; removed again in TearDown.
  fs::path library;
};

TEST_F(IconDialogs, TheTreeShowsFoldersAndIconsWithFavoritesSelected) {
  TIconSelectionDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->TreeView->topLevelItemCount(), 1);
  const QTreeWidgetItem* root = dialog->TreeView->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Icons");
  // Alphabetical order, although Kitchen was written first.
  EXPECT_EQ(childTexts(root), (QStringList{"Bath", "Favorites", "Kitchen"}));
  EXPECT_EQ(childTexts(root->child(0)), QStringList{"Tub"}) << "notes.txt is no icon";
  EXPECT_TRUE(root->child(1)->isExpanded());
  EXPECT_EQ(dialog->TreeView->currentItem(), root->child(1));
  // The name box lists the icons of all folders together, sorted and without their extension,
  // whether that is spelt .VNI or .vni.
  EXPECT_EQ(dialog->IconTraverseEdit->Items(), (QStringList{"Chair", "Sink", "Tub"}));
}

// The library the build writes reaches a new user's default icon folder, where the
// dialog shows each kind of icon with Favorites open; every icon has a drawing, a size
// and its hot spot at the origin.
TEST_F(IconDialogs, TheShippedLibraryReachesANewUsersIconFolder) {
  const fs::path icons = ProgramFolder() + "ICONS";
  {
    // The variable is set for this block alone; its former value is back before the dialog opens.
    const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
    // With the folder gone, loading the settings has to create and fill it as for a new user.
    fs::remove_all(icons);
    Program().VornwinRegistry->LoadSettings();
  }
  // Loading also replaced the temporary library that SetUp had entered.
  ASSERT_EQ(Program().VornwinRegistry->Text(setting::directories::IconsDirectory),
            icons.string() + "/");

  TIconSelectionDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QTreeWidgetItem* root = dialog->TreeView->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(childTexts(root), (QStringList{"Appliances", "Bath", "Doors", "Favorites", "Kitchen",
                                           "Stairs", "Windows"}));
  EXPECT_EQ(dialog->TreeView->currentItem(), node(dialog, "Favorites"));
  EXPECT_EQ(childTexts(node(dialog, "Favorites")), QStringList{"Fireplace"});
  for (int i = 0; i < root->childCount(); ++i) {
    for (int j = 0; j < root->child(i)->childCount(); ++j) {
      QTreeWidgetItem* leaf = root->child(i)->child(j);
      SCOPED_TRACE(leaf->text(0).toStdString());
      dialog->TreeView->setCurrentItem(leaf);
      // The label reads like "Entity Count: 2". Split at spaces, section 2 is the third piece, the
      // number.
      EXPECT_GE(dialog->EntityCount->text().section(' ', 2).toInt(), 2);
      EXPECT_GT(dialog->NewWidth->text().toDouble(), 0);
      EXPECT_GT(dialog->NewHeight->text().toDouble(), 0);

      TemporaryDrawing icon;
      icon.Form = MakeHiddenForm(100, 100);
      icon.Area = kv_create_data_area();
      ASSERT_TRUE(InitTemporaryDrawing(icon, {1, 1}));
      // The dialog gives the path relative to the icon folder, so the folder is put in front
      // before the file is read.
      ReadNativeDrawing((icons / dialog->IconFilePath().toStdString()).string(), icon.Drawing,
                        icon.Area, Program());
      Extents box = EmptyExtents;
      GetEntityListExtents(box, icon.Area->entities);
      // The anchor is a code; with the extents of the drawn entities it yields a point, which the
      // library keeps at 0, 0. The result is checked for a value before it is used.
      const auto hotSpot = IconAnchorPoint(box, IconAnchor(*icon.Area->header));
      ASSERT_TRUE(hotSpot.has_value());
      // The extents are computed in floating point, so a tiny difference from zero is allowed.
      EXPECT_NEAR(hotSpot->x, 0, 1e-9);
      EXPECT_NEAR(hotSpot->y, 0, 1e-9);
    }
  }
}

TEST_F(IconDialogs, AMissingFolderGivesAnEmptyTreeAndNoMessage) {
  // Overrides the folder from SetUp before the dialog is opened, since opening is what reads it.
  Program().VornwinRegistry->SetText(setting::directories::IconsDirectory,
                                     (library / "nowhere").string());
  TIconSelectionDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // There is not even a root item, so `node` cannot be used on this tree.
  EXPECT_EQ(dialog->TreeView->topLevelItemCount(), 0);
  EXPECT_EQ(dialog->IconTraverseEdit->count(), 0);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

TEST_F(IconDialogs, ThePreviewShowsTheIconAndItsDefaultSize) {
  TIconSelectionDialog* dialog = open();
  selectIcon(dialog, "Kitchen", "Sink");
  EXPECT_EQ(dialog->IconTraverseEdit->currentText(), "Sink");
  // The outline is one polyline whatever its number of sides; with the circle that makes 2.
  EXPECT_EQ(dialog->EntityCount->text(), "Entity Count: 2");
  EXPECT_EQ(dialog->NewWidth->text(), "2.00");
  EXPECT_EQ(dialog->NewHeight->text(), "1.00");
  // Reads the panel's own surface, so the check works without a visible screen.
  const QImage& pixels =
      ui::Window::fromHandle(static_cast<ui::SurfaceWidget*>(dialog->PreviewPanel)->hwnd())
          ->surface()
          ->pixels();
  // Each pixel that is not pure white adds 1, which also counts lines softened at their edges.
  int drawn = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) drawn += pixels.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(drawn, 20) << "the icon's lines are on the panel";

  selectIcon(dialog, "Bath", "Tub");
  EXPECT_EQ(dialog->NewWidth->text(), "2.00") << "4 wide times 0.5";
  EXPECT_EQ(dialog->NewHeight->text(), "4.00") << "2 high times 2";

  // A folder has no icon, so the name left from the last leaf must be cleared.
  dialog->TreeView->setCurrentItem(node(dialog, "Kitchen"));
  EXPECT_EQ(dialog->IconTraverseEdit->currentText(), "");
}

TEST_F(IconDialogs, PlacingAddsTheBlockAndAClickAddsTheInsert) {
  TIconSelectionDialog* dialog = open();
  // The box starts checked, so this click unchecks it. The setting has the opposite sense: an
  // unchecked close box is stored as true, the dialog always shown.
  dialog->AutoClose->click();
  EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::always_show::IconSelectionDialog))
      << "stored at once";
  selectIcon(dialog, "Kitchen", "Sink");
  // Twice the default width of 2.00, with the height left alone: the insert should get an x scale
  // of 2 and a y scale of 1.
  dialog->NewWidth->setText("4.00");
  dialog->OKBtn->click();
  // OK already defines the block; the insert that uses it follows with the click on the page.
  ASSERT_NE(FindBlockByName("Sink"), nullptr);
  EXPECT_EQ(Frame::Status().Prompt(), kPlacePrompt);
  TSymbolCommand& symbol = *form->Panel()->CommandSet().SymbolCommand;
  EXPECT_EQ(symbol.Rubber.Items.size(), 5u)
      << "the outline shows at once: four sides and the circle";

  send(WM_MOUSEMOVE, {30, 40});
  send(WM_LBUTTONDOWN, {30, 40});
  ASSERT_EQ(inserts().size(), 1u);
  const insert_ent* icon = inserts().front();
  EXPECT_STREQ(icon->name, "Sink");
  EXPECT_EQ(icon->insertpnt.x, 30);
  EXPECT_EQ(icon->insertpnt.y, 40);
  EXPECT_EQ(icon->xscale, 2);
  EXPECT_EQ(icon->yscale, 1);
  // The full path and scales are kept for repeating the icon later.
  EXPECT_EQ(Program().EnvironmentObject->LastIcon, (library / "Kitchen" / "Sink.VNI").string());
  EXPECT_EQ(Program().EnvironmentObject->LastIconScaleX, 2);
  EXPECT_EQ(TIconSelectionDialog::Instance(), dialog) << "the dialog stays for the next icon";
  EXPECT_EQ(QApplication::activeWindow(), dialog) << "and takes the focus back";
}

TEST_F(IconDialogs, OKEnterInTheNameBoxAndADoubleClickOnALeafPlace) {
  TIconSelectionDialog* dialog = open();
  // The dialog has to survive three placements, so closing on OK is switched off.
  dialog->AutoClose->setChecked(false);
  // The button, the Return key and a double click must each start the same command.
  const std::function<void()> starts[] = {
      [&] { dialog->OKBtn->click(); },
      [&] { QTest::keyClick(dialog->IconTraverseEdit->lineEdit(), Qt::Key_Return); },
      [&] { emit dialog->TreeView->itemDoubleClicked(node(dialog, "Kitchen", "Sink"), 0); },
  };
  TCommandSet& commands = form->Panel()->CommandSet();
  for (const auto& start : starts) {
    selectIcon(dialog, "Kitchen", "Sink");
    // Overwrites the prompt of the round before, so that the check below cannot pass on a
    // leftover.
    Frame::Status().SetPrompt("Ready");
    start();
    EXPECT_EQ(commands.ActiveCommand(), commands.SymbolCommand.get());
    EXPECT_EQ(Frame::Status().Prompt(), kPlacePrompt);
    // Escape ends the placement, so the next way starts without an active symbol command.
    send(WM_KEYDOWN, {10, 10}, VK_ESCAPE);
    EXPECT_NE(commands.ActiveCommand(), commands.SymbolCommand.get());
  }
  dialog->TreeView->setCurrentItem(node(dialog, "Kitchen"));
  emit dialog->TreeView->itemDoubleClicked(node(dialog, "Kitchen"), 0);
  EXPECT_NE(commands.ActiveCommand(), commands.SymbolCommand.get()) << "a folder is no icon";
}

TEST_F(IconDialogs, AnIconOfOneLineKeepsAFiniteScaleAcrossIt) {
  // Three wide and without height, its factors are 1 and 1.5; the default height is 0 times 1.5,
  // shown as 0.00.
  writeIcon("Kitchen/Rail.VNI", {{0, 0, 0}, {3, 0, 0}}, false, 5, 1, 1.5);
  TIconSelectionDialog* dialog = open();
  selectIcon(dialog, "Kitchen", "Rail");
  EXPECT_EQ(dialog->NewHeight->text(), "0.00");
  dialog->NewWidth->setText("6.00");
  // The width gives 6 / 3 = 2. The height would be 2 / 0, which is no usable scale, so the stored
  // 1.5 is kept.
  dialog->NewHeight->setText("2.00");
  dialog->OKBtn->click();
  send(WM_LBUTTONDOWN, {20, 20});
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_EQ(inserts().front()->xscale, 2);
  EXPECT_EQ(inserts().front()->yscale, 1.5) << "no height to scale: the icon's own factor stays";
}

TEST_F(IconDialogs, WithTheCloseBoxCheckedTheDialogCloses) {
  TIconSelectionDialog* dialog = open();
  // Checked is the state a fresh dialog starts in; the test relies on it and does not set it.
  ASSERT_TRUE(dialog->AutoClose->isChecked());
  selectIcon(dialog, "Favorites", "Chair");
  dialog->OKBtn->click();
  // The closed dialog is deleted by a posted event, and Instance gives null after that has been
  // sent.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TIconSelectionDialog::Instance(), nullptr);
  EXPECT_EQ(Frame::Status().Prompt(), kPlacePrompt) << "the placement goes on";
}

TEST_F(IconDialogs, AMissingIconIsReportedAndACancelledPlacementLeavesNoBlock) {
  TIconSelectionDialog* dialog = open();
  // A typed name that matches no file in the library is treated as no selection.
  dialog->IconTraverseEdit->setEditText("Nothing");
  dialog->OKBtn->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Icon Error: No icon is selected."});

  selectIcon(dialog, "Kitchen", "Sink");
  dialog->IconListGridDblClick();
  ASSERT_NE(FindBlockByName("Sink"), nullptr);
  // Space gives up the placement as Escape does. No insert uses the block yet, so it must leave
  // the drawing with the command.
  send(WM_KEYDOWN, {10, 10}, VK_SPACE);
  EXPECT_EQ(FindBlockByName("Sink"), nullptr);
  EXPECT_TRUE(inserts().empty());
}

TEST_F(IconDialogs, TwoIconsOfOneNamePlaceTheOneClicked) {
  // Bath comes before Kitchen in the tree, so a search by name alone would find this one. The
  // Kitchen selection therefore proves that the clicked leaf decides.
  writeIcon("Bath/Sink.VNI", {{0, 0, 0}, {6, 0, 0}, {6, 3, 0}}, false, 5, 1, 1);
  TIconSelectionDialog* dialog = open();
  selectIcon(dialog, "Kitchen", "Sink");
  EXPECT_EQ(dialog->IconFilePath(), "Kitchen/Sink.VNI");
  selectIcon(dialog, "Bath", "Sink");
  EXPECT_EQ(dialog->IconFilePath(), "Bath/Sink.VNI");
  // A folder is made current first, so no leaf is selected and the typed name has to be looked up.
  dialog->TreeView->setCurrentItem(node(dialog, "Kitchen"));
  dialog->IconTraverseEdit->setEditText("Sink");
  EXPECT_EQ(dialog->IconFilePath(), "Bath/Sink.VNI")
      << "a typed name finds the first in tree order";
}

TEST_F(IconDialogs, TheLibrarySizeButtonsStopAtTheirBoundsAndLeaveTheHeightThere) {
  TIconSelectionDialog* dialog = open();
  struct Case {
    const char* width;
    const char* height;
    bool plus;
    const char* newWidth;
    const char* newHeight;
  };
  // A normal step scales the height with the width: 4 to 5 takes 2.00 to 2.50. A step cut short at
  // 1 or 100 leaves the height alone, so 99.50 goes to 100.00 with 3.00 unchanged. An empty width
  // stays empty.
  const Case cases[] = {
      {"0", "3.00", true, "1.00", "3.00"},       {"0", "3.00", false, "1.00", "3.00"},
      {"99.50", "3.00", true, "100.00", "3.00"}, {"4.00", "2.00", true, "5.00", "2.50"},
      {"4.00", "2.00", false, "3.00", "1.50"},   {"", "2.00", true, "", "2.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + (c.plus ? " plus" : " minus"));
    dialog->NewWidth->setText(c.width);
    dialog->NewHeight->setText(c.height);
    (c.plus ? dialog->PlusButton : dialog->MinusButton)->click();
    EXPECT_EQ(dialog->NewWidth->text(), c.newWidth);
    EXPECT_EQ(dialog->NewHeight->text(), c.newHeight);
  }
}

TEST_F(IconDialogs, TheSizeDialogKeepsItsBoundsAndChangesOnlyWhatChanged) {
  TIconSizeDialog dialog;
  struct Case {
    double width;
    double height;
    bool plus;
    const char* newWidth;
    const char* newHeight;
  };
  // Here the height follows even at a bound: 99.5 to 100 takes 199 to 200, and 1.5 to 1 takes 3 to
  // 2. A zero width counts as 1, so plus gives 2 and the height doubles from 4 to 8.
  const Case cases[] = {
      {99.5, 199, true, "100.00", "200.00"}, {50, 10, true, "51.00", "10.20"},
      {1.5, 3, false, "1.00", "2.00"},       {10, 5, false, "9.00", "4.50"},
      {0, 4, true, "2.00", "8.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The plus and minus keys of the keypad must do the same as the buttons.
    for (const bool keypad : {false, true}) {
      // Sets the size again for each way of stepping, as the pass before has changed it.
      dialog.SetSize(c.width, c.height);
      if (keypad) {
        QTest::keyClick(dialog.Width, c.plus ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier);
      } else {
        (c.plus ? dialog.PlusButton : dialog.MinusButton)->click();
      }
      EXPECT_EQ(dialog.Width->text(), c.newWidth);
      EXPECT_EQ(dialog.Height->text(), c.newHeight);
    }
  }

  // The lower corner comes first and then the upper one, so this icon is 2 wide and 1 high.
  const Extents extents{0, 0, 0, 2, 1, 0};
  // AskIconSize does not return until its dialog is closed, so the steps are queued beforehand and
  // run inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* shown = dynamic_cast<TIconSizeDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Size Icon");
    // The icon's width of 2 times the x scale of 1.5 passed in below.
    EXPECT_EQ(shown->Width->text(), "3.00");
    EXPECT_TRUE(shown->findChild<QLabel*>()->text().startsWith(
        "Enter in the width and height for this icon."));
    shown->Height->setText("0");
    shown->OKBtn->click();
    EXPECT_TRUE(shown->isVisible()) << "a zero size is refused";
    shown->Height->setText("4.00");
    shown->OKBtn->click();
  });
  double xScale = 1.5;
  double yScale = 2;
  EXPECT_TRUE(AskIconSize(xScale, yScale, extents));
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Size Error: Cannot specify a zero width or height."});
  // Only the height was edited. The x scale keeps its exact value instead of being worked out
  // again from the rounded text; the y scale becomes 4 / 1.
  EXPECT_EQ(xScale, 1.5) << "the width was not changed";
  EXPECT_EQ(yScale, 4);

  // The first timer fired once and is spent, so the second dialog needs its own.
  QTimer::singleShot(0, [] {
    dynamic_cast<TIconSizeDialog*>(QApplication::activeModalWidget())->CancelBtn->click();
  });
  EXPECT_FALSE(AskIconSize(xScale, yScale, extents));
}

TEST_F(IconDialogs, TheSpecificationRewritesTheIconOnlyWhenConfirmed) {
  TIconSelectionDialog* dialog = open();
  selectIcon(dialog, "Kitchen", "Sink");
  const fs::path file = library / "Kitchen" / "Sink.VNI";
  // The file's bytes are kept, because a refused confirmation must leave it untouched and not
  // merely equal in meaning.
  const std::string before = bytesOf(file);
  {
    TIconSpecificationDialog specification(dialog);
    specification.Assign(*dialog);
    EXPECT_EQ(specification.windowTitle(), "Icon Specification - Kitchen/Sink.VNI");
    // Stored codes start at 1 and the array at 0, so code 7 is button 6.
    EXPECT_TRUE(specification.HotSpots[6]->isChecked()) << "stored code 7, L/L";
    EXPECT_TRUE(specification.OpaqueRB->isChecked());
    // The reply is queued before the click, since the question is asked while the click is being
    // handled.
    answer(IDCANCEL);
    specification.OKBtn->click();
    EXPECT_EQ(questions, std::vector<std::string>{"About to change the defaults for this icon."});
    EXPECT_EQ(bytesOf(file), before);
  }
  {
    TIconSpecificationDialog specification(dialog);
    specification.Assign(*dialog);
    // An edit for Reset to undo: the fields must return to the default size of 2.00 by 1.00.
    specification.Width->setText("9");
    specification.ResetClick();
    EXPECT_EQ(specification.Width->text(), "2.00");
    EXPECT_EQ(specification.Height->text(), "1.00");
    EXPECT_EQ(Program().IconScaleX, 1);
    specification.HotSpots[0]->setChecked(true);
    specification.Transparent->setChecked(true);
    // The file stores factors, not sizes: 4 / 2 gives 2 and 3 / 1 gives 3, as read back below.
    specification.Width->setText("4.00");
    specification.Height->setText("3.00");
    answer(IDOK);
    specification.OKBtn->click();
    EXPECT_EQ(specification.result(), QDialog::Accepted);
  }
  // The file is read into a fresh drawing, so the values checked come from disk and not from the
  // dialog.
  TemporaryDrawing read;
  read.Form = MakeHiddenForm(100, 100);
  read.Area = kv_create_data_area();
  ASSERT_TRUE(InitTemporaryDrawing(read, {1, 1}));
  ReadNativeDrawing(file.string(), read.Drawing, read.Area, Program());
  // Button 0 is stored as code 1.
  EXPECT_EQ(IconAnchor(*read.Area->header), 1);
  EXPECT_EQ(IconTransparent(*read.Area->header), 1);
  EXPECT_EQ(IconWidthFactor(*read.Area->header), 2);
  EXPECT_EQ(IconHeightFactor(*read.Area->header), 3);
  // Choosing a new hot spot also moves the drawing so that this point lies at the origin. With the
  // upper left chosen, the rectangle that ran from 0 to 1 in height now runs from -1 to 0.
  Extents box = EmptyExtents;
  GetEntityListExtents(box, read.Area->entities);
  EXPECT_EQ(box[0], 0) << "the left";
  EXPECT_EQ(box[4], 0) << "the top";
}

TEST_F(IconDialogs, AFileThatCannotBeWrittenKeepsTheDialogAndTheFile) {
  TIconSelectionDialog* dialog = open();
  selectIcon(dialog, "Kitchen", "Sink");
  const fs::path file = library / "Kitchen" / "Sink.VNI";
  // Taken before the folder is moved, for comparing with the file at its new place.
  const std::string before = bytesOf(file);
  TIconSpecificationDialog specification(dialog);
  specification.Assign(*dialog);
  // The folder goes while the dialog is open: the file cannot be written where it was.
  fs::rename(library / "Kitchen", library / "Moved");
  specification.HotSpots[0]->setChecked(true);
  answer(IDOK);
  // Shown without a modal loop, so the test can see whether OK leaves it open.
  specification.show();
  specification.OKBtn->click();
  EXPECT_TRUE(specification.isVisible());
  // The first question asks for confirmation and the second reports the failure. The count is
  // asserted because the next line reads the second.
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[1].find(file.string()), std::string::npos) << questions[1];
  // The failed write must not bring the moved folder back.
  EXPECT_FALSE(fs::exists(library / "Kitchen"));
  EXPECT_EQ(bytesOf(library / "Moved" / "Sink.VNI"), before);
  EXPECT_TRUE(specification.HotSpots[0]->isChecked()) << "the choices stay for another try";
}

TEST_F(IconDialogs, AFileThatCannotBeWrittenIsNamedAsItIsSpelt) {
  // Folder and file both have a letter outside ASCII, so a path converted through another encoding
  // on its way to the message would differ.
  writeIcon("K\u00fcche/Sp\u00fcle.VNI", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, 5, 1, 1);
  TIconSelectionDialog* dialog = open();
  selectIcon(dialog, "K\u00fcche", "Sp\u00fcle");
  TIconSpecificationDialog specification(dialog);
  specification.Assign(*dialog);
  fs::rename(library / "K\u00fcche", library / "Moved");
  answer(IDOK);
  specification.OKBtn->click();
  ASSERT_EQ(questions.size(), 2u);
  const std::string file = (library / "K\u00fcche" / "Sp\u00fcle.VNI").string();
  // The message must hold the path byte for byte as the file system spells it.
  EXPECT_NE(questions[1].find(file + " could not be written."), std::string::npos) << questions[1];
}

// Draw > Icons opens the library; Repeat Last Icon places the icon last placed again,
// with its scales and turn, also where the page no longer holds its block, or says that
// there is none.
TEST_F(IconDialogs, TheDrawMenuOpensTheLibraryAndRepeatsTheLastIcon) {
  QAction* repeat = form->Menus().Item("RepeatLastIcon1");
  ASSERT_NE(repeat, nullptr);
  // The last icon belongs to the program's environment, so it is emptied to reach the case where
  // there is nothing to repeat.
  Program().EnvironmentObject->LastIcon.clear();
  repeat->trigger();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Icon: No previous icon to redo."});

  form->Menus().Item("Icons1")->trigger();
  TIconSelectionDialog* dialog = TIconSelectionDialog::Instance();
  ASSERT_NE(dialog, nullptr);
  dialog->AutoClose->setChecked(false);
  selectIcon(dialog, "Kitchen", "Sink");
  dialog->NewWidth->setText("4.00");
  dialog->OKBtn->click();
  // One press of R turns the icon by 45 degrees, the angle both inserts must show.
  send(WM_KEYDOWN, {30, 40}, 'R');
  send(WM_LBUTTONDOWN, {30, 40});
  // Repeating goes straight to the placement, with scales and turn taken from the last icon and
  // not from the dialog.
  repeat->trigger();
  EXPECT_EQ(Frame::Status().Prompt(), kPlacePrompt);
  send(WM_LBUTTONDOWN, {50, 40});
  ASSERT_EQ(inserts().size(), 2u);
  for (const insert_ent* icon : inserts()) {
    EXPECT_STREQ(icon->name, "Sink");
    EXPECT_EQ(icon->xscale, 2);
    EXPECT_EQ(icon->yscale, 1);
    EXPECT_EQ(icon->rotangle, 45);
  }
  EXPECT_EQ(inserts()[1]->insertpnt.x, 50);

  // Every icon deleted, and with them the block: the file gives it again.
  auto deleteIcons = [&] {
    // The icons are collected first and deleted afterwards, because deleting changes the list
    // being walked.
    std::vector<entity*> icons;
    for (list_item* item : ListItems(CurrentDataArea()->entities))
      if (static_cast<entity*>(item->data)->entity_type == ENTITY_INSERT)
        icons.push_back(static_cast<entity*>(item->data));
    // Operation 2 takes an entity out of the list, where `writeIcon` adds one with 0.
    for (entity* icon : icons) kv_update_entity_list(CurrentDataArea(), 2, icon);
    // The block can be purged only when no insert refers to it, so this comes after the deletions.
    PurgeBlockIfUnused(FindBlockByName("Sink"));
    ASSERT_EQ(FindBlockByName("Sink"), nullptr);
  };
  deleteIcons();
  repeat->trigger();
  // The block had been purged, so this placement works from the icon file; scale and turn still
  // come from the last icon.
  send(WM_LBUTTONDOWN, {70, 40});
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_EQ(inserts()[0]->xscale, 2);
  EXPECT_EQ(inserts()[0]->rotangle, 45);

  deleteIcons();
  // With the block purged and the file deleted there is no source left, so repeating must report
  // an error and start no command.
  fs::remove(library / "Kitchen" / "Sink.VNI");
  // Drops the message from the start of the test, so the comparison covers just this attempt.
  win::clearRecordedMessageBoxes();
  repeat->trigger();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Icon Error: No icon is selected."});
  EXPECT_NE(form->Panel()->CommandSet().ActiveCommand(),
            form->Panel()->CommandSet().SymbolCommand.get());
}

// The Help buttons of the size and specification dialogs open the program's help.
TEST_F(IconDialogs, TheHelpButtonsOpenTheHelp) {
  // A stand-alone help file in the temporary library; the program folder setting below makes the
  // dialogs look for it there.
  const fs::path help = library / kHelpFileName;
  std::ofstream(help) << "help";
  Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory,
                                     library.string() + "/");
  // Catches file URLs that the program asks the desktop to open, so no viewer starts during the
  // test.
  UrlRecorder desktop(QStringLiteral("file"));
  TIconSizeDialog size;
  size.HelpBtn->click();
  TIconSpecificationDialog specification;
  specification.HelpBtn->click();
  const QUrl opened = QUrl::fromLocalFile(QString::fromStdString(help.string()));
  // One entry for each button, both with the same file.
  EXPECT_EQ(desktop.opened, (std::vector<QUrl>{opened, opened}));
}

TEST_F(IconDialogs, ExpandRefreshAndOrganize) {
  TIconSelectionDialog* dialog = open();
  dialog->ExpandAll->click();
  EXPECT_EQ(dialog->ExpandAll->text(), "Co&llapse");
  EXPECT_TRUE(node(dialog, "Kitchen")->isExpanded());
  // The button toggles: the second click collapses everything, including Favorites, which was open
  // from the start.
  dialog->ExpandAll->click();
  EXPECT_EQ(dialog->ExpandAll->text(), "&Expand All");
  EXPECT_FALSE(node(dialog, "Favorites")->isExpanded());

  // Written while the dialog is open, so the tree does not know this icon until the click below
  // reads the folder again.
  writeIcon("Kitchen/Stove.VNI", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, 5, 1, 1);
  dialog->Button1->click();
  EXPECT_NE(node(dialog, "Kitchen", "Stove"), nullptr);

  // Without the Favorites folder the button has to ask first; the queued Yes lets it create the
  // folder and then open it.
  fs::remove_all(library / "Favorites");
  UrlRecorder desktop(QStringLiteral("file"));
  answer(IDYES);
  dialog->Explorer->click();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(fs::is_directory(library / "Favorites"));
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened.front(),
            QUrl::fromLocalFile(QString::fromStdString((library / "Favorites").string())));
}

TEST_F(IconDialogs, OneDialogAtMostAndClosingGivesTheShortcutsBack) {
  QAction* text = form->Window()->findChild<QAction*>("SetPOB1");
  ASSERT_NE(text, nullptr);
  // Kept before the dialog opens, since the menu's shortcuts are taken away while it is up.
  const QKeySequence shortcut = text->shortcut();
  TIconSelectionDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(text->shortcut().isEmpty());
  // The existing dialog stays, and a second request gets null instead of another one.
  EXPECT_EQ(open(), nullptr);
  dialog->close();
  // The dialog has to be really gone, not just hidden, before Instance and the shortcut are
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TIconSelectionDialog::Instance(), nullptr);
  EXPECT_EQ(text->shortcut(), shortcut);
}

TEST_F(IconDialogs, TheDialogOpensWhereItWasLastClosed) {
  TIconSelectionDialog* dialog = open();
  dialog->setGeometry(40, 50, 260, 480);
  // Read back instead of reusing the numbers above, because the dialog's layout may not allow
  // exactly that size.
  const QRect place = dialog->geometry();
  dialog->close();
  // Deletes the first dialog, so the one opened next is a new object that can know the place only
  // from what was stored.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->geometry(), place);
}

}  // namespace
}  // namespace vorn::icon_dialogs_test
