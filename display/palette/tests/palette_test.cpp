// Default colours, the brightness curve and the palette slots.

#include "display/kvpalette.h"
#include "display/tests/display_fixture.h"

#include <cmath>
#include <set>

namespace {

// The curve, the computed colours and the null arguments are tested without a context. The other
// tests use the fixture's context, which starts in fixed colour mode on background 7, and change
// its fields or replace it to reach the other branches.
TEST(Brightness, ThresholdsGiveTheirBytes) {
  // 0.105 falls between the steps 0.1 and 0.11 and takes the lower one's byte, 35; 0.09 is under
  // the last step and gives 0.
  const std::pair<float, int32_t> cases[] = {{0.5f, 135}, {0.105f, 35}, {0.09f, 0},
                                             {1.5f, 255}, {0.98f, 251}, {0.7529f, 195}};
  for (const auto& [fraction, byte] : cases)
    EXPECT_EQ(kv_gamma_correction_256(fraction), byte) << fraction;
}

TEST(Brightness, EveryStepIsReachedInOrder) {
  // NaN fails each comparison, so the negated test in the search passes over the whole curve and
  // ends at 0. Written as fraction < threshold it would stop at the first step and give 255.
  EXPECT_EQ(kv_gamma_correction_256(std::nanf("")), 0);
  EXPECT_EQ(kv_gamma_correction_256(std::nextafter(0.1f, 0.0f)), 0);
  EXPECT_EQ(kv_gamma_correction_256(std::nextafter(1.0f, 0.0f)), 251);
  std::set<int32_t> seen;
  int32_t previous = 0;
  // Samples lie 0.00005 apart, far closer than the narrowest gap of 0.01 between thresholds, so no
  // step can be missed.
  for (int i = 0; i <= 20000; ++i) {
    const float fraction = static_cast<float>(i) / 20000.0f;
    const int32_t byte = kv_gamma_correction_256(fraction);
    EXPECT_GE(byte, previous) << fraction;
    previous = byte;
    seen.insert(byte);
  }
  // 52 steps of the curve plus the 0 below them.
  EXPECT_EQ(seen.size(), 53u);
}

TEST(ComputedColours, PrimariesHuesAndTheRest) {
  struct Case {
    int32_t number;
    float red, green, blue;
  };
  // 8, 255 and -3 share one result, the colour given to numbers without a hue of their own.
  const Case cases[] = {{1, 1, 0, 0},           {7, 1, 1, 1},           {10, 1, 0, 0},
                        {11, 1, 0.5125f, 0.5f}, {255, 1, 0.5f, 0.35f},  {8, 1, 0.5f, 0.35f},
                        {-3, 1, 0.5f, 0.35f},   {12, 0.65f, 0.0325f, 0}};
  for (const Case& c : cases) {
    float red, green, blue;
    kv_get_drgb_color(c.number, &red, &green, &blue);
    EXPECT_FLOAT_EQ(red, c.red) << c.number;
    EXPECT_FLOAT_EQ(green, c.green) << c.number;
    EXPECT_FLOAT_EQ(blue, c.blue) << c.number;
  }
}

TEST_F(DisplayTest, FixedPaletteSwapsWhiteIntoSlotSeven) {
  rgb_color colors[KV_PALETTE_SIZE];
  kv_get_default_palette(context_, colors);
  EXPECT_FLOAT_EQ(colors[24].red, 214 / 255.0f);
  EXPECT_FLOAT_EQ(colors[233].blue, 33 / 255.0f);
  // Only the pens of slots 7 and 255 are exchanged. The logical palette is not, so its entry 7
  // still holds the grey 195 that pen 255 now shows.
  EXPECT_EQ(kv_get_palette_rgb(context_, 7), PALETTERGB(255, 255, 255));
  // 192 passes the brightness curve as 195.
  EXPECT_EQ(kv_get_palette_rgb(context_, 255), PALETTERGB(195, 195, 195));
  EXPECT_EQ(kv_get_palette_rgb(context_, 249), PALETTERGB(255, 0, 0));
  const PALETTEENTRY entry = context_->palette_record->palPalEntry[7];
  EXPECT_EQ(entry.peRed, 195);
  EXPECT_EQ(context_->pal_entries[7].peGreen, 195);
}

TEST_F(DisplayTest, ComputedPaletteOnBlackSwapsBlackAndWhite) {
  // The swap is made once, when a context's graphics are initialised; setting color_mode on the
  // existing context would not redo it, so a new one is needed.
  kv_purge_scrn_glb(context_);
  const pnt_2d corner{0, 0};
  const pnt_3d point{0, 0, 0};
  context_ = kv_init_drawing(widget_->hwnd(), drawing_, 0, 1, &corner, &corner, &point, &point);
  ASSERT_NE(context_, nullptr);
  EXPECT_EQ(kv_get_palette_rgb(context_, 0), PALETTERGB(255, 255, 255));
  EXPECT_EQ(kv_get_palette_rgb(context_, 7), PALETTERGB(0, 0, 0));
  // Colour 11 is (1, 0.5125, 0.5): the curve's steps at 1, 0.51 and 0.5 give 255, 139 and 135.
  EXPECT_EQ(kv_get_palette_rgb(context_, 11), PALETTERGB(255, 139, 135));
}

TEST_F(DisplayTest, ColourNumbersToSlots) {
  struct Case {
    int32_t number, fixed, computed;
  };
  const Case cases[] = {{1, 249, 1},      {4, 254, 4},   {7, 7, 7},        {100, 100, 100},
                        {9000, 248, 252}, {9001, 1, 14}, {9007, 255, 253}, {300, 0, 7},
                        {-1, 0, 7},       {9008, 0, 7}};
  for (const Case& c : cases) {
    // The lookup reads the mode at each call, so switching the field is enough here.
    context_->color_mode = 0;
    EXPECT_EQ(kv_get_palette_index(context_, c.number), c.fixed) << c.number;
    context_->color_mode = 1;
    EXPECT_EQ(kv_get_palette_index(context_, c.number), c.computed) << c.number;
  }
  context_->background = 0;
  EXPECT_EQ(kv_get_palette_index(context_, 300), 255);
  context_->color_mode = 0;
  EXPECT_EQ(kv_get_palette_index(context_, 300), 7);
}

TEST_F(DisplayTest, PenColoursBySlot) {
  EXPECT_EQ(kv_set_palette_rgb(context_, 3, PALETTERGB(1, 2, 3)), 3);
  // Slots 3 and 4 get the same colour to show that the search returns the lower.
  EXPECT_EQ(kv_set_palette_rgb(context_, 4, PALETTERGB(1, 2, 3)), 4);
  EXPECT_EQ(kv_get_palette_rgb_index(context_, PALETTERGB(1, 2, 3)), 3);
  EXPECT_EQ(kv_get_palette_rgb_index(context_, PALETTERGB(9, 9, 9)), -1);
  EXPECT_EQ(kv_get_palette_rgb(context_, 256), 0u);
  kv_remappalette(context_, 5, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(context_->pal_entries[5].peBlue, 135);
  // Remapping writes an entry without flags, unlike kv_create_palette, which marks each one
  // PC_NOCOLLAPSE.
  EXPECT_EQ(context_->pal_entries[5].peFlags, 0);
}

// Functions that return a slot answer -1, since 0 is a valid slot; those returning a colour, count
// or success answer 0.
TEST(PaletteNullArguments, GiveTheirEmptyResults) {
  EXPECT_EQ(kv_get_palette_index(nullptr, 1), -1);
  EXPECT_EQ(kv_set_palette_rgb(nullptr, 1, 0), -1);
  EXPECT_EQ(kv_get_palette_rgb_index(nullptr, 0), -1);
  EXPECT_EQ(kv_get_palette_rgb(nullptr, 1), 0u);
  EXPECT_EQ(kv_create_palette(nullptr, nullptr, 256), 0);
  EXPECT_EQ(kv_init_graphics(nullptr, nullptr), 0);
}

}  // namespace
