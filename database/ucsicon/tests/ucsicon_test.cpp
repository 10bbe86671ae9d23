// The UCS icon built in a new drawing, checked against the icon's tables.

#include "database/drawing/icon_block_spares.h"
#include "database/kvblock.h"
#include "database/kvstore.h"
#include "database/kvucsicon.h"
#include "database/tests/database_fixture.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Stroke = std::array<double, 6>;

// One expected view. The values are written out here instead of being read from kv::iconShapes(),
// so a change in the library's tables makes the tests fail.
struct View {
  std::string name;
  std::function<pnt_3d(double, double)> place;
  // Start x, y, z and then end x, y, z, in the order the lines follow the outline in the block.
  std::vector<Stroke> strokes;
};

// The first point is not repeated at the end, since the polyline's closed flag joins them. All
// coordinates are multiples of 1/8 and so exact in binary, which lets the test compare them with
// ==.
const double kOutline[18][2] = {
    {0, 0.125},  {0.125, 0.125}, {0.125, 0},  {0.375, 0},    {0.375, 0.125}, {0.75, 0.125},
    {0.75, 0},   {1, 0.25},      {0.75, 0.5}, {0.75, 0.375}, {0.375, 0.375}, {0.375, 0.75},
    {0.5, 0.75}, {0.25, 1},      {0, 0.75},   {0.125, 0.75}, {0.125, 0.375}, {0, 0.375}};

// The order matters: blocks and inserts are matched to these views by position, with the plan view
// at index 0.
const std::vector<View>& views() {
  static const std::vector<View> all = {
      {"ZIZEVORUD",
       [](double u, double v) {
         return pnt_3d{u, v, 0};
       },
       {{.625, .1875, 0, .875, .3125, 0},
        {.625, .3125, 0, .875, .1875, 0},
        {.1875, .875, 0, .25, .75, 0},
        {.3125, .875, 0, .25, .75, 0},
        {.25, .625, 0, .25, .75, 0},
        {.1875, .375, 0, .1875, .125, 0},
        {.1875, .125, 0, .25, .25, 0},
        {.25, .25, 0, .3125, .125, 0},
        {.3125, .125, 0, .3125, .375, 0}}},
      {"ZIZEVORUD_RIGHT",
       [](double u, double v) {
         // u runs along y and v along z, so the arrow tip (1, 0.25) lands at (0, 1, 0.25).
         return pnt_3d{0, u, v};
       },
       {{0, .75, .25, 0, .875, .3125},
        {0, .75, .25, 0, .875, .1875},
        {0, .75, .25, 0, .625, .25},
        {0, .1875, .875, 0, .3125, .875},
        {0, .3125, .875, 0, .1875, .625},
        {0, .1875, .625, 0, .3125, .625},
        {0, .1875, .375, 0, .1875, .125},
        {0, .1875, .125, 0, .25, .25},
        {0, .25, .25, 0, .3125, .125},
        {0, .3125, .125, 0, .3125, .375}}},
      {"ZIZEVORUD_FRONT",
       [](double u, double v) {
         // u stays on x and v goes to z, so (1, 0.25) lands at (1, 0, 0.25).
         return pnt_3d{u, 0, v};
       },
       {{.625, 0, .1875, .875, 0, .3125},
        {.625, 0, .3125, .875, 0, .1875},
        {.1875, 0, .875, .3125, 0, .875},
        {.3125, 0, .875, .1875, 0, .625},
        {.1875, 0, .625, .3125, 0, .625},
        {.1875, 0, .375, .1875, 0, .125},
        {.1875, 0, .125, .25, 0, .25},
        {.25, 0, .25, .3125, 0, .125},
        {.3125, 0, .125, .3125, 0, .375}}},
      {"ZIZEVORUD_LEFT",
       [](double u, double v) {
         // The same plane as the right view; the two differ only in their letter strokes.
         return pnt_3d{0, u, v};
       },
       {{0, .75, .25, 0, .875, .3125},
        {0, .75, .25, 0, .875, .1875},
        {0, .75, .25, 0, .625, .25},
        {0, .1875, .875, 0, .3125, .875},
        {0, .1875, .875, 0, .3125, .625},
        {0, .1875, .625, 0, .3125, .625},
        {0, .3125, .375, 0, .3125, .125},
        {0, .3125, .125, 0, .25, .375},
        {0, .25, .375, 0, .1875, .125},
        {0, .1875, .125, 0, .1875, .375}}},
      {"ZIZEVORUD_BACK",
       [](double u, double v) {
         // The same plane as the front view, again with its own strokes.
         return pnt_3d{u, 0, v};
       },
       {{.625, 0, .1875, .875, 0, .3125},
        {.625, 0, .3125, .875, 0, .1875},
        {.1875, 0, .875, .3125, 0, .875},
        {.1875, 0, .875, .3125, 0, .625},
        {.1875, 0, .625, .3125, 0, .625},
        {.1875, 0, .375, .1875, 0, .125},
        {.1875, 0, .125, .25, 0, .25},
        {.25, 0, .25, .3125, 0, .125},
        {.3125, 0, .125, .3125, 0, .375}}},
      {"ZIZEVORUD_BOTTOM",
       [](double u, double v) {
         // A half turn about (0.5, 0.5): the tip (1, 0.25) lands at (0, 0.75, 0).
         return pnt_3d{1 - u, 1 - v, 0};
       },
       {{.125, .8125, 0, .375, .6875, 0},
        {.125, .6875, 0, .375, .8125, 0},
        {.6875, .125, 0, .75, .25, 0},
        {.8125, .125, 0, .75, .25, 0},
        {.75, .25, 0, .75, .375, 0},
        {.6875, .625, 0, .6875, .875, 0},
        {.6875, .875, 0, .75, .6875, 0},
        {.75, .6875, 0, .8125, .875, 0},
        {.8125, .875, 0, .8125, .625, 0}}},
  };
  return all;
}

// Gathers the items so that tests can index them. The size comes from walking the list, not from
// its stored count.
std::vector<const list_item*> items(const list_hdr* list) {
  std::vector<const list_item*> all;
  for (const list_item* item : vorn::items(list)) all.push_back(item);
  return all;
}

// The icon builder itself writes only the layer and line type, so the remaining checks cover what
// a newly created entity carries.
void expectIconEntity(const entity& e) {
  EXPECT_STREQ(e.layer, "ZIZEVORUD");
  EXPECT_STREQ(e.line_style, "CONTINUOUS");
  EXPECT_EQ(e.color, 256);
  EXPECT_EQ(e.coordsys.z, 1.0);
  EXPECT_EQ(e.lscale, 1.0);
}

using UcsIconTest = ScreenDatabaseTest;

TEST_F(UcsIconTest, SixBlocksFromTheTables) {
  ASSERT_EQ(kv_construct_ucsicon(context), 1);
  const auto blocks = items(db->blocks);
  // An assertion, because the loop below indexes views() by block position.
  ASSERT_EQ(blocks.size(), views().size());
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const View& view = views()[b];
    SCOPED_TRACE(view.name);
    const auto* block = static_cast<const block_ent*>(blocks[b]->data);
    EXPECT_EQ(block->name, view.name);
    EXPECT_STREQ(block->layer, "ZIZEVORUD");
    // The builder sets no handle; the block gets one when it joins the drawing.
    EXPECT_EQ(block->handle != 0, true);

    const auto entities = items(block->entities);
    // The outline comes first and the strokes after it: nine strokes in the plan view make ten
    // entities.
    ASSERT_EQ(entities.size(), 1 + view.strokes.size());
    ASSERT_EQ(entities[0]->datatype, ENTITY_POLYLINE);
    const auto* outline = static_cast<const entity*>(entities[0]->data);
    expectIconEntity(*outline);
    const auto* polyline = static_cast<const polyline_ent*>(outline->geometry);
    // The closed and the 3D flag together.
    EXPECT_EQ(polyline->flags, 9);
    EXPECT_EQ(polyline->vertices_follow, 1);
    const auto vertices = items(polyline->vertices);
    ASSERT_EQ(vertices.size(), 18u);
    for (std::size_t k = 0; k < 18; ++k) {
      const auto* v = static_cast<const entity*>(vertices[k]->data);
      expectIconEntity(*v);
      const auto* vertex = static_cast<const vertex_ent*>(v->geometry);
      const pnt_3d want = view.place(kOutline[k][0], kOutline[k][1]);
      EXPECT_EQ(vertices[k]->datatype, ENTITY_VERTEX);
      EXPECT_EQ(vertex->flags, 32);
      EXPECT_EQ(vertex->bulge, 0.0);
      EXPECT_TRUE(vertex->pnt.x == want.x && vertex->pnt.y == want.y && vertex->pnt.z == want.z)
          << "vertex " << k;
    }
    for (std::size_t s = 0; s < view.strokes.size(); ++s) {
      // Stroke s sits at s + 1, behind the outline.
      ASSERT_EQ(entities[s + 1]->datatype, ENTITY_LINE);
      const auto* e = static_cast<const entity*>(entities[s + 1]->data);
      expectIconEntity(*e);
      const auto* line = static_cast<const line_ent*>(e->geometry);
      const Stroke got = {line->start.x, line->start.y, line->start.z,
                          line->end.x,   line->end.y,   line->end.z};
      EXPECT_EQ(got, view.strokes[s]) << "stroke " << s;
    }
  }

  const auto inserts = items(db->ucsicon_list);
  ASSERT_EQ(inserts.size(), 6u);
  for (std::size_t k = 0; k < inserts.size(); ++k) {
    const auto* e = static_cast<const entity*>(inserts[k]->data);
    const auto* insert = static_cast<const insert_ent*>(e->geometry);
    EXPECT_EQ(inserts[k]->datatype, ENTITY_INSERT);
    EXPECT_EQ(insert->name, views()[k].name);
    // Only the plan view is inserted at double size.
    EXPECT_EQ(insert->yscale, k == 0 ? 2.0 : 1.0);
    EXPECT_EQ(insert->attribs, nullptr);
    expectIconEntity(*e);
  }
  // The first view built becomes the context's current icon, and its block name is recorded with
  // it.
  EXPECT_EQ(context->ucsicon_insert, inserts[0]->data);
  EXPECT_STREQ(context->ucsicon_block, "ZIZEVORUD");
  // The inserts live in a list of their own and must not show up among the drawing's entities.
  EXPECT_EQ(db->entities->count, 0);

  // A second call finds each block by name and adds neither block nor insert, yet still returns 1.
  ASSERT_EQ(kv_construct_ucsicon(context), 1);
  EXPECT_EQ(items(db->blocks).size(), 6u);
  EXPECT_EQ(items(db->ucsicon_list).size(), 6u);
}

TEST_F(UcsIconTest, InsertsFoundScaledAndMovedByBlockName) {
  kv_construct_ucsicon(context);
  entity* front = kv_get_ucsicon(context, "ZIZEVORUD_FRONT");
  ASSERT_NE(front, nullptr);
  EXPECT_STREQ(static_cast<insert_ent*>(front->geometry)->name, "ZIZEVORUD_FRONT");
  // The lookup also makes the item found the list's current one.
  EXPECT_EQ(db->ucsicon_list->current->data, front);
  // Block names are matched with regard to case.
  EXPECT_EQ(kv_get_ucsicon(context, "zizevorud_front"), nullptr);
  EXPECT_EQ(kv_get_ucsicon(nullptr, "ZIZEVORUD"), nullptr);

  // The setters write into this record in place, so the pointer shows their effect without another
  // lookup.
  const auto* record = static_cast<insert_ent*>(front->geometry);
  EXPECT_EQ(kv_set_ucsicon_scale(context, "ZIZEVORUD_FRONT", 0.0), 0.0);
  EXPECT_EQ(record->xscale, 1.0);
  // 1.0 reports success; it is not the former scale, though that happens to be 1.0 here as well.
  EXPECT_EQ(kv_set_ucsicon_scale(context, "ZIZEVORUD_FRONT", 3.5), 1.0);
  EXPECT_EQ(record->xscale, 3.5);
  EXPECT_EQ(record->zscale, 3.5);
  EXPECT_EQ(kv_set_ucsicon_scale(context, "NONE", 3.5), 0.0);

  const pnt_3d to{4, 5, 6};
  pnt_3d previous{9, 9, 9};
  EXPECT_EQ(kv_set_ucsicon_insert_pnt(&previous, context, "ZIZEVORUD_FRONT", &to), &previous);
  EXPECT_EQ(previous.x, 0.0);
  EXPECT_EQ(record->insertpnt.z, 6.0);
  // Moving to the same point again returns the target of the first move, (4, 5, 6).
  kv_set_ucsicon_insert_pnt(&previous, context, "ZIZEVORUD_FRONT", &to);
  EXPECT_EQ(previous.y, 5.0);
  // Filled with nines so that the zeros expected below can only come from the call.
  previous = {9, 9, 9};
  kv_set_ucsicon_insert_pnt(&previous, context, "MISSING", &to);
  EXPECT_TRUE(previous.x == 0.0 && previous.y == 0.0 && previous.z == 0.0);
}

TEST_F(UcsIconTest, SettingTheIcon) {
  kv_construct_ucsicon(context);
  entity* plan = context->ucsicon_insert;
  entity* back = kv_get_ucsicon(context, "ZIZEVORUD_BACK");
  // A null insert changes nothing, and null is returned in place of the current icon.
  EXPECT_EQ(kv_set_ucsicon(context, nullptr), nullptr);
  EXPECT_EQ(context->ucsicon_insert, plan);
  // The insert that was current is handed back.
  EXPECT_EQ(kv_set_ucsicon(context, back), plan);
  EXPECT_STREQ(context->ucsicon_block, "ZIZEVORUD_BACK");
}

TEST_F(UcsIconTest, ExistingBlockIsNotBuiltAgain) {
  block_ent* own = kv_create_block_ent();
  // An empty block under one of the icon's names, present before the icon is built.
  kv_set_block_name("ZIZEVORUD_LEFT", own);
  kv_update_block_list(db, UPDATE_ADD, own);
  kv_construct_ucsicon(context);
  // Five blocks built and the one already there.
  EXPECT_EQ(items(db->blocks).size(), 6u);
  EXPECT_EQ(kv_find_block(db, "ZIZEVORUD_LEFT"), own);
  // The existing block is left empty rather than filled with the outline and strokes.
  EXPECT_EQ(kv_get_block_entities(own), nullptr);
  // build() stops before making the insert as well, so this view has none and cannot be found by
  // its block name.
  EXPECT_EQ(items(db->ucsicon_list).size(), 5u);
  EXPECT_EQ(kv_get_ucsicon(context, "ZIZEVORUD_LEFT"), nullptr);
}

// A drawing with its screen context, freed with it.
struct Drawing {
  Drawing() : area(kv_create_data_area()), context(kv_create_scrn_glb()) {
    context->drawing = area;
  }
  ~Drawing() {
    // The context goes first, while the drawing it points at still exists.
    kv_purge_scrn_glb(context);
    kv_purge_data_area(area);
  }
  // A copy would free the same area and context a second time.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  block_ent* block(const char* name) const { return kv_find_block(area, name); }
  // Position 0 is the outline and strokes start at 1. The block must exist and hold that many
  // entities.
  entity* entityOf(const char* name, std::size_t at) const {
    return static_cast<entity*>(items(block(name)->entities)[at]->data);
  }

  data_area* area;
  scrn_glb* context;
};

// What a reader finds of a drawing: its file's bytes and where the cursors of its
// blocks' lists stand.
std::vector<std::uint8_t> seen(const Drawing& drawing) {
  // The process id keeps test runs at the same time from sharing the file.
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / ("icon_" + std::to_string(::getpid()) + ".kvs");
  EXPECT_EQ(kv_write_kvstore(path.string().c_str(), drawing.context), 1);
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  file.close();
  std::filesystem::remove(path);
  for (const list_item* item : items(drawing.area->blocks)) {
    const auto* block = static_cast<const block_ent*>(item->data);
    const auto entities = items(block->entities);
    // Relies on the outline being the block's first entity, so this works only for drawings whose
    // blocks all hold the icon.
    const auto* outline = static_cast<const polyline_ent*>(
        static_cast<const entity*>(entities.front()->data)->geometry);
    for (const list_hdr* list : {block->entities, outline->vertices}) {
      const auto all = items(list);
      // A list without a current item yields its length, as find then returns the end: a block of
      // ten entities gives 10, against 0 for a cursor at the head.
      bytes.push_back(static_cast<std::uint8_t>(std::find(all.begin(), all.end(), list->current) -
                                                all.begin()));
    }
  }
  return bytes;
}

// The spares emptied, so that the next icon is built afresh.
void dropSpares() {
  // Taking a spare passes its ownership to the caller, hence the purge. The inner loop repeats
  // until no spare is left under the name.
  for (const View& view : views())
    while (block_ent* spare = kv::takeIconBlock(view.name.c_str())) kv_purge_block(spare);
}

// A drawing freed leaves its icon's blocks to the next drawing that builds the icon,
// which takes each only when it holds what building gives, whatever was changed in it.
TEST(UcsIconSpares, AnIconMadeOfAFreedDrawingsBlocksIsTheIconBuilt) {
  // Earlier tests in the same process may have left spares, and the reference must come from
  // blocks built anew.
  dropSpares();
  std::vector<std::uint8_t> built;
  {
    Drawing fresh;
    ASSERT_EQ(kv_construct_ucsicon(fresh.context), 1);
    // The reference that each drawing below is held against.
    built = seen(fresh);
    dropSpares();
  }
  struct Change {
    const char* what;
    // Applied to the drawing that is about to be freed; null stands for no change.
    std::function<void(const Drawing&)> make;
  };
  const auto vertexOf = [](const Drawing& drawing, const char* name, std::size_t at) {
    const auto* outline = static_cast<const polyline_ent*>(drawing.entityOf(name, 0)->geometry);
    return static_cast<entity*>(items(outline->vertices)[at]->data);
  };
  const Change changes[] = {
      {"nothing", nullptr},
      {"a stroke's end",
       [](const Drawing& d) {
         // Entity 3 is the third stroke, whose end lies at x = 0 and moves to 1.
         static_cast<line_ent*>(d.entityOf("ZIZEVORUD_LEFT", 3)->geometry)->end.x += 1;
       }},
      {"a vertex's bulge",
       [&](const Drawing& d) {
         static_cast<vertex_ent*>(vertexOf(d, "ZIZEVORUD", 5)->geometry)->bulge = 0.5;
       }},
      {"an outline's flags",
       [](const Drawing& d) {
         // Drops from 9 to 1, so the outline is no longer marked as 3D.
         static_cast<polyline_ent*>(d.entityOf("ZIZEVORUD_BACK", 0)->geometry)->flags = 1;
       }},
      {"a stroke's colour", [](const Drawing& d) { d.entityOf("ZIZEVORUD_FRONT", 2)->color = 1; }},
      {"a vertex's box", [&](const Drawing& d) { vertexOf(d, "ZIZEVORUD_RIGHT", 0)->bdry[3] = 2; }},
      {"a block's base point",
       [](const Drawing& d) { d.block("ZIZEVORUD_BOTTOM")->basepnt.z = 1; }},
      {"a block's cursor",
       [](const Drawing& d) { ll_set_list_currpntr(d.block("ZIZEVORUD")->entities, LL_HEAD); }},
      {"a vertex list's cursor",
       [](const Drawing& d) {
         auto* outline = static_cast<polyline_ent*>(d.entityOf("ZIZEVORUD_LEFT", 0)->geometry);
         // Alters no entity at all, only the list's cursor, which the comparison of lists also
         // covers.
         ll_set_list_currpntr(outline->vertices, LL_HEAD);
       }},
      {"a stroke too many",
       [](const Drawing& d) {
         // Gives the block eleven entities where building gives ten, so the counts already differ.
         entity* extra = kv_create_entity();
         line_ent* line = kv_create_line_ent();
         kv_set_entity_geometry(extra, ENTITY_LINE, line);
         kv_add_block_entlist_item(d.block("ZIZEVORUD_FRONT"), LL_TAIL, extra, ENTITY_LINE);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // These blocks outlive their drawing only as spares, and a rejected one is gone. The pointers
    // are therefore compared by address and never followed.
    std::vector<const block_ent*> left;
    {
      Drawing freed;
      ASSERT_EQ(kv_construct_ucsicon(freed.context), 1);
      if (change.make) change.make(freed);
      // Noted after the change and before the closing brace frees the drawing.
      for (const View& view : views()) left.push_back(freed.block(view.name.c_str()));
    }
    {
      Drawing made;
      // Takes the spares just left: a changed one is discarded and its view built anew, while
      // unchanged ones are reused.
      ASSERT_EQ(kv_construct_ucsicon(made.context), 1);
      // The result must match the reference whichever way each block was obtained.
      EXPECT_EQ(seen(made), built);
      // Unchanged, the freed drawing's blocks are the ones taken.
      for (std::size_t v = 0; v < views().size() && change.make == nullptr; ++v)
        EXPECT_EQ(made.block(views()[v].name.c_str()), left[v]) << views()[v].name;
    }
    // The drawing just closed left its own blocks behind; dropping them lets the next change start
    // without spares.
    dropSpares();
  }
}

}  // namespace
