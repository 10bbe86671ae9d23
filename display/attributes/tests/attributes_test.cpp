// Current colour, layer, line style and fill settings.

#include "display/kvattrib.h"
#include "display/kvdriver.h"
#include "display/tests/display_fixture.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/image_match.h"

#include <string>

#include <QImage>

namespace {

// Drives the attribute setters on a display context and checks both their return values and the
// fields they leave behind. The fixture binds a device context before each test, and the style
// helper registers line types for the dash tests. Steps within a test build on each other, so
// reordering calls changes what later expectations see. The last test needs no fixture, as it
// passes null contexts.
class AttributesTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // Without a device context the colour setter returns early and the raster operation setter
    // stores nothing, so the tests of both rely on this.
    bindDc();
  }

  // Each pair is a dash length, negative for a gap, and an element type, where anything but 0
  // makes the style draw solid. The style must be in the drawing's table before the context can be
  // given it by name.
  ltype_tbl* addStyle(const char* name, std::initializer_list<std::pair<double, int32_t>> dashes) {
    ltype_tbl* style = kv_create_ltype_tbl(name);
    int32_t i = 0;
    for (const auto& [length, type] : dashes) {
      style->elements[i].dash_length = length;
      style->elements[i++].element_type = type;
    }
    style->dash_count = i;
    // Fixed whatever the dashes are; it matches 0.5 plus 0.25 of the DASHED style.
    style->pattern_length = 0.75;
    EXPECT_GT(kv_update_ltype_table(drawing_, 0, style), 0);
    EXPECT_GE(kv_assign_line_style(context_, name), 0);
    return style;
  }
};

TEST_F(AttributesTest, TemporaryColourWinsAndTheSameColourKeepsThePen) {
  EXPECT_EQ(kv_set_current_color(context_, 3), 7);
  HPEN pen = context_->pen;
  ASSERT_NE(pen, nullptr);
  kv_set_current_color(context_, 3);
  EXPECT_EQ(context_->pen, pen);
  // 256 lies outside 0 to 255 and 9000 to 9007, so as a temporary colour it overrides nothing.
  // Setting it again below lets colour 5 through.
  EXPECT_EQ(kv_set_temp_color(context_, 1), 256);
  kv_set_current_color(context_, 5);
  EXPECT_EQ(context_->color, 1);
  kv_set_temp_color(context_, 256);
  kv_set_current_color(context_, 5);
  EXPECT_EQ(context_->color, 5);
}

// A colour by layer or block that resolves to the colour of the pen kept draws as a pen
// made afresh for it does: at the pen's width, and after a width or colour changed.
TEST_F(AttributesTest, AColourResolvedToThePensColourDrawsAsAFreshPen) {
  context_->layer_slot[0]->color = 4;
  struct Step {
    int32_t color, width;
  };
  // The layer's colour is 4, so the second step resolves to the pen's colour at the same width,
  // and the third does so at a new width. The steps with colour 2 force a change in between.
  const Step steps[] = {{4, 0}, {KV_BYLAYER, 0}, {KV_BYLAYER, 3}, {4, 3}, {KV_BYLAYER, 1},
                        {2, 1}, {KV_BYLAYER, 1}, {KV_BYLAYER, 0}, {2, 5}, {KV_BYLAYER, 5}};
  // The first step always starts from no colour, so the second run cannot begin with the pen left
  // by the first.
  const auto drawn = [&](bool fresh) {
    RECT all{0, 0, 400, 300};
    FillRect(context_->hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int32_t y = 10;
    for (const Step& step : steps) {
      context_->pen_width = step.width;
      // No colour is this one: the pen is made again.
      if (fresh || &step == steps) context_->color = -1;
      kv_set_current_color(context_, step.color);
      g_drawline(context_, 20, y, 380, y + 5, 1);
      y += 25;
    }
    // A deep copy, as the next run paints over the same surface.
    return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy();
  };
  const QImage expected = drawn(true);
  EXPECT_TRUE(imagesMatch(expected, drawn(false), "expected"));
}

TEST_F(AttributesTest, ByLayerAndByBlock) {
  context_->layer_slot[0]->color = 4;
  kv_set_current_color(context_, KV_BYLAYER);
  EXPECT_EQ(context_->color, 4);
  kv_set_current_color(context_, KV_BYBLOCK);
  // Outside a block BYBLOCK stays unresolved and is itself remembered as the block colour.
  EXPECT_EQ(context_->color, 9008);
  EXPECT_EQ(context_->block_color_set, 1);
  // Inside a block that resolves BYBLOCK, the remembered colour applies.
  context_->blk_active = 1;
  context_->blk_nested = 1;
  context_->block_color = 2;
  // Moves the colour away from BYBLOCK first. Otherwise the next call could find its colour
  // already current and return before resolving it to 2.
  kv_set_current_color(context_, 1);
  kv_set_current_color(context_, KV_BYBLOCK);
  EXPECT_EQ(context_->color, 2);
  context_->blk_active = 0;
  context_->blk_nested = 0;
  // Without a device context nothing changes.
  kv_set_window_DC(context_, nullptr);
  EXPECT_EQ(kv_set_current_color(context_, 6), 2);
  EXPECT_EQ(context_->color, 2);
}

TEST_F(AttributesTest, DashPatternsStartAndEndInTheFirstDash) {
  addStyle("DASHED", {{0.5, 0}, {-0.25, 0}});
  // The second element has type 2, which makes the whole style solid.
  addStyle("FENCE", {{0.5, 0}, {-0.1, 2}, {-0.1, 0}});
  EXPECT_STREQ(kv_set_current_linestyle(context_, "DASHED"), "CONTINUOUS");
  EXPECT_EQ(context_->dash_count, 3);
  EXPECT_EQ(context_->pattern_length, 0.75);
  // The first dash of 0.5 is halved to 0.25 at each end around the gap of 0.25, so two elements
  // become three. The gap's negative length turns into pen 0 and a positive length.
  const double lengths[3] = {0.25, 0.25, 0.25};
  const int32_t pens[3] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(context_->dash_length[i], lengths[i]) << i;
    EXPECT_EQ(context_->dash_pen[i], pens[i]) << i;
  }
  // An unknown name makes slot 0 current and keeps the pattern.
  kv_set_current_linestyle(context_, "NOSUCH");
  EXPECT_EQ(context_->current_line_style_slot, 0);
  EXPECT_EQ(context_->dash_count, 3);
  // A shape or text element draws solid.
  kv_set_current_linestyle(context_, "FENCE");
  EXPECT_EQ(context_->pattern_length, 0.0);
  // BYLAYER takes the layer's line type.
  kv_set_current_linestyle(context_, "BYLAYER");
  EXPECT_EQ(std::string(context_->line_style_slot[context_->current_line_style_slot]->name),
            context_->layer_slot[0]->linetype);
  // A null name returns null rather than the previous style's name, and goes back to slot 0.
  EXPECT_EQ(kv_set_current_linestyle(context_, nullptr), nullptr);
}

TEST_F(AttributesTest, CurrentLayerByName) {
  layer_tbl* walls = kv_create_layer_tbl("WALLS");
  kv_update_layer_table(drawing_, 0, walls);
  const int32_t slot = kv_assign_layer(context_, "WALLS");
  kv_set_current_layer(context_, "WALLS");
  EXPECT_EQ(context_->current_layer_slot, slot);
  kv_set_current_layer(context_, "NOSUCH");
  // An unknown name finds slot -1, which leaves the current layer alone.
  EXPECT_EQ(context_->current_layer_slot, slot);
  context_->blk_active = 1;
  kv_set_current_layer(context_, "0");
  // In a block that is not nested, layer "0" first saves the current slot as the block's layer,
  // and only then does slot 0 become current.
  EXPECT_EQ(context_->block_layer, slot);
  EXPECT_EQ(context_->current_layer_slot, 0);
}

TEST_F(AttributesTest, SettersReturnThePreviousValue) {
  EXPECT_EQ(kv_setfillstyle(context_, 4, 3), 0);
  EXPECT_EQ(kv_set_fillstyle(context_, 5), 4);
  // The colour 3 given with style 4 is still there, since changing the style alone passes the kept
  // colour on.
  EXPECT_EQ(kv_get_fillcolor(context_), 3);
  EXPECT_EQ(kv_set_fillmode(context_, 1), 0);
  EXPECT_EQ(kv_get_fillmode(context_), 1);
  EXPECT_EQ(kv_set_conic_chords(context_, 32), 64);
  EXPECT_EQ(kv_set_rop(context_, 7), 0);
  // Gets 7 back only because the call before really stored it, which takes a bound device context.
  EXPECT_EQ(kv_set_rop(context_, 0), 7);
  EXPECT_EQ(kv_get_dos_color(42), 42);
}

TEST(AttributeNullArguments, GiveTheirEmptyResults) {
  EXPECT_EQ(kv_set_current_color(nullptr, 1), 0);
  EXPECT_EQ(kv_set_temp_color(nullptr, 1), 0);
  EXPECT_EQ(kv_set_current_linestyle(nullptr, "X"), nullptr);
  EXPECT_EQ(kv_set_fillmode(nullptr, 1), 0);
  EXPECT_EQ(kv_get_fillstyle(nullptr), 0);
  EXPECT_EQ(kv_set_rop(nullptr, 1), 0);
  // Nothing is returned to compare; the call only has to come back.
  kv_set_current_layer(nullptr, "0");
}

}  // namespace
