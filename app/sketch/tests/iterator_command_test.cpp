// The iterator: what each mode offers with TAB, where the pointer goes, what Enter hands
// to which command and what Delete removes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/font.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/tests/diagonal_icon.h"
#include "app/sketch/iterator_command.h"
#include "app/sketch/tests/command_driver.h"
#include "app/sketch/text_command.h"
#include "platform/ui/window_api.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Drives the iterator through key messages and reads back where it put the pointer. The pointer
// service is answered from the fixture's own field, so a position can be compared without a real
// mouse, and a test sees the last one set.
class IteratorCommandTest : public CommandDriver {
 protected:
  void SetUp() override {
    CommandDriver::SetUp();
    // Both lambdas capture this, so the service must not outlive the fixture; TearDown replaces it
    // with an empty one before the base class takes the rest down.
    win::setPointerService({[this] { return pointer; }, [this](POINT p) { pointer = p; }});
  }
  void TearDown() override {
    win::setPointerService({});
    CommandDriver::TearDown();
  }
  TIteratorCommand& iterator() { return *commands().IteratorCommand; }
  // A closed rectangle with every side labelled, from (x, 0), 40 wide and 30 high.
  TDrawableArea* rectangle(const std::string& name, double x = 0) {
    placement(0);
    TDrawableArea* area = addArea(name, "GLA1");
    EXPECT_NE(commands().GetPolyline(), nullptr);
    commands().PolylineCommand->StartPolyline();
    // The fifth click falls on the first point and closes the outline without adding a vertex. The
    // vertices are then 0 (x, 0), 1 (x + 40, 0), 2 (x + 40, 30) and 3 (x, 30). A side's label
    // hangs on the vertex where the side ends, so label 0 belongs to the closing side from vertex
    // 3.
    clickAll({{x, 0}, {x + 40, 0}, {x + 40, 30}, {x, 30}, {x, 0}});
    EXPECT_TRUE(area->Closed);
    return area;
  }
  // The screen pixel of a world point, as the pointer would be put there.
  POINT screenOf(const pnt_2d& world) const {
    POINT at{};
    ConvertFromPnt2D(CurrentDrawing(), world, at);
    ClientToScreen(panel->hwnd(), &at);
    return at;
  }
  bool pointerAt(const pnt_2d& world) const {
    const POINT expected = screenOf(world);
    return pointer.x == expected.x && pointer.y == expected.y;
  }
  void tab(bool shift = false) { key(VK_TAB, shift ? MK_SHIFT : 0); }
  bool iterating() { return commands().ActiveCommand() == &iterator(); }
  static pnt_2d pointOf(const entity* vertex) { return VertexPoint(vertex); }

  POINT pointer{};
};

TEST_F(IteratorCommandTest, EachModeWithNothingToOfferEndsAndRaises) {
  struct Case {
    const char* message;
    bool finishedArea;  // the page holds a closed rectangle with its side labels
    void (TIteratorCommand::*start)();
  };
  const Case cases[] = {
      {"No available icons to edit.", true, &TIteratorCommand::StartIconEdit},
      {"No available text items to edit.", true, &TIteratorCommand::StartTextEdit},
      {"No available areas to line edit.", false, &TIteratorCommand::StartLineEdit},
      {"No open area to line edit.", true, &TIteratorCommand::StartLineEdit},
      {"No available areas to reopen @.", false, &TIteratorCommand::StartReopenAt},
      {"No available dimensions to dimension edit.", false, &TIteratorCommand::StartDimensionEdit},
  };
  // The empty page has to come first: the rectangle drawn in the second pass stays on the page.
  // Its side labels are texts, yet text edit still finds nothing to offer, and line edit fails
  // because the rectangle is not made the current area here.
  for (bool finishedArea : {false, true}) {
    if (finishedArea) rectangle("Kitchen");
    for (const Case& c : cases) {
      if (c.finishedArea != finishedArea) continue;
      SCOPED_TRACE(c.message);
      ASSERT_EQ(commands().GetIterator(), &iterator());
      try {
        (iterator().*c.start)();
        ADD_FAILURE() << "nothing raised";
      } catch (const ENoItemsToIterate& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
      // A start that raises must leave no command active; otherwise the next case would begin with
      // the iterator still running.
      EXPECT_EQ(commands().ActiveCommand(), nullptr);
    }
  }
}

TEST_F(IteratorCommandTest, LineEditOffersEverySideButTheClosingOneAtItsMiddle) {
  TDrawableArea* area = rectangle("Kitchen");
  page->AreaList.CurrentArea = area;
  ASSERT_EQ(commands().GetPushIterator(), &iterator());
  iterator().StartLineEdit();
  // The middles of the sides (0, 0)-(40, 0), (40, 0)-(40, 30) and (40, 30)-(0, 30). The closing
  // side would put the pointer at (0, 15), but the third TAB ends the walk instead.
  EXPECT_TRUE(pointerAt({20, 0}));
  tab();
  EXPECT_TRUE(pointerAt({40, 15}));
  tab();
  EXPECT_TRUE(pointerAt({20, 30}));
  EXPECT_TRUE(iterating());
  tab();
  EXPECT_FALSE(iterating());
}

// The side from (40, 0) to (40, 30) gets the new end (40, 40), a shift of (0, 10). Vertices 2 and
// 3 both take that shift, so the top side keeps its length and direction. Vertex 0 stays, and the
// closing side takes up the difference, growing from 30 to 40.
TEST_F(IteratorCommandTest, AnEditedSideMovesEveryLaterVertexByOneVector) {
  TDrawableArea* area = rectangle("Kitchen");
  page->AreaList.CurrentArea = area;
  ASSERT_EQ(commands().GetPushIterator(), &iterator());
  iterator().StartLineEdit();
  tab();
  const pnt_2d topLabel = labelAt(area, 3)->TextPosition;
  key(VK_RETURN);
  TLineCommand& line = *commands().LineCommand;
  ASSERT_EQ(commands().ActiveCommand(), &line);
  // The band starts at the side's first vertex, so one pick is enough to give the side its new
  // end.
  EXPECT_EQ(line.RubberLine.Anchor.x, 40);
  EXPECT_EQ(line.RubberLine.Anchor.y, 0);

  click({40, 40});
  ASSERT_TRUE(iterating()) << "the iterator took over again";
  EXPECT_EQ(pointOf(vertexAt(area, 0)).y, 0);
  EXPECT_EQ(pointOf(vertexAt(area, 1)).x, 40);
  EXPECT_EQ(pointOf(vertexAt(area, 1)).y, 0);
  EXPECT_EQ(pointOf(vertexAt(area, 2)).y, 40);
  EXPECT_EQ(pointOf(vertexAt(area, 3)).x, 0);
  EXPECT_EQ(pointOf(vertexAt(area, 3)).y, 40);
  EXPECT_EQ(labelAt(area, 2)->Text, "40.0'") << "the edited side";
  EXPECT_EQ(labelAt(area, 3)->Text, "40.0'");
  EXPECT_EQ(labelAt(area, 0)->Text, "40.0'") << "the closing side grew with it";
  EXPECT_DOUBLE_EQ(labelAt(area, 3)->TextPosition.x, topLabel.x);
  EXPECT_DOUBLE_EQ(labelAt(area, 3)->TextPosition.y, topLabel.y + 10)
      << "the top side's label moved with it";
  // The walk has moved on to the top side, measured after the shift: from (40, 40) to (0, 40).
  EXPECT_TRUE(pointerAt({20, 40}));
}

TEST_F(IteratorCommandTest, FreeFormLineEditRedrawsOneSegmentAndDeleteGoesOnFromTheNext) {
  environment->FreeFormMode = 1;
  auto segment = [&](const pnt_2d& from, const pnt_2d& to) {
    commands().LineCommand->AddFreeFormLine(from, to, 0);
  };
  segment({0, 0}, {40, 0});
  segment({0, 10}, {40, 10});
  segment({0, 20}, {40, 20});
  list_hdr* entities = EntitiesOf(CurrentDataArea());
  ASSERT_EQ(entities->count, 3);
  entity* second = ItemEntity(entities->head->next);
  ASSERT_EQ(commands().GetPushIterator(), &iterator());
  iterator().StartLineEdit();
  EXPECT_TRUE(pointerAt({20, 0}));
  key(VK_DELETE);
  EXPECT_EQ(entities->count, 2);
  EXPECT_TRUE(pointerAt({20, 10})) << "the segment that followed the deleted one";

  key(VK_RETURN);
  ASSERT_EQ(commands().ActiveCommand(), commands().LineCommand.get());
  // Only the end of the segment follows the pick, from (40, 10) to (50, 30). The line is redrawn
  // in the same entity, so the count stays at 2, and the following segment, which takes no shift
  // here, is offered next at (20, 20).
  click({50, 30});
  ASSERT_TRUE(iterating());
  EXPECT_EQ(pointOf(ItemEntity(LastItem(verticesOf(second)))).x, 50);
  EXPECT_EQ(pointOf(ItemEntity(LastItem(verticesOf(second)))).y, 30);
  EXPECT_EQ(pointOf(ItemEntity(FirstItem(verticesOf(second)))).y, 10);
  EXPECT_EQ(entities->count, 2);
  EXPECT_TRUE(pointerAt({20, 20}));
  tab();
  EXPECT_FALSE(iterating());
}

TEST_F(IteratorCommandTest, TextEditSkipsSideLabelsAndEnterRewordsThenMovesTheText) {
  // Puts four side labels into the text list ahead of the note; the start has to pass them over to
  // land on it.
  rectangle("Kitchen");
  auto* note = new TDrawableWindowsText;
  note->SetText("Porch");
  note->SetPosition({10, 10});
  TStListNode* node = page->TextList.Append(note);
  ASSERT_EQ(commands().GetIterator(), &iterator());
  iterator().StartTextEdit();
  EXPECT_EQ(iterator().CurrentText, node);
  EXPECT_TRUE(pointerAt({10, 10}));
  std::string shown;
  frame.textEntryDialog = [&](std::string& text, TFont& font) {
    shown = text;
    text = "Deck";
    font.Size = 14;
    return true;
  };
  key(VK_RETURN);
  EXPECT_EQ(shown, "Porch");
  EXPECT_EQ(note->Text, "Deck");
  TFont font;
  note->AssignTo(font);
  EXPECT_EQ(font.Size, 14);
  // Enter does not return to the iterator here: the text command takes over with the same list
  // node, ready to move the text.
  EXPECT_EQ(commands().ActiveCommand(), commands().TextCommand.get());
  EXPECT_EQ(commands().TextCommand->TextNode, node);
}

TEST_F(IteratorCommandTest, AnEmptiedTextKeepsItsWording) {
  auto* note = new TDrawableWindowsText;
  note->SetText("Porch");
  TStListNode* node = page->TextList.Append(note);
  // The dialog is accepted, but with nothing in it; the old wording has to survive even though the
  // answer is true.
  frame.textEntryDialog = [](std::string& text, TFont&) {
    text.clear();
    return true;
  };
  iterator().TextEntryEdit(node);
  EXPECT_EQ(note->Text, "Porch");
}

// Properties of a selected text: the text edited, the selection emptied and the iterator
// ended, whether the edit is taken, cancelled or fails.
TEST_F(IteratorCommandTest, EditTextPropertiesEndsTheIteratorWithTheSelectionEmpty) {
  enum class Answer { Taken, Cancelled, Fails };
  for (Answer answer : {Answer::Taken, Answer::Cancelled, Answer::Fails}) {
    SCOPED_TRACE(int(answer));
    auto* note = new TDrawableWindowsText;
    note->SetText("Porch");
    TStListNode* node = page->TextList.Append(note);
    commands().Selection().ToggleText(node);
    frame.textEntryDialog = [answer](std::string& text, TFont&) {
      if (answer == Answer::Fails) throw std::runtime_error("no dialog");
      text = "Deck";
      return answer == Answer::Taken;
    };
    panel->Instance.Block->RepaintPending = 0;
    ASSERT_EQ(commands().GetIterator(), &iterator());
    // The exception must reach the caller, and the checks below still hold afterwards: selection
    // empty, iterator ended, repaint asked for.
    if (answer == Answer::Fails)
      EXPECT_THROW(iterator().EditTextProperties(node), std::runtime_error);
    else
      iterator().EditTextProperties(node);
    EXPECT_EQ(note->Text, answer == Answer::Taken ? "Deck" : "Porch");
    EXPECT_EQ(commands().Selection().Count(), 0);
    EXPECT_FALSE(iterating());
    EXPECT_EQ(panel->Instance.Block->RepaintPending, 1);
  }
}

TEST_F(IteratorCommandTest, TextEditDeletingALabelReachedWithShiftTabCutsItsVertexLink) {
  TDrawableArea* area = rectangle("Kitchen");
  auto* note = new TDrawableWindowsText;
  note->SetText("Porch");
  page->TextList.Append(note);
  ASSERT_EQ(commands().GetIterator(), &iterator());
  iterator().StartTextEdit();
  // The labels precede the note in the list. The start skips them, but Shift-TAB steps back onto
  // one.
  tab(true);
  ASSERT_TRUE(iterating());
  TStListNode* label = iterator().CurrentText;
  ASSERT_NE(dynamic_cast<TWindowsDimension*>(static_cast<TWindowsText*>(label->Data)), nullptr);
  key(VK_DELETE);
  EXPECT_EQ(CountDimensions(page->TextList), 3);
  int linked = 0;
  // Adds 1 for each vertex that still has a label. Three labels in the list and three links
  // together show that no vertex points to the deleted label.
  for (int index = 0; index < 4; ++index) linked += labelAt(area, index) != nullptr;
  EXPECT_EQ(linked, 3);
}

TEST_F(IteratorCommandTest, DimensionEditWalksTheAreasInOrderAndDeleteDropsTheLabelAndItsLink) {
  TDrawableArea* first = rectangle("Kitchen");
  TDrawableArea* second = rectangle("Den", 100);
  ASSERT_EQ(commands().GetIterator(), &iterator());
  iterator().StartDimensionEdit();
  std::vector<TDrawableArea*> walked;
  // The limit of 8 is four labels for each of two areas, and it also stops the loop if the walk
  // never ends. The area is noted before each TAB, so the last TAB is the one that runs past the
  // end.
  for (int step = 0; step < 8 && iterating(); ++step) {
    walked.push_back(iterator().Area);
    tab();
  }
  EXPECT_FALSE(iterating()) << "past the eighth label";
  EXPECT_EQ(walked, (std::vector<TDrawableArea*>{first, first, first, first, second, second, second,
                                                 second}));

  ASSERT_EQ(commands().GetIterator(), &iterator());
  iterator().StartDimensionEdit();
  // The walk starts on the label of vertex 0, the closing side, so one TAB reaches vertex 1.
  // Deleting there leaves 7 of 8 labels and moves on to vertex 2.
  tab();
  key(VK_DELETE);
  EXPECT_EQ(labelAt(first, 1), nullptr);
  EXPECT_EQ(CountDimensions(page->TextList), 7);
  EXPECT_EQ(iterator().CurrentItem->data, vertexAt(first, 2)) << "the walk went on";
}

TEST_F(IteratorCommandTest, IconEditOffersNoFillBlockAndDeleteGoesOnFromTheNextIcon) {
  AddDiagonalIcon(CurrentDataArea(), "kvFILL7", 0, 0);
  AddDiagonalIcon(CurrentDataArea(), "Door", 10, 10);
  entity* window = AddDiagonalIcon(CurrentDataArea(), "Window", 20, 20);
  ASSERT_EQ(commands().GetIterator(), &iterator());
  iterator().StartIconEdit();
  EXPECT_TRUE(pointerAt({10, 10}));
  tab(true);
  EXPECT_TRUE(pointerAt({10, 10})) << "Shift-TAB stops at the first icon, not the fill";
  key(VK_DELETE);
  ASSERT_TRUE(iterating());
  EXPECT_EQ(iterator().CurrentItem->data, window);
  EXPECT_EQ(CountInsertEntities(EntitiesOf(CurrentDataArea())), 2);
}

TEST_F(IteratorCommandTest, ReopenAtASideMakesItTheClosingSide) {
  TDrawableArea* area = rectangle("Kitchen");
  page->AreaList.CurrentArea = area;
  ASSERT_EQ(commands().GetIterator(), &iterator());
  iterator().StartReopenAt();
  tab();
  answer(IDYES);
  key(VK_RETURN);
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to reopen area Kitchen?"});
  EXPECT_FALSE(area->Closed);
  EXPECT_EQ(commands().ActiveCommand(), commands().PolylineCommand.get());
  EXPECT_TRUE(commands().PolylineCommand->Reopened);
  // The outline now begins at the chosen side's end, (40, 30), and finishes at its start, (40, 0),
  // so the gap left by reopening is the side that was picked.
  EXPECT_EQ(pointOf(vertexAt(area, 0)).x, 40);
  EXPECT_EQ(pointOf(vertexAt(area, 0)).y, 30);
  EXPECT_EQ(pointOf(vertexAt(area, 3)).x, 40);
  EXPECT_EQ(pointOf(vertexAt(area, 3)).y, 0);
  EXPECT_EQ(labelAt(area, 0), nullptr) << "the chosen side's label went with the closing side";
}

}  // namespace
}  // namespace vorn
