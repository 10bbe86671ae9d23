// Editing an area's outline vertex by vertex, with its side labels and vertex attributes, and
// the pixels an area, its pieces and its fill leave on the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/call_template.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_transforms.h"
#include "app/model/label_transforms.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/tests/labelled_area.h"
#include "app/model/tests/page_pixels.h"
#include "database/kvblock.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

using AreaEditing = PageTest;

// A side label on the vertex at the tail of the outline, in the page's texts.
TWindowsDimension* labelTail(TDrawableArea* area) {
  auto* label = new TWindowsDimension();
  list_item* tail = static_cast<polyline_ent*>(area->Outline->geometry)->vertices->tail;
  label->SetOwner(tail);
  label->SetPosition({1, 1});
  TStListNode* node = CurrentTextList()->Append(label);
  SetVertexLabelNode(static_cast<entity*>(tail->data), node);
  return label;
}

TEST_F(AreaEditing, AddVertexRoundsToTenThousandths) {
  TDrawableArea* area = drawArea({{1.234567, 2.00004}}, false);
  const pnt_3d stored = vertexAt(vertices(area)->head);
  EXPECT_DOUBLE_EQ(stored.x, 1.2346);
  EXPECT_DOUBLE_EQ(stored.y, 2.0);
  EXPECT_TRUE(InEntityList(page->DataArea, area->Outline));
}

TEST_F(AreaEditing, AddingDiscardsTheLastRemovedVertex) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
  EXPECT_FALSE(area->RestoreLastVertex());
  list_hdr* points = vertices(area);
  labelTail(area);
  void* firstRemoved = points->tail->data;
  area->RemoveLastVertex();  // (0, 10), 10 left of (10, 10), with its label
  area->RemoveLastVertex();  // (10, 10)
  EXPECT_EQ(CurrentTextList()->Count, 0);
  ASSERT_TRUE(area->AddVertex({5, 5}));
  ASSERT_TRUE(area->RestoreLastVertex());
  EXPECT_FALSE(area->RestoreLastVertex());
  ASSERT_EQ(points->count, 4);
  EXPECT_EQ(points->tail->data, firstRemoved);
  // It comes back where it lay from the vertex before it: 10 to the left.
  const pnt_3d back = vertexAt(points->tail);
  EXPECT_DOUBLE_EQ(back.x, -5);
  EXPECT_DOUBLE_EQ(back.y, 5);
  EXPECT_EQ(points->head->prev, points->tail);
  // The label came back with its vertex, where it lay from the vertex.
  ASSERT_EQ(CurrentTextList()->Count, 1);
  auto* label = static_cast<TWindowsDimension*>(CurrentTextList()->Head->Data);
  EXPECT_EQ(label->Owner, points->tail);
  EXPECT_DOUBLE_EQ(label->TextPosition.x, -5 + 1);
  EXPECT_DOUBLE_EQ(label->TextPosition.y, 5 + 1 - 10);
}

TEST_F(AreaEditing, ClosingFreesRemovedVerticesAndTheirLabels) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 20}}, false);
  labelTail(area);
  area->RemoveLastVertex();
  ASSERT_NE(area->RedoList, nullptr);
  area->CloseArea(*page);
  EXPECT_EQ(area->RedoList, nullptr);
  EXPECT_DOUBLE_EQ(area->SqFt, 100);
  // An area destroyed with a removed vertex frees it as well.
  TDrawableArea* open = drawArea({{0, 0}, {10, 0}, {10, 10}}, false);
  labelTail(open);
  open->RemoveLastVertex();
  page->AreaList.DeleteArea(open);
}

TEST_F(AreaEditing, FirstVertexLabelOfAClosedOutlineDimensionsTheClosingSide) {
  registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true);
  TWindowsDimension label;
  label.SetOwner(vertices(area)->head);
  label.FormatDimension(TermsOf(*sketch));
  EXPECT_EQ(label.Text, "5.00'");
}

// Each side label keeps its place beside its side when the outline moves and turns.
TEST_F(AreaEditing, SideLabelsMoveAndTurnWithTheirOutline) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 20}, {0, 20}}, true);
  LabelSides(*area, *page);
  auto labelAt = [](const list_item* item) {
    return static_cast<TWindowsDimension*>(VertexLabelNode(static_cast<entity*>(item->data))->Data);
  };
  for (list_item* item : ListItems(vertices(area))) {
    const pnt_3d corner = vertexAt(item);
    labelAt(item)->SetPosition({corner.x + 1, corner.y + 2});
  }
  auto expectLabels = [&](const std::vector<pnt_2d>& expected, double angle) {
    std::size_t i = 0;
    for (list_item* item : ListItems(vertices(area))) {
      ASSERT_LT(i, expected.size());
      const TWindowsDimension* label = labelAt(item);
      EXPECT_NEAR(label->TextPosition.x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(label->TextPosition.y, expected[i].y, 1e-9) << i;
      EXPECT_NEAR(label->Rot_Ang, angle, 1e-9) << i;
      ++i;
    }
    EXPECT_EQ(i, expected.size());
  };

  OffsetEntity(area->Outline, {5, -5});
  OffsetPolylineLabels(area->Outline, {5, -5});
  EXPECT_DOUBLE_EQ(vertexAt(vertices(area)->head).x, -5);
  expectLabels({{-4, 7}, {6, 7}, {6, 27}, {-4, 27}}, 0);

  RotateEntity(area->Outline, {0, 0}, 90);
  RotatePolylineLabels(area->Outline, {0, 0}, 90);
  EXPECT_NEAR(vertexAt(vertices(area)->head).x, -5, 1e-9);
  EXPECT_NEAR(vertexAt(vertices(area)->head).y, -5, 1e-9);
  expectLabels({{-7, -4}, {-7, 6}, {-27, 6}, {-27, -4}}, 90);
}

TEST_F(AreaEditing, ShiftedVertexAttributesTakeColoursAndSideLabelsAlong) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 20}}, true);
  LabelSides(*area, *page);
  std::vector<entity*> corners;
  std::vector<TStListNode*> labels;
  for (list_item* item : ListItems(vertices(area))) {
    corners.push_back(static_cast<entity*>(item->data));
    corners.back()->color = static_cast<std::int32_t>(corners.size());
    labels.push_back(VertexLabelNode(corners.back()));
  }
  std::vector<list_item*> nodes;
  for (list_item* item : ListItems(vertices(area))) nodes.push_back(item);
  auto expectFrom = [&](const std::vector<std::size_t>& sources) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      EXPECT_EQ(corners[i]->color, static_cast<std::int32_t>(sources[i] + 1)) << i;
      EXPECT_EQ(VertexLabelNode(corners[i]), labels[sources[i]]) << i;
      // The label words the side ending at the vertex it is on now.
      EXPECT_EQ(static_cast<TWindowsDimension*>(labels[sources[i]]->Data)->Owner, nodes[i]) << i;
    }
  };
  ShiftVertexAttributes(area->Outline, true);
  expectFrom({2, 0, 1});
  ShiftVertexAttributes(area->Outline, false);
  expectFrom({0, 1, 2});
}

TEST_F(AreaEditing, PieceLabelPrefix) {
  TDrawableArea area(state);
  const std::pair<std::int32_t, const char*> cases[] = {{1, "a"},    {26, "z"},    {27, "ba"},
                                                        {676, "zz"}, {677, "baa"}, {702, "baz"}};
  for (const auto& [number, prefix] : cases) {
    area.ListNumber = number;
    std::string text;
    area.PieceLabelPrefix(text);
    EXPECT_EQ(text, prefix) << number;
  }
}

TEST_F(AreaEditing, UnknownCodeIsReplacedByTheNinthCategory) {
  KnownAreaCodes codes(state.DDAList);
  TDrawableArea* known = drawArea({{0, 0}, {1, 0}, {1, 1}}, true, {}, "GAR");
  known->ValidateAreaType(codes);
  EXPECT_EQ(known->AreaType, "GAR");
  EXPECT_EQ(known->CodeReplaced, 0);
  TDrawableArea* area = drawArea({{0, 0}, {1, 0}, {1, 1}}, true, {}, "XYZ");
  area->ValidateAreaType(codes);
  EXPECT_EQ(area->AreaType, "NCA");
  EXPECT_EQ(area->CodeReplaced, 1);
  EXPECT_EQ(area->ReplacedCode, "XYZ");
}

// Codes asked for again, one after another or in turn, are known as the table says.
TEST_F(AreaEditing, KnownCodesAreTheTablesCodesHoweverAskedFor) {
  KnownAreaCodes codes(state.DDAList);
  for (const char* code : {"GAR", "GAR", "XYZ", "XYZ", "GAR", "XYZ", "GLA1", "GLA1", "XYZ"})
    EXPECT_EQ(codes.contains(code), FindAreaType(*state.DDAList, code) != nullptr) << code;
  EXPECT_TRUE(codes.contains("GAR"));
  EXPECT_FALSE(codes.contains("XYZ"));
}

// Each sketch numbers its own areas, whichever sketch window is active.
TEST_F(AreaEditing, ANewAreaTakesTheNextSerialOfItsPagesSketch) {
  TSketchFile other(state);
  auto* otherPage = new TSketchPage(&other, widget->hwnd(), nullptr);
  other.Append(otherPage);
  other.NextAreaSerial = 7;
  sketch->NextAreaSerial = 3;
  {
    CurrentPageScope onOtherPage(otherPage);
    otherPage->AreaList.AddArea("Garage", "GAR", 1, "", nullptr, 1.0);
    EXPECT_EQ(otherPage->AreaList.CurrentArea->AreaSerial, 7);
  }
  page->AreaList.AddArea("House", "GLA1", 1, "", nullptr, 1.0);
  EXPECT_EQ(page->AreaList.CurrentArea->AreaSerial, 3);
  EXPECT_EQ(other.NextAreaSerial, 8);
  EXPECT_EQ(sketch->NextAreaSerial, 4);

  TDrawableAreaList pageless(state);
  pageless.AddArea("Shed", "GBA2", 1, "", nullptr, 1.0);
  EXPECT_EQ(pageless.CurrentArea->AreaSerial, 0) << "a list of no page numbers nothing";
  EXPECT_EQ(sketch->NextAreaSerial, 4);
}

TEST_F(AreaEditing, SiteAreaChoice) {
  TDrawableAreaList& areas = page->AreaList;
  std::vector<TDrawableArea*> offered;
  TDrawableArea* answer = nullptr;
  const AreaChooser chooser = [&](const TDrawableAreaList& list) {
    offered = list.Areas();
    return answer;
  };
  EXPECT_THROW(areas.SelectSiteArea(chooser), EAreaNotFound);
  TDrawableArea* house = drawArea({{0, 0}, {1, 0}, {1, 1}}, true);
  // The only area, whatever its code and even while it is being drawn.
  areas.SetCurrentArea(house);
  EXPECT_EQ(areas.SelectSiteArea(chooser), house);
  EXPECT_TRUE(offered.empty()) << "no choice to make";
  TDrawableArea* site = drawArea({{5, 0}, {9, 0}, {9, 4}}, true, {}, "SITE");
  answer = site;
  EXPECT_EQ(areas.SelectSiteArea(chooser), site);
  EXPECT_EQ(offered.size(), 2u);
  answer = nullptr;
  EXPECT_EQ(areas.SelectSiteArea(chooser), nullptr) << "cancelled";
}

TEST_F(AreaEditing, ClearingVertexLabelsCutsEveryLinkOfTheListAndKeepsTheTexts) {
  TDrawableArea* first = drawArea({{0, 0}, {1, 0}, {1, 1}}, true);
  TDrawableArea* second = drawArea({{5, 0}, {9, 0}, {9, 4}}, true);
  LabelSides(*first, *page);
  LabelSides(*second, *page);
  const std::int32_t texts = page->TextList.Count;
  // A list holding the first outline and one vertex of the second, as a copy would.
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, first->Outline, ENTITY_POLYLINE);
  entity* lone = static_cast<entity*>(vertices(second)->head->data);
  ll_add_list_item(list, LL_TAIL, lone, ENTITY_VERTEX);
  ClearVertexLabels(list);
  for (list_item* item : ListItems(vertices(first)))
    EXPECT_EQ(VertexLabelNode(static_cast<entity*>(item->data)), nullptr);
  EXPECT_EQ(VertexLabelNode(lone), nullptr);
  EXPECT_NE(VertexLabelNode(static_cast<entity*>(vertices(second)->tail->data)), nullptr);
  EXPECT_EQ(page->TextList.Count, texts);
  ClearEntityList(list, false);
}

TEST_F(AreaEditing, AreaOfALabel) {
  TDrawableArea* first = drawArea({{0, 0}, {1, 0}, {1, 1}}, true);
  TDrawableArea* second = drawArea({{5, 0}, {9, 0}, {9, 4}}, true);
  auto* name = new TDrawableWindowsText;
  auto* size = new TDrawableWindowsText;
  second->NameLabel = page->TextList.Append(name);
  second->SizeLabel = page->TextList.Append(size);
  first->SizeLabel = nullptr;
  const TDrawableWindowsText other;
  const std::pair<const void*, TDrawableArea*> cases[] = {
      {name, second}, {size, second}, {&other, nullptr}, {nullptr, nullptr}};
  for (const auto& [text, area] : cases) EXPECT_EQ(FindAreaByLabel(page->AreaList, text), area);
}

// An area loses its outline by the link going or by the entity losing its geometry in an
// engine step, which counts as a change of the links; the next area added takes every such
// area out, wherever it lies, with the links to it.
TEST_F(AreaEditing, AddingAnAreaDropsEveryAreaLeftWithoutOutline) {
  // Per area: '.' keeps its outline, 'n' loses the link, 'g' the geometry.
  for (const std::string pattern : {".....", "n....", "....g", ".ng.n", "gnngn", ".g.g."}) {
    SCOPED_TRACE(pattern);
    TSketchPage* built = addPage();
    std::vector<TDrawableArea*> areas, kept;
    for (std::size_t a = 0; a < pattern.size(); ++a) {
      const double x = 20.0 * static_cast<double>(a);
      areas.push_back(drawArea({{x, 0}, {x + 10, 0}, {x + 10, 10}}, true));
    }
    // Each area subtracts from the one after it.
    for (std::size_t a = 0; a + 1 < areas.size(); ++a) areas[a]->SubtractFromPtr = areas[a + 1];
    for (std::size_t a = 0; a < pattern.size(); ++a) {
      if (pattern[a] == 'n') areas[a]->Outline = nullptr;
      if (pattern[a] == 'g') {
        kv_purge_entity_data(areas[a]->Outline);
        CountAreaLinkChange();
      }
      if (pattern[a] == '.') kept.push_back(areas[a]);
    }
    built->AreaList.AddArea("Garage", "GAR", 1, "", nullptr, 1.0);
    kept.push_back(built->AreaList.CurrentArea);
    EXPECT_EQ(built->AreaList.Areas(), kept);
    for (std::size_t a = 0; a + 1 < areas.size(); ++a) {
      if (pattern[a] != '.') continue;
      EXPECT_EQ(areas[a]->SubtractFromPtr, pattern[a + 1] == '.' ? areas[a + 1] : nullptr);
    }
  }
}

// Closing an area rewrites every size label of the page from its area's net size as it
// was last measured: sign and multiplier applied, in the page's precision and suffix.
TEST_F(AreaEditing, ClosingAnAreaRewritesTheSizeLabelsFromTheirNetSizes) {
  registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 1);
  registry->SetText(setting::cad::AreaSqftSuffix, "sf");
  struct Labelled {
    std::uint8_t sign;
    double multiplier, size;
    const char* text;
  };
  const Labelled cases[] = {{1, 1, 100, "100.0 sf"},
                            {0, 1, 100, "-100.0 sf"},
                            {1, 2.5, 100, "250.0 sf"},
                            // A size set apart from the outline's is the one shown.
                            {1, 1, 42.34, "42.3 sf"}};
  std::vector<TDrawableWindowsText*> labels;
  for (const Labelled& labelled : cases) {
    TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    area->PosNeg = labelled.sign;
    area->Multiplier = labelled.multiplier;
    area->SqFt = labelled.size;
    labels.push_back(new TDrawableWindowsText);
    area->SizeLabel = page->TextList.Append(labels.back());
  }
  TDrawableArea* unlabelled = drawArea({{0, 0}, {4, 0}, {4, 5}}, false);
  unlabelled->CloseArea(*page);
  EXPECT_DOUBLE_EQ(unlabelled->SqFt, 10);
  for (std::size_t c = 0; c < std::size(cases); ++c) EXPECT_EQ(labels[c]->Text, cases[c].text);
  EXPECT_FALSE(RefreshAreaValueLabels(*page));
  labels[0]->SetText("");
  EXPECT_TRUE(RefreshAreaValueLabels(*page));
  EXPECT_EQ(labels[0]->Text, cases[0].text);
}

TEST_F(AreaEditing, FillBlocksLeaveTheBlockList) {
  data_area* data = page->DataArea;
  // The page's own blocks stay, and so do the blocks added that are no fills.
  std::vector<std::string> expected;
  for (list_item* item : ListItems(data->blocks))
    expected.push_back(static_cast<block_ent*>(item->data)->name);
  expected.insert(expected.end(), {"house", "KVFIL"});
  const char* names[] = {"KVFILL1", "house", "kvFill_2", "KVFIL"};
  std::vector<block_ent*> blocks;
  for (const char* name : names) {
    block_ent* block = kv_create_block_ent();
    kv_set_block_name(name, block);
    kv_update_block_list(data, 0, block);
    blocks.push_back(block);
  }
  // The list's current block stays current when it stays.
  data->blocks->current = data->blocks->tail;
  TDrawableAreaList::RemoveFillBlocks(data);
  std::vector<std::string> left;
  for (list_item* item : ListItems(data->blocks))
    left.push_back(static_cast<block_ent*>(item->data)->name);
  EXPECT_EQ(left, expected);
  EXPECT_EQ(data->blocks->current->data, blocks[3]);
  // A current fill block gone, the first block becomes current.
  block_ent* fill = kv_create_block_ent();
  kv_set_block_name("KVFILL9", fill);
  kv_update_block_list(data, 0, fill);
  data->blocks->current = data->blocks->tail;
  TDrawableAreaList::RemoveFillBlocks(data);
  EXPECT_EQ(data->blocks->count, static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(data->blocks->current, data->blocks->head);
  TDrawableAreaList::RemoveFillBlocks(nullptr);
}

using AreaPixels = PagePixels;

TEST_F(AreaPixels, InwardBulgeShowsWhiteOverTheFill) {
  // A 40 x 30 rectangle whose top side bulges down into it.
  TDrawableArea* area = drawArea({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true, {0, 0, -0.5});
  ASSERT_EQ(area->Orientation, 1);
  area->FillPattern = 6;
  area->FillColor = RGB(0, 0, 255);
  area->DrawFill(page->ScreenContext);
  EXPECT_EQ(at(30, 15), RGB(0, 0, 255));
  EXPECT_EQ(at(30, 38), RGB(255, 255, 255));
  EXPECT_EQ(at(12, 35), RGB(0, 0, 255));
  EXPECT_EQ(at(60, 20), RGB(255, 255, 255));
}

TEST_F(AreaPixels, SelectedPieceBeyondThePiecesHighlightsNone) {
  TDrawableArea* area =
      drawArea({{10, 10}, {50, 10}, {50, 25}, {30, 25}, {30, 40}, {10, 40}}, true);
  ASSERT_EQ(area->CalcBreakdown(), 1);
  ASSERT_LT(area->BreakdownCount, 5);
  AreaView view{dc, 1, 1, 1, 1, 0, 0};
  area->SetSelectedPiece(5);
  area->DrawBreakdown(view);
  EXPECT_TRUE(anyPixel(area->PieceColor));
  EXPECT_FALSE(anyPixel(area->SelectedColor));
  area->SetSelectedPiece(1);
  area->DrawBreakdown(view);
  EXPECT_TRUE(anyPixel(area->SelectedColor));
}

TEST_F(AreaPixels, ADrawnPieceShowsInTheSelectedColour) {
  TDrawableArea* area = drawArea({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true);
  ASSERT_EQ(area->CalcBreakdown(), 1);
  ASSERT_FALSE(area->BreakdownRecords.empty());
  AreaView view{dc, 1, 1, 1, 1, 0, 0};
  area->DrawPiece(view, area->BreakdownRecords.front());
  EXPECT_TRUE(anyPixel(area->SelectedColor));
  EXPECT_EQ(area->CurrentColor, area->PieceColor);
}

TEST_F(AreaPixels, ListPassesDrawOutlinesAndFillOnlyUnfilledAreas) {
  drawArea({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, true);
  TDrawableArea* filled = drawArea({{30, 10}, {40, 10}, {40, 20}, {30, 20}}, true);
  filled->FillPattern = 6;
  filled->FillColor = RGB(0, 128, 0);
  page->AreaList.DrawAll();
  EXPECT_TRUE(inkedNear(15, 10));
  EXPECT_TRUE(inkedNear(35, 10));
  page->AreaList.DrawFills(page->ScreenContext);
  EXPECT_EQ(at(35, 15), RGB(0, 128, 0));
  EXPECT_EQ(at(15, 15), RGB(255, 255, 255));
}

}  // namespace
}  // namespace vorn
