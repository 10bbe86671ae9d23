// The text command: side labels placed by hand while an outline is drawn, the keys that
// turn, size and reword the text being placed, and moving and turning texts already on
// the page, their grips away meanwhile.

#include "app/sketch/text_command.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <utility>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_text.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/handle_list.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "app/sketch/zoom_command.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/ui/window_api.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

constexpr const char* kLabelPrompt =
    "Use arrow keys, +/- keys, 'R' key, or Spacebar to place, size, rotate, or delete dimension.";
constexpr const char* kOutlinePrompt =
    "Move cursor to end of line and press ENTER or Left-Click the mouse.";

// Drives the outline and the text command together: a click that ends a side hands control to the
// text command, and placing or dropping the label hands it back. The tests read the text command's
// Step as 4 while a label is being placed, 6 while a text moves and 8 while it turns.
class TextCommandTest : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    useDefaultTable();
    // With this setting at 1 a side's label waits for a click of its own, which the tests here
    // depend on.
    registry->SetInteger(setting::cad::DimensionPlacement, 1);
    panel->show();
  }
  void TearDown() override {
    state.DDAList = nullptr;
    SketchFixture::TearDown();
  }

  TPolylineCommand& polyline() { return *commands().PolylineCommand; }
  TTextCommand& text() { return *commands().TextCommand; }
  // Makes the area first and then starts the outline that fills it. The area is returned so that a
  // test can look up its vertices and their labels.
  TDrawableArea* startArea() {
    TDrawableArea* area = addArea("Area", "GLA1");
    commands().GetPolyline();
    polyline().StartPolyline();
    return area;
  }
  std::int16_t send(UINT code, const pnt_2d& at, DWORD wParam = 0, DWORD lParam = 0) {
    SketchCursor cursor{};
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
    ConvertFromPnt2D(CurrentDrawing(), at, cursor.ScreenRaw);
    cursor.Screen = cursor.ScreenSnapped = cursor.ScreenRaw;
    panel->Input.CurrentCursor = cursor;
    // Clears what an earlier message may have left in these flags, so the message counts as plain
    // pointer input.
    panel->Input.KeyboardMoved = panel->Input.SyntheticMovePending = false;
    SketchMessage record{};
    record.message = code;
    record.wParam = wParam;
    record.lParam = lParam;
    return commands().ProcessMessage(record, cursor);
  }
  // The move comes before the press, as with a real mouse, so the rubber outline or text is
  // already at the point when the press arrives. No release is sent.
  void click(const pnt_2d& at) {
    send(WM_MOUSEMOVE, at);
    send(WM_LBUTTONDOWN, at);
  }
  void key(DWORD code, DWORD modifiers = 0) {
    send(WM_KEYDOWN, panel->Input.CurrentCursor.World, code, modifiers);
  }
  // The world point that a pick at the point stores: that of its pixel.
  pnt_2d pixelPoint(const pnt_2d& at) {
    // The trip through whole pixels drops the fraction, so a stored position is compared with this
    // point and not with the one that was sent.
    POINT device{};
    ConvertFromPnt2D(CurrentDrawing(), at, device);
    pnt_2d world{};
    ConvertToPnt2D(CurrentDrawing(), device, world);
    return world;
  }
  // Counts from 0 along the outline's vertex list. The index must be below the number of vertices,
  // as the walk doesn't look for the end.
  static entity* vertexAt(const TDrawableArea* area, int index) {
    list_item* node = static_cast<polyline_ent*>(area->Outline->geometry)->vertices->head;
    while (index-- > 0) node = node->next;
    return static_cast<entity*>(node->data);
  }
  // Gives null both for a vertex without a label and for a text that isn't a dimension. Data is
  // untyped, so it is first cast to the base text class, from which dynamic_cast can then test for
  // the dimension.
  static TWindowsDimension* labelAt(const TDrawableArea* area, int index) {
    TStListNode* node = VertexLabelNode(vertexAt(area, index));
    return node ? dynamic_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data))
                : nullptr;
  }
  // Takes a copy, so that later painting can't change a picture kept for comparison.
  QImage pixels() const { return panel->platformWindow().surface()->pixels().copy(); }
  // A free text on the page, placed with a click.
  TDrawableWindowsText* placeFreeText(const std::string& words, const pnt_2d& at) {
    // The new text goes to the end of the page's list, so the tail is the one just placed. The
    // list keeps the text; the caller gets a plain pointer to it.
    commands().GetText()->PlaceText(words, page->TextFont.Handle(), nullptr, 0, 0);
    click(at);
    return static_cast<TDrawableWindowsText*>(page->TextList.Tail->Data);
  }
};

TEST_F(TextCommandTest, EachSidesLabelWaitsForItsClickAndTheOutlineResumesAfterIt) {
  TDrawableArea* area = startArea();
  click({0, 0});
  click({40, 0});
  ASSERT_EQ(commands().ActiveCommand(), &text());
  EXPECT_EQ(text().Step, 4);
  EXPECT_EQ(text().Rubber.Text(), "40.0'");
  EXPECT_EQ(frame.prompt, kLabelPrompt);
  send(WM_MOUSEMOVE, {20, 10});
  EXPECT_DOUBLE_EQ(text().Rubber.Anchor.x, 20) << "the label follows the pointer";
  EXPECT_EQ(CountDimensions(page->TextList), 0);

  send(WM_LBUTTONDOWN, {20, 10});
  // A label hangs on the vertex that ends its side, so the side from (0,0) to (40,0) has its label
  // on vertex 1.
  TWindowsDimension* label = labelAt(area, 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text, "40.0'");
  EXPECT_DOUBLE_EQ(label->TextPosition.x, pixelPoint({20, 10}).x);
  EXPECT_DOUBLE_EQ(label->TextPosition.y, pixelPoint({20, 10}).y);
  EXPECT_EQ(commands().ActiveCommand(), &polyline());
  EXPECT_EQ(polyline().Step, 4);
  EXPECT_EQ(frame.prompt, kOutlinePrompt);
  // The cursor is put back at the end of the side, (40,0), and not left where the label was
  // clicked, so the next side continues from the corner.
  EXPECT_DOUBLE_EQ(panel->Input.CurrentCursor.World.x, 40);
  EXPECT_DOUBLE_EQ(panel->Input.CurrentCursor.World.y, 0);

  // The last corner is the first point again, which closes the outline. Each label is clicked 2
  // units off its corner, to keep it apart from the corner itself.
  for (const pnt_2d& corner : {pnt_2d{40, 30}, pnt_2d{0, 30}, pnt_2d{0, 0}}) {
    click(corner);
    ASSERT_EQ(commands().ActiveCommand(), &text());
    click({corner.x + 2, corner.y + 2});
  }
  EXPECT_TRUE(area->Closed);
  EXPECT_EQ(CountDimensions(page->TextList), 4);
  // Indexed by vertex: sides of 40, 30 and 40 end at vertices 1, 2 and 3. The first entry only
  // fills the place of vertex 0, whose label belongs to the closing side and is checked
  // separately.
  const char* texts[] = {"40.0'", "40.0'", "30.0'", "40.0'"};
  for (int index = 1; index < 4; ++index)
    EXPECT_EQ(labelAt(area, index)->Text, texts[index]) << index;
  ASSERT_NE(labelAt(area, 0), nullptr) << "the closing side's label is on the first vertex";
  EXPECT_EQ(labelAt(area, 0)->Text, "30.0'");
  // The cursor's return to the outline is the input that finishes it.
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
}

// The window goes while the closing side's label waits for its click: the label, never
// handed to the page, goes with the command (the leak check at exit sees it otherwise).
TEST_F(TextCommandTest, ALabelStillWaitingWhenTheWindowGoesGoesWithIt) {
  TDrawableArea* area = startArea();
  click({0, 0});
  for (const pnt_2d& corner : {pnt_2d{40, 0}, pnt_2d{40, 30}, pnt_2d{0, 30}}) {
    click(corner);
    click({corner.x + 2, corner.y + 2});
  }
  // Closes the outline with no label click after it, so three labels are on the page and the
  // fourth is still held in the command's TextNode when the test ends.
  click({0, 0});
  EXPECT_TRUE(area->Closed);
  ASSERT_EQ(commands().ActiveCommand(), &text());
  EXPECT_EQ(text().Rubber.Text(), "30.0'");
  EXPECT_EQ(CountDimensions(page->TextList), 3) << "the closing side's label is not placed";
  EXPECT_NE(text().TextNode, nullptr);
}

TEST_F(TextCommandTest, SpaceOrDeleteLeavesTheSideUnlabelledAndTheOutlineGoesOn) {
  for (DWORD code : {VK_SPACE, VK_DELETE}) {
    SCOPED_TRACE(code);
    TDrawableArea* area = startArea();
    click({0, 0});
    click({40, 0});
    ASSERT_EQ(commands().ActiveCommand(), &text());
    // Set to true beforehand, so that the check below sees the key put the command line away.
    frame.commandLineShown = true;
    key(code);
    EXPECT_EQ(labelAt(area, 1), nullptr);
    EXPECT_EQ(page->TextList.Count, 0);
    EXPECT_FALSE(frame.commandLineShown);
    EXPECT_EQ(commands().ActiveCommand(), &polyline());
    EXPECT_EQ(polyline().Step, 4);
    click({40, 30});
    EXPECT_EQ(commands().ActiveCommand(), &text()) << "the next side's label waits";
    // Backs out of the waiting label and the unfinished outline, so the next pass can start an
    // area of its own.
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    commands().Terminate();
  }
}

TEST_F(TextCommandTest, KeysAndTheMiddleButtonTurnAndSizeTheTextBeingPlaced) {
  startArea();
  click({0, 0});
  click({40, 0});
  // The side just drawn lies at 0 degrees, so a different last angle shows that P takes its 30
  // from here.
  panel->Input.LastLineAngle = 30;
  send(WM_MOUSEMOVE, {20, 10});
  struct Case {
    const char* name;
    UINT message;
    DWORD code;
    DWORD modifiers;
    double angle;
  };
  text().Rubber.SetAngle(0);
  // The turns add up from row to row: 0 + 45 = 45, + 5 = 50, + 1 = 51, + 45 = 96, + 5 = 101. H, V
  // and P then set the angle outright. The middle button's Shift stands in the code column because
  // a mouse message has its modifiers in wParam.
  const Case turns[] = {
      {"R", WM_KEYDOWN, 'R', 0, 45},
      {"Shift+R", WM_KEYDOWN, 'R', MK_SHIFT, 50},
      {"Shift+Ctrl+R", WM_KEYDOWN, 'R', MK_SHIFT | MK_CONTROL, 51},
      {"middle button", WM_MBUTTONDOWN, 0, 0, 96},
      {"middle button with Shift", WM_MBUTTONDOWN, MK_SHIFT, 0, 101},
      {"H", WM_KEYDOWN, 'H', 0, 0},
      {"V", WM_KEYDOWN, 'V', 0, 90},
      {"P", WM_KEYDOWN, 'P', 0, 30},
  };
  for (const Case& c : turns) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(send(c.message, {20, 10}, c.code, c.modifiers), -1);
    EXPECT_DOUBLE_EQ(text().Rubber.TextAngle(), c.angle);
  }
  // P left the angle at 30, so one R makes it 75, which is still within the first quadrant and is
  // shown unchanged.
  key('R');
  EXPECT_EQ(frame.readouts[Readout::Angle], "    75\u00B0") << "the angle within its quadrant";
  // Run and rise are the distances from this point to the pointer at (20, 10), without sign, with
  // one decimal and padded to seven characters.
  const pnt_2d& labelPoint = text().StartPoint;
  EXPECT_EQ(frame.readouts[Readout::Run],
            QString::number(std::fabs(20 - labelPoint.x), 'f', 1).rightJustified(7));
  EXPECT_EQ(frame.readouts[Readout::Rise],
            QString::number(std::fabs(10 - labelPoint.y), 'f', 1).rightJustified(7));

  // Font heights are negative here, so a larger text has a lower number and the plus key subtracts
  // 1.
  const LONG start = text().Rubber.FontHeight();
  key(VK_ADD);
  EXPECT_EQ(text().Rubber.FontHeight(), start - 1);
  EXPECT_TRUE(frame.borrowedLine.startsWith("Arial    ")) << frame.borrowedLine.toStdString();
  // The largest size is -200: from -198 two presses reach it and the other two change nothing.
  text().Rubber.SetFontHeight(-198);
  for (int press = 0; press < 4; ++press) key(VK_ADD);
  EXPECT_EQ(text().Rubber.FontHeight(), -200);
  // The smallest size is -6: from -8 two presses reach it and the rest change nothing. The two
  // plus presses afterwards bring it back to -8, the height the page's font must take at the
  // click.
  text().Rubber.SetFontHeight(-8);
  for (int press = 0; press < 4; ++press) key(VK_OEM_MINUS);
  EXPECT_EQ(text().Rubber.FontHeight(), -6);
  key(VK_OEM_PLUS);
  key(VK_OEM_PLUS);

  std::string previous = text().Rubber.Text();
  // D steps through the five kinds in a ring: 1, 2, 3, 4 and then 5 % 5 = 0, the feet it began
  // with. Each press must also change the wording.
  for (int kind = 1; kind <= 5; ++kind) {
    key('D');
    const auto* label =
        static_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(text().TextNode->Data));
    EXPECT_EQ(label->Kind, kind % 5) << kind;
    EXPECT_NE(text().Rubber.Text(), previous) << kind;
    previous = text().Rubber.Text();
  }
  EXPECT_EQ(text().Rubber.Text(), "40.0'") << "back to feet";
  send(WM_LBUTTONDOWN, {20, 10});
  EXPECT_EQ(page->DimensionFont.Height(), -8) << "the page's labels take the placed size";
}

TEST_F(TextCommandTest, ARepaintOrAZoomOnTopShowsTheTextAgainOnce) {
  startArea();
  click({0, 0});
  click({40, 0});
  send(WM_MOUSEMOVE, {20, 10});
  const QImage shown = pixels();
  panel->FormPaint();
  EXPECT_TRUE(imagesMatch(shown, pixels(), "repainted"))
      << "the repaint wiped the text and the command drew it again";

  // The angle and the wording are changed before the zoom, so a label made anew on return would
  // differ from the one left waiting.
  text().Rubber.SetAngle(30);
  key('D');
  const std::string worded = text().Rubber.Text();
  commands().GetZoom();
  EXPECT_EQ(commands().ActiveCommand(), commands().ZoomCommand.get());
  panel->FormPaint();
  EXPECT_FALSE(text().Rubber.Shown()) << "nothing of the text stays under the zoom";
  // Ends only the zoom on top; the text command beneath it takes over again at the step it was in.
  commands().Terminate();
  ASSERT_EQ(commands().ActiveCommand(), &text());
  EXPECT_EQ(text().Step, 4);
  EXPECT_DOUBLE_EQ(text().Rubber.TextAngle(), 30);
  EXPECT_EQ(text().Rubber.Text(), worded) << "the label as it was last worded";
  EXPECT_TRUE(text().Rubber.Shown());
  const QImage resumed = pixels();
  panel->FormPaint();
  EXPECT_TRUE(imagesMatch(resumed, pixels(), "resumed"))
      << "the resumed text shows once, as a repaint shows it";
  // Hiding the text must change the picture. Without this, two pictures that both lacked the text
  // would also have matched above.
  text().Rubber.Hidden = true;
  panel->FormPaint();
  EXPECT_NE(pixels(), resumed) << "and it does show";
  text().Rubber.Hidden = false;
  key(VK_ESCAPE);
}

TEST_F(TextCommandTest, AMovedTextTakesTheClickedPointAndHeightAndATurnedOneTheDraggedAngle) {
  TDrawableWindowsText* placed = placeFreeText("Kitchen", {10, 10});
  EXPECT_EQ(placed->Text, "Kitchen");
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  TStListNode* node = page->TextList.Tail;

  commands().GetText()->MoveText(node);
  EXPECT_EQ(text().Step, 6);
  EXPECT_EQ(frame.prompt, "Pick the new text point:  ('R' to rotate)");
  // The size key works during a move too, and the click stores the new height together with the
  // new point.
  key(VK_ADD);
  const LONG height = text().Rubber.FontHeight();
  click({30, 20});
  EXPECT_DOUBLE_EQ(placed->TextPosition.x, pixelPoint({30, 20}).x);
  EXPECT_DOUBLE_EQ(placed->TextPosition.y, pixelPoint({30, 20}).y);
  EXPECT_EQ(placed->TextLogFont.lfHeight, height);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);

  // Lets the button's release end the turn below, with no second press.
  registry->SetBoolean(setting::cad::DragOn, true);
  commands().GetText()->RotateText(node);
  EXPECT_EQ(text().Step, 8);
  EXPECT_EQ(frame.prompt, "Drag the rotation of the text:");
  const pnt_2d anchor = text().Rubber.Anchor;
  // Straight above the anchor, so the direction from the anchor to the pointer is 90 degrees.
  send(WM_MOUSEMOVE, {anchor.x, anchor.y + 10});
  send(WM_LBUTTONUP, {anchor.x, anchor.y + 10});
  EXPECT_DOUBLE_EQ(placed->Rot_Ang, 90) << "the release dropped it";
  EXPECT_EQ(commands().ActiveCommand(), nullptr);

  // A copy of the position, to compare with after the right button has cancelled the move.
  const pnt_2d before = placed->TextPosition;
  commands().GetText()->MoveText(node);
  send(WM_MOUSEMOVE, {50, 5});
  send(WM_RBUTTONDOWN, {50, 5});
  EXPECT_DOUBLE_EQ(placed->TextPosition.x, before.x) << "cancelled";
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

// A corner grip turns the text by as much as the pointer turns about it: a click on the
// grip turns nothing, and Esc or the right button leave the text as it was.
TEST_F(TextCommandTest, AClickOnACornerGripTurnsNothingAndCancellingLeavesTheText) {
  registry->SetBoolean(setting::cad::DragOn, true);
  TDrawableWindowsText* placed = placeFreeText("Kitchen", worldOf(100, 50));
  TStListNode* node = page->TextList.Tail;
  const THandleList& grips = commands().Selection().Grips();
  // Grips are kept in screen pixels while send() takes world points. The place is looked up anew
  // at each use, because the grips are rebuilt when a command ends.
  auto worldOfGrip = [&](std::size_t i) {
    pnt_2d world{};
    ConvertToPnt2D(CurrentDrawing(), {grips.Grip(i).X, grips.Grip(i).Y}, world);
    return world;
  };
  commands().Selection().ToggleText(node);
  const std::size_t count = grips.Count();
  std::vector<std::size_t> corners;  // every grip but the one that moves the text
  for (std::size_t i = 0; i < count; ++i) {
    const pnt_2d at = worldOfGrip(i);
    send(WM_MOUSEMOVE, at);
    send(WM_LBUTTONDOWN, at);
    ASSERT_EQ(commands().ActiveCommand(), &text());
    // Pressing a grip and reading the step tells its role: 8 is a turn, so it is a corner. Esc
    // then leaves the text untouched for the next grip.
    if (text().Step == 8) corners.push_back(i);
    key(VK_ESCAPE);
  }
  ASSERT_EQ(corners.size(), count - 1);
  ASSERT_EQ(placed->Rot_Ang, 0);
  for (const UINT ending : {UINT{WM_KEYDOWN}, UINT{WM_RBUTTONDOWN}})
    for (const std::size_t corner : corners) {
      SCOPED_TRACE(corner);
      const pnt_2d at = worldOfGrip(corner);
      send(WM_MOUSEMOVE, at);
      send(WM_LBUTTONDOWN, at);
      ASSERT_EQ(text().Step, 8);
      // Dragging is on, so a release could finish the turn. At the same point as the press it must
      // not: the command stays active with the angle still 0, and has to be cancelled by the key
      // or the right button.
      send(WM_LBUTTONUP, at);
      EXPECT_EQ(commands().ActiveCommand(), &text()) << "still turning";
      EXPECT_NEAR(text().Rubber.TextAngle(), 0, 1e-9);
      EXPECT_EQ(placed->Rot_Ang, 0);
      if (ending == WM_KEYDOWN)
        key(VK_ESCAPE);
      else
        send(WM_RBUTTONDOWN, at);
      EXPECT_EQ(commands().ActiveCommand(), nullptr);
      EXPECT_EQ(placed->Rot_Ang, 0);
      // The corners were noted by index, so the grips must come back in the same number for the
      // next pass to use them.
      ASSERT_EQ(grips.Count(), count);
    }

  // Dragged a quarter turn about the text, the grip turns it a quarter turn.
  const pnt_2d anchor = pixelPoint(placed->TextPosition);
  const pnt_2d grip = worldOfGrip(corners.back());
  send(WM_MOUSEMOVE, grip);
  send(WM_LBUTTONDOWN, grip);
  ASSERT_EQ(text().Step, 8);
  // Turns the grip's offset from the anchor by 90 degrees, (dx, dy) becoming (-dy, dx): a grip 6
  // right and 2 up goes to 2 left and 6 up.
  const pnt_2d quarter{anchor.x - (grip.y - anchor.y), anchor.y + (grip.x - anchor.x)};
  send(WM_MOUSEMOVE, quarter);
  send(WM_LBUTTONUP, quarter);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_NEAR(placed->Rot_Ang, 90, 1e-6);
}

TEST_F(TextCommandTest, GripsGoWhileATextMovesOrTurnsAndComeBackWhereItIs) {
  placeFreeText("Kitchen", {10, 10});
  TStListNode* node = page->TextList.Tail;
  commands().Selection().ToggleText(node);
  const THandleList& grips = commands().Selection().Grips();
  ASSERT_GT(grips.Count(), 0u);
  // Counts the grips marked as drawn. During a move or a turn the list may still hold grips, so
  // its size alone wouldn't show that they are gone from the screen.
  auto drawn = [&] {
    std::size_t count = 0;
    for (std::size_t i = 0; i < grips.Count(); ++i) count += grips.Grip(i).Drawn ? 1 : 0;
    return count;
  };
  auto anchorGrip = [&] { return std::pair{grips.Grip(0).X, grips.Grip(0).Y}; };
  EXPECT_EQ(drawn(), grips.Count());
  const auto before = anchorGrip();

  commands().GetText()->MoveText(node);
  EXPECT_EQ(drawn(), 0u) << "moving";
  click({30, 20});
  // Without grips the next check would compare 0 with 0 and pass, so the list must be shown to
  // hold some first.
  ASSERT_GT(grips.Count(), 0u);
  EXPECT_EQ(drawn(), grips.Count()) << "rebuilt after the move";
  EXPECT_NE(anchorGrip(), before) << "where the text now is";

  const auto moved = anchorGrip();
  commands().GetText()->RotateText(node);
  EXPECT_EQ(drawn(), 0u) << "turning";
  key(VK_ESCAPE);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(drawn(), grips.Count()) << "back after Esc";
  // A cancelled turn brings the grips back to the very pixels they had before it.
  EXPECT_EQ(anchorGrip(), moved);
}

}  // namespace
}  // namespace vorn
