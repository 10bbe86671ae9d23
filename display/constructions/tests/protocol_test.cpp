// What the six machines share: reset, foreign codes, ignored events, arming,
// points outside every viewport, the object-snap point and the records'
// places in the tool work area.

#include "display/constructions/tests/construction_fixture.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Call = int32_t (*)(scrn_glb*, int32_t*, int32_t, int32_t, int32_t, void*);

// Gives machines with different record types one signature, so that they fit in one table. The
// machine is a template argument, which makes each instance a plain function that Call can point
// to. The pointer passed as state must really point to a State, as the cast checks nothing.
template <typename State,
          int32_t (*Machine)(scrn_glb*, int32_t*, int32_t, int32_t, int32_t, State*)>
int32_t erased(scrn_glb* c, int32_t* tool, int32_t event, int32_t x, int32_t y, void* state) {
  return Machine(c, tool, event, x, y, static_cast<State*>(state));
}

// What the shared tests need to know of one machine. The records are handled as raw bytes, so
// their fields are reached by offset or through the two readers. The foreign tool is a code that
// belongs to another machine, and refreshes_blip tells whether a call with such a code still
// updates the blip mode.
struct MachineCase {
  const char* name;
  int32_t tool;
  int32_t foreign_tool;
  std::size_t size;
  Call call;
  std::size_t blip_offset;
  bool refreshes_blip;
  // Points taken so far, and the first of them.
  std::function<int32_t(const void*)> count;
  std::function<pnt_2d(const void*)> first;
  // The device points a reset leaves unset (-1, -1), as offsets of int32 pairs.
  std::function<std::vector<std::size_t>()> unset;
};

// The caller must name the type the bytes were made for; nothing checks it.
template <typename State>
const State& as(const void* p) {
  return *static_cast<const State*>(p);
}

// The point record has no count, so its reader derives one from the device point: a negative x
// means none taken. Arc and circle list no unset points, so after a reset their records must be
// zero apart from the blip mode.
std::vector<MachineCase> machines() {
  return {
      {"line", KV_TOOL_LINE, KV_TOOL_ARC_3P, sizeof(device_line_state),
       erased<device_line_state, kv_draw_device_line>, offsetof(device_line_state, blip_mode), true,
       [](const void* s) { return as<device_line_state>(s).count; },
       [](const void* s) {
         const auto& p = as<device_line_state>(s).first;
         return pnt_2d{p.x, p.y};
       },
       [] {
         return std::vector<std::size_t>{offsetof(device_line_state, first_device),
                                         offsetof(device_line_state, second_device)};
       }},
      {"arc", KV_TOOL_ARC_3P, KV_TOOL_LINE, sizeof(device_arc_state),
       erased<device_arc_state, kv_draw_device_arc>, offsetof(device_arc_state, blip_mode), true,
       [](const void* s) { return as<device_arc_state>(s).count; },
       [](const void* s) { return as<device_arc_state>(s).points[0]; },
       [] { return std::vector<std::size_t>{}; }},
      {"circle", KV_TOOL_CIRCLE_3P, KV_TOOL_POINT, sizeof(device_circle_state),
       erased<device_circle_state, kv_draw_device_circle>, offsetof(device_circle_state, blip_mode),
       true, [](const void* s) { return as<device_circle_state>(s).count; },
       [](const void* s) { return as<device_circle_state>(s).points[0]; },
       [] { return std::vector<std::size_t>{}; }},
      {"point", KV_TOOL_POINT, KV_TOOL_TEXT, sizeof(device_pnt_state),
       erased<device_pnt_state, kv_draw_device_pnt>, offsetof(device_pnt_state, blip_mode), true,
       [](const void* s) { return as<device_pnt_state>(s).device.x < 0 ? 0 : 1; },
       [](const void* s) { return as<device_pnt_state>(s).point; },
       [] { return std::vector<std::size_t>{offsetof(device_pnt_state, device)}; }},
      {"polyline", KV_TOOL_PLINE, KV_TOOL_CIRCLE_2P, sizeof(device_pline_state),
       erased<device_pline_state, kv_draw_device_pline>, offsetof(device_pline_state, blip_mode),
       true, [](const void* s) { return as<device_pline_state>(s).count; },
       [](const void* s) {
         const auto& p = as<device_pline_state>(s).vertices[0];
         return pnt_2d{p.x, p.y};
       },
       [] {
         std::vector<std::size_t> offsets;
         // Every slot counts, used or not, because a reset has to mark the whole array.
         for (std::size_t i = 0; i < KV_PLINE_VERTICES; ++i)
           offsets.push_back(offsetof(device_pline_state, devices) + i * sizeof(device_pnt));
         return offsets;
       }},
      {"text", KV_TOOL_TEXT, KV_TOOL_LINE_CHAIN, sizeof(device_text_state),
       erased<device_text_state, kv_draw_device_text>, offsetof(device_text_state, blip_mode),
       false, [](const void* s) { return as<device_text_state>(s).count; },
       [](const void* s) {
         const auto& p = as<device_text_state>(s).insertion;
         return pnt_2d{p.x, p.y};
       },
       [] {
         return std::vector<std::size_t>{offsetof(device_text_state, insertion_device),
                                         offsetof(device_text_state, direction_device)};
       }},
  };
}

class ProtocolTest : public ConstructionTest {
 protected:
  // A record of arbitrary bytes; a polyline's count stays in range and its
  // finish flag off.
  std::vector<unsigned char> filled(const MachineCase& m) const {
    // The bytes are neither 0 nor -1, so a field that a reset misses shows up in the comparison.
    std::vector<unsigned char> state(m.size, 0x55);
    if (m.tool == KV_TOOL_PLINE) {
      auto* pline = reinterpret_cast<device_pline_state*>(state.data());
      // The fill would make the count 0x55555555, far beyond the vertex arrays.
      pline->count = 3;
      pline->flags = 0;
    }
    return state;
  }
  // The tool is a copy, so a machine that sets it to 0 on finishing does not disturb the table. A
  // test that has to see the code afterwards uses m.call with a variable of its own.
  int32_t call(const MachineCase& m, int32_t tool, int32_t event, POINT at, void* state) {
    return m.call(context_, &tool, event, at.x, at.y, state);
  }
  int32_t blip(const MachineCase& m, const std::vector<unsigned char>& state) const {
    int32_t value;
    std::memcpy(&value, state.data() + m.blip_offset, sizeof value);
    return value;
  }
};

TEST_F(ProtocolTest, ResetClearsTheRecordAndLeavesItsDevicePointsUnset) {
  for (const auto& m : machines()) {
    SCOPED_TRACE(m.name);
    auto state = filled(m);
    // The reset is sent with a place event and a real position, which must leave no trace in the
    // record.
    EXPECT_EQ(call(m, KV_TOOL_RESET, kPlace, {100, 200}, state.data()), 0);
    std::vector<unsigned char> expected(m.size, 0);
    const int32_t unset[2] = {-1, -1};
    // Eight bytes are one device point, two int32 values of -1.
    for (const std::size_t offset : m.unset()) std::memcpy(expected.data() + offset, unset, 8);
    // Only the copy of the blip mode may differ.
    std::memcpy(expected.data() + m.blip_offset, state.data() + m.blip_offset, 4);
    // Comparing all the bytes also catches fields that no test names.
    EXPECT_EQ(state, expected);
  }
}

TEST_F(ProtocolTest, NoneOrAForeignCodeOnlyRefreshesTheBlipMode) {
  // The filled record holds another value, so a refresh to 1 can be seen.
  drawing_->header->blipmode = 1;
  for (const auto& m : machines()) {
    SCOPED_TRACE(m.name);
    for (const int32_t tool : {int32_t{KV_TOOL_NONE}, m.foreign_tool}) {
      auto state = filled(m);
      auto expected = state;
      int32_t slot = tool;
      // The arm event must not arm the record under a code that is not the machine's own.
      EXPECT_EQ(m.call(context_, &slot, kArm, 100, 200, state.data()), 0);
      EXPECT_EQ(slot, tool);
      // The text machine returns before it touches its record, so there the bytes must stay
      // exactly as they were.
      if (m.refreshes_blip) {
        const int32_t one = 1;
        std::memcpy(expected.data() + m.blip_offset, &one, 4);
      }
      EXPECT_EQ(state, expected);
    }
  }
}

TEST_F(ProtocolTest, EventsSixAndSevenAndPlacesBeforeArmingChangeNothing) {
  for (const auto& m : machines()) {
    SCOPED_TRACE(m.name);
    std::vector<unsigned char> state(m.size);
    call(m, KV_TOOL_RESET, 0, {0, 0}, state.data());
    // The snapshot is taken after the reset, since the record is no longer all zero by then: some
    // machines have device points at -1.
    const auto reset = state;
    for (const int32_t event : {6, 7, kPlace, 14, 15})
      EXPECT_EQ(call(m, m.tool, event, {100, 200}, state.data()), 0);
    // The polyline machine notes the tool it runs as.
    if (m.tool == KV_TOOL_PLINE) std::memcpy(state.data(), reset.data(), sizeof(int32_t));
    EXPECT_EQ(state, reset);
    EXPECT_EQ(entityCount(), 0);
  }
}

TEST_F(ProtocolTest, APlaceInNoViewportIsIgnored) {
  useViewport(0, 0, 200, 150);
  for (const auto& m : machines()) {
    SCOPED_TRACE(m.name);
    std::vector<unsigned char> state(m.size);
    call(m, KV_TOOL_RESET, 0, {0, 0}, state.data());
    call(m, m.tool, kArm, {0, 0}, state.data());
    // The viewport is 200 by 150 pixels, so (300, 250) lies outside it and (100, 100) inside.
    EXPECT_EQ(call(m, m.tool, kPlace, {300, 250}, state.data()), 0);
    EXPECT_EQ(m.count(state.data()), 0);
    // The second place works without a new arm, so the refused one left the machine armed. The
    // point machine finishes with this one place and returns 1; the others take a first point and
    // return 0.
    EXPECT_EQ(call(m, m.tool, kPlace, {100, 100}, state.data()), m.tool == KV_TOOL_POINT);
    EXPECT_EQ(m.count(state.data()), 1);
  }
}

TEST_F(ProtocolTest, APendingSnapPointReplacesTheDevicePointSaveForThePointMachine) {
  for (const auto& m : machines()) {
    SCOPED_TRACE(m.name);
    std::vector<unsigned char> state(m.size);
    call(m, KV_TOOL_RESET, 0, {0, 0}, state.data());
    call(m, m.tool, kArm, {0, 0}, state.data());
    // Set anew for each machine, because a machine that takes the snap point clears it.
    pendSnap({7.25, 4.5, 2.0});
    call(m, m.tool, kPlace, device(3, 3), state.data());
    // The point machine goes by the device position (3, 3) and leaves the snap point pending.
    const bool takes_snap = m.tool != KV_TOOL_POINT;
    EXPECT_EQ(context_->snap_point_pending, takes_snap ? 0 : 1);
    const pnt_2d first = m.first(state.data());
    EXPECT_POINT(first, takes_snap ? 7.25 : 3.0, takes_snap ? 4.5 : 3.0);
  }
}

TEST_F(ProtocolTest, ANullContextGivesNothing) {
  for (const auto& m : machines()) {
    SCOPED_TRACE(m.name);
    std::vector<unsigned char> state(m.size);
    int32_t tool = m.tool;
    EXPECT_EQ(m.call(nullptr, &tool, kArm, 0, 0, state.data()), 0);
    // The arm and the place must both be turned away before the context is read.
    EXPECT_EQ(m.call(nullptr, &tool, kPlace, 100, 200, state.data()), 0);
  }
}

// The draw tool keeps the six records at fixed places of the tool work area.
TEST(ToolAreaPlaces, EachRecordFitsItsPlace) {
  // The places start at 0, 280, 520, 856, 912 and 59192, and each record must end before the next
  // one starts. These checks run at compile time, so a field that makes a record too large stops
  // the build. The line record, for instance, has 856 - 520 = 336 bytes.
  static_assert(sizeof(device_arc_state) <= 280);
  static_assert(sizeof(device_circle_state) <= 520 - 280);
  static_assert(sizeof(device_line_state) <= 856 - 520);
  static_assert(sizeof(device_pnt_state) <= 912 - 856);
  static_assert(sizeof(device_pline_state) <= 59192 - 912);
  static_assert(sizeof(device_text_state) <= KV_TOOL_AREA_SIZE - 59192);
  SUCCEED();
}

}  // namespace
