/*
 * Adds a sketch with one page to the sketch window fixture and offers helpers that draw areas on
 * it. The base set-up has to run first, because the page is built on its widget and program state.
 * Later pages become the sketch's current page and receive what drawArea draws, while the page
 * member stays on the first one.
 */
#pragma once
// A sketch of one page on the sketch window, active in it.

#include <memory>
#include <vector>

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/tests/bound_window.h"
#include "app/model/tests/sketch_window_fixture.h"
#include "database/kvdata.h"

class PageTest : public SketchWindowTest {
 protected:
  using SketchWindowTest::SketchWindowTest;

  void SetUp() override {
    SketchWindowTest::SetUp();
    window.instance.Block = std::make_unique<vorn::InstanceBlock>();
    sketch = new vorn::TSketchFile(state);
    window.instance.Block->SketchFile = sketch;
    vorn::SetActiveSketchWindow(&window);
    page = addPage();
  }
  void TearDown() override {
    // The sketch goes while the settings, code table and widget of the base fixture still exist.
    // Pages are not deleted here.
    delete sketch;
    window.instance.Block.reset();
    SketchWindowTest::TearDown();
  }

  vorn::TSketchPage* addPage() {
    auto* added = new vorn::TSketchPage(sketch, widget->hwnd(), nullptr);
    sketch->Append(added);
    sketch->CurrentPage = added;
    vorn::CurrentPageScope::MakeCurrent(added);
    return added;
  }

  // A new area of the current page drawn through the points, bulges per vertex.
  vorn::TDrawableArea* drawArea(const std::vector<pnt_2d>& points, bool close,
                                const std::vector<double>& bulges = {},
                                const std::string& code = "GLA1") {
    vorn::TDrawableAreaList& areas = sketch->CurrentPage->AreaList;
    areas.AddArea("First Floor", code, 1, "", nullptr, 1.0);
    // Relies on AddArea having made the new area the current one.
    vorn::TDrawableArea* area = areas.CurrentArea;
    for (const pnt_2d& point : points) area->AddVertex(point);
    std::size_t i = 0;
    // Bulges are written straight into the vertices once all of them exist and before the outline
    // is closed; surplus bulges are ignored.
    for (list_item* item = vertices(area)->head; item && i < bulges.size(); item = item->next, ++i)
      static_cast<vertex_ent*>(static_cast<entity*>(item->data)->geometry)->bulge = bulges[i];
    if (close) area->CloseArea(*sketch->CurrentPage);
    return area;
  }

  static list_hdr* vertices(const vorn::TDrawableArea* area) {
    return static_cast<polyline_ent*>(area->Outline->geometry)->vertices;
  }
  static pnt_3d vertexAt(const list_item* item) {
    return static_cast<vertex_ent*>(static_cast<entity*>(item->data)->geometry)->pnt;
  }

  BoundWindow window{state};
  vorn::TSketchFile* sketch = nullptr;
  vorn::TSketchPage* page = nullptr;
};
