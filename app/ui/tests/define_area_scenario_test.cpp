// The appraiser's main act, end to end through the program's own windows: F4, a code,
// a name and automatic labels, four corners and a click back on the first.

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/model/drawable_text.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/define_area_fixture.h"
#include "database/kventtypes.h"
#include "display/kvzoom.h"
#include "kernel/kvlist.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

// Drives the drawing of one 40 by 30 foot rectangle through live windows, then reads the result
// back from the page's lists, the status line and the summary box. Each test queues a callback
// that answers the dialog, presses F4 to open it, and sends the panel mouse events for the
// corners. The placement setting decides what later clicks mean: with 0 each is a corner, with 1
// each finished side takes one more click for its label. Corners become pixels through the current
// zoom, so the zoom has to be settled before they are computed.
TEST_F(DefineAreaScenario, F4DefinesAFirstFloorAndItsOutlineIsDrawnMeasuredAndLabelled) {
  bool dialogSeen = false;
  // Queued before F4 is pressed, because the key press does not return until the modal dialog
  // closes; the callback runs inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialogSeen = dialog->windowTitle() == "Define Area";
    // The first accept moves on to the Name tab and leaves the dialog open; the second one, below,
    // closes it.
    dialog->accept();
    EXPECT_TRUE(dialog->NameTabActive());
    dialog->Automatic->click();
    dialog->accept();
  });
  QTest::keyClick(frame, Qt::Key_F4);
  // A failed ASSERT inside the callback leaves just the callback, so the flag carries its outcome
  // out to the test body.
  ASSERT_TRUE(dialogSeen);
  // Automatic stores 0, so no click is needed for a label and the four corners can follow one
  // another directly.
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 0);
  EXPECT_EQ(frame->StatusLine().lStatus()->text(),
            "Press ENTER or Left-Click the mouse to begin drawing.");
  EXPECT_FALSE(frame->StatusLine().LineToolsEnabled());

  const pnt_2d c{0, 0};
  // At half a foot a pixel the 40 by 30 foot rectangle spans 80 by 60 pixels around the origin.
  const POINT corners[] = {pixelOf({c.x - 20, c.y - 15}), pixelOf({c.x + 20, c.y - 15}),
                           pixelOf({c.x + 20, c.y + 15}), pixelOf({c.x - 20, c.y + 15})};
  clickAt(corners[0]);
  EXPECT_EQ(frame->StatusLine().lStatus()->text(),
            "Move cursor to end of line and press ENTER or Left-Click the mouse.");
  for (int index = 1; index < 4; ++index) clickAt(corners[index]);
  // The pointer is moved without a click first, since the prompt has to be read while the outline
  // is still open.
  moveTo(corners[0]);
  EXPECT_EQ(frame->StatusLine().lCommandLine()->text(), " At POB! ");
  clickAt(corners[0]);

  EXPECT_EQ(frame->StatusLine().lStatus()->text(),
            "Press Alt+first letter to select menu or select w/ mouse.");
  ASSERT_EQ(page().AreaList.Count, 1);
  TDrawableArea* area = page().AreaList.Areas().front();
  ASSERT_NE(area->Outline, nullptr);
  // Checked before the cast below, which reads the untyped geometry pointer as a polyline.
  ASSERT_EQ(area->Outline->entity_type, ENTITY_POLYLINE);
  EXPECT_TRUE(area->Closed);
  EXPECT_NEAR(area->SqFt, 1200, 1e-3);
  list_hdr* vertices = static_cast<polyline_ent*>(area->Outline->geometry)->vertices;
  // Four, not five: the closing click finishes the outline without adding a second vertex on the
  // first corner.
  ASSERT_EQ(vertices->count, 4);
  // A vertex holds the label of the side that ends at it. Vertex 0 therefore has the closing side,
  // from (-20, 15) down to (-20, -15), which is 30 feet, and vertex 1 has the 40 foot side from
  // corner 0.
  const char* labels[] = {"30.0'", "40.0'", "30.0'", "40.0'"};
  list_item* node = vertices->head;
  for (int index = 0; index < 4; ++index, node = node->next) {
    auto* vertex = static_cast<entity*>(node->data);
    const auto* point = static_cast<vertex_ent*>(vertex->geometry);
    pnt_2d picked{};
    // The expected point is the picked pixel turned back into feet, so rounding to whole pixels
    // does not count as an error.
    ConvertToPnt2D(CurrentDrawing(), corners[index], picked);
    EXPECT_NEAR(point->pnt.x, picked.x, 1e-4) << index;
    EXPECT_NEAR(point->pnt.y, picked.y, 1e-4) << index;
    TStListNode* label = VertexLabelNode(vertex);
    ASSERT_NE(label, nullptr) << index;
    EXPECT_EQ(static_cast<TDrawableWindowsText*>(label->Data)->Text, labels[index]) << index;
  }
  // One dimension for each side on the page as a whole, so a label left behind or added twice
  // would show here.
  EXPECT_EQ(CountDimensions(page().TextList), 4);
  EXPECT_NE(frame->AreaSummary().AreaComboBox()->findText("GLA1", Qt::MatchContains), -1);
  EXPECT_NE(frame->AreaSummary().AreaComboBox()->findText("First Floor", Qt::MatchContains), -1);
  EXPECT_NE(frame->AreaSummary().AreaComboBox()->findText("1200", Qt::MatchContains), -1);
  EXPECT_TRUE(frame->StatusLine().LineToolsEnabled()) << "the frame heard the area was done";
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  EXPECT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
}

// A name typed with letters beyond ASCII shows in the status bar's summary as typed,
// its columns counted in characters.
TEST_F(DefineAreaScenario, ANameTypedBeyondAsciiShowsInTheSummaryAsTyped) {
  // Twelve characters but fourteen bytes in UTF-8, as two of the letters take two bytes each; a
  // column padded by bytes would come out two spaces short.
  const QString name = QStringLiteral("Gr\u00f6\u00dfe Zimmer");
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    ASSERT_TRUE(dialog->NameTabActive());
    // With everything selected, the first letter typed replaces the name already in the box.
    dialog->cbAreaName->lineEdit()->selectAll();
    // Key events carrying the letters, as a keyboard layout delivers them.
    for (const QChar letter : name) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(dialog->cbAreaName->lineEdit(), &key);
    }
    dialog->Automatic->click();
    dialog->accept();
  });
  QTest::keyClick(frame, Qt::Key_F4);
  for (const pnt_2d& corner : {pnt_2d{-20, -15}, pnt_2d{20, -15}, pnt_2d{20, 15}, pnt_2d{-20, 15}})
    clickAt(pixelOf(corner));
  clickAt(pixelOf({-20, -15}));

  ASSERT_EQ(page().AreaList.Count, 1);
  EXPECT_EQ(page().AreaList.Areas().front()->AreaName, name.toStdString());
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->currentText().toStdString(),
            ("GLA1   " + name + "    1200").toStdString());
}

// The program places the cursor after every side (the side's label is handed on and
// the outline resumes); the hand's picks, a pixel off the corners and off the grid,
// must still land on the grid, the click back on the first corner must finish the
// area, and no rubber band may stay on the screen.
TEST_F(DefineAreaScenario, AnOutlineClickedByHandIsSquareClosesOnItsFirstCornerAndLeavesNoBand) {
  // Four pixels to the foot, so that a miss of one pixel falls between the half-foot grid points.
  zoom(0.25);
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    dialog->accept();
  });
  QTest::keyClick(frame, Qt::Key_F4);
  // The clicks below alternate between corners and labels; under automatic placement the label
  // clicks would be taken as corners.
  ASSERT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 1);

  const pnt_2d corners[] = {{-20, -15}, {20, -15}, {20, 15}, {-20, 15}};
  const POINT misses[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};  // a quarter foot each
  // Each side's label is placed by a click inside the outline, near the side's middle.
  auto placeLabel = [&](const pnt_2d& from, const pnt_2d& to) {
    // Four tenths of the sum is the side's middle drawn a fifth of the way toward the origin: for
    // the first side (0, -30) gives (0, -12), three feet inside the line at -15.
    handClickAt(pixelOf({(from.x + to.x) * 0.4, (from.y + to.y) * 0.4}));
  };
  for (int index = 0; index < 4; ++index) {
    const POINT at = pixelOf(corners[index]);
    handClickAt({at.x + misses[index].x, at.y + misses[index].y});
    // The first corner starts the outline and completes no side, so no label waits after it.
    if (index > 0) placeLabel(corners[index - 1], corners[index]);
  }
  handClickAt(pixelOf(corners[0]));
  placeLabel(corners[3], corners[0]);
  // One more pointer move after the area is finished, so that a band still following the pointer
  // would be drawn before the picture is taken.
  moveTo(pixelOf({0, 0}));

  ASSERT_EQ(page().AreaList.Count, 1);
  TDrawableArea* area = page().AreaList.Areas().front();
  ASSERT_NE(area->Outline, nullptr);
  list_hdr* vertices = static_cast<polyline_ent*>(area->Outline->geometry)->vertices;
  ASSERT_EQ(vertices->count, 4);
  list_item* node = vertices->head;
  for (int index = 0; index < 4; ++index, node = node->next) {
    const auto* point = static_cast<vertex_ent*>(static_cast<entity*>(node->data)->geometry);
    // Compared exactly, unlike picks at raw pixels: a snapped corner has to be the grid point
    // itself, even though the click was a quarter foot off both ways.
    EXPECT_EQ(point->pnt.x, corners[index].x) << index;
    EXPECT_EQ(point->pnt.y, corners[index].y) << index;
  }
  EXPECT_TRUE(area->Closed);
  EXPECT_EQ(panel->CommandSet().ActiveCommand(), nullptr)
      << "the area waits for another input to be finished";
  EXPECT_NE(frame->AreaSummary().AreaComboBox()->findText("1200", Qt::MatchContains), -1);
  EXPECT_TRUE(frame->StatusLine().LineToolsEnabled());

  // A deep copy, because the repaint draws into the same surface and would otherwise change both
  // sides of the comparison.
  const QImage drawn = panel->platformWindow().surface()->pixels().copy();
  panel->FormPaint();
  EXPECT_TRUE(imagesMatch(drawn, panel->platformWindow().surface()->pixels(), "repainted"))
      << "a rubber band stayed on the screen";
}

// With fresh settings each side's label waits for the appraiser: it follows the pointer
// until a click puts it down, and the outline goes on from the side's end.
TEST_F(DefineAreaScenario, EachSidesLabelIsPlacedByHandBeforeTheOutlineGoesOn) {
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  QTest::keyClick(frame, Qt::Key_F4);
  ASSERT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 1);
  TCommandSet& commands = panel->CommandSet();

  const pnt_2d corners[] = {{-20, -15}, {20, -15}, {20, 15}, {-20, 15}};
  clickAt(pixelOf(corners[0]));
  clickAt(pixelOf(corners[1]));
  ASSERT_EQ(commands.ActiveCommand(), commands.TextCommand.get());
  EXPECT_EQ(commands.TextCommand->Rubber.Text(), "40.0'");
  EXPECT_EQ(frame->StatusLine().lStatus()->text(),
            "Use arrow keys, +/- keys, 'R' key, or Spacebar to place, size, rotate, or delete "
            "dimension.");
  const POINT labelPixel = pixelOf({0, -10});
  moveTo(labelPixel);
  pnt_2d labelWorld{};
  // The label is held against the pixel's own world point rather than (0, -10), so the comparison
  // can be exact whatever the pixel rounding.
  ConvertToPnt2D(CurrentDrawing(), labelPixel, labelWorld);
  EXPECT_DOUBLE_EQ(commands.TextCommand->Rubber.Anchor.x, labelWorld.x)
      << "the label follows the pointer";
  EXPECT_DOUBLE_EQ(commands.TextCommand->Rubber.Anchor.y, labelWorld.y);
  QTest::keyClick(panel, Qt::Key_Plus);
  EXPECT_TRUE(frame->AreaSummary().AreaComboBox()->currentText().startsWith("Arial    "))
      << "the label's font on an extra line";
  // Read after the plus key, so it is the size the label is put down with and the one the page's
  // font must take over.
  const LONG height = commands.TextCommand->Rubber.FontHeight();

  clickAt(labelPixel);
  EXPECT_EQ(frame->AreaSummary().AreaComboBox()->findText("Arial    ", Qt::MatchStartsWith), -1)
      << "the line goes with the label";
  // Fetched while the outline is still open; the same area and vertex list are read again after
  // closing, so closing must keep these objects.
  TDrawableArea* area = page().AreaList.CurrentArea;
  ASSERT_NE(area, nullptr);
  list_hdr* vertices = static_cast<polyline_ent*>(area->Outline->geometry)->vertices;
  // Walks the linked list from its head with no check for the end, so the index must be below the
  // vertex count.
  auto vertexAt = [&](int index) {
    list_item* node = vertices->head;
    while (index-- > 0) node = node->next;
    return static_cast<entity*>(node->data);
  };
  TStListNode* node = VertexLabelNode(vertexAt(1));
  ASSERT_NE(node, nullptr);
  auto* label = static_cast<TDrawableWindowsText*>(node->Data);
  EXPECT_EQ(label->Text, "40.0'");
  EXPECT_DOUBLE_EQ(label->TextPosition.x, labelWorld.x);
  EXPECT_DOUBLE_EQ(label->TextPosition.y, labelWorld.y);
  EXPECT_EQ(page().DimensionFont.Height(), height) << "the page's labels take the placed size";
  EXPECT_EQ(commands.ActiveCommand(), commands.PolylineCommand.get());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(),
            "Move cursor to end of line and press ENTER or Left-Click the mouse.");
  // The pointer was last at the label near (0, -10), yet the next side must start from (20, -15),
  // so the program has to move the cursor back itself.
  EXPECT_EQ(panel->Input.CurrentCursor.World.x, corners[1].x)
      << "the cursor is back on the side's end";
  EXPECT_EQ(panel->Input.CurrentCursor.World.y, corners[1].y);

  // From here corner and label clicks take turns, each label point lying inside the rectangle near
  // the side just drawn.
  clickAt(pixelOf(corners[2]));
  clickAt(pixelOf({10, 0}));
  clickAt(pixelOf(corners[3]));
  clickAt(pixelOf({0, 10}));
  clickAt(pixelOf(corners[0]));
  // Returning to the first corner does not end the command by itself; the area is finished once
  // this last label is down.
  ASSERT_EQ(commands.ActiveCommand(), commands.TextCommand.get())
      << "the closing side's label waits";
  clickAt(pixelOf({-10, 0}));

  EXPECT_TRUE(area->Closed);
  ASSERT_EQ(vertices->count, 4);
  const char* texts[] = {"30.0'", "40.0'", "30.0'", "40.0'"};
  for (int index = 0; index < 4; ++index) {
    TStListNode* placed = VertexLabelNode(vertexAt(index));
    ASSERT_NE(placed, nullptr) << index;
    EXPECT_EQ(static_cast<TDrawableWindowsText*>(placed->Data)->Text, texts[index]) << index;
  }
  EXPECT_EQ(CountDimensions(page().TextList), 4);
  EXPECT_EQ(commands.ActiveCommand(), nullptr) << "the outline is finished";
  EXPECT_NE(frame->AreaSummary().AreaComboBox()->findText("1200", Qt::MatchContains), -1);
}

}  // namespace
}  // namespace vorn
