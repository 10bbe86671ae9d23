// Pages: new pages, viewports, kinds, site plans, scales, lengths, purging, free-form lines,
// zoom, and what destroying a page frees and restores.

#include <gtest/gtest.h>

#include <cstring>

#include "app/model/call_template.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/tests/page_fixture.h"
#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "display/kvattrib.h"
#include "display/kvtransform.h"

namespace vorn {
namespace {

using Pages = PageTest;

TEST_F(Pages, NewPageHasItsLayersAndUndo) {
  EXPECT_EQ(CurrentDataArea(), page->DataArea);
  EXPECT_EQ(CurrentDrawing(), page->ScreenContext);
  EXPECT_EQ(CurrentTextList(), &page->TextList);
  for (const char* name : {"Default", "Default-Layer", "S1"})
    EXPECT_NE(FindLayerByName(name), nullptr) << name;
  const layer_tbl* current =
      page->ScreenContext->layer_slot[page->ScreenContext->current_layer_slot];
  EXPECT_STREQ(current->name, "S1");
  ASSERT_NE(FindLayerByName("ZIZEVORUD"), nullptr);
  EXPECT_EQ(FindLayerByName("ZIZEVORUD")->flags, 1);
  EXPECT_EQ(kv_get_sys_undoflag(page->DataArea), 1);
  EXPECT_EQ(page->ScreenContext->wide_lines, -1);
  EXPECT_DOUBLE_EQ(page->PrintScale, 120);
}

// The window's rectangle goes to the drawing's own viewport "0"; the record made for it
// is not left behind (the leak check of the test run sees it).
TEST_F(Pages, PageOnAWindowRectangleUsesTheDrawingsViewport) {
  const RECT client{0, 0, 400, 300};
  TSketchPage placed(sketch, widget->hwnd(), &client);
  CurrentPageScope::MakeCurrent(&placed);
  const std::int32_t viewports = ll_get_list_count(page->DataArea->vport_list);
  EXPECT_EQ(ll_get_list_count(placed.DataArea->vport_list), viewports);
  EXPECT_EQ(kv_get_vport_status(placed.ScreenContext, 0), 1);
  const vport_tbl* shown = placed.ScreenContext->vport_slot[0];
  ASSERT_NE(shown, nullptr);
  EXPECT_STREQ(shown->name, "0");
  bool inTable = false;
  for (list_item* item : ListItems(placed.DataArea->vport_list))
    inTable = inTable || item->data == shown;
  EXPECT_TRUE(inTable);
  CurrentPageScope::MakeCurrent(page);
}

// A new page makes its drawing when it first becomes current, with the print scale it
// was given before, and making it for another reason leaves the current page current.
TEST_F(Pages, APageMakesItsDrawingOnFirstUse) {
  const RECT client{0, 0, 400, 300};
  TSketchPage later(sketch, widget->hwnd(), &client);
  EXPECT_FALSE(later.HasDrawing());
  EXPECT_TRUE(later.IsEmpty());
  later.SetPrintScale(240);
  page->SetPrintScale(240);
  later.EnsureDrawing();
  ASSERT_TRUE(later.HasDrawing());
  EXPECT_EQ(CurrentDataArea(), page->DataArea);
  EXPECT_EQ(CurrentTextList(), &page->TextList);
  rect_2d made{}, eager{};
  kv_get_vport_world_rect(later.ScreenContext, 0, &made);
  kv_get_vport_world_rect(page->ScreenContext, 0, &eager);
  EXPECT_DOUBLE_EQ(made.x2, eager.x2);
  EXPECT_DOUBLE_EQ(made.y2, eager.y2);
  EXPECT_EQ(kv_get_vport_status(later.ScreenContext, 0), 1);
  // A page destroyed unused makes no drawing, and the current page stays.
  { TSketchPage unused(sketch, widget->hwnd(), nullptr); }
  EXPECT_EQ(CurrentDataArea(), page->DataArea);
}

TEST_F(Pages, FindPageForKind) {
  bool noBuilding = false, noSite = false, chosen = false;
  // One empty page serves either kind.
  for (bool site : {false, true}) {
    sketch->CurrentPage = nullptr;
    EXPECT_EQ(sketch->FindPageForKind(site, noBuilding, noSite, chosen), page);
    EXPECT_EQ(sketch->CurrentPage, page);
    EXPECT_TRUE(chosen);
  }
  // A page of building areas keeps them apart from the site plan.
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  EXPECT_EQ(sketch->FindPageForKind(false, noBuilding, noSite, chosen), page);
  EXPECT_FALSE(chosen);
  TSketchPage* site = sketch->FindPageForKind(true, noBuilding, noSite, chosen);
  EXPECT_NE(site, page);
  EXPECT_EQ(sketch->Count, 2);
  EXPECT_TRUE(noSite);
  EXPECT_FALSE(noBuilding);
  // A page holding a SITE area sends a building area to a new page.
  CurrentPageScope::MakeCurrent(site);
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "SITE");
  CurrentPageScope::MakeCurrent(page);
  page->AreaList.Clear();
  sketch->CurrentPage = nullptr;
  EXPECT_EQ(sketch->FindPageForKind(false, noBuilding, noSite, chosen), page);
  page->TextList.Append(new TWindowsText());
  TSketchPage* building = sketch->FindPageForKind(false, noBuilding, noSite, chosen);
  EXPECT_NE(building, page);
  EXPECT_NE(building, site);
  EXPECT_EQ(sketch->CurrentPage, building);
  EXPECT_TRUE(noBuilding);
  EXPECT_EQ(sketch->Count, 3);
}

// A sketch made for a forms program, connected over DDE or through its window, takes a
// universal page form: Full Page when that is the initial form, else Standard Page.
TEST_F(Pages, ANewSketchForAFormsProgramTakesAUniversalForm) {
  struct Case {
    bool dde;
    int window;
    std::int32_t initial;
    std::int32_t expected;
  } cases[] = {
      {false, 0, 100, 100}, {true, 0, 100, 262}, {false, 1, 263, 263}, {false, 2, 100, 262}};
  for (const Case& c : cases) {
    state.VornwinRegistry->SetInteger(setting::printing::InitialFormID, c.initial);
    state.IntegrationActive = c.dde;
    state.WindowIntegrationState = c.window;
    const TSketchFile made(state);
    EXPECT_EQ(made.FormId, c.expected) << c.dde << " " << c.window << " " << c.initial;
  }
  state.IntegrationActive = false;
  state.WindowIntegrationState = 0;
}

TEST_F(Pages, SitePlanPage) {
  EXPECT_FALSE(page->IsSitePlanPage());
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "NCA");
  EXPECT_FALSE(page->IsSitePlanPage());
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "LAND");
  EXPECT_TRUE(page->IsSitePlanPage());
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "GLA1");
  EXPECT_FALSE(page->IsSitePlanPage());
}

TEST_F(Pages, ABlockListEntryOwnsItsInsert) {
  TBlockListEntry entry;
  ASSERT_NE(entry.Insert, nullptr);
  EXPECT_EQ(entry.Insert->entity_type, ENTITY_INSERT);
  ASSERT_NE(entry.Insert->geometry, nullptr);
  EXPECT_STREQ(static_cast<const insert_ent*>(entry.Insert->geometry)->name, "");
  // The insert it held goes when another is read into it; the last goes with the entry.
  entity* read = kv_create_default_entity(page->DataArea);
  entry.Replace(read);
  EXPECT_EQ(entry.Insert, read);
}

TEST_F(Pages, PageSizeFactors) {
  EXPECT_NEAR(page->PageWidthFactor(), 0.0775, 1e-12);
  EXPECT_NEAR(page->PageHeightFactor(), 0.062, 1e-12);
}

TEST_F(Pages, MeasurementScalesPrintScaleAndEntities) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  sketch->SetMeasurement(kUnitMetres);
  EXPECT_EQ(sketch->Measurement, kUnitMetres);
  EXPECT_DOUBLE_EQ(page->PrintScale, 120 / 3.2808391);
  EXPECT_NEAR(area->SqFt, 100 * 0.3048000738591539 * 0.3048000738591539, 1e-9);
  const double metric = page->PrintScale;
  sketch->SetMeasurement(kUnitFeet);
  EXPECT_DOUBLE_EQ(page->PrintScale, metric * 3.2808391);
  EXPECT_NEAR(area->SqFt, 100, 1e-6);
}

TEST_F(Pages, LengthsOfTheActiveSketchInMetres) {
  sketch->Measurement = kUnitMetres;
  TDDA definition;
  definition.Width = 0.33;
  EXPECT_DOUBLE_EQ(definition.GetWidth(sketch->Measurement), 0.33 * 0.3048000738591539);
  registry->SetText(setting::cad::ConvertDimensionText, "m");
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true);
  TWindowsDimension label;
  label.SetOwner(vertices(area)->head->next);
  label.FormatDimension(TermsOf(*sketch));
  EXPECT_NE(label.Text.find(" m"), std::string::npos) << label.Text;
}

TEST_F(Pages, PurgeEmptyEntitiesKeepsTheListPosition) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  entity* placeholder = kv_create_default_entity(page->DataArea);
  kv_update_entity_list(page->DataArea, 0, placeholder);
  entity* empty = kv_create_default_entity(page->DataArea);
  kv_set_entity_geometry(empty, ENTITY_POLYLINE, kv_create_polyline_ent());
  kv_update_entity_list(page->DataArea, 0, empty);
  list_hdr* entities = page->DataArea->entities;
  ASSERT_EQ(entities->count, 3);
  entities->current = entities->head;
  PurgeEmptyEntities(page->DataArea);
  ASSERT_EQ(entities->count, 1);
  EXPECT_EQ(entities->head->data, area->Outline);
  EXPECT_EQ(entities->current, entities->head);
}

TEST_F(Pages, FreeFormLinesAreTwoVertexPolylinesOutliningNoArea) {
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  TDrawableArea* line = drawArea({{0, 5}, {10, 5}}, false);
  EXPECT_EQ(CountFreeFormLines(*page, page->DataArea->entities), 0);
  // Its polyline outlines no area once the area lets go of it.
  entity* outline = line->Outline;
  line->Outline = nullptr;
  EXPECT_EQ(CountFreeFormLines(*page, page->DataArea->entities), 1);
  line->Outline = outline;
}

TEST_F(Pages, ZoomViewportToRectShowsTheRectangleWide) {
  EXPECT_EQ(ZoomViewportToRect(nullptr, 0, {0, 0, 10, 5}), 0);
  EXPECT_EQ(ZoomViewportToRect(page->ScreenContext, 7, {0, 0, 10, 5}), 0);
  const rect_2d wide{20, 10, 60, 30};
  EXPECT_EQ(ZoomViewportToRect(page->ScreenContext, 0, wide), 0);
  const vport_tbl* viewport = page->ScreenContext->vport_slot[0];
  EXPECT_DOUBLE_EQ(viewport->view_height, 40);
  EXPECT_DOUBLE_EQ(viewport->view_center.x, 40);
  EXPECT_DOUBLE_EQ(viewport->view_center.y, 20);
}

TEST_F(Pages, DestroyingAPageRestoresOtherPagesValuesOnly) {
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  TSketchPage* second = addPage();
  EXPECT_EQ(CurrentDataArea(), second->DataArea);
  CurrentPageScope::MakeCurrent(page);
  sketch->Delete(sketch->Tail);
  EXPECT_EQ(CurrentDataArea(), page->DataArea);
  EXPECT_EQ(CurrentDrawing(), page->ScreenContext);
  EXPECT_EQ(CurrentTextList(), &page->TextList);
  sketch->CurrentPage = nullptr;
  sketch->Delete(sketch->Head);
  EXPECT_EQ(CurrentDataArea(), nullptr);
  EXPECT_EQ(CurrentDrawing(), nullptr);
  EXPECT_EQ(CurrentTextList(), nullptr);
}

// Counts the labels freed, so that a label left behind or freed twice shows.
struct CountedLabel : TWindowsDimension {
  explicit CountedLabel(int& freed) : freed_(freed) {}
  ~CountedLabel() override { ++freed_; }
  int& freed_;
};

// The page's texts go with it once each: the area's name label, its outline's labels
// in the page's texts and in a node of their own, and a text no area names.
TEST_F(Pages, DestroyingAPageFreesEveryLabelOnce) {
  int freed = 0;
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  area->NameLabel = page->TextList.Append(new CountedLabel(freed));
  page->TextList.Append(new CountedLabel(freed));
  const list_hdr* outline = vertices(area);
  SetVertexLabelNode(static_cast<entity*>(outline->head->data),
                     page->TextList.Append(new CountedLabel(freed)));
  SetVertexLabelNode(static_cast<entity*>(outline->tail->data),
                     new TStListNode(new CountedLabel(freed)));
  sketch->CurrentPage = nullptr;
  sketch->Delete(sketch->Head);
  page = nullptr;
  EXPECT_EQ(freed, 4);
}

}  // namespace
}  // namespace vorn
