// The UCS icon in the lower-left corner of the plan view: its colour on a
// locked layer, nothing on a frozen one, and everything it borrows put back.

#include "display/kvgrid.h"
#include "display/kvpalette.h"
#include "display/kvviewport.h"
#include "display/tests/drawing_fixture.h"

#include "database/kvtable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Draws the icon and then looks either at the colours in its corner square or at the context,
// viewport and insert it worked on. The state test copies these records by value before the call,
// because the icon code changes them in place.
class UcsIconTest : public DrawingTest {
 protected:
  // The colours found in the icon's square (window fraction 0.02 - 0.12).
  std::vector<COLORREF> iconColours() const {
    std::vector<COLORREF> found;
    // On 400 x 300 pixels the fractions give x from 8 to 48 and, counted up from the bottom, y
    // from 264 to 294.
    for (int y = 300 - 36; y < 300 - 6; ++y)
      for (int x = 8; x < 48; ++x)
        if (inked(x, y) && std::find(found.begin(), found.end(), pixel(x, y)) == found.end())
          found.push_back(pixel(x, y));
    return found;
  }

  void setIconLayer(int32_t flags) {
    kv_set_layer_status(kv_get_layer(context_, 0, "ZIZEVORUD"), flags);
  }
};

TEST_F(UcsIconTest, ALockedLayerDrawsInTheLockedColourAFrozenOneNotAtAll) {
  ASSERT_EQ(kv_draw_ucsicon(context_), 0);
  EXPECT_FALSE(iconColours().empty());

  // The icon is drawn over the first one without clearing; the same strokes are covered, so a
  // single colour must remain.
  setIconLayer(KV_LAYER_LOCKED);
  ASSERT_EQ(kv_draw_ucsicon(context_), 0);
  // The mask drops the top byte, leaving the red, green and blue values that a pixel is compared
  // by.
  const COLORREF locked =
      kv_get_palette_rgb(context_, kv_get_palette_index(context_, 9007)) & 0xFFFFFFu;
  EXPECT_EQ(iconColours(), std::vector<COLORREF>{locked});

  // The locked icon would otherwise still be on the surface and hide that nothing new was drawn.
  kv_clear_viewport(context_, 0);
  setIconLayer(KV_LAYER_FROZEN);
  ASSERT_EQ(kv_draw_ucsicon(context_), 0);
  EXPECT_TRUE(iconColours().empty());
}

TEST_F(UcsIconTest, WhatTheIconBorrowsIsPutBack) {
  // A front view asks for a different icon block than the plan view, so the check of
  // ucsicon_insert below also covers the switch back.
  context_->vport_slot[0]->view_direction = {0, -1, 0};
  kv_reset_vport(context_, 0);
  kv_set_current_color(context_, 5);
  const vport_tbl viewport = *context_->vport_slot[0];
  entity* icon = context_->ucsicon_insert;
  const insert_ent placement = *static_cast<insert_ent*>(icon->geometry);
  const int32_t layer = context_->current_layer_slot,
                line_style = context_->current_line_style_slot;

  ASSERT_EQ(kv_draw_ucsicon(context_), 0);

  const vport_tbl& after = *context_->vport_slot[0];
  EXPECT_EQ(after.scale, viewport.scale);
  EXPECT_EQ(after.offset_x, viewport.offset_x);
  EXPECT_EQ(after.offset_y, viewport.offset_y);
  EXPECT_EQ(after.device_left, viewport.device_left);
  EXPECT_EQ(after.device_width, viewport.device_width);
  EXPECT_EQ(std::memcmp(&after.lower_left, &viewport.lower_left, sizeof viewport.lower_left), 0);
  EXPECT_EQ(context_->ucsicon_insert, icon);
  const auto& now = *static_cast<insert_ent*>(icon->geometry);
  EXPECT_EQ(now.xscale, placement.xscale);
  EXPECT_EQ(now.zscale, placement.zscale);
  EXPECT_EQ(context_->color, 5);
  EXPECT_EQ(context_->current_layer_slot, layer);
  EXPECT_EQ(context_->current_line_style_slot, line_style);
  EXPECT_EQ(context_->blk_active, 0);
  EXPECT_EQ(kv_draw_ucsicon(nullptr), 2);
}

}  // namespace
