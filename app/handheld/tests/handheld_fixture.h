/*
 * Gives each test a sketch page to fill with engine shapes and a store of its own to register the
 * converter in. The shape builders fill a geometry record and hand it to add, which wraps it in an
 * entity and puts it on the current page's list, so SetUp must have run before them. A polyline
 * goes on the list first and gains its vertices afterwards, while box records stay owned by the
 * fixture.
 */
#pragma once
// A sketch window's page with the handheld converter registered in the test's own
// store, and the engine shapes a sketch holds besides its areas.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/handheld/tests/test_registration.h"
#include "app/model/tests/page_fixture.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "display/kvbox.h"
#include "platform/settings/locations.h"
#include "platform/win/tests/scoped_environment.h"

class HandheldTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    state.EnvironmentObject = &environment;
    // The registration tool and the converter find their store through these folders.
    configHome.emplace("XDG_CONFIG_HOME", root / "xdg_config");
    dataHome.emplace("XDG_DATA_HOME", root / "xdg_data");
  }
  void TearDown() override {
    configHome.reset();
    dataHome.reset();
    // The pointer aims at a member of this fixture, so it must not outlast the fixture.
    state.EnvironmentObject = nullptr;
    PageTest::TearDown();
  }

  void registerConverter() { RegisterInTestStore(root / "xdg_config", PVFILES_MODULE); }

  // The type has to match the record behind the untyped pointer, because the compiler cannot check
  // the pair.
  entity* add(int type, void* geometry) {
    entity* shape = kv_create_default_entity(CurrentDataAreaOf());
    kv_set_entity_geometry(shape, type, geometry);
    kv_update_entity_list(CurrentDataAreaOf(), UPDATE_ADD, shape);
    return shape;
  }
  entity* line(pnt_2d from, pnt_2d to) {
    line_ent* geometry = kv_create_line_ent();
    kv_set_line_ent(from.x, from.y, 0, to.x, to.y, 0, geometry);
    return add(ENTITY_LINE, geometry);
  }
  entity* arc(pnt_2d centre, double radius, double start, double end) {
    arc_ent* geometry = kv_create_arc_ent();
    kv_set_arc_ent(centre.x, centre.y, 0, radius, start, end, geometry);
    return add(ENTITY_ARC, geometry);
  }
  entity* circle(pnt_2d centre, double radius) {
    circle_ent* geometry = kv_create_circle_ent();
    kv_set_circle_ent(centre.x, centre.y, 0, radius, geometry);
    return add(ENTITY_CIRCLE, geometry);
  }
  // The engine leaves a box's record to whoever made it.
  entity* box(pnt_2d first, pnt_2d second) {
    // Each record gets its own allocation, so its address holds when the vector grows while
    // earlier entities still refer to their boxes.
    boxes.push_back(std::make_unique<box_ent>());
    boxes.back()->p1 = {first.x, first.y, 0};
    boxes.back()->p2 = {second.x, second.y, 0};
    return add(ENTITY_BOX, boxes.back().get());
  }
  // Bulges pair with points by index and a missing one counts as 0: three points with bulges {0.5}
  // get 0.5, 0 and 0. Surplus bulges are ignored.
  entity* polyline(const std::vector<pnt_2d>& points, const std::vector<double>& bulges = {}) {
    polyline_ent* geometry = kv_create_polyline_ent();
    const list_hdr empty{};
    const pnt_3d elevation{};
    kv_set_polyline_ent(1, &elevation, 0, 0, 0, 0, 0, 0, 0, 0, &empty, geometry);
    entity* shape = add(ENTITY_POLYLINE, geometry);
    for (std::size_t i = 0; i < points.size(); ++i) {
      entity* vertex = kv_create_default_entity(CurrentDataAreaOf());
      vertex_ent* point = kv_create_vertex_ent();
      const pnt_3d at{points[i].x, points[i].y, 0};
      kv_set_vertex_ent(&at, 0, 0, i < bulges.size() ? bulges[i] : 0, 0, 0, 0, 0, 0, 0, point);
      kv_set_entity_geometry(vertex, ENTITY_VERTEX, point);
      // The vertex hangs on its polyline; it does not go through add, which would list it as a
      // shape of its own.
      vorn::AppendPolylineVertex(shape, vertex);
    }
    return shape;
  }

  data_area* CurrentDataAreaOf() const { return sketch->CurrentPage->DataArea; }

  std::optional<ScopedEnvironment> configHome, dataHome;
  vorn::TEnvironment environment;
  std::vector<std::unique_ptr<box_ent>> boxes;
};
