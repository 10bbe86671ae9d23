// Copies of areas and area lists: a whole copy assigned to the current page, copies kept out
// of every list, snapshots of a list's values, and clones bound to the copies of their
// page's entities.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/model/entity_copies.h"
#include "app/model/entity_lists.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/tests/labelled_area.h"
#include "app/model/tests/page_fixture.h"

namespace vorn {
namespace {

// Tests build a labelled source area on the fixture's page, copy it by one of the copying calls,
// and compare the two through the static helpers. Pointers must differ while words and measures
// agree, which tells a copy from a shared link. Where list counts matter they are read before the
// copy is made, so that a text or entity left behind or taken away shows as a difference. Several
// tests then change, clear or free one side and read the other, because shared ownership shows
// only at that point.
class AreaCopies : public PageTest {
 protected:
  // A closed 10 x 20 rectangle whose vertices label their sides, with a name and a
  // size label.
  TDrawableArea* labelledArea() {
    TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 20}, {0, 20}}, true);
    LabelSides(*area, *page);
    area->NameLabel = page->TextList.Append(textOf("First Floor"));
    // The wording matches the size the tests expect, 10 x 20 = 200.
    area->SizeLabel = page->TextList.Append(textOf("200"));
    return area;
  }

  static TWindowsText* textOf(const std::string& words) {
    auto* text = new TDrawableWindowsText;
    text->SetText(words);
    return text;
  }

  static std::vector<TStListNode*> vertexLabels(const TDrawableArea* area) {
    std::vector<TStListNode*> labels;
    // Labels come in outline order, so the same index in two of these vectors means the same
    // corner of copy and source.
    for (list_item* item : ListItems(vertices(area)))
      labels.push_back(VertexLabelNode(static_cast<entity*>(item->data)));
    return labels;
  }

  static const std::string& textIn(const TStListNode* node) {
    return static_cast<TWindowsText*>(node->Data)->Text;
  }

  // The copy holds labels of its own, worded alike, each owned by the copy's vertex.
  void expectOwnLabels(const TDrawableArea* copy, const TDrawableArea* source) {
    const std::vector<TStListNode*> copied = vertexLabels(copy);
    const std::vector<TStListNode*> original = vertexLabels(source);
    // This has to stop the check on a mismatch, because the loop below indexes both vectors by the
    // copy's count.
    ASSERT_EQ(copied.size(), original.size());
    list_item* vertex = vertices(copy)->head;
    // The count ends this walk, not a null link, and it keeps the vertex in step with its label.
    for (std::size_t i = 0; i < copied.size(); ++i, vertex = vertex->next) {
      ASSERT_NE(copied[i], nullptr);
      EXPECT_NE(copied[i], original[i]);
      EXPECT_NE(copied[i]->Data, original[i]->Data);
      EXPECT_EQ(textIn(copied[i]), textIn(original[i]));
      EXPECT_EQ(static_cast<TWindowsDimension*>(copied[i]->Data)->Owner, vertex);
    }
    EXPECT_EQ(vertices(copy)->head->prev, vertices(copy)->tail);
  }

  static bool inTexts(const TStList& list, const TStListNode* node) {
    // The walk ends at Tail whatever its FNext holds, so a list linked back to its head does not
    // loop; an empty list with a null Head gives false.
    for (TStListNode* n = list.Head; n; n = n == list.Tail ? nullptr : n->FNext)
      if (n == node) return true;
    return false;
  }

  static double firstX(const TDrawableArea* area) { return vertexAt(vertices(area)->head).x; }
  static void moveFirstVertex(TDrawableArea* area, double x) {
    // The coordinate is written straight into the geometry, so SqFt stays as it was until CalcSize
    // is called.
    static_cast<vertex_ent*>(static_cast<entity*>(vertices(area)->head->data)->geometry)->pnt.x = x;
  }
};

TEST_F(AreaCopies, AssignAddsAWholeCopyToThePageEntities) {
  TDrawableArea* source = labelledArea();
  source->SetShowBreakdown(true);
  source->NameLabelIndex = 5;
  const std::int32_t entities = page->DataArea->entities->count;
  const std::int32_t texts = page->TextList.Count;

  auto* copy = new TDrawableArea(state);
  copy->Assign(*source);
  page->AreaList.Append(copy);

  EXPECT_EQ(copy->AreaType, source->AreaType);
  EXPECT_EQ(copy->SqFt, 200);
  EXPECT_EQ(copy->Orientation, source->Orientation);
  EXPECT_TRUE(copy->Closed);
  EXPECT_EQ(copy->ShowBreakdown, 1);
  EXPECT_EQ(copy->NameLabelIndex, 5);
  ASSERT_NE(copy->Outline, source->Outline);
  EXPECT_TRUE(InEntityList(page->DataArea, copy->Outline));
  EXPECT_EQ(page->DataArea->entities->count, entities + 1);
  // The outline was added at the end and places count from one: the index equals the new entity
  // count.
  EXPECT_EQ(copy->OutlineIndex, entities + 1);
  expectOwnLabels(copy, source);
  // The labels are the copy's own; whoever places the copy hands them to the page.
  EXPECT_EQ(page->TextList.Count, texts);
  for (TStListNode* label : vertexLabels(copy)) EXPECT_FALSE(inTexts(page->TextList, label));
  ASSERT_NE(copy->NameLabel, source->NameLabel);
  EXPECT_EQ(textIn(copy->NameLabel), "First Floor");
  EXPECT_FALSE(inTexts(page->TextList, copy->SizeLabel));

  // Changing the copy leaves the source; freeing the source leaves the copy whole.
  moveFirstVertex(copy, -5);
  static_cast<TWindowsText*>(copy->NameLabel->Data)->SetText("Garage");
  EXPECT_EQ(firstX(source), 0);
  EXPECT_EQ(textIn(source->NameLabel), "First Floor");
  page->AreaList.DeleteArea(source);
  // Six texts go with the source: four side labels, the name and the size. None of the copy's were
  // in this list, so they do not enter the count.
  EXPECT_EQ(page->TextList.Count, texts - 6);
  EXPECT_EQ(textIn(copy->NameLabel), "Garage");
  EXPECT_EQ(copy->CalcSize(), 1);
  // With the first corner at (-5, 0) the outline gains a triangle 5 wide and 20 high: 200 + 5 x 20
  // / 2 = 250. Measuring after the source is freed shows that the copy reads its own vertices.
  EXPECT_EQ(copy->SqFt, 250);
}

TEST_F(AreaCopies, CopyFromKeepsItsCopiesOutOfEveryList) {
  TDrawableArea* source = labelledArea();
  const std::int32_t entities = page->DataArea->entities->count;
  const std::int32_t texts = page->TextList.Count;
  {
    // The inner scope destroys the copy before the page's counts are read again below.
    TDrawableArea copy(state);
    copy.CopyFrom(*source);
    ASSERT_NE(copy.Outline, source->Outline);
    EXPECT_FALSE(InEntityList(page->DataArea, copy.Outline));
    // No entity joined the page, so the index stays at the old count, one less than Assign gives.
    EXPECT_EQ(copy.OutlineIndex, entities);
    expectOwnLabels(&copy, source);
    EXPECT_FALSE(inTexts(page->TextList, copy.NameLabel));
    EXPECT_EQ(page->TextList.Count, texts);
    EXPECT_EQ(copy.CalcSize(), 1);
    EXPECT_EQ(copy.SqFt, 200);
  }
  // The copy went with its entities and labels; the page kept the source's.
  EXPECT_EQ(page->DataArea->entities->count, entities);
  EXPECT_EQ(page->TextList.Count, texts);
  for (TStListNode* label : vertexLabels(source)) EXPECT_TRUE(inTexts(page->TextList, label));

  TDrawableArea valuesOnly(state);
  // Set before CopyFrom, the -1 makes it copy values only: the size arrives, while the outline is
  // an entity without geometry.
  valuesOnly.SnapshotOutlineIndex = -1;
  valuesOnly.CopyFrom(*source);
  EXPECT_EQ(valuesOnly.SqFt, 200);
  EXPECT_EQ(valuesOnly.Outline->geometry, nullptr);
}

TEST_F(AreaCopies, ListCopies) {
  TDrawableArea* first = labelledArea();
  TDrawableArea* second = drawArea({{30, 0}, {40, 0}, {40, 10}}, true);
  TDrawableAreaList& areas = page->AreaList;
  const std::int32_t texts = page->TextList.Count;

  // A snapshot of the values: outlines by their place, labels in the page's texts.
  TDrawableAreaList snapshot(state);
  snapshot.Assign(areas);
  const std::vector<TDrawableArea*> kept = snapshot.Areas();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->SnapshotOutlineIndex,
            EntityIndex(page->DataArea->entities, first->Outline, true));
  EXPECT_EQ(kept[1]->SnapshotOutlineIndex,
            EntityIndex(page->DataArea->entities, second->Outline, true));
  EXPECT_EQ(kept[0]->Outline->geometry, nullptr);
  EXPECT_TRUE(inTexts(page->TextList, kept[0]->NameLabel));
  // Only the first area was given a name and a size label, which accounts for the two added texts;
  // its four side labels are not duplicated, as the snapshot has no vertices to carry them.
  EXPECT_EQ(page->TextList.Count, texts + 2);
  snapshot.Clear();
  EXPECT_EQ(page->TextList.Count, texts);
  // The source can still be measured, so clearing the snapshot did not take the outline it refers
  // to by place.
  EXPECT_EQ(first->CalcSize(), 1);

  TDrawableAreaList clones(state);
  try {
    clones.CloneFrom(nullptr);
    // Reached only if CloneFrom accepts null without throwing.
    ADD_FAILURE();
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Cannot Clone a non-StList to TAreaList.");
  }
  clones.CloneFrom(&areas);
  ASSERT_EQ(clones.Count, 2);
  const std::vector<TDrawableArea*> cloned = clones.Areas();
  EXPECT_NE(cloned[0]->Outline, first->Outline);
  expectOwnLabels(cloned[0], first);
  EXPECT_EQ(cloned[1]->SqFt, second->SqFt);
  clones.Clear();
  // The count is still the one read before the snapshot, so neither list left a text on the page
  // or took one away.
  EXPECT_EQ(page->TextList.Count, texts);
}

TEST_F(AreaCopies, CloneWithListsBindsTheCopiesOfThePagesEntities) {
  TDrawableArea* source = labelledArea();
  // An arbitrary mark, unrelated to the outline's place, to show that the value is carried over
  // while binding goes by place.
  source->SnapshotOutlineIndex = 3;
  list_hdr* copies = DuplicateEntityList(page->DataArea->entities);
  // The duplicate list keeps the order of the page's entities, so this place finds the matching
  // outline in both.
  const std::int16_t place = EntityIndex(page->DataArea->entities, source->Outline, false);

  TDrawableAreaList clones(state);
  clones.CloneWithLists(&page->AreaList, copies, copies);
  ASSERT_EQ(clones.Count, 1);
  TDrawableArea* clone = clones.Areas().front();
  EXPECT_EQ(clone->Outline, EntityAtIndex(copies, place, false));
  EXPECT_NE(clone->Outline, source->Outline);
  EXPECT_EQ(clone->OutlineIndex, place);
  EXPECT_EQ(clone->SnapshotOutlineIndex, 3);
  EXPECT_EQ(clone->SqFt, 200);
  expectOwnLabels(clone, source);
  moveFirstVertex(clone, 7);
  EXPECT_EQ(firstX(source), 0);

  // The clone leaves its entities' list as an area leaves its page's.
  std::swap(page->DataArea->entities, copies);
  clones.Clear();
  std::swap(page->DataArea->entities, copies);
  // The entities still in the list are purged before it is cleared, since they are reached through
  // its items.
  for (list_item* item : ListItems(copies)) kv_purge_entity(static_cast<entity*>(item->data));
  ClearEntityList(copies, false);
  EXPECT_EQ(source->CalcSize(), 1);
  for (TStListNode* label : vertexLabels(source)) EXPECT_TRUE(inTexts(page->TextList, label));

  // An area the page does not hold binds nothing; no source only clears.
  TDrawableAreaList others(state);
  others.Append(new TDrawableArea(state));
  clones.CloneWithLists(&others, page->DataArea->entities, page->DataArea->entities);
  EXPECT_EQ(clones.Areas().front()->Outline, nullptr);
  // The list still holds the clone made just above, so a count of zero shows that a null source
  // empties it.
  clones.CloneWithLists(nullptr, nullptr, nullptr);
  EXPECT_EQ(clones.Count, 0);
}

}  // namespace
}  // namespace vorn
