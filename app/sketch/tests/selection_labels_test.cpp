// The selection's labels and texts: the kind of side labels, hidden or made; Select All;
// a new font for the selected texts.

#include <gtest/gtest.h>

#include <cstring>

#include "app/sketch/tests/selection_fixture.h"

namespace vorn {
namespace {

// Puts items into the selection by hand through ToggleSide, ToggleEntity and ToggleText, or all at
// once through SelectAll, then runs one operation on the set and checks the page. Side labels are
// reached through the vertex that carries them, and plain texts through their list nodes. Each
// operation's effect on the block's change count is measured against a reading taken just before
// it, so what building the page added does not matter.
class SelectionLabels : public SelectionFixture {
 protected:
  std::int32_t changes() const { return panel->Instance.Block->ChangeCount; }
};

TEST_F(SelectionLabels, EditDimensionsHidesMakesAndChangesSideLabels) {
  TDrawableArea* area = square();
  entity* polyline = area->Outline;
  entity* corner2 = vertexAt(polyline, 1);
  selection().ToggleSide(vertexAt(polyline, 0), corner2, polyline);

  // Read after the outline is drawn, so only the Hide below can raise it. The square's four sides
  // have four labels, and hiding one leaves three.
  std::int32_t before = changes();
  selection().EditDimensions(true, dtFeet);
  EXPECT_EQ(labelOf(corner2), nullptr) << "Hide deleted the label";
  EXPECT_EQ(CountDimensions(page->TextList), 3);
  EXPECT_EQ(changes(), before + 1);

  selection().EditDimensions(false, dtMetes);
  ASSERT_NE(labelOf(corner2), nullptr) << "made on the side's second vertex";
  EXPECT_EQ(labelOf(corner2)->Kind, dtMetes);
  EXPECT_EQ(CountDimensions(page->TextList), 4);

  // The label is looked up again after each call, so the test holds whether EditDimensions alters
  // the label or puts a new one in its place.
  selection().EditDimensions(false, dtFeet);
  EXPECT_EQ(labelOf(corner2)->Kind, dtFeet);
  // The side runs from (0, 0) to (40, 0), so its length of 40 is the number shown.
  EXPECT_EQ(labelOf(corner2)->Text, "40.0'");
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

TEST_F(SelectionLabels, EditDimensionsWithoutSidesOrLabelsSaysSo) {
  // Neither item qualifies: a plain line has no side label, and this text belongs to no vertex.
  selection().ToggleEntity(line({40, 50}, {120, 50}));
  selection().ToggleText(text("Porch", {60, 30}));
  const std::int32_t before = changes();
  selection().EditDimensions(false, dtFeet);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "No dimensions selected.");
  EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "Edit Dimensions");
  EXPECT_EQ(changes(), before);
}

TEST_F(SelectionLabels, HidingOnlyLabelTextsEmptiesTheSet) {
  TDrawableArea* area = outline("GLA1", {{0, 0}, {40, 0}, {40, 30}});
  // The labels themselves are selected here, not their sides. Hiding deletes the selected texts,
  // so the set must drop them too or it would keep nodes that left the list.
  for (int index = 0; index < 3; ++index)
    selection().ToggleText(VertexLabelNode(vertexAt(area->Outline, index)));
  selection().EditDimensions(true, dtFeet);
  EXPECT_EQ(selection().Count(), 0);
  EXPECT_EQ(CountDimensions(page->TextList), 0);
  EXPECT_EQ(labelOf(vertexAt(area->Outline, 0)), nullptr);
}

TEST_F(SelectionLabels, SelectAllTakesEachClassInOrderAndNeverAFill) {
  TDrawableArea* area = outline("GLA1", {{0, 0}, {40, 0}, {40, 30}});
  entity* free = freeLine({40, 50}, {120, 50});
  entity* circle = [&] {
    const pnt_3d centre = at({150, 50});
    return added(kv_construct_circle(page->DataArea, &centre, 5));
  }();
  const auto insert = [&](const char* name) {
    entity* record = kv_create_default_entity(page->DataArea);
    insert_ent* geometry = kv_create_insert_ent();
    std::strncpy(geometry->name, name, sizeof geometry->name - 1);
    kv_set_entity_geometry(record, ENTITY_INSERT, geometry);
    return added(record);
  };
  entity* icon = insert("SINK");
  // The result is not kept: if Select All took this insert, it would turn up in the list as
  // "other" and fail the comparison.
  insert("kvFILL9001");
  TStListNode* words = text("Porch", {60, 30});

  selection().SelectAll(*page);
  std::vector<std::string> kinds;
  for (int index = 0; index < selection().Count(); ++index) {
    const TSelectionNode& item = *selection().Item(index);
    // The kind is tested first, so Entity is compared for non-text items only. The page's other
    // texts are the outline's side labels, hence "label".
    if (item.Kind == TSelectionNode::kText)
      kinds.push_back(item.TextNode == words ? "text" : "label");
    else if (item.Entity == area->Outline)
      kinds.push_back("area side");
    else if (item.Entity == free)
      kinds.push_back("free side");
    else
      kinds.push_back(item.Entity == circle ? "circle" : item.Entity == icon ? "icon" : "other");
  }
  // The order goes by class and not by age: the three labels were made with the outline, before
  // "Porch", yet come after it.
  const std::vector<std::string> expected{"area side", "area side", "area side", "free side",
                                          "circle",    "icon",      "text",      "label",
                                          "label",     "label"};
  EXPECT_EQ(kinds, expected) << "a free line's closing side is the same side: added once";
  const std::int16_t count = selection().Count();
  selection().SelectAll(*page);
  EXPECT_EQ(selection().Count(), count) << "nothing selected is taken out";
}

TEST_F(SelectionLabels, ChangeTextFontPresetsFromTheFirstTextAndRedrawsEach) {
  TStListNode* first = text("Porch", {40, 30});
  TStListNode* second = text("Deck", {120, 70});
  auto* porch = static_cast<TDrawableWindowsText*>(first->Data);
  porch->TextLogFont.lfItalic = 1;
  porch->SetColor(RGB(0, 128, 0));
  selection().ToggleText(first);
  selection().ToggleText(second);

  // Copied before the call, because ChangeTextFont overwrites the font of this very text.
  const LOGFONTA preset = porch->TextLogFont;
  LOGFONTA chosen = preset;
  std::strcpy(chosen.lfFaceName, "Liberation Serif");
  chosen.lfHeight = -20;
  chosen.lfWeight = FW_BOLD;
  frame.fontChosen = std::pair{chosen, COLORREF(RGB(0, 0, 255))};
  const std::int32_t before = changes();
  selection().ChangeTextFont();

  ASSERT_EQ(frame.fontPresets.size(), 1u);
  EXPECT_STREQ(frame.fontPresets[0].first.lfFaceName, preset.lfFaceName);
  EXPECT_EQ(frame.fontPresets[0].first.lfItalic, 1);
  EXPECT_EQ(frame.fontPresets[0].second, RGB(0, 128, 0));
  for (TStListNode* node : {first, second}) {
    const auto* text = static_cast<TDrawableWindowsText*>(node->Data);
    EXPECT_STREQ(text->TextLogFont.lfFaceName, "Liberation Serif");
    EXPECT_EQ(text->TextLogFont.lfWeight, FW_BOLD);
    EXPECT_EQ(text->Color, RGB(0, 0, 255));
  }
  // Two texts changed, but the count rises once for the call.
  EXPECT_EQ(changes(), before + 1);

  frame.fontChosen.reset();
  selection().ChangeTextFont();
  EXPECT_EQ(changes(), before + 2) << "a cancel counts too";
  // Two texts with five grips each, four corners and an anchor, make ten.
  EXPECT_EQ(selection().Grips().Count(), 10u) << "each text shows its grips again";
}

}  // namespace
}  // namespace vorn
