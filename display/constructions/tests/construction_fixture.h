#pragma once
// The plan view of world (0, 0) - (12, 9) on 400 x 300 pixels, where a world
// point of whole multiples of 3 lies on a whole pixel; events go to the
// machines as the draw tool sends them.

#include "display/kvconstruct.h"
#include "display/tests/drawing_fixture.h"

#include "database/kventtypes.h"

#include <cmath>

constexpr int32_t kArm = 2, kPlace = 1, kMove = 5, kFinish = 3;

class ConstructionTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    drawing_->header->blipmode = 0;
    drawing_->header->elevation = 2.0;
  }

  template <typename State>
  using Machine = int32_t (*)(scrn_glb*, int32_t*, int32_t, int32_t, int32_t, State*);

  // Sends (event, world point) pairs; the result of the last.
  template <typename State>
  int32_t send(Machine<State> machine, int32_t& tool, State& state,
               std::initializer_list<std::pair<int32_t, pnt_2d>> events) {
    int32_t result = 0;
    for (const auto& [event, at] : events) {
      const POINT p = device(at.x, at.y);
      result = machine(context_, &tool, event, p.x, p.y, &state);
    }
    return result;
  }

  // Resets the state, then sends the events with the tool.
  template <typename State>
  int32_t run(Machine<State> machine, State& state, int32_t tool,
              std::initializer_list<std::pair<int32_t, pnt_2d>> events) {
    tool_ = KV_TOOL_RESET;
    machine(context_, &tool_, 0, 0, 0, &state);
    tool_ = tool;
    return send(machine, tool_, state, events);
  }

  int32_t entityCount() const { return ll_get_list_count(drawing_->entities); }
  entity* newest() const {
    return drawing_->entities->tail ? static_cast<entity*>(drawing_->entities->tail->data)
                                    : nullptr;
  }
  template <typename Record>
  const Record& newestAs(int32_t type) const {
    EXPECT_EQ(kv_get_entity_type(newest()), type);
    return *static_cast<const Record*>(newest()->geometry);
  }

  void pendSnap(pnt_3d at) {
    context_->snap_point = at;
    context_->snap_point_pending = 1;
  }

  int32_t tool_ = 0;
};

#define EXPECT_POINT(actual, ex, ey)   \
  do {                                 \
    EXPECT_NEAR((actual).x, ex, 1e-9); \
    EXPECT_NEAR((actual).y, ey, 1e-9); \
  } while (0)
