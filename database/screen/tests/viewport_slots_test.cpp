// Viewport slots: on and off screen, the current viewport, world windows,
// per-slot settings and the viewport constructors.

#include "database/kvscreen.h"
#include "database/screen/tests/context_ptr.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

// Checks how viewports get on and off screen, how the current one changes, and how settings are
// stored and read through a slot number. The fixture fills slots 0 to 11 with records it owns and
// hands the context plain pointers, so tests can change or read a record directly and compare it
// with what the slot functions report. Higher slot numbers stand for slots without a record. The
// last test needs no context and builds viewports from rectangles, angles and a target.
struct VportDeleter {
  void operator()(vport_tbl* record) const { kv_purge_vport_tbl(record); }
};
using VportPtr = std::unique_ptr<vport_tbl, VportDeleter>;

class ViewportSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int slot = 0; slot < 12; ++slot) {
      records[slot].reset(kv_create_vport_tbl(nullptr));
      context->vport_slot[slot] = records[slot].get();
    }
  }
  // A copy of the four places, so that one comparison covers both which slots are shown and their
  // order.
  std::array<int32_t, 4> places() const {
    return {context->onscreen_vport[0], context->onscreen_vport[1], context->onscreen_vport[2],
            context->onscreen_vport[3]};
  }

  ContextPtr context = newContext();
  std::array<VportPtr, 12> records;
};

TEST_F(ViewportSlots, AtMostFourOnScreen) {
  // The result is the earlier status, 0 for a viewport that was off.
  for (int slot : {3, 5, 7, 9}) EXPECT_EQ(kv_set_vport_status(context.get(), 1, slot), 0);
  // All four places are taken, so a fifth viewport is refused with -1 and stays off.
  EXPECT_EQ(kv_set_vport_status(context.get(), 1, 11), -1);
  EXPECT_EQ(kv_get_vport_status(context.get(), 11), 0);
  EXPECT_EQ(kv_set_vport_status(context.get(), 1, 7), 1);  // already on: nothing moves
  EXPECT_EQ(places(), (std::array<int32_t, 4>{3, 5, 7, 9}));

  EXPECT_EQ(kv_set_vport_status(context.get(), 0, 5), 1);
  // Slot 11 takes the place slot 5 left, and the others do not shift.
  EXPECT_EQ(kv_set_vport_status(context.get(), 1, 11), 0);
  EXPECT_EQ(places(), (std::array<int32_t, 4>{3, 11, 7, 9}));

  records[0]->status = 1;  // on, though in no place
  // Slot -1 clears all four places and every record's status, slot 0's included, so going through
  // the places alone would not be enough. The result is -1 even so.
  EXPECT_EQ(kv_set_vport_status(context.get(), 1, -1), -1);
  EXPECT_EQ(places(), (std::array<int32_t, 4>{-1, -1, -1, -1}));
  for (const auto& record : records) EXPECT_EQ(record->status, 0);

  // Neither slots without a record nor other negative numbers are accepted; only -1 has the
  // special meaning.
  for (int slot : {50, -2, 20}) {
    EXPECT_EQ(kv_set_vport_status(context.get(), 1, slot), -1) << slot;
    EXPECT_EQ(kv_get_vport_status(context.get(), slot), 0) << slot;
  }
  // A status other than 0 or 1 is refused.
  EXPECT_EQ(kv_set_vport_status(context.get(), 2, 3), -1);
}

TEST_F(ViewportSlots, CurrentViewportOnlyMovesToAnOccupiedSlot) {
  EXPECT_EQ(kv_set_current_viewport(context.get(), 4), 0);
  // A refused move returns 0, not the current slot, which stays at 4 as the calls below show.
  EXPECT_EQ(kv_set_current_viewport(context.get(), 20), 0);
  EXPECT_EQ(kv_set_current_viewport(context.get(), 60), 0);
  EXPECT_EQ(kv_get_current_viewport(context.get()), 4);
  EXPECT_EQ(kv_set_current_viewport(context.get(), 2), 4);
}

TEST_F(ViewportSlots, WorldWindowRoundTripsAndNeedsAHeight) {
  const double rect[4] = {0.0, 0.0, 12.0, 6.0};
  // The window is 12 wide and 6 high, which gives the centre (6, 3) and the aspect ratio 12 / 6 =
  // 2. Success returns the slot number.
  EXPECT_EQ(kv_set_vport_world(context.get(), 3, rect), 3);
  EXPECT_EQ(records[3]->view_center.x, 6.0);
  EXPECT_EQ(records[3]->view_center.y, 3.0);
  EXPECT_EQ(records[3]->aspect_ratio, 2.0);
  double back[4];
  EXPECT_EQ(kv_get_vport_world(context.get(), 3, back), 3);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(back[i], rect[i]);

  // Both y values are 2, so the height is 0 and no ratio can be formed. The call returns 0 and the
  // earlier view stays.
  const double flat[4] = {0.0, 2.0, 12.0, 2.0};
  EXPECT_EQ(kv_set_vport_world(context.get(), 3, flat), 0);
  EXPECT_EQ(records[3]->view_height, 6.0);
  EXPECT_EQ(records[3]->aspect_ratio, 2.0);
  EXPECT_EQ(kv_set_vport_world(context.get(), 30, rect), 0);
}

TEST_F(ViewportSlots, SettingsThroughSlots) {
  pnt_3d previous, scratch, out;
  const pnt_3d up = {0.0, 0.0, 5.0}, side = {3.0, 4.0, 0.0};
  // The direction is stored at unit length: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). The
  // old direction comes back through the first argument.
  kv_set_viewport_viewdir(&previous, context.get(), 1, &side);
  EXPECT_EQ(previous.z, 1.0);
  EXPECT_DOUBLE_EQ(records[1]->view_direction.x, 0.6);
  kv_set_viewport_viewdir(&previous, context.get(), 1, &up);
  EXPECT_DOUBLE_EQ(previous.y, 0.8);
  // The getter fills both the result and the last argument with the direction.
  kv_get_viewport_viewdir(&out, context.get(), 1, &scratch);
  EXPECT_EQ(out.z, 1.0);
  EXPECT_EQ(scratch.z, 1.0);
  kv_get_viewport_target(&out, context.get(), 20, &scratch);
  EXPECT_EQ(out.x, 0.0);

  // A negative spacing is stored as 0, and the other axis keeps its own value.
  EXPECT_EQ(kv_set_viewport_grid_spacing(context.get(), 1, -2.0, 3.0), 1);
  double x, y;
  EXPECT_EQ(kv_get_viewport_grid_spacing(context.get(), 1, &x, &y), 1);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 3.0);
  EXPECT_EQ(kv_set_viewport_grid_spacing(context.get(), 20, 1.0, 1.0), 0);

  // Whole turns are dropped: 725 - 2 * 360 is 5. The result is the angle held before.
  EXPECT_DOUBLE_EQ(kv_set_viewport_twistangle(context.get(), 1, 725.0), 0.0);
  EXPECT_DOUBLE_EQ(kv_get_viewport_twistangle(context.get(), 1), 5.0);
  EXPECT_EQ(kv_set_viewport_snap_status(context.get(), 1, 1), 0);
  EXPECT_EQ(kv_get_viewport_snap_status(context.get(), 1), 1);
  EXPECT_EQ(kv_set_vport_scalefactor(context.get(), 1, 2.0), 1.0);
  // A slot without a record reports a scale factor of 1.
  EXPECT_EQ(kv_get_vport_scalefactor(context.get(), 20), 1.0);

  kv_set_vport_ucsicon_status(context.get(), 2, 0);
  EXPECT_EQ(records[2]->ucsicon, 0);
  EXPECT_EQ(records[3]->ucsicon, 1);
  // With 9000 the slot no longer limits the change: all twelve records take the value.
  kv_set_vport_ucsicon_status(context.get(), 2, 9000);
  for (const auto& record : records) EXPECT_EQ(record->ucsicon, 9000);
}

TEST(ViewportConstruction, PaperAndScreenViewports) {
  const double paper[4] = {1.0, 1.0, 5.0, 4.0};
  const double world[4] = {0.0, 0.0, 8.0, 4.0};
  const double spherical[3] = {7.0, 0.0, 0.0};  // straight down the z axis
  const pnt_3d target = {1.0, 2.0, 3.0};
  // The paper rectangle gives the centre (3, 2.5), width 4 and height 3; the world window gives
  // the view centre x 4 and the ratio 8 / 4 = 2.
  VportPtr paper_vport(kv_construct_paper_vport(nullptr, "P", paper, world, spherical, &target));
  ASSERT_NE(paper_vport, nullptr);
  EXPECT_STREQ(paper_vport->name, "P");
  EXPECT_EQ(paper_vport->view_mode, 1);
  EXPECT_EQ(paper_vport->paper_center.x, 3.0);
  EXPECT_EQ(paper_vport->paper_center.y, 2.5);
  EXPECT_EQ(paper_vport->paper_center.z, 0.0);
  EXPECT_EQ(paper_vport->paper_width, 4.0);
  EXPECT_EQ(paper_vport->paper_height, 3.0);
  EXPECT_EQ(paper_vport->view_center.x, 4.0);
  EXPECT_EQ(paper_vport->aspect_ratio, 2.0);
  EXPECT_NEAR(paper_vport->view_direction.z, 1.0, 1e-12);
  EXPECT_EQ(paper_vport->target.z, 3.0);
  // The 7 that leads the spherical values does not become the view distance.
  EXPECT_EQ(paper_vport->view_distance, 1000000.0);

  const double boundary[4] = {0.0, 0.5, 0.5, 1.0};
  const double flat[4] = {0.0, 2.0, 8.0, 2.0};
  // The boundary's first pair is the lower left corner and its second the upper right.
  VportPtr screen(kv_construct_screen_vport(nullptr, "S", boundary, flat, spherical, &target));
  EXPECT_EQ(screen->lower_left.y, 0.5);
  EXPECT_EQ(screen->upper_right.x, 0.5);
  EXPECT_EQ(screen->view_mode, 0);
  // Without a height the new record's own view stays, finite.
  EXPECT_EQ(screen->view_height, 9.0);
  EXPECT_TRUE(std::isfinite(screen->aspect_ratio));
}

}  // namespace
