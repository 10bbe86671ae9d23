// Copying areas into the program's buffer and pasting them: where the copies land,
// what they carry, and that pastes and the buffer stay independent of each other.

#include <gtest/gtest.h>

#include "app/model/bulge_geometry.h"
#include "app/sketch/tests/selection_fixture.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

// Each test starts with two areas on the page, both already copied into the buffer in the same
// order, and with no current area. A paste appends its copies to the page's list, so areas() holds
// the originals at 0 and 1, the first paste's copies at 2 and 3 and the second's at 4 and 5. The
// tests rely on these indices.
class CommandBufferTest : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    area = labelledSquare();
    second = outline("GAR", {{50, 0}, {70, 0}, {70, 20}});
    page->AreaList.CurrentArea = nullptr;
    // The buffer is reached through static calls and can outlast a fixture, so it is emptied
    // before the two areas go in. The area added first matters: its first vertex is the one a
    // paste puts at the picked point.
    TCommandBuffer::ClearBuffer();
    TCommandBuffer::AddToBuffer(*area, page->Owner->Measurement);
    TCommandBuffer::AddToBuffer(*second, page->Owner->Measurement);
  }
  void TearDown() override {
    TCommandBuffer::ClearBuffer();
    SelectionFixture::TearDown();
  }
  // Starting the mode only arms the command; the pick that follows supplies the point and
  // completes the paste.
  void paste(std::int32_t mode, const pnt_2d& at) {
    commands().GetBuffer()->StartMode(mode);
    pick(at);
  }
  std::vector<TDrawableArea*> areas() const { return page->AreaList.Areas(); }
  // How often the page's texts hold this label.
  int timesOnPage(const void* label) const {
    int times = 0;
    // Compares pointers, not text, so an equal label belonging to another area is not counted. A
    // result of 1 means the page holds exactly this object once.
    page->TextList.ForEach([&](void* data) { times += data == label; });
    return times;
  }
  static pnt_2d positionOf(TStListNode* node) {
    return static_cast<TWindowsText*>(node->Data)->TextPosition;
  }

  TDrawableArea* area = nullptr;
  TDrawableArea* second = nullptr;
};

// At the program's end no page is current when the buffer goes: its copies free their
// own labels still (the leak check of the test build sees any left).
TEST_F(CommandBufferTest, TheBufferGoesWholeWithNoPageCurrent) {
  ASSERT_NE(labelOf(vertexAt(area->Outline, 0)), nullptr);
  // With no current page the copies cannot lean on one while they are freed. The page is made
  // current again straight afterwards, before the fixture is taken down.
  CurrentPageScope::MakeCurrent(nullptr);
  TCommandBuffer::ClearBuffer();
  CurrentPageScope::MakeCurrent(page);
  EXPECT_FALSE(TCommandBuffer::HasBuffer());
}

TEST_F(CommandBufferTest, PastePlacesCopiesByTheFirstVertex) {
  commands().GetBuffer()->StartMode(TCommandBuffer::kPaste);
  EXPECT_EQ(frame.prompt, "Clone the selected area.");
  pick({100, 10});
  // Two originals plus one copy of each buffered area.
  ASSERT_EQ(areas().size(), 4u);
  TDrawableArea* copy = areas()[2];
  TDrawableArea* copy2 = areas()[3];
  for (int index = 0; index < 4; ++index) {
    // The lead vertex lies at (0, 0), so a pick at (100, 10) has to shift every corner, and the
    // labels with it, by exactly that much.
    const pnt_2d source = VertexPoint(vertexAt(area->Outline, index));
    const pnt_2d placed = VertexPoint(vertexAt(copy->Outline, index));
    EXPECT_NEAR(placed.x, source.x + 100, 1e-9) << index;
    EXPECT_NEAR(placed.y, source.y + 10, 1e-9) << index;
    ASSERT_NE(labelOf(vertexAt(copy->Outline, index)), nullptr) << index;
    EXPECT_NE(labelOf(vertexAt(copy->Outline, index)), labelOf(vertexAt(area->Outline, index)));
    EXPECT_NEAR(labelOf(vertexAt(copy->Outline, index))->TextPosition.x,
                labelOf(vertexAt(area->Outline, index))->TextPosition.x + 100, 1e-9);
  }
  // The second area starts at x 50 and shifts by the same 100, giving 150. Had it been placed by
  // its own first vertex, it would sit at 100.
  EXPECT_NEAR(VertexPoint(vertexAt(copy2->Outline, 0)).x, 150, 1e-9)
      << "the second area keeps its place to the first";
  ASSERT_NE(copy->FillEntity, nullptr);
  ASSERT_NE(copy->NameLabel, nullptr);
  ASSERT_NE(copy->SizeLabel, nullptr);
  EXPECT_NE(copy->NameLabel, area->NameLabel);
  EXPECT_NEAR(positionOf(copy->NameLabel).x, positionOf(area->NameLabel).x + 100, 1e-9);
  EXPECT_NEAR(positionOf(copy->SizeLabel).y, positionOf(area->SizeLabel).y + 10, 1e-9);
  EXPECT_EQ(copy->AreaType, "GLA1");
  // The copy's labels are the page's texts, so they draw, save and go with the copy.
  for (int index = 0; index < 4; ++index)
    EXPECT_EQ(timesOnPage(labelOf(vertexAt(copy->Outline, index))), 1) << index;
  EXPECT_EQ(timesOnPage(copy->NameLabel->Data), 1);
  EXPECT_EQ(timesOnPage(copy->SizeLabel->Data), 1);
  // A paste ends the command but does not use up the buffer, so the same copies can be pasted
  // again.
  EXPECT_TRUE(TCommandBuffer::HasBuffer());
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(CommandBufferTest, TwoPastesAreIndependent) {
  paste(TCommandBuffer::kPaste, {100, 0});
  paste(TCommandBuffer::kPaste, {100, 50});
  ASSERT_EQ(areas().size(), 6u);
  // The first copy of the second paste, made from the same buffered area as the copy deleted
  // below.
  TDrawableArea* kept = areas()[4];
  // The text is copied out before the deletion, so the later comparison does not depend on the
  // label under test.
  const std::string name = static_cast<TWindowsText*>(kept->NameLabel->Data)->Text;
  page->AreaList.DeleteArea(areas()[2]);
  EXPECT_EQ(static_cast<TWindowsText*>(kept->NameLabel->Data)->Text, name);
  ASSERT_NE(labelOf(vertexAt(kept->Outline, 1)), nullptr);
  paste(TCommandBuffer::kPaste, {100, 100});
  EXPECT_NEAR(VertexPoint(vertexAt(areas().back()->Outline, 0)).y, 100, 1e-9)
      << "the buffer is whole";
  // Six areas less the deleted one plus two new ones make seven, so size() - 2 is index 5, the
  // third paste's copy of the labelled square.
  EXPECT_NE(labelOf(vertexAt(areas()[areas().size() - 2]->Outline, 1)), nullptr);
}

TEST_F(CommandBufferTest, PasteAsNcaChangesTheCodeAlone) {
  paste(TCommandBuffer::kPasteAsNca, {100, 0});
  ASSERT_EQ(areas().size(), 4u);
  // Copies 2 and 3 are compared with their originals 0 and 1: the type alone differs, while name
  // and fill carry over.
  for (int index : {2, 3}) {
    EXPECT_EQ(areas()[index]->AreaType, table.Categories[8]->Name());
    EXPECT_EQ(areas()[index]->AreaName, areas()[index - 2]->AreaName);
    EXPECT_EQ(areas()[index]->FillPattern, areas()[index - 2]->FillPattern);
  }
}

TEST_F(CommandBufferTest, OnlyPasteModesStartAndAClearedBufferIsGone) {
  for (std::int32_t mode : {1, 2, 5}) {
    commands().GetBuffer()->StartMode(mode);
    EXPECT_FALSE(commands().CommandBuffer->Rubber.Active()) << mode;
    commands().Terminate();
  }
  TCommandBuffer::ClearBuffer();
  EXPECT_FALSE(TCommandBuffer::HasBuffer());
}

TEST_F(CommandBufferTest, CentringDuringAPasteCarriesTheBuffer) {
  commands().GetBuffer()->StartMode(TCommandBuffer::kPaste);
  send(WM_MOUSEMOVE, {0, 0});
  // The offset is subtracted from the sketch: from a start at (0, 0), an offset of (-20, 5) puts
  // the anchor at x 0 + 20 = 20, and the lead vertex checked below at (20, -5).
  commands().OffsetAll({-20, 5});
  EXPECT_NEAR(commands().CommandBuffer->Rubber.Lines.front()->Anchor.x, 20, 1e-9)
      << "the rubber moved along with the cursor";
  key(VK_ESCAPE);
  // A new paste starts from the buffer's lead vertex, which moved with the sketch.
  commands().GetBuffer()->StartMode(TCommandBuffer::kPaste);
  const pnt_2d lead = commands().CommandBuffer->Rubber.Lines.front()->Anchor;
  EXPECT_NEAR(lead.x, 20, 1e-9);
  EXPECT_NEAR(lead.y, -5, 1e-9);
  key(VK_ESCAPE);
}

TEST_F(CommandBufferTest, OneTurnPointsTheFirstSideAtTheStep) {
  commands().GetBuffer()->StartMode(TCommandBuffer::kPaste);
  send(WM_MOUSEMOVE, {100, 0});
  key('R');
  // Read before the press, because the press completes the paste. Pressing at the same point as
  // the last move means any difference would come from the placing itself.
  const pnt_2d shown = commands().CommandBuffer->Rubber.Lines.front()->Anchor;
  send(WM_LBUTTONDOWN, {100, 0});
  TDrawableArea* copy = areas()[2];
  const pnt_2d a = VertexPoint(vertexAt(copy->Outline, 0));
  EXPECT_NEAR(a.x, shown.x, 1e-9) << "where the rubber showed it";
  EXPECT_NEAR(a.y, shown.y, 1e-9);
  EXPECT_NEAR(GetLineAngle(a, VertexPoint(vertexAt(copy->Outline, 1))), 45, 1e-6);
}

TEST_F(CommandBufferTest, RepaintDuringAPasteLeavesNoStaleLine) {
  panel->FormPaint();
  const QImage fresh = pixels();
  commands().GetBuffer()->StartMode(TCommandBuffer::kPaste);
  send(WM_MOUSEMOVE, {10, 5});
  key('R');
  // The repaint comes while the turned rubber is showing. If the next move still took back the
  // lines drawn before it, it would leave marks that the final comparison finds.
  panel->FormPaint();
  send(WM_MOUSEMOVE, {20, 10});
  key(VK_ESCAPE);
  EXPECT_TRUE(imagesMatch(fresh, pixels(), "fresh"));
}

TEST_F(CommandBufferTest, EscapeLeavesThePage) {
  commands().GetBuffer()->StartMode(TCommandBuffer::kPaste);
  send(WM_MOUSEMOVE, {100, 0});
  key(VK_ESCAPE);
  // Moving alone places nothing; only the two originals remain.
  EXPECT_EQ(areas().size(), 2u);
  EXPECT_FALSE(commands().CommandBuffer->Rubber.Active());
}

}  // namespace
}  // namespace vorn
