// What the Edit and Draw menus' items do in a sketch window: cutting, copying and
// pasting areas, also into another window, an area's properties, polygons by count and
// the free-form mode.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/sketch_page.h"
#include "app/model/unit_tables.h"
#include "app/sketch/command_buffer.h"
#include "app/sketch/command_set.h"
#include "app/ui/custom_polygon_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/modal_runner.h"
#include "app/ui/numeric_field.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/win/beep.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Triggers the menu items of a live sketch window through their QActions and checks what they
// leave in the page, the registry, the frame's status line and the area summary. The helpers reach
// the menu, page and commands through `form`, so a test that opens a second window assigns `form`
// and from then on addresses the new one. Copied areas sit in TCommandBuffer, which is static and
// shared between windows; a paste then runs as the active command until a click places it. Where
// an item opens a dialog, the script or timer that answers it has to be installed before the item
// is triggered.
class EditDrawHandlers : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    // An area copied by an earlier test would otherwise still be there to paste, and HasBuffer()
    // would say nothing about the test at hand.
    TCommandBuffer::ClearBuffer();
  }
  void TearDown() override {
    TCommandBuffer::ClearBuffer();
    // Scripts capture the test body's locals by reference, and those are gone by now, so no script
    // may stay installed for a later dialog.
    SetModalScript({});
    SketchWindowFixture::TearDown();
  }
  QAction* item(const char* name) const { return MainMenuItem(*form, name); }
  // Read before and after an action: tests compare the difference, so whatever drawing the page's
  // areas added to the count does not matter.
  std::int32_t changes() { return form->Panel()->Instance.Block->ChangeCount; }
  // A closed square outline of the current page at x.
  TDrawableArea* square(const std::string& name, double x, const std::string& code = "GLA1") {
    page().AreaList.AddArea(name, code, 1, "", nullptr, 1.0);
    TDrawableArea* area = page().AreaList.CurrentArea;
    // Ten by ten, which is the area of 100 that the summary lines and the SqFt checks further down
    // count on.
    for (const pnt_2d& corner :
         {pnt_2d{x, 0}, pnt_2d{x + 10, 0}, pnt_2d{x + 10, 10}, pnt_2d{x, 10}})
      area->AddVertex(corner);
    area->CloseArea(page());
    // The tests want a finished area beside no outline in progress, and CurrentArea is where the
    // outline being drawn is kept.
    page().AreaList.CurrentArea = nullptr;
    return area;
  }
  // Sides labelled by themselves: a label placed by hand would take a click.
  void labelSidesAutomatically() {
    Program().VornwinRegistry->SetInteger(setting::cad::DimensionPlacement, 0);
  }
  // The closing side adds no vertex: a closed square counts 4, not 5.
  static int vertexCount(const TDrawableArea* area) {
    return ItemCount(PolylineVertices(area->Outline));
  }
  // The cast gives null both when no command is active and when the active one is not a paste, so
  // 0 also means that no paste is under way.
  std::size_t pastedCount() {
    auto* buffer = dynamic_cast<TCommandBuffer*>(commands().ActiveCommand());
    return buffer && buffer->Rubber.AreaList ? buffer->Rubber.AreaList->size() : 0;
  }
};

TEST_F(EditDrawHandlers, CutTakesTheSelectedAreasIntoTheBufferAndPasteShowsThem) {
  square("Kitchen", 0);
  square("Garage", 20);
  commands().Selection().SelectAllAreas(page());
  const std::int32_t before = changes();

  item("Cut1")->trigger();
  EXPECT_TRUE(page().AreaList.Areas().empty());
  EXPECT_EQ(commands().Selection().Count(), 0);
  // Two areas were cut, yet the cut counts as a single change.
  EXPECT_EQ(changes(), before + 1);
  ASSERT_TRUE(TCommandBuffer::HasBuffer());

  item("Paste1")->trigger();
  // The areas waiting to be placed are read from the command that carries them, not from the page.
  ASSERT_EQ(pastedCount(), 2u);
  EXPECT_EQ(commands().ActiveCommand()->Step, TCommandBuffer::kPaste);
}

TEST_F(EditDrawHandlers, AreasCopiedInOneWindowArePastedInAnother) {
  square("Kitchen", 0);
  commands().Selection().SelectAllAreas(page());
  item("Copy3")->trigger();
  // Bound now, because page() will mean the new window's page once `form` is reassigned.
  TSketchPage& source = page();

  TSketchForm* first = form;
  form = frame->FormNewClick();
  // Lets the events queued by opening the window run before the active form is asked for.
  QApplication::processEvents();
  ASSERT_NE(form, first);
  ASSERT_EQ(GetActiveSketchForm(), form);
  ASSERT_TRUE(page().AreaList.Areas().empty());
  item("Paste1")->trigger();
  ASSERT_EQ(pastedCount(), 1u);
  // The click sets where the area's first corner lands: the one copied at (0, 0) is expected at
  // (30, 40).
  click({30, 40});
  ASSERT_EQ(page().AreaList.Areas().size(), 1u);
  const TDrawableArea* copy = page().AreaList.Areas().front();
  EXPECT_EQ(copy->AreaName, "Kitchen");
  const pnt_2d lead = VertexPoint(ItemEntity(FirstItem(PolylineVertices(copy->Outline))));
  EXPECT_DOUBLE_EQ(lead.x, 30);
  EXPECT_DOUBLE_EQ(lead.y, 40);
  EXPECT_EQ(source.AreaList.Areas().size(), 1u) << "the first window keeps its area";
  // Placing the area does not use up the buffer, so the same copy can be pasted again.
  EXPECT_TRUE(TCommandBuffer::HasBuffer());
}

// The buffer is every window's: an area copied in a sketch in feet comes into one in
// metres at its size, its sides labelled in metres.
TEST_F(EditDrawHandlers, AnAreaCopiedInFeetIsPastedInMetresAtItsSize) {
  // Drawn 20 by 10 rather than with square(), so that swapped axes or labels in the wrong order
  // would show.
  page().AreaList.AddArea("Garage", "GLA1", 1, "", nullptr, 1.0);
  TDrawableArea* garage = page().AreaList.CurrentArea;
  for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{20, 0}, pnt_2d{20, 10}, pnt_2d{0, 10}})
    garage->AddVertex(corner);
  garage->CloseArea(page());
  page().AreaList.CurrentArea = nullptr;
  // Placement 0 has the sides labelled without clicks; the labels must exist before the copy for
  // their texts to be compared afterwards.
  form->ChangeDimensionPlacement(0);
  // Collects the label texts in vertex order. A vertex without a label adds nothing, so a missing
  // label makes the list shorter instead of leaving a blank in it.
  const auto sides = [](const TDrawableArea& area) {
    std::vector<std::string> texts;
    for (list_item* vertex : ListItems(PolylineVertices(area.Outline)))
      if (const TStListNode* label = VertexLabelNode(ItemEntity(vertex)))
        texts.push_back(static_cast<const TWindowsText*>(label->Data)->Text);
    return texts;
  };
  // A vertex carries the label of the side that leads to it: the first, (0, 0), has the 10 foot
  // side coming from (0, 10), and the second, (20, 0), has the 20 foot side.
  ASSERT_EQ(sides(*garage), (std::vector<std::string>{"10.0'", "20.0'", "10.0'", "20.0'"}));
  ASSERT_DOUBLE_EQ(garage->SqFt, 200);
  commands().Selection().SelectAllAreas(page());
  item("Copy3")->trigger();

  form = frame->FormNewClick();
  QApplication::processEvents();
  // Set before the paste, since the unit of the receiving sketch decides the size and the labels
  // of the copy.
  sketch().SetMeasurement(kUnitMetres);
  Program().VornwinRegistry->SetText(setting::cad::ConvertDimensionText, "m");
  item("Paste1")->trigger();
  ASSERT_EQ(pastedCount(), 1u);
  click({30, 40});
  ASSERT_EQ(page().AreaList.Areas().size(), 1u);
  const TDrawableArea& copy = *page().AreaList.Areas().front();
  const double metresPerFoot = UnitFactors[kUnitFeet][kUnitMetres];
  // An area scales by the square of the length factor: with about 0.3048 metres to the foot, 200
  // square feet become about 18.58 square metres.
  EXPECT_NEAR(copy.SqFt, 200 * metresPerFoot * metresPerFoot, 1e-9);
  // 10 feet are 3.048 metres and 20 feet are 6.096, each shown to one decimal.
  EXPECT_EQ(sides(copy), (std::vector<std::string>{"3.0 m", "6.1 m", "3.0 m", "6.1 m"}));
  const list_hdr* corners = PolylineVertices(copy.Outline);
  const pnt_2d lead = VertexPoint(ItemEntity(FirstItem(corners)));
  // Two vertices on from the first is the corner drawn at (20, 10). The first corner lands exactly
  // on the click and the rest is scaled from there, which puts this one near (36.096, 43.048).
  const pnt_2d opposite = VertexPoint(ItemEntity(FirstItem(corners)->next->next));
  EXPECT_DOUBLE_EQ(lead.x, 30);
  EXPECT_DOUBLE_EQ(lead.y, 40);
  EXPECT_NEAR(opposite.x, 30 + 20 * metresPerFoot, 1e-9);
  EXPECT_NEAR(opposite.y, 40 + 10 * metresPerFoot, 1e-9);
}

TEST_F(EditDrawHandlers, CopyWithNothingSelectedEmptiesTheBufferAndPasteDoesNothing) {
  TDrawableArea* kitchen = square("Kitchen", 0);
  // Fills the buffer directly, without a selection, so that the empty copy below has something to
  // throw away.
  TCommandBuffer::AddToBuffer(*kitchen, page().Owner->Measurement);

  item("Copy3")->trigger();
  EXPECT_FALSE(TCommandBuffer::HasBuffer());
  item("Paste1")->trigger();
  item("PasteAsNCA1")->trigger();
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(page().AreaList.Areas().size(), 1u);

  // The same items with a filled buffer: this shows that the paste did nothing above because the
  // buffer was empty, not because the item never starts one.
  commands().Selection().SelectAllAreas(page());
  item("Copy3")->trigger();
  EXPECT_EQ(page().AreaList.Areas().size(), 1u) << "a copy leaves the area";
  item("PasteAsNCA1")->trigger();
  EXPECT_EQ(pastedCount(), 1u);
  EXPECT_EQ(commands().ActiveCommand()->Step, TCommandBuffer::kPasteAsNca);
}

TEST_F(EditDrawHandlers, SelectAllAreasSelectsEveryOutlineOfThePage) {
  square("Kitchen", 0);
  square("Garage", 20);
  item("Areas1")->trigger();
  // Compares list with list, so a missing, additional or reordered area fails.
  EXPECT_EQ(commands().Selection().AreasOfSelection(page().AreaList), page().AreaList.Areas());
}

TEST_F(EditDrawHandlers, RepeatLastTextPlacesTheLastTextAgain) {
  Program().EnvironmentObject->LastText = "Kitchen";
  item("RepeatLastText1")->trigger();
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  EXPECT_EQ(commands().ActiveCommand(), commands().TextCommand.get());
  // The text lends itself the area summary until it ends.
  EXPECT_TRUE(commands().Terminate());
}

TEST_F(EditDrawHandlers, LineAttributesAndIconsHandTheirLetterToATypedEntry) {
  const struct {
    const char* item;
    const char* typed;
    const char* entry;  // afterwards
  } cases[] = {{"LineAttributes1", "10", " 10' Left "}, {"Icons1", "10L", " 10' Interior Left "}};
  for (const auto& c : cases) {
    form->ClearCommandLine();
    // Goes in key by key, so the entry is built up by the command line's own key handling rather
    // than set as finished text.
    for (const char* ch = c.typed; *ch; ++ch) form->CommandLine().KeyPress(*ch);
    // Leaves only the boxes that the item itself raises to be checked, not those of the typing or
    // of the case before.
    win::clearRecordedMessageBoxes();
    item(c.item)->trigger();
    EXPECT_TRUE(win::recordedMessageBoxes().empty()) << c.item;
    EXPECT_EQ(form->CommandLine().GetText(), c.entry) << c.item;
  }
}

TEST_F(EditDrawHandlers, CopyToClipboardPutsThePagesMetafileThere) {
  square("Kitchen", 0);
  // Whatever an earlier test put on the clipboard must not pass for this copy.
  QApplication::clipboard()->clear();
  item("Copy1")->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat("image/x-wmf"));
  const QByteArray bits = data->data("image/x-wmf");
  // A memory metafile's header: type 1, a header of nine words, version 0x300.
  ASSERT_GE(bits.size(), 18);
  // The words are stored low byte first: 01 00 is 1, 09 00 is 9 and 00 03 is 0x300. Nine words of
  // two bytes make the 18 that the size check asks for.
  EXPECT_EQ(bits.left(6), QByteArray::fromHex("010009000003"));
}

TEST_F(EditDrawHandlers, TextOpensOneEntryDialogAndAgainOnlyFocusesIt) {
  // Counts by object name among all top-level widgets, shown or not, so a second dialog that
  // stayed hidden would be found too.
  auto dialogs = [] {
    int count = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
      count += window->objectName() == "TTextEntryDialog";
    return count;
  };
  item("Text1")->trigger();
  EXPECT_EQ(dialogs(), 1);
  EXPECT_TRUE(item("Text1")->shortcut().isEmpty()) << "the letters go to the dialog";
  item("Text1")->trigger();
  EXPECT_EQ(dialogs(), 1);
}

TEST_F(EditDrawHandlers, AreaPropertiesSetsCodeSignNameAndOutlinePen) {
  TDrawableArea* kitchen = square("Kitchen", 0);
  // The category behind row 5, which the script selects below. It is given a pen of its own first,
  // so the outline can only match if the pen was taken from the chosen category.
  TDDA& land = *Program().DDAList->Categories[5];
  land.Linestyle = "DASHED";
  land.Color = 3;
  QString caption;
  // The dialog stays open over two accepts: the first only turns to the Name tab, the second
  // finishes it, and its result is handed back as the outcome of the modal run. The cast to a
  // reference throws if some other dialog is shown.
  SetModalScript([&](QDialog& shown) {
    auto& dialog = dynamic_cast<TNewDefineAreaDialog&>(shown);
    caption = dialog.windowTitle();
    dialog.SelectRow(5);
    dialog.accept();  // on to the Name tab
    dialog.cbAreaName->setEditText("Land behind the house and the barn");
    dialog.Negative->click();
    dialog.accept();
    return dialog.result();
  });
  const std::int32_t before = changes();

  // Nothing is selected here; the page's only area is the one edited, as the caption confirms.
  item("AreaProperties1")->trigger();
  EXPECT_EQ(caption, "Editing Area Properties for Kitchen (GLA1):");
  EXPECT_EQ(kitchen->AreaName, "Land behind the hous") << "cut to 20 characters";
  EXPECT_EQ(kitchen->AreaType, "LAND");
  EXPECT_EQ(kitchen->PosNeg, 0);
  EXPECT_STREQ(kitchen->Outline->line_style, "DASHED");
  EXPECT_EQ(kitchen->Outline->color, 3);
  // Code, sign, name and pen change together but count as one change.
  EXPECT_EQ(changes(), before + 1);
}

// Renamed through Area Properties, as a user does it: OK on the Define tab, a name typed on
// the Name tab, OK. The area keeps its code and sign unless the user picks others.
TEST_F(EditDrawHandlers, AreaPropertiesOpensOnTheAreasOwnCodeLevelAndSign) {
  // In the first four cases the Name tab opens on the area's own name and the code survives. In
  // the last, Alt+3 moves GLA2 to GLA3, and the tab then suggests the new level's name instead.
  // The GBA3 case has sign 0, which the summary shows as -100.
  const struct {
    const char* code;
    std::uint8_t posNeg;
    const char* levelKey;  // pressed on the Define tab, or none
    const char* named;     // the name the Name tab opens on
    const char* kept;      // the code afterwards
    const char* summary;   // its line in the status bar's area summary
  } cases[] = {
      {"GAR", 1, nullptr, "Garage", "GAR", "GAR    Garage double   100"},
      {"GLA2", 1, nullptr, "Garage", "GLA2", "GLA2   Garage double   100"},
      {"GBA3", 0, nullptr, "Garage", "GBA3", "GBA3   Garage double   -100"},
      {"LAND", 1, nullptr, "Garage", "LAND", "LAND   Garage double   100"},
      {"GLA2", 1, "Alt+3", "Third Floor", "GLA3", "GLA3   Garage double   100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + std::string(c.levelKey ? " then " : "") + (c.levelKey ? c.levelKey : ""));
    // Walks a copy of the list, because DeleteArea takes entries out of the list itself. Emptying
    // the page also keeps the summary at one line for each case.
    for (TDrawableArea* area : std::vector(page().AreaList.Areas()))
      page().AreaList.DeleteArea(area);
    TDrawableArea* area = square("Garage", 0, c.code);
    area->PosNeg = c.posNeg;
    std::string shownName;
    SetModalScript([&](QDialog& shown) {
      auto& dialog = dynamic_cast<TNewDefineAreaDialog&>(shown);
      // Has to come before the first accept, while the Define tab is still the one showing.
      if (c.levelKey) QTest::keySequence(&dialog, QKeySequence(QString::fromLatin1(c.levelKey)));
      dialog.accept();  // on to the Name tab
      // Read between the two accepts: by now the Name tab has its opening name, and the next line
      // overwrites it.
      shownName = dialog.cbAreaName->currentText().toStdString();
      dialog.cbAreaName->setEditText("Garage double");
      dialog.accept();
      return dialog.result();
    });
    item("AreaProperties1")->trigger();
    EXPECT_EQ(shownName, c.named);
    EXPECT_EQ(area->AreaName, "Garage double");
    EXPECT_EQ(area->AreaType, c.kept);
    EXPECT_EQ(area->PosNeg, c.posNeg);
    const QComboBox* summary = frame->AreaSummary().AreaComboBox();
    ASSERT_EQ(summary->count(), 1);
    EXPECT_EQ(summary->itemText(0), c.summary);
  }
}

TEST_F(EditDrawHandlers, AreaPropertiesCancelledChangesNothing) {
  TDrawableArea* kitchen = square("Kitchen", 0);
  // Rejects without touching a field, so any difference found afterwards would come from the item
  // itself.
  SetModalScript([](QDialog&) { return int{QDialog::Rejected}; });
  const std::int32_t before = changes();
  item("AreaProperties1")->trigger();
  EXPECT_EQ(kitchen->AreaName, "Kitchen");
  EXPECT_EQ(kitchen->AreaType, "GLA1");
  EXPECT_EQ(changes(), before);
}

TEST_F(EditDrawHandlers, FixedPolygonItemsStoreTheirCountAndStartThatPolygon) {
  // No Terminate between the passes: from the second on, the item is chosen while the previous
  // polygon is still the active command, and the new count has to take its place.
  for (const auto& [name, sides] :
       {std::pair{"N3Sided1", 3}, std::pair{"N41", 4}, std::pair{"N121", 12}}) {
    item(name)->trigger();
    EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::PolygonSides), sides) << name;
    ASSERT_EQ(commands().ActiveCommand(), commands().PolygonCommand.get()) << name;
    EXPECT_EQ(commands().PolygonCommand->RubberPolygon.Sides(), sides) << name;
  }
}

TEST_F(EditDrawHandlers, TheCustomPolygonTakesThreeToAThousandAndOneSides) {
  // The bounds are tried from both sides: 1001 is taken, 2 and 1002 are not. Values too large for
  // 16 or 32 bits must be refused rather than wrapped into range. Blanks around a number are
  // ignored. An empty field is accepted without a beep, but stores nothing and starts no polygon.
  const struct {
    const char* typed;
    bool accepted;
    int stored;  // "Polygon Sides" afterwards, 5 before
  } cases[] = {{"7", true, 7},      {"1001", true, 1001},      {" 3 ", true, 3},
               {"2", false, 5},     {"1002", false, 5},        {"65536", false, 5},
               {"65537", false, 5}, {"99999999999", false, 5}, {"", true, 5}};
  for (const auto& c : cases) {
    // A known count that no case types, so a refused entry is seen to leave the setting alone.
    Program().VornwinRegistry->SetInteger(setting::cad::PolygonSides, 5);
    // Ends the polygon of the case before; otherwise it would still be active when the check below
    // asks whether this case started one.
    commands().Terminate();
    // The count runs on across cases, so only the difference belongs to this one.
    const int beeps = win::silentBeepCount();
    QString title;
    SetModalScript([&](QDialog& shown) {
      auto& dialog = dynamic_cast<TCustomPolygonDialog&>(shown);
      title = dialog.windowTitle();
      dialog.Sides->setText(c.typed);
      dialog.accept();
      return dialog.result();
    });
    item("Custom1")->trigger();
    EXPECT_EQ(title, "Custom Polygon Dialog");
    EXPECT_EQ(win::silentBeepCount() - beeps, c.accepted ? 0 : 1) << c.typed;
    EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::PolygonSides), c.stored) << c.typed;
    const bool started = c.accepted && c.typed[0] != '\0';
    EXPECT_EQ(commands().ActiveCommand() == commands().PolygonCommand.get(), started) << c.typed;
    if (started) {
      EXPECT_EQ(commands().PolygonCommand->RubberPolygon.Sides(), c.stored);
    }
  }
}

// A command that will not end.
// Ctrl+Delete is the shortcut of Reopen Closed Area @; while an outline is drawn the
// key clears the outline instead, whether or not the page has a closed area that item
// could reopen.
TEST_F(EditDrawHandlers, CtrlDeleteWhileAnOutlineIsDrawnAsksToDeleteItsLines) {
  labelSidesAutomatically();
  // The modifier given to QTest travels in the Qt event only, so code that asks for the key state
  // has to be told that Control is down. A negative value has the high bit set, which is how Win32
  // reports a held key.
  win::setKeyStateService([](int key) -> SHORT { return key == VK_CONTROL ? -128 : 0; });
  for (const bool closedArea : {false, true}) {
    SCOPED_TRACE(closedArea ? "beside a closed area" : "alone on the page");
    // Placed at x = 100, clear of the house, whose corners reach no further than 40.
    const TDrawableArea* garage = closedArea ? square("Garage", 100) : nullptr;
    page().AreaList.AddArea("House", "GLA1", 1, "", nullptr, 1.0);
    TDrawableArea* house = page().AreaList.CurrentArea;
    item("OpenPolyline1")->trigger();
    for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{40, 0}, pnt_2d{40, 30}}) click(corner);
    ASSERT_EQ(vertexCount(house), 3);
    questions.clear();
    // The answer has to be ready before the key is sent, since the question comes up while the key
    // is being handled.
    answer(IDYES);
    QTest::keyClick(form->Panel(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(questions, std::vector<std::string>{"Delete all lines?"});
    EXPECT_EQ(page().AreaList.CurrentArea, house);
    // The starting point (0, 0) survives the deletion, so drawing goes on from it: the next clicks
    // give a 20 by 15 outline of 300, and the click back on the start closes it.
    EXPECT_EQ(vertexCount(house), 1);
    for (const pnt_2d& corner : {pnt_2d{20, 0}, pnt_2d{20, 15}, pnt_2d{0, 15}, pnt_2d{0, 0}})
      click(corner);
    EXPECT_TRUE(house->Closed);
    EXPECT_DOUBLE_EQ(house->SqFt, 300);
    if (garage) {
      // The closed area beside it must be neither reopened nor stripped of its lines.
      EXPECT_EQ(vertexCount(garage), 4);
      EXPECT_DOUBLE_EQ(garage->SqFt, 100);
    }
    commands().Terminate();
  }
  // The service is global; left in place it would make Control look held in later tests.
  win::setKeyStateService({});
}

// Reopen Closed Area @ with no closed area to choose says so and leaves the outline
// being drawn the current area.
TEST_F(EditDrawHandlers, ReopenAtWithNothingToChooseSaysSoAndChangesNothing) {
  labelSidesAutomatically();
  page().AreaList.AddArea("House", "GLA1", 1, "", nullptr, 1.0);
  TDrawableArea* house = page().AreaList.CurrentArea;
  item("OpenPolyline1")->trigger();
  click({0, 0});
  click({40, 0});
  // Queued ahead of the trigger, because the message is answered while the item is still running.
  answer(IDOK);
  item("ReopenClosedArea2")->trigger();
  EXPECT_EQ(questions, std::vector<std::string>{"No available areas to reopen."});
  EXPECT_EQ(page().AreaList.CurrentArea, house);
  // Picks up at (40, 0), where the drawing stood. Closing to 40 by 30, or 1200, shows that the
  // command and both earlier points came through the message.
  for (const pnt_2d& corner : {pnt_2d{40, 30}, pnt_2d{0, 30}, pnt_2d{0, 0}}) click(corner);
  EXPECT_TRUE(house->Closed);
  EXPECT_DOUBLE_EQ(house->SqFt, 1200);
}

// Esc from a figure or a paste leaves the prompt as it found it.
TEST_F(EditDrawHandlers, EscFromARectangleOrAPasteLeavesThePromptItFound) {
  square("Kitchen", 0);
  commands().Selection().SelectAllAreas(page());
  item("Copy3")->trigger();
  commands().Selection().Clear();
  const QString idle = frame->StatusLine().lStatus()->text();
  for (const char* start : {"Rectangle1", "Paste1"}) {
    SCOPED_TRACE(start);
    item(start)->trigger();
    // The prompt must first have changed, or finding the idle text again after Esc would prove
    // nothing.
    ASSERT_NE(frame->StatusLine().lStatus()->text(), idle);
    QTest::keyClick(form->Panel(), Qt::Key_Escape);
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
    EXPECT_EQ(frame->StatusLine().lStatus()->text(), idle);
  }
}

// A clone is begun as an outline is, which greys the frame's Line and Arc: once it is
// placed they come back, and so does the prompt the clone found.
TEST_F(EditDrawHandlers, APlacedCloneGivesBackTheLineToolsAndThePrompt) {
  TDrawableArea* kitchen = square("Kitchen", 0);
  const QString idle = frame->StatusLine().lStatus()->text();
  // The tool has to be enabled to begin with for its greying and its return to mean anything.
  ASSERT_TRUE(FrameChild<QAction>(*frame, "sbLine")->isEnabled());
  // Queued before the dialog exists, so it fires inside the dialog's own event loop, where the
  // dialog is the active modal widget. Both accepts take the definition as offered.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->accept();  // on to the Name tab
    dialog->accept();
  });
  commands().Selection().SelectAllAreas(page());
  item("CloneArea1")->trigger();
  ASSERT_EQ(commands().ActiveCommand(), commands().AreaCommand.get());
  EXPECT_FALSE(FrameChild<QAction>(*frame, "sbLine")->isEnabled());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(), "Clone the selected area.");
  click({40, 0});
  // Runs what the placement left queued before the page and the frame are looked at.
  QApplication::processEvents();
  ASSERT_EQ(page().AreaList.Count, 2);
  EXPECT_NE(page().AreaList.Areas().back(), kitchen);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_TRUE(FrameChild<QAction>(*frame, "sbLine")->isEnabled());
  EXPECT_TRUE(FrameChild<QAction>(*frame, "sbArc")->isEnabled());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(), idle);
}

// A clone in a sketch measured in metres takes its definition's line width in metres,
// as every outline drawn there does.
TEST_F(EditDrawHandlers, ACloneInAMetricSketchTakesItsLineWidthInMetres) {
  sketch().Measurement = kUnitMetres;
  square("Kitchen", 0);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    dialog->accept();
  });
  commands().Selection().SelectAllAreas(page());
  item("CloneArea1")->trigger();
  click({40, 0});
  QApplication::processEvents();
  ASSERT_EQ(page().AreaList.Count, 2);
  const TDrawableArea* clone = page().AreaList.Areas().back();
  const TDDA* definition = FindAreaType(*Program().DDAList, clone->AreaType);
  ASSERT_NE(definition, nullptr);
  // With a width of zero the comparison below would hold whether or not the width was converted.
  ASSERT_GT(definition->Width, 0) << clone->AreaType;
  // The width is stored on each vertex, so all of them are checked. A definition's width of 0.5,
  // for example, would have to appear as about 0.1524.
  for (list_item* item : ListItems(PolylineVertices(clone->Outline)))
    EXPECT_DOUBLE_EQ(GeometryOf<vertex_ent>(ItemEntity(item))->start_width,
                     definition->Width * 0.3048000738591539);
}

// Refuses to end, so an item that must first terminate the active command cannot go on.
class Stubborn final : public TCommandProcessor {
 public:
  using TCommandProcessor::TCommandProcessor;
  bool Terminate() override { return false; }
};

TEST_F(EditDrawHandlers, FreeFormOnShowsItsPromptAndSummaryColoursAndOffRestoresThem) {
  QAction* freeForm = item("FreeFormOn1");
  // Kept as a copy, since the mode changes the combo box's own palette and the whole of it is
  // compared once the mode is off.
  const QPalette windowColours = frame->AreaSummary().AreaComboBox()->palette();
  freeForm->trigger();
  EXPECT_TRUE(Program().EnvironmentObject->FreeFormMode);
  EXPECT_TRUE(freeForm->isChecked());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(), "Click first point of free form line");
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->palette().color(QPalette::Base),
            QColor(Qt::black));
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->palette().color(QPalette::Text),
            QColor(Qt::yellow));
  EXPECT_TRUE(frame->AreaSummary().AreaComboBox()->font().bold());

  // The same item switches the mode off again when it is triggered a second time.
  freeForm->trigger();
  EXPECT_FALSE(Program().EnvironmentObject->FreeFormMode);
  EXPECT_FALSE(freeForm->isChecked());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(),
            "Press Alt+first letter to select menu or select w/ mouse.");
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->palette(), windowColours);
  EXPECT_FALSE(frame->AreaSummary().AreaComboBox()->font().bold());
}

TEST_F(EditDrawHandlers, FreeFormOnUnderACommandThatWillNotEndOnlyRefillsTheSummary) {
  Stubborn stubborn(&commands());
  commands().SetActiveCommand(&stubborn);
  square("Kitchen", 0);
  const QString prompt = frame->StatusLine().lStatus()->text();
  // Emptied by hand, so that the one line found at the end can only come from a refill.
  frame->AreaSummary().AreaComboBox()->clear();

  item("FreeFormOn1")->trigger();
  EXPECT_FALSE(Program().EnvironmentObject->FreeFormMode);
  // Triggering a checkable action flips its mark by itself, so a refused mode has to put the mark
  // back.
  EXPECT_FALSE(item("FreeFormOn1")->isChecked());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(), prompt);
  EXPECT_FALSE(frame->AreaSummary().AreaComboBox()->font().bold());
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->count(), 1) << "the summary is filled again";
  // The command lives on this test's stack and must be let go before it is destroyed, or the
  // command set would be left pointing at it.
  commands().SetActiveCommand(nullptr);
}

}  // namespace
}  // namespace vorn
