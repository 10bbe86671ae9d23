// The screen context: its starting values, accessors, release and the
// block-insertion transform.

#include "database/kvscreen.h"
#include "database/screen/tests/context_ptr.h"
#include "database/tests/database_fixture.h"
#include "kernel/kvanalytic.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/objects.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// Checks what a new context holds, how its setters and getters treat odd input, what release
// frees, and how a block reference maps points. Most tests hold the context in a ContextPtr, so
// release also runs at their end; the purge test keeps a raw pointer because it makes that call
// itself and checks the result. The block tests set fields on an insert and the context, build the
// matrix with kv_set_block_matrix, and judge it only by where points land.
TEST(ScreenContext, StartsWithTheDocumentedValues) {
  auto context = newContext();
  ASSERT_NE(context, nullptr);
  for (int32_t place : context->onscreen_vport) EXPECT_EQ(place, -1);
  EXPECT_EQ(context->curve_segments, 64);
  EXPECT_EQ(context->pick_box, 20);
  EXPECT_EQ(context->color, 7);
  EXPECT_EQ(context->temp_color, 256);
  EXPECT_EQ(context->paint_mode, 1);
  EXPECT_EQ(context->selected_viewport, -1);
  EXPECT_EQ(kv_get_map_mode(context.get()), 1);
  EXPECT_EQ(context->first_draw, 1);
  EXPECT_EQ(context->pen_width, 1);
  EXPECT_EQ(context->drawn_box[0], 32000);
  EXPECT_EQ(context->drawn_box[2], 0);
  EXPECT_EQ(context->world_window[2], 1.0);
  EXPECT_EQ(context->saved_point_2.x, 12.0);
  EXPECT_EQ(context->saved_point_2.y, 9.0);
  // The minimum lies above the maximum, so the extents start as an empty box that holds no point.
  EXPECT_EQ(context->extents_min.z, 1e20);
  EXPECT_EQ(context->extents_max.x, -1e20);
  EXPECT_STREQ(context->temp_line_style, "xKV_DO_NOT_USE");
  // The length is given because the field is all spaces and has no terminator to stop at.
  EXPECT_EQ(std::string(context->text_font, 32), std::string(32, ' '));
  EXPECT_EQ(context->drawing, nullptr);
  ASSERT_NE(context->side_table, nullptr);
  // ASSERT ends the test at the first filled entry, where EXPECT could report a failure for every
  // one.
  for (int i = 0; i < KV_SIDE_TABLE_ENTRIES; ++i) ASSERT_EQ(context->side_table[i], nullptr);
  ASSERT_NE(context->tool_area, nullptr);
  const auto* tool_area = static_cast<const unsigned char*>(context->tool_area);
  EXPECT_EQ(tool_area[0], 0);
  EXPECT_EQ(tool_area[KV_TOOL_AREA_SIZE - 1], 0);

  char path[128];
  // The result is the length without the terminator: 8 + 7 + 10 characters for the three parts of
  // the path.
  EXPECT_EQ(kv_get_font_path(context.get(), path), 25);
  EXPECT_STREQ(path, "\\KVCAD98\\KVFONT\\KVCAD.INI");
  // Files save the whole field: after the terminator come spaces.
  EXPECT_EQ(context->font_path[25], '\0');
  // Index 26 follows the terminator, and 26 + 102 is the full 128 of the field.
  EXPECT_EQ(std::string(context->font_path + 26, 102), std::string(102, ' '));
}

// New contexts take the tool areas of contexts freed before: what a tool wrote
// there must be gone.
TEST(ScreenContext, ToolAreasOfFreedContextsComeBackZeroed) {
  // Both contexts are alive at once, so they hold two different areas.
  ContextPtr first = newContext(), second = newContext();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Addresses only, kept to recognise the areas after the contexts are gone; nothing is read
  // through them.
  std::set<const void*> written;
  for (const ContextPtr* context : {&first, &second}) {
    auto* area = static_cast<unsigned char*>((*context)->tool_area);
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{4096 * 7 + 5}, std::size_t{KV_TOOL_AREA_SIZE - 1}})
      area[at] = 0xA5;
    written.insert(area);
  }
  // Both are freed before either is replaced, so that both areas are there to be taken again.
  first.reset();
  second.reset();
  for (ContextPtr* context : {&first, &second}) {
    *context = newContext();
    ASSERT_NE(*context, nullptr);
    const auto* area = static_cast<const unsigned char*>((*context)->tool_area);
    // Without this the zero check would prove little, since a fresh area might be zero anyway. It
    // shows that the area is one of the two written above.
    EXPECT_EQ(written.count(area), 1u);
    EXPECT_TRUE(
        std::all_of(area, area + KV_TOOL_AREA_SIZE, [](unsigned char b) { return b == 0; }));
  }
}

TEST(ScreenContext, MapModeStoresOnlyKnownModes) {
  auto context = newContext();
  struct Case {
    int32_t mode;
    int32_t stored;
  };
  // Mode 6 is stored as 5, and values outside 1 to 8, such as 0, 9 and -4, are stored as 1.
  const Case cases[] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 5},
                        {7, 7}, {8, 8}, {0, 1}, {9, 1}, {-4, 1}};
  int32_t previous = 1;
  for (const auto& c : cases) {
    EXPECT_EQ(kv_set_map_mode(context.get(), c.mode), previous) << c.mode;
    EXPECT_EQ(kv_get_map_mode(context.get()), c.stored) << c.mode;
    // The setter returns what was stored, not what was asked for: after mode 6 the next call gives
    // 5.
    previous = c.stored;
  }
  EXPECT_EQ(kv_set_map_mode(nullptr, 3), 1);
  EXPECT_EQ(kv_get_map_mode(nullptr), 1);
}

TEST(ScreenContext, FontPathKeepsTheOldPathForNothingAndCutsLongOnes) {
  auto context = newContext();
  char path[128];
  // An empty or null path reports 0 and changes nothing, so the starting path of 25 characters is
  // still there afterwards.
  EXPECT_EQ(kv_set_font_path(context.get(), ""), 0);
  EXPECT_EQ(kv_set_font_path(context.get(), nullptr), 0);
  EXPECT_EQ(kv_get_font_path(context.get(), path), 25);

  const std::string long_path(200, 'p');
  // 200 characters are cut to 127, which leaves the last of the 128 bytes for the terminator.
  EXPECT_EQ(kv_set_font_path(context.get(), long_path.c_str()), 127);
  EXPECT_EQ(kv_get_font_path(context.get(), path), 127);
  EXPECT_EQ(std::string(path), long_path.substr(0, 127));

  EXPECT_EQ(kv_set_font_path(nullptr, "x"), 0);
  EXPECT_EQ(kv_get_font_path(context.get(), nullptr), 0);
  EXPECT_EQ(kv_get_font_path(nullptr, path), 0);
}

TEST(ScreenContext, WordAccessorsGiveThePreviousValue) {
  auto context = newContext();
  using Setter = int32_t (*)(scrn_glb*, int32_t);
  using Getter = int32_t (*)(const scrn_glb*);
  // The three pairs share their signatures, so one loop holds them to one contract: a start value
  // of 0, the previous value returned, and 0 for a null context.
  const std::pair<Setter, Getter> accessors[] = {{kv_set_file_type, kv_get_file_type},
                                                 {kv_set_outline_vport, kv_get_outline_vport},
                                                 {kv_set_no_draw, kv_get_no_draw}};
  for (const auto& [set, get] : accessors) {
    EXPECT_EQ(set(context.get(), 5), 0);
    EXPECT_EQ(set(context.get(), 9), 5);
    EXPECT_EQ(get(context.get()), 9);
    EXPECT_EQ(set(nullptr, 5), 0);
    EXPECT_EQ(get(nullptr), 0);
  }
  kv_set_temp_linestyle(context.get(), "DASHED");
  EXPECT_STREQ(context->temp_line_style, "DASHED");
  kv_set_temp_linestyle(nullptr, "DASHED");
}

// Adds nothing to its base. It has its own name because GoogleTest does not allow TEST and TEST_F
// in one suite, and ScreenContext already uses TEST.
class ScreenContextPurge : public DatabaseTest {};

// The sanitizer's leak check shows whether the owned lists are freed.
TEST_F(ScreenContextPurge, FreesWhatItOwnsAndLeavesTheDrawing) {
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = db;
  kv_update_entity_list(db, UPDATE_ADD, line(1.0));
  kv_update_entity_list(db, UPDATE_ADD, line(2.0));
  // The pick list refers to entities the drawing owns, while the lines put in the next two lists
  // have no other owner. Release has to tell these apart: freeing the picked ones would break the
  // drawing.
  for (list_item* item : vorn::items(db->entities))
    ll_add_list_item(&context->pick_list, LL_TAIL, item->data, ENTITY_LINE);
  ll_add_list_item(&context->render_list, LL_TAIL, line(3.0), ENTITY_LINE);
  ll_add_list_item(&context->explode_list, LL_TAIL, kv_create_line_ent(), 0);
  context->palette_record = kv_create_logpalette(16);

  EXPECT_EQ(kv_purge_scrn_glb(context), 0);
  // Reading both lines back shows that the drawing's entities outlived the context.
  EXPECT_EQ(lines(), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(kv_purge_scrn_glb(nullptr), 0);
}

TEST(ScreenContext, PurgeExplodeListFreesItsRecordsAndTheList) {
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, kv_create_line_ent(), 0);
  ll_add_list_item(list, LL_TAIL, kv_create_dwgline_ent(), 43);
  // The list goes together with its records, so it must not be used or purged again after this
  // call.
  kv_purge_explode_list(list);
}

TEST(ScreenContext, PaletteReleaseSelectsThePreviousPaletteBack) {
  auto context = newContext();
  HDC dc = CreateCompatibleDC(nullptr);
  LOGPALETTE* record = kv_create_logpalette(1);
  HPALETTE palette = CreatePalette(record);
  ASSERT_NE(palette, nullptr);
  context->hdc = dc;
  context->palette = palette;
  context->palette_record = record;
  // SelectPalette returns the palette selected until now, which release needs in order to put it
  // back.
  context->previous_palette = SelectPalette(dc, palette, FALSE);
  ASSERT_NE(context->previous_palette, nullptr);
  // Copied out first, so the later check does not depend on what release leaves in the context.
  const HPALETTE previous = context->previous_palette;

  kv_purge_logpalette(context.get());
  // GetObjectType gives 0 for a handle that no longer names an object, so the palette was deleted.
  EXPECT_EQ(GetObjectType(palette), 0u);
  EXPECT_EQ(context->palette, nullptr);
  EXPECT_EQ(context->palette_record, nullptr);
  // The call returns the palette it replaces. Getting previous back means that release had already
  // selected it, and that the device context is still usable.
  EXPECT_EQ(SelectPalette(dc, previous, FALSE), previous);
  DeleteDC(dc);
}

TEST(ScreenContext, PaletteReleaseWithoutWindowOnlyDeletesThePalette) {
  auto context = newContext();
  LOGPALETTE* record = kv_create_logpalette(1);
  HPALETTE palette = CreatePalette(record);
  // CreatePalette makes its own copy of the entries, so the record can go at once; the context is
  // left without one here.
  std::free(record);
  context->palette = palette;
  context->previous_palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  kv_purge_logpalette(context.get());
  EXPECT_EQ(GetObjectType(palette), 0u);
}

// (x, y, z) mapped by a block transform.
pnt_3d mapped(const scrn_glb& context, pnt_3d p) {
  pnt_3d out;
  kv_transformpnt3d(context.blk_matrix, &p, &out);
  return out;
}

// Gives each test an insert with unit scales and a normal along z, so that a test sets only the
// values it is about.
class BlockMatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    insert_ent* record = kv_create_insert_ent();
    record->xscale = record->yscale = record->zscale = 1.0;
    // From here the record is reached through the entity, which is what record() relies on for its
    // cast.
    kv_set_entity_geometry(insert.get(), ENTITY_INSERT, record);
    insert->coordsys = {0.0, 0.0, 1.0};
  }
  insert_ent& record() { return *static_cast<insert_ent*>(insert->geometry); }

  ContextPtr context = newContext();
  EntityPtr insert{kv_create_entity()};
};

// A small tolerance is needed because a rotation by 90 degrees goes through sine and cosine, which
// do not come out as exact zeros.
void expectPoint(const pnt_3d& actual, const pnt_3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST_F(BlockMatrix, ScalesAndReflectsAboutTheInsertionPoint) {
  record().xscale = 2.0;
  record().yscale = -3.0;
  context->blk_insert_pnt = {10.0, 0.0, 0.0};
  kv_set_block_matrix(context.get(), insert.get());
  // Worked for (1, 2, 3): x is 10 + 2 * 1 = 12, y is -3 * 2 = -6, and z stays 3. The negative y
  // scale mirrors the point.
  for (const pnt_3d p : {pnt_3d{0, 0, 0}, pnt_3d{1, 2, 3}, pnt_3d{-4, 0.5, -1}})
    expectPoint(mapped(*context, p), {10.0 + 2.0 * p.x, -3.0 * p.y, p.z});
}

TEST_F(BlockMatrix, RotatesAndComposesBeforeTheEnclosingTransform) {
  record().rotangle = 90.0;
  // The point below has z 1 and is expected at 2, not -2: for z only the size of the scale counts,
  // unlike the mirroring y scale above.
  record().zscale = -2.0;
  // The base is taken off before scaling and turning, so it is the block point that lands on the
  // insertion point.
  context->blk_base = {1.0, 0.0, 0.0};
  context->blk_insert_pnt = {5.0, 5.0, 0.0};
  kv_set_block_matrix(context.get(), insert.get());
  // (2, 0) lies 1 right of the base: turned a quarter about (5, 5) it is 1 up.
  expectPoint(mapped(*context, {2.0, 0.0, 1.0}), {5.0, 6.0, 2.0});

  // A nested reference applies its own placement first.
  context->blk_nested = 1;
  record().rotangle = 0.0;
  record().zscale = 1.0;
  context->blk_base = {0.0, 0.0, 0.0};
  // The nested move takes (1, 0, 0) to (2, 0, 0), and the enclosing transform, still in blk_matrix
  // from the first call, takes that to (5, 6, 0). In the other order the result would be (6, 5,
  // 0).
  context->blk_insert_pnt = {1.0, 0.0, 0.0};
  kv_set_block_matrix(context.get(), insert.get());
  expectPoint(mapped(*context, {1.0, 0.0, 0.0}), {5.0, 6.0, 0.0});

  // A null entity or context must simply be passed over; there is no result to compare.
  kv_set_block_matrix(context.get(), nullptr);
  kv_set_block_matrix(nullptr, insert.get());
}

}  // namespace
