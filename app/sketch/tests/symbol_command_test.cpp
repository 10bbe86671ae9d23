// The symbol command: placing an icon's block with its outline at the pointer, the keys
// and buttons that turn, size and cancel it, and moving and turning icons on the page.

#include "app/sketch/symbol_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/icon_files.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/command_set.h"
#include "app/sketch/icon_size.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kvblock.h"
#include "database/kvdata.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

constexpr const char* kPlacePrompt = "Pick the symbol insertion point:  ('R' to rotate)";
constexpr const char* kMovePrompt = "Pick the new symbol insertion point:  ('R' to rotate)";
constexpr const char* kTurnPrompt = "Drag the rotation of the symbol:";

// Runs the command through the command set's ProcessMessage, as real input would reach it. A test
// starts a step with place(), MoveSymbol or RotateSymbol, feeds it with send() and key(), then
// reads the outline from symbol().Rubber and the result from the page's inserts.
class SymbolCommandTest : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    panel->show();
    frame.prompt = "Ready";
    // The two scales differ from each other and from the 3 and 4 that addInsert writes, so a
    // swapped axis or a scale taken from the wrong source shows up in the checks.
    state.IconScaleX = 1.5;
    state.IconScaleY = 2;
  }
  void TearDown() override {
    state.IconScaleX = state.IconScaleY = 1;
    SketchFixture::TearDown();
  }

  TSymbolCommand& symbol() { return *commands().SymbolCommand; }

  // A 2 by 1 rectangle centred on the origin with a circle in it, as a block of the page.
  static block_ent* addSinkBlock(const char* name = "Sink") {
    block_ent* block = kv_create_block_ent();
    std::strncpy(block->name, name, sizeof block->name - 1);
    block->entities = ll_create_list();
    const pnt_3d corners[] = {{-1, -0.5, 0}, {1, -0.5, 0}, {1, 0.5, 0}, {-1, 0.5, 0}};
    // The modulo closes the rectangle: for i = 3 the end corner is (3 + 1) % 4 = 0, so the last
    // side runs from (-1, 0.5) back to (-1, -0.5).
    for (int i = 0; i < 4; ++i) {
      line_ent* line = kv_create_line_ent();
      *line = {corners[i], corners[(i + 1) % 4]};
      entity* record = kv_create_default_entity(CurrentDataArea());
      kv_set_entity_geometry(record, ENTITY_LINE, line);
      ll_add_list_item(block->entities, LL_TAIL, record, ENTITY_LINE);
    }
    circle_ent* circle = kv_create_circle_ent();
    circle->centre = {0, 0, 0};
    circle->radius = 0.25;
    entity* record = kv_create_default_entity(CurrentDataArea());
    kv_set_entity_geometry(record, ENTITY_CIRCLE, circle);
    ll_add_list_item(block->entities, LL_TAIL, record, ENTITY_CIRCLE);
    // The block is filled before it joins the data area's block list, where the command and
    // FindBlockByName look it up by name.
    kv_update_block_list(CurrentDataArea(), 0, block);
    return block;
  }
  // Puts an icon straight on the page without the command. Nothing here checks that a block of
  // that name exists, which is how a test gets an icon without one.
  entity* addInsert(const char* name, const pnt_2d& at, double rotation) {
    insert_ent* insert = kv_create_insert_ent();
    std::strncpy(insert->name, name, sizeof insert->name - 1);
    insert->insertpnt = {at.x, at.y, 0};
    insert->xscale = 3;
    insert->yscale = 4;
    insert->zscale = 1;
    insert->rotangle = rotation;
    entity* icon = kv_create_default_entity(CurrentDataArea());
    kv_set_entity_geometry(icon, ENTITY_INSERT, insert);
    kv_update_entity_list(CurrentDataArea(), 0, icon);
    return icon;
  }
  // Collects the page's inserts in list order. The walk ends at the list's last item, not at a
  // null next, and the pointers lead to the entities' own geometry, so they hold only as long as
  // the entities do.
  static std::vector<insert_ent*> inserts() {
    std::vector<insert_ent*> found;
    const list_hdr* list = EntitiesOf(CurrentDataArea());
    const list_item* last = LastItem(list);
    for (const list_item* item = FirstItem(list); item; item = item == last ? nullptr : item->next)
      if (EntityType(ItemEntity(item)) == ENTITY_INSERT)
        found.push_back(GeometryOf<insert_ent>(ItemEntity(item)));
    return found;
  }

  // Sends one message as if the pointer stood at the given point. Raw and snapped positions are
  // all the same, so snapping can't shift an expected value. The cursor is also stored in the
  // panel, where key() finds it for the next message.
  std::int16_t send(UINT code, const pnt_2d& at, DWORD wParam = 0, DWORD lParam = 0) {
    SketchCursor cursor{};
    cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
    ConvertFromPnt2D(CurrentDrawing(), at, cursor.ScreenRaw);
    cursor.Screen = cursor.ScreenSnapped = cursor.ScreenRaw;
    panel->Input.CurrentCursor = cursor;
    SketchMessage record{};
    record.message = code;
    record.wParam = wParam;
    record.lParam = lParam;
    return commands().ProcessMessage(record, cursor);
  }
  // A key press happens where the pointer last was, so it never moves the outline by itself. The
  // modifiers travel in lParam because wParam holds the key code.
  void key(DWORD code, DWORD modifiers = 0) {
    send(WM_KEYDOWN, panel->Input.CurrentCursor.WorldRaw, code, modifiers);
  }
  void place(const char* name = "Sink") { commands().GetSymbol()->PlaceSymbol(name, nullptr, 0); }
  bool active() { return commands().ActiveCommand() == &symbol(); }
};

TEST_F(SymbolCommandTest, PlacingShowsTheOutlineAtOnceAndAClickAddsOneInsert) {
  addSinkBlock();
  const pnt_2d pointer = worldOf(60, 40);
  // Only the panel's stored position is set and no mouse message is sent, so the outline can have
  // its first place from nowhere else.
  panel->Input.CurrentCursor.WorldRaw = pointer;
  place();
  ASSERT_TRUE(active());
  EXPECT_EQ(frame.prompt, kPlacePrompt);
  ASSERT_TRUE(symbol().Rubber.Active());
  EXPECT_EQ(symbol().Rubber.Items.size(), 5u) << "four sides and the circle";
  EXPECT_EQ(symbol().Rubber.Current.x, pointer.x)
      << "the outline follows the pointer before it moves";
  EXPECT_EQ(symbol().Rubber.Current.y, pointer.y);

  // One R turns the icon from 0 to 45 degrees, the angle expected below in both the insert and the
  // environment.
  key('R');
  const pnt_2d at = worldOf(120, 30);
  send(WM_MOUSEMOVE, at);
  send(WM_LBUTTONDOWN, at);
  // Stops the test unless there is exactly one insert, since front() on an empty vector is
  // undefined.
  ASSERT_EQ(inserts().size(), 1u);
  const insert_ent* icon = inserts().front();
  EXPECT_STREQ(icon->name, "Sink");
  EXPECT_EQ(icon->insertpnt.x, at.x);
  EXPECT_EQ(icon->insertpnt.y, at.y);
  EXPECT_DOUBLE_EQ(icon->rotangle, 45);
  EXPECT_EQ(icon->xscale, 1.5);
  EXPECT_EQ(icon->yscale, 2);
  // Placing also records the scales and the angle in the environment as the last ones used.
  EXPECT_EQ(environment->LastIconScaleX, 1.5);
  EXPECT_EQ(environment->LastIconScaleY, 2);
  EXPECT_DOUBLE_EQ(environment->LastIconAngle, 45);
  EXPECT_FALSE(active());
  EXPECT_TRUE(symbol().Rubber.Items.empty()) << "the outline is gone";
  EXPECT_EQ(frame.prompt, "Ready");
  EXPECT_NE(FindBlockByName("Sink"), nullptr) << "the placed icon keeps its block";
}

TEST_F(SymbolCommandTest, KeysAndTheMiddleButtonTurnTheOutline) {
  struct Case {
    const char* what;
    UINT message;
    DWORD code;
    DWORD modifiers;
    double from;
    double angle;
  };
  // R and the middle button add 45 degrees, Shift makes it 5 and Shift with Ctrl makes it 1, so
  // from 10 they give 55, 15 and 11. H and V start from 130 to show that they set 0 and 90
  // whatever the angle was.
  const Case cases[] = {
      {"R", WM_KEYDOWN, 'R', 0, 10, 55},
      {"Shift+R", WM_KEYDOWN, 'R', MK_SHIFT, 10, 15},
      {"Shift+Ctrl+R", WM_KEYDOWN, 'R', MK_SHIFT | MK_CONTROL, 10, 11},
      {"H", WM_KEYDOWN, 'H', 0, 130, 0},
      {"V", WM_KEYDOWN, 'V', 0, 130, 90},
      {"middle", WM_MBUTTONDOWN, 0, 0, 10, 55},
      {"Shift+middle", WM_MBUTTONDOWN, 0, MK_SHIFT, 10, 15},
  };
  addSinkBlock();
  addInsert("Sink", worldOf(10, 10), 0);  // keeps the block between the cases
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->Input.CurrentCursor.WorldRaw = worldOf(100, 50);
    commands().GetSymbol()->PlaceSymbol("Sink", nullptr, c.from);
    ASSERT_TRUE(active());
    const pnt_2d at = worldOf(100, 50);
    // A key message has its code in wParam and the modifiers in lParam, while a mouse message has
    // the modifiers in wParam, so the table's columns are sorted out here.
    const DWORD wParam = c.message == WM_KEYDOWN ? c.code : c.modifiers;
    const DWORD lParam = c.message == WM_KEYDOWN ? c.modifiers : 0;
    EXPECT_EQ(send(c.message, at, wParam, lParam), -1);
    EXPECT_NEAR(symbol().Rubber.ListAngle, c.angle, 1e-9);
    // Esc ends this placement, so the next case starts from its own angle.
    send(WM_KEYDOWN, at, VK_ESCAPE);
  }
}

TEST_F(SymbolCommandTest, EightTurnsComeBackAndTheAngleReadoutStaysWithinAQuadrant) {
  addSinkBlock();
  addInsert("Sink", worldOf(10, 10), 0);
  place();
  // Eight turns of 45 make 360, which must read as 0 again.
  for (int i = 0; i < 8; ++i) key('R');
  EXPECT_NEAR(symbol().Rubber.ListAngle, 0, 1e-9);
  // Starts anew while the first placement is still running, and the angle begins at 0 again. The
  // 24 turns of 5 that follow give 120.
  place();
  for (int i = 0; i < 24; ++i) key('R', MK_SHIFT);
  EXPECT_NEAR(symbol().Rubber.ListAngle, 120, 1e-9);
  // The readout shows the angle within its quadrant, 120 - 90 = 30, while the dial below gets the
  // full 120.
  EXPECT_EQ(frame.readouts[Readout::Angle].trimmed(), QString::fromUtf8("30\u00B0"));
  EXPECT_NEAR(frame.dialDegrees, 120, 1e-9);
}

TEST_F(SymbolCommandTest, SpaceRightPressAndDeleteCancelAsTheStepAllows) {
  struct Case {
    const char* what;
    int step;  // 1 placing, 2 moving, 3 turning
    UINT message;
    DWORD code;
    bool cancels;
  };
  // Space and the right button cancel in each step listed here. Delete cancels only a new
  // placement, and leaves a move or a turn of an existing icon running.
  const Case cases[] = {
      {"space placing", 1, WM_KEYDOWN, VK_SPACE, true},
      {"space moving", 2, WM_KEYDOWN, VK_SPACE, true},
      {"space turning", 3, WM_KEYDOWN, VK_SPACE, true},
      {"Delete placing", 1, WM_KEYDOWN, VK_DELETE, true},
      {"Delete moving", 2, WM_KEYDOWN, VK_DELETE, false},
      {"Delete turning", 3, WM_KEYDOWN, VK_DELETE, false},
      {"right placing", 1, WM_RBUTTONDOWN, 0, true},
      {"right turning", 3, WM_RBUTTONDOWN, 0, true},
  };
  addSinkBlock("Chair");
  // This one icon serves every case, so its place and its angle of 30 must survive each cancel for
  // the next case to hold.
  entity* icon = addInsert("Chair", worldOf(50, 50), 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.step == 1) place("Chair");
    if (c.step == 2) commands().GetSymbol()->MoveSymbol(icon);
    if (c.step == 3) commands().GetSymbol()->RotateSymbol(icon, {});
    ASSERT_TRUE(active());
    send(c.message, worldOf(90, 20), c.code);
    EXPECT_EQ(active(), !c.cancels);
    // Ends the steps that Delete left running, so that the next case starts with no command
    // active.
    if (active()) send(WM_KEYDOWN, worldOf(90, 20), VK_ESCAPE);
    ASSERT_EQ(inserts().size(), 1u) << "a cancel adds nothing";
    EXPECT_EQ(inserts().front()->insertpnt.x, worldOf(50, 50).x)
        << "a cancel leaves the icon where it was";
    EXPECT_EQ(inserts().front()->rotangle, 30);
  }
}

// No insert is added first here, unlike in the other placing tests, so nothing on the page uses
// the block when the placement is cancelled.
TEST_F(SymbolCommandTest, ACancelledPlacementTakesItsUnusedBlockAway) {
  addSinkBlock();
  place();
  key(VK_SPACE);
  EXPECT_EQ(FindBlockByName("Sink"), nullptr);
  EXPECT_TRUE(inserts().empty());
}

TEST_F(SymbolCommandTest, AnUnknownBlockStartsNothing) {
  place("Nowhere");
  EXPECT_FALSE(active());
  EXPECT_EQ(frame.prompt, "Ready");
  // An icon whose block doesn't exist has no outline to show, so moving or turning it must be
  // refused just like placing.
  entity* orphan = addInsert("Gone", worldOf(50, 50), 0);
  commands().GetSymbol()->MoveSymbol(orphan);
  EXPECT_FALSE(active());
  commands().GetSymbol()->RotateSymbol(orphan, {});
  EXPECT_FALSE(active());
  EXPECT_EQ(frame.prompt, "Ready");
}

TEST_F(SymbolCommandTest, MovingAndTurningSetTheInsertFromThePick) {
  addSinkBlock();
  entity* icon = addInsert("Sink", worldOf(50, 50), 0);
  const pnt_2d start = worldOf(50, 50);

  commands().GetSymbol()->MoveSymbol(icon);
  EXPECT_EQ(frame.prompt, kMovePrompt);
  EXPECT_TRUE(symbol().Rubber.Active());
  key('V');
  const pnt_2d to = worldOf(140, 70);
  send(WM_MOUSEMOVE, to);
  send(WM_LBUTTONDOWN, to);
  EXPECT_FALSE(active());
  // Read once and used again after the turn, because both steps change the insert's geometry in
  // place.
  const auto* moved = GeometryOf<insert_ent>(icon);
  EXPECT_EQ(moved->insertpnt.x, to.x);
  EXPECT_EQ(moved->insertpnt.y, to.y);
  EXPECT_NEAR(moved->rotangle, 90, 1e-9);
  // A move keeps the icon's own scales of 3 and 4 and doesn't take the 1.5 and 2 set for new
  // icons.
  EXPECT_EQ(moved->xscale, 3);
  EXPECT_EQ(moved->yscale, 4);
  EXPECT_LE(icon->bdry[0], to.x) << "the box is computed again around the new place";
  EXPECT_GE(icon->bdry[3], to.x);
  EXPECT_EQ(frame.prompt, "Ready");

  commands().GetSymbol()->RotateSymbol(icon, {});
  EXPECT_EQ(frame.prompt, kTurnPrompt);
  // A point directly above the insertion point, at least 1 unit away, so the drag's direction is
  // 90 degrees. The icon already stands at 90, so the expected 90 also shows that the drag sets
  // the angle: adding to it would give 180.
  const pnt_2d straightUp{to.x, to.y + std::fabs(to.y - start.y) + 1};
  send(WM_MOUSEMOVE, straightUp);
  send(WM_LBUTTONDOWN, straightUp);
  EXPECT_EQ(moved->insertpnt.x, to.x) << "turning keeps the insertion point";
  EXPECT_EQ(moved->insertpnt.y, to.y);
  EXPECT_NEAR(moved->rotangle, 90, 1e-6);
  EXPECT_FALSE(active());
}

TEST_F(SymbolCommandTest, ReleasingTheButtonFinishesADragOnlyWithDragOn) {
  addSinkBlock();
  entity* icon = addInsert("Sink", worldOf(50, 50), 0);
  for (const bool dragOn : {true, false}) {
    SCOPED_TRACE(dragOn);
    registry->SetBoolean(setting::cad::DragOn, dragOn);
    commands().GetSymbol()->MoveSymbol(icon);
    // Each pass has its own target, so the second can't succeed on the position the first one
    // left.
    const pnt_2d to = worldOf(dragOn ? 150 : 30, 60);
    send(WM_MOUSEMOVE, to);
    send(WM_LBUTTONUP, to);
    EXPECT_EQ(active(), !dragOn);
    // With the setting off, the release leaves the move running and a press is needed to finish
    // it.
    if (!dragOn) send(WM_LBUTTONDOWN, to);
    EXPECT_EQ(GeometryOf<insert_ent>(icon)->insertpnt.x, to.x);
  }
}

TEST_F(SymbolCommandTest, SizeKeysAskForTheSizeAndACancelEndsThePlacement) {
  addSinkBlock();
  addInsert("Sink", worldOf(10, 10), 0);
  Extents seen{};
  bool ok = true;
  // Stands in for the size dialog. It notes the extents it is given, sets x to 5 and leaves y
  // alone, so the command must end with 5 and the 2 from SetUp. Its result comes from ok, which
  // the end of the test turns to false.
  frame.iconSizeDialog = [&](double& xScale, double& yScale, const Extents& extents) {
    seen = extents;
    xScale = 5;
    yScale *= 1;
    return ok;
  };
  for (const DWORD code : {VK_ADD, VK_SUBTRACT, VK_OEM_PLUS, VK_OEM_MINUS}) {
    SCOPED_TRACE(code);
    place();
    key(code);
    // The extents are those of the block before scaling: the smallest x is -1 and the largest y is
    // 0.5, not the -1.5 and 1 that the current scales would give.
    EXPECT_EQ(seen[0], -1);
    EXPECT_EQ(seen[4], 0.5);
    ASSERT_TRUE(active());
    EXPECT_EQ(symbol().Rubber.Items.size(), 5u) << "the outline shows again at its new size";
    EXPECT_EQ(symbol().XScale, 5);
    EXPECT_EQ(symbol().YScale, 2);
    key(VK_ESCAPE);
  }
  ok = false;
  place();
  key(VK_ADD);
  EXPECT_FALSE(active());
}

TEST(IconScale, AnExtentWithoutLengthKeepsTheScaleItHad) {
  struct Case {
    double size;
    double extent;
    double previous;
    double scale;
  };
  // 4 over 2 gives 2. An extent of 0 can't be divided by, so the former scale stays. 1 over 1e-320
  // would be 1e320, beyond the range of a double, so the infinite result also gives way to the
  // former 0.5.
  const Case cases[] = {{4, 2, 1, 2}, {3, 0, 1.25, 1.25}, {0, 0, 1, 1}, {1, 1e-320, 0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extent);
    const double scale = IconScaleFor(c.size, c.extent, c.previous);
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_EQ(scale, c.scale);
  }
}

}  // namespace
}  // namespace vorn
