// The version a sketch is saved in: version 23, which a reader built to that format reads
// whole, unless the sketch holds what version 23 loses; then the lowest written version that holds
// it, which that reader refuses and the program reads back whole.

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_versions.h"
#include "app/model/storage/tests/sketch_file_fixture.h"
#include "app/model/storage/tests/version23_reader.h"
#include "database/kvtext.h"

namespace {

using vorn::FormatChange;
using vorn::TSketchPage;
// Default-constructed and so empty: a case marked with it uses no later change and is expected in
// kSketchFileVersion.
constexpr std::optional<FormatChange> kPlain;

// The helpers add to whichever drawing vorn::CurrentDataArea() gives, while the cases look for the
// result on the first page of the sketch read back. They fit together only while the first page is
// the current one, so a change to buildSketch must leave it so.
class NewestVersionTest : public SketchFileTest {
 protected:
  // Geometry is set before the record joins the drawing's entity list. lastOf relies on the record
  // landing at that list's tail, so a case that adds several things can check just the last of
  // them.
  static entity* append(entity* record, std::int32_t type, void* geometry) {
    kv_set_entity_geometry(record, type, geometry);
    kv_update_entity_list(vorn::CurrentDataArea(), 0, record);
    return record;
  }
  // The layer name is copied without a length check, so it must fit the record's layer field.
  static entity* addLine(const pnt_3d& extrusion, const char* layer = "0") {
    entity* record = kv_create_default_entity(vorn::CurrentDataArea());
    record->coordsys = extrusion;
    std::strcpy(record->layer, layer);
    auto* line = kv_create_line_ent();
    line->end = {4, 3, 0};
    return append(record, ENTITY_LINE, line);
  }
  // The insertion point (1, 2) and the alignment point (7, 2) differ in x, so a case can tell by x
  // alone which of them came back. The returned text already belongs to the drawing.
  static text_ent& addEngineText(std::int32_t direction, std::int32_t hjust, std::int32_t vjust) {
    auto* text = kv_create_text_ent();
    const pnt_3d at{1, 2, 0}, aligned{7, 2, 0};
    kv_set_text_ent(&at, 1, "Plan", 0, 1, 0, "STANDARD", direction, hjust, vjust, &aligned, text);
    append(kv_create_default_entity(vorn::CurrentDataArea()), ENTITY_TEXT, text);
    return *text;
  }
  // A block of one line with its insert, the transparency byte as given.
  static block_ent& addBlock(char transparent) {
    block_ent* block = kv_create_block_ent();
    std::strcpy(block->name, "DOOR");
    // Transparency has no field of its own: it is one byte inside alt_name, so the write has to
    // stay clear of the name copied into the block above.
    block->alt_name[vorn::kBlockTransparencyByte] = transparent;
    entity* line = kv_create_default_entity(vorn::CurrentDataArea());
    kv_set_entity_geometry(line, ENTITY_LINE, kv_create_line_ent());
    // The line goes straight into the block's own list. Passing it through append would put it on
    // the page instead.
    block->entities = ll_create_list();
    ll_add_list_item(block->entities, LL_TAIL, line, ENTITY_LINE);
    // The block joins the drawing before the insert that refers to it by the name DOOR. The insert
    // goes last, which leaves it at the tail of the entity list, where the case with columns and
    // rows picks it up.
    kv_update_block_list(vorn::CurrentDataArea(), 0, block);
    auto* insert = kv_create_insert_ent();
    std::strcpy(insert->name, "DOOR");
    insert->xscale = insert->yscale = insert->zscale = 1;
    append(kv_create_default_entity(vorn::CurrentDataArea()), ENTITY_INSERT, insert);
    return *block;
  }
  // A line is put on WALLS as well as a table entry, so the layer is named by an entity. With
  // flags 0, colour 0 and CONTINUOUS the sketch still counts as plain, and WALLS must be found
  // again after reading; another flag, colour or line type calls for a newer version.
  static layer_tbl& addLayer(std::int32_t flags, std::int32_t color, const char* lineType) {
    addLine({0, 0, 1}, "WALLS");
    layer_tbl* layer = kv_create_layer_tbl("WALLS");
    kv_set_layer_tbl("WALLS", flags, color, lineType, layer);
    kv_update_layer_table(vorn::CurrentDataArea(), 0, layer);
    return *layer;
  }

  // The first page's last entity.
  static const entity& lastOf(const TSketchPage& page) {
    // The list must hold at least one entity, since its tail is read without a test.
    return *static_cast<const entity*>(page.DataArea->entities->tail->data);
  }
  // Gives null when no layer has exactly this name, which is why the cases assert on the result
  // before they read its fields.
  static const layer_tbl* layerOf(const TSketchPage& page, const char* name) {
    for (const list_item* item : vorn::ListItems(page.DataArea->layer_list))
      if (std::strcmp(static_cast<const layer_tbl*>(item->data)->name, name) == 0)
        return static_cast<const layer_tbl*>(item->data);
    return nullptr;
  }
  // The window's sketch replaced by a new one of one page.
  void freshSketch() {
    // The old sketch goes first, and until the block is given the new one its pointer is stale, so
    // nothing may use the window's sketch in between. The page pointer is renewed too, because the
    // old page belonged to the deleted sketch.
    delete held();
    sketch = new vorn::TSketchFile(state);
    instance().Block->SketchFile = sketch;
    page = addPage();
  }
  static std::uint8_t versionOf(const std::filesystem::path& file) {
    // The saved file is one raw deflate stream, so it is inflated before the version can be read
    // at offset 17. A single byte is taken, which serves for versions up to 255; content shorter
    // than 18 bytes makes at() throw.
    return vorn::InflateRaw(readBytes(file))->at(17);
  }
};

// Each case adds to the sketch of buildSketch; a plain one is what version 23 holds whole.
TEST_F(NewestVersionTest, ASketchIsWrittenInVersion23UnlessItHoldsMore) {
  // The additions are stored as functions because each must run on the sketch built for its own
  // turn in the loop below, not when this table is made.
  const struct {
    const char* what;
    std::function<void()> add;
    // The last change of the version table that the sketch uses, or none after version 23.
    std::optional<FormatChange> uses;
    // Receives the first page of the sketch read back, not the one that was built. A failed ASSERT
    // in here leaves just this function, and the loop goes on to the next case.
    std::function<void(const TSketchPage&)> expect;
  } cases[] = {
      {"nothing more", [] {}, kPlain, [](const TSketchPage&) {}},
      {"a line in the world's plane",
       [] {
         addLine({0, 0, 1});
       },
       kPlain, [](const TSketchPage& page) { EXPECT_EQ(lastOf(page).coordsys.z, 1); }},
      {"a line of no extrusion",
       [] {
         // A zero vector gives no direction. It does not call for a newer version, and it comes
         // back as the world's plane, z = 1.
         addLine({0, 0, 0});
       },
       kPlain, [](const TSketchPage& page) { EXPECT_EQ(lastOf(page).coordsys.z, 1); }},
      {"a text set left, its unused alignment point elsewhere", [] { addEngineText(0, 0, 0); },
       kPlain,
       [](const TSketchPage& page) {
         // The unused alignment point has x = 7, so 1 shows that the text kept its insertion
         // point.
         EXPECT_EQ(static_cast<const text_ent*>(lastOf(page).geometry)->insertpnt.x, 1);
       }},
      {"an opaque block", [] { addBlock(0); }, kPlain, [](const TSketchPage&) {}},
      {"a layer as a page read makes it", [] { addLayer(0, 0, "CONTINUOUS"); }, kPlain,
       [](const TSketchPage& page) { EXPECT_NE(layerOf(page, "WALLS"), nullptr); }},
      {"a line under a downward extrusion",
       [] {
         // Only the sign differs from the plain line above, and that is enough to need the newer
         // version.
         addLine({0, 0, -1});
       },
       FormatChange::WholeExtrusion,
       [](const TSketchPage& page) { EXPECT_EQ(lastOf(page).coordsys.z, -1); }},
      {"a layer switched off", [] { addLayer(KV_LAYER_OFF, 0, "CONTINUOUS"); },
       FormatChange::LayerTable,
       [](const TSketchPage& page) {
         ASSERT_NE(layerOf(page, "WALLS"), nullptr);
         EXPECT_EQ(layerOf(page, "WALLS")->flags, KV_LAYER_OFF);
       }},
      {"a layer of its own colour and line type", [] { addLayer(0, 5, "DASHED"); },
       FormatChange::LayerTable,
       [](const TSketchPage& page) {
         ASSERT_NE(layerOf(page, "WALLS"), nullptr);
         EXPECT_EQ(layerOf(page, "WALLS")->color, 5);
         EXPECT_STREQ(layerOf(page, "WALLS")->linetype, "DASHED");
       }},
      {"a text set right on its alignment point", [] { addEngineText(0, 2, 0); },
       FormatChange::TextPlacement,
       [](const TSketchPage& page) {
         const auto& text = *static_cast<const text_ent*>(lastOf(page).geometry);
         EXPECT_EQ(text.hjust, 2);
         // With hjust 2 the alignment point places the text, so (7, 2) is what has to survive
         // here.
         EXPECT_EQ(text.alignpnt.x, 7);
         EXPECT_EQ(text.alignpnt.y, 2);
       }},
      {"a text hanging from its top", [] { addEngineText(0, 0, 3); }, FormatChange::TextPlacement,
       [](const TSketchPage& page) {
         EXPECT_EQ(static_cast<const text_ent*>(lastOf(page).geometry)->vjust, 3);
       }},
      {"a text written backwards and upside down", [] { addEngineText(6, 0, 0); },
       FormatChange::TextPlacement,
       [](const TSketchPage& page) {
         // 6 is 2 + 4, two bits set at once for the two properties the case names, so losing
         // either one changes the number.
         EXPECT_EQ(static_cast<const text_ent*>(lastOf(page).geometry)->direction, 6);
       }},
      {"a transparent block", [] { addBlock(1); }, FormatChange::TextPlacement,
       [](const TSketchPage& page) {
         const block_ent* block = vorn::FindBlockByName(page.DataArea, "DOOR");
         ASSERT_NE(block, nullptr);
         EXPECT_EQ(block->alt_name[vorn::kBlockTransparencyByte], 1);
       }},
      {"a block holding a centred text",
       [] {
         block_ent& block = addBlock(0);
         addEngineText(0, 1, 0);
         // The text was added to the page by the helper, so it is taken off the page's tail and
         // handed to the block: the record moves and is not copied. The page itself is then plain,
         // and the version must be found by looking inside blocks as well.
         ll_add_list_item(block.entities, LL_TAIL,
                          ll_delete_list_item(vorn::CurrentDataArea()->entities, LL_TAIL, LL_TAIL),
                          ENTITY_TEXT);
       },
       FormatChange::TextPlacement,
       [](const TSketchPage& page) {
         const block_ent* block = vorn::FindBlockByName(page.DataArea, "DOOR");
         ASSERT_NE(block, nullptr);
         const auto& record = *static_cast<const entity*>(block->entities->tail->data);
         ASSERT_EQ(record.entity_type, ENTITY_TEXT);
         EXPECT_EQ(static_cast<const text_ent*>(record.geometry)->hjust, 1);
       }},
      {"a circle whose centre stands above its plane",
       [] {
         auto* circle = kv_create_circle_ent();
         circle->centre = {3, 4, 2};
         circle->radius = 1;
         append(kv_create_default_entity(vorn::CurrentDataArea()), ENTITY_CIRCLE, circle);
       },
       FormatChange::WholeFigures,
       [](const TSketchPage& page) {
         EXPECT_EQ(static_cast<const circle_ent*>(lastOf(page).geometry)->centre.z, 2);
       }},
      {"an insert of two columns and three rows",
       [] {
         addBlock(0);
         // addBlock appended the insert last, so the tail's geometry can be cast to an insert.
         // Adding anything between the two steps would make this cast wrong.
         auto& insert = *static_cast<insert_ent*>(
             static_cast<entity*>(vorn::CurrentDataArea()->entities->tail->data)->geometry);
         insert.columns = 2, insert.rows = 3, insert.column_spacing = 4, insert.row_spacing = 5;
       },
       FormatChange::WholeFigures,
       [](const TSketchPage& page) {
         const auto& insert = *static_cast<const insert_ent*>(lastOf(page).geometry);
         EXPECT_EQ(std::make_tuple(insert.columns, insert.rows, insert.column_spacing,
                                   insert.row_spacing),
                   std::make_tuple(2, 3, 4.0, 5.0));
       }},
      {"a spline of four control points",
       [] {
         auto* spline = kv_create_spline_ent();
         spline->degree = 3;
         for (double x : {0.0, 1.0, 2.0, 3.0}) {
           pnt_3d* point = kv_create_pnt_3d();
           *point = {x, x * x, 0};
           ll_add_list_item(&spline->ctrl, LL_TAIL, point, LL_PNT_3D);
         }
         // A spline of degree 3 with 4 control points takes 4 + 3 + 1 = 8 knots. Repeating each
         // end value four times makes the curve start and end on its outer control points.
         for (double knot : {0, 0, 0, 0, 1, 1, 1, 1}) {
           double* number = kv_create_rnumber();
           *number = knot;
           ll_add_list_item(&spline->knots, LL_TAIL, number, LL_RNUMBER);
         }
         append(kv_create_default_entity(vorn::CurrentDataArea()), ENTITY_SPLINE, spline);
       },
       FormatChange::WholeFigures,
       [](const TSketchPage& page) {
         ASSERT_EQ(lastOf(page).entity_type, ENTITY_SPLINE);
         const auto& spline = *static_cast<const spline_ent*>(lastOf(page).geometry);
         EXPECT_EQ(spline.degree, 3);
         EXPECT_EQ(ll_get_list_count(&spline.ctrl), 4);
         EXPECT_EQ(ll_get_list_count(&spline.knots), 8);
         // The points follow y = x * x, so the last one, x = 3, must have y = 9; this shows that
         // the order was kept too.
         EXPECT_EQ(static_cast<const pnt_3d*>(spline.ctrl.tail->data)->y, 9);
       }},
      {"a page of 32,768 lines",
       [] {
         // Adds 32,767 lines, the most a signed 16-bit count can hold. The entities buildSketch
         // already put on the page carry the total to 32,768 or beyond, so at least one must be
         // there.
         for (int i = 0; i < 32768 - 1; ++i) addLine({0, 0, 1});
       },
       FormatChange::WideCounts,
       [](const TSketchPage& page) {
         EXPECT_GE(ll_get_list_count(page.DataArea->entities), 32768);
       }},
  };
  // Every change the table makes after the version the reader of version 23 reads has its
  // case: each written in the lowest written version that holds it, which that reader refuses.
  for (const vorn::SketchVersionRow& row : vorn::kSketchVersions) {
    // A new row in the version table fails here until a case above uses its change.
    if (row.version <= vorn::kSketchFileVersion) continue;
    EXPECT_TRUE(std::ranges::any_of(cases, [&](const auto& c) { return c.uses == row.change; }))
        << "no case uses what version " << row.version << " adds: " << row.adds;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken from the version table, so the cases name a change and never a number. The version
    // that introduced a change need not be one that is written, hence the second lookup.
    const int version =
        c.uses ? vorn::WrittenVersionHolding(vorn::VersionOf(*c.uses)) : vorn::kSketchFileVersion;
    buildSketch();
    c.add();
    const std::filesystem::path path = save();
    // A refused save shows in a message box, so this stops the test before a file that may not
    // exist is read.
    ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
    EXPECT_EQ(versionOf(path), version);
    // Saving also sets the version in the open sketch's header, which must agree with the byte in
    // the file.
    EXPECT_EQ(instance().Block->Header->FileVersion, version);
    const std::string read = ReadAsVersion23(path);
    if (!c.uses) {
      EXPECT_EQ(read.substr(0, read.find('\n')), "version " + std::to_string(version)) << read;
      EXPECT_NE(read.find("areas: GLA1 GLA1 GAR GLA1\n"), std::string::npos) << read;
    } else {
      // The whole output is compared, so the older reader must stop at the version and report
      // nothing of the sketch.
      EXPECT_EQ(read, "This file was created with a newer version of Vorn.\n");
    }
    ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
    // Loading replaced the window's sketch, so the fixture's pointer has to follow it before
    // freshSketch deletes and replaces it.
    sketch = held();
    EXPECT_EQ(instance().Block->Header->FileVersion, version);
    // Asserted because the next line indexes the second page. Its three areas show that what
    // buildSketch made came through along with the addition.
    ASSERT_EQ(held()->Pages().size(), 2u);
    EXPECT_EQ(held()->Pages()[1]->AreaList.Count, 3);
    c.expect(*held()->Pages()[0]);
    // Without this the next buildSketch would add to the sketch just read, and a change used by
    // one case would raise the version of the plain ones after it.
    freshSketch();
  }
}

}  // namespace
