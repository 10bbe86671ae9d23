// A text's strokes go to the device together and share their ends' view points: the
// text must draw, record and mark in its pick cells exactly what its strokes, exploded
// and drawn as lines one by one, draw, record and mark.

#include "display/kvdriver.h"
#include "display/kvlines.h"
#include "display/kvtext.h"
#include "display/kvinsert.h"
#include "display/kvtransform.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"
#include "display/tests/recorded_calls.h"
#include "display/tests/draw_items.h"

#include "database/kvblock.h"
#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "kernel/kvanalytic.h"
#include "platform/gdi/tests/image_match.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class GlyphStrokesTest : public DrawingTest {
 protected:
  const InstalledData installed_data_;

  text_ent* newText(const char* string) {
    auto* text = kv_create_text_ent();
    text->text = static_cast<char*>(std::malloc(std::strlen(string) + 1));
    std::strcpy(text->text, string);
    text->height = 1.7;
    text->insertpnt = {1.3, 2.1, 0};
    return text;
  }

  // The line items of the entities, in order, as (kind, colour, coordinates).
  static std::vector<std::vector<double>> lines(const std::vector<entity*>& records) {
    std::vector<std::vector<double>> out;
    for (const entity* record : records) {
      const list_hdr* list = record->drawing_list[0];
      for (const list_item* node = list ? list->head : nullptr; node; node = node->next) {
        const auto& l = *static_cast<const LineItem*>(node->data);
        out.push_back({double(node->datatype), double(l.color), l.x1, l.y1, l.x2, l.y2});
      }
    }
    return out;
  }

  // The pick cells the entities touched in place 0, together.
  static uint16_t pickCells(const std::vector<entity*>& records) {
    uint16_t cells = 0;
    for (const entity* record : records)
      if (record->places) cells |= record->places->pick_cells[0];
    return cells;
  }
  QImage& pixels() { return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels(); }
};

TEST_F(GlyphStrokesTest, ATextDrawsAndRecordsWhatItsStrokesDrawAsLines) {
  struct Case {
    const char* what;
    const char* string;
    double rotation, slant;
    int32_t hjust;
  };
  const Case cases[] = {
      {"letters and digits", "Room 12", 0, 0, 0},
      {"round letters and a degree sign", "Bo8%%d", 0, 0, 0},
      {"turned", "Kitchen", 30, 0, 0},
      {"slanted and centred", "Den 4", 0, 15, 1},
  };
  for (const Case& c : cases) {
    text_ent* text = newText(c.string);
    text->rotangle = c.rotation;
    text->slantangle = c.slant;
    text->hjust = c.hjust;
    text->alignpnt = text->insertpnt;
    entity* record = addEntity(ENTITY_TEXT, text);
    pixels().fill(Qt::white);
    ASSERT_EQ(kv_draw_text_entity(context_, record), 0) << c.what;
    const QImage drawn = pixels().copy();
    // Exploding runs the renderer again, which empties the text's pick cells.
    const uint16_t cells = pickCells({record});

    list_hdr* strokes = kv_explode_text_entity(context_, record);
    ASSERT_NE(strokes, nullptr) << c.what;
    std::vector<entity*> pieces;
    for (const list_item* node = strokes->head; node; node = node->next) {
      const auto* stroke = static_cast<const dwgline_ent*>(node->data);
      pieces.push_back(addLine(stroke->start, stroke->end));
    }
    kv_purge_explode_list(strokes);
    pixels().fill(Qt::white);
    for (entity* piece : pieces) kv_draw_line_entity(context_, piece);

    EXPECT_GT(pieces.size(), 8u) << c.what;
    EXPECT_EQ(lines({record}), lines(pieces)) << c.what;
    EXPECT_TRUE(imagesMatch(pixels(), drawn, "strokes")) << c.what;
    EXPECT_NE(cells, 0) << c.what;
    EXPECT_EQ(cells, pickCells(pieces)) << c.what;
  }
}

// The pen's moves between strokes are held with the strokes, a pixel set again by the
// next stroke with the first, and the view rectangle grown once: a text, at a size where
// its strokes are lines and where they fall on a few pixels, gets from a device that
// records what it is asked, a metafile, and books into its bounds and view rectangle
// exactly what its glyphs, run through the shape interpreter one stroke and move at a
// time, give.
TEST_F(GlyphStrokesTest, ATextRecordsAndBooksWhatItsGlyphsRunAloneDo) {
  const char* string = "R8o 4%";
  for (const double height : {1.7, 0.04}) {
    text_ent* text = newText(string);
    text->height = height;
    // The first text loads the font; the glyph state it sets stays for the glyphs run
    // alone.
    ASSERT_EQ(kv_draw_text_entity(context_, addEntity(ENTITY_TEXT, newText(string))), 0);
    entity* record = addEntity(ENTITY_TEXT, text);
    entity* twin = addEntity(ENTITY_TEXT, newText(string));
    const auto together = recordedCalls(context_, [&] { kv_draw_text_entity(context_, record); });
    const auto alone = recordedCalls(context_, [&] {
      context_->cur_entity = twin;
      context_->recording = 1;
      const vport_tbl* viewport = context_->vport_slot[0];
      pnt_3d world, view;
      kv_transform_regpnt(&world, context_, context_->vport_slot[0], &text->insertpnt, &view);
      kv_move_to(context_, view.x * viewport->scale + viewport->offset_x,
                 view.y * viewport->scale + viewport->offset_y);
      context_->pen_down = 1;
      kv_set_current_color(context_, record->color);
      pnt_3d pen = text->insertpnt;
      for (const char* at = string; *at; ++at)
        kv_draw_shape(context_, context_->font_shapes, static_cast<unsigned char>(*at), &pen);
      context_->recording = 0;
      context_->cur_entity = nullptr;
    });
    EXPECT_GT(together.size(), 40u) << height;
    EXPECT_EQ(together, alone) << height;
    EXPECT_EQ(std::memcmp(record->bdry, twin->bdry, sizeof record->bdry), 0) << height;
    ASSERT_TRUE(record->places && twin->places) << height;
    EXPECT_EQ(std::memcmp(record->places->view_rect, twin->places->view_rect,
                          sizeof record->places->view_rect),
              0)
        << height;
  }
}

// What a draw leaves of the entities and the context, by its bits: the draw-list records,
// bounds, view rectangles and pick cells of each entity, and the extents.
struct DrawnBits {
  std::vector<std::vector<unsigned char>> records;
  std::vector<unsigned char> bounds, extents;
  uint16_t cells = 0;
  bool operator==(const DrawnBits&) const = default;
};

void appendBytes(std::vector<unsigned char>& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

DrawnBits drawnBits(const scrn_glb* context, std::initializer_list<const entity*> records) {
  DrawnBits out;
  for (const entity* record : records) {
    const list_hdr* list = record->drawing_list[0];
    for (const list_item* node = list ? list->head : nullptr; node; node = node->next) {
      std::vector<unsigned char> item;
      appendBytes(item, &node->datatype, sizeof node->datatype);
      appendBytes(item, node->data, sizeof(LineItem));
      out.records.push_back(item);
    }
    appendBytes(out.bounds, record->bdry, sizeof record->bdry);
    if (record->places) {
      appendBytes(out.bounds, record->places->view_rect, sizeof record->places->view_rect);
      out.cells |= record->places->pick_cells[0];
    }
  }
  appendBytes(out.extents, &context->extents_min, sizeof context->extents_min);
  appendBytes(out.extents, &context->extents_max, sizeof context->extents_max);
  return out;
}

// A text's strokes find once what all its points find alike (the viewport, the owner,
// the entity's coordinate system) and test a point against the bounds and extents before
// booking it: in every frame a text is drawn in, the text must record, book, draw and
// mark, bit for bit, what its glyphs run alone through the shape interpreter, one stroke
// at a time, do.
TEST_F(GlyphStrokesTest, ATextInEveryFrameDoesWhatItsGlyphsRunAloneDo) {
  struct Look {
    double matrix[16];
    pnt_3d eye;
    bool perspective = false;
  };
  // From straight above with the eye aside, through a matrix zeros of negative sign away
  // from that, with a translation of -0 across, obliquely, and in perspective.
  const Look above{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 50, 1}, {2, -3, 1}};
  const Look signed_zeros{{1, -0.0, 0, 0, -0.0, 1, 0, 0, 0, -0.0, -1, 0, 0, 0, 7, 1}, {1.3, 0, 0}};
  const Look across_minus_zero{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -0.0, 0, 50, 1},
                               {1.3, 2.1, 0}};
  const Look oblique{{1, 0, 0, 0, 0, 0.8, -0.6, 0, 0, 0.6, 0.8, 0, 0.25, 0, 40, 1}, {0, 0, -9}};
  const Look perspective{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 30, 1}, {0.5, 0.5, 2}, true};
  struct Case {
    const char* what;
    pnt_3d at;
    double rotation = 0, slant = 0;
    int32_t hjust = 0;
    pnt_3d extrusion{0, 0, 1};
    bool ucs = false, inBlock = false;
    // The viewport's own look when null.
    const Look* look = nullptr;
    double height = 1.7;
    // Drawn again from the draw lists: nothing is recorded.
    bool replaying = false;
  };
  const Case cases[] = {
      {"plain", {1.3, 2.1, 0}},
      {"turned", {1.3, 2.1, 0}, 33},
      {"slanted and centred", {4.1, 3.3, 0.5}, 0, 15, 1},
      {"upside down by its extrusion", {-1.3, 2.1, 0.25}, 0, 0, 0, {0, 0, -1}},
      {"on a tilted plane, turned", {1.3, 2.1, 0.75}, 21, 0, 0, {0.6, 0, 0.8}},
      {"at zeros of negative sign", {-0.0, -0.0, -0.0}},
      {"far from the origin", {3.0e8 + 0.1, -7.0e8, 0}},
      {"at no number across, turned", {std::nan(""), 2.1, 0}, 30},
      {"under a user coordinate system", {1.3, 2.1, 0}, 12, 0, 0, {0, 0, 1}, true},
      {"in a block, on a tilted plane", {1.3, 2.1, 0.5}, 0, 0, 0, {0, 0.6, 0.8}, false, true},
      {"seen from above, the eye aside", {1.3, 2.1, 0}, 0, 0, 0, {0, 0, 1}, false, false, &above},
      {"seen through zeros of negative sign",
       {-0.0, 2.1, -0.0},
       0,
       0,
       0,
       {0, 0, 1},
       false,
       false,
       &signed_zeros},
      {"seen with -0 across", {1.3, 2.1, 0}, 0, 0, 0, {0, 0, 1}, false, false, &across_minus_zero},
      {"seen obliquely, in a block", {1.3, 2.1, 0.5}, 9, 0, 0, {0, 0, 1}, false, true, &oblique},
      {"seen in perspective, under a user coordinate system",
       {1.3, 2.1, 0},
       0,
       0,
       0,
       {0, 0, 1},
       true,
       false,
       &perspective},
      {"so small that its strokes fall on a few pixels",
       {1.3, 2.1, 0},
       0,
       0,
       0,
       {0, 0, 1},
       false,
       false,
       nullptr,
       0.004},
      {"small, turned, in a block, seen from above",
       {-0.0, 2.1, 0},
       40,
       0,
       0,
       {0, 0, 1},
       false,
       true,
       &above,
       0.01},
      // Turned, its pen steps pass its bounds by a hair, some within the tolerance of a
      // bound a million feet from the origin and some beyond it, the last among them.
      {"so small and far off that its strokes pass its bounds by a hair",
       {1024000 + 500.25, 1024000 + 500.5, 0},
       20,
       0,
       0,
       {0, 0, 1},
       false,
       false,
       nullptr,
       0.0005},
      {"in the eye's plane", {1.3, 2.1, 51}, 0, 0, 0, {0, 0, 1}, false, false, &above},
      {"a hair off the eye's plane",
       {1.3, 2.1, 51 - 5e-8},
       0,
       0,
       0,
       {0, 0, 1},
       false,
       false,
       &above},
      {"replayed, turned", {1.3, 2.1, 0}, 25, 0, 0, {0, 0, 1}, false, false, nullptr, 1.7, true},
      {"replayed, on a tilted plane",
       {1.3, 2.1, 0.5},
       0,
       0,
       0,
       {0.6, 0, 0.8},
       false,
       false,
       nullptr,
       1.7,
       true},
  };
  const char* string = "R8o 4%";
  vport_tbl* viewport = context_->vport_slot[0];
  const vport_tbl own = *viewport;
  // A perspective that stretches and moves the view.
  const double stretch[16] = {2, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 1, 0, 0.5, -0.25, 0, 1};
  std::memcpy(viewport->perspective_matrix, stretch, sizeof stretch);
  const double ucs[16] = {0.8, 0.6, 0, 0, -0.6, 0.8, 0, 0, 0, 0, 1, 0, 0.5, -0.75, 0, 1};
  std::memcpy(viewport->ucs_matrix, ucs, sizeof ucs);
  // The block transform and owner an insert sets while its block's members draw.
  const double block[16] = {0.5, 0.25, 0, 0, -0.25, 0.5, 0, 0, 0, 0, 1, 0, 3.25, 1.5, 0.125, 1};
  std::memcpy(context_->blk_matrix, block, sizeof block);
  const auto inBlock = [&](bool in, entity* owner) {
    context_->blk_active = in ? 1 : 0;
    context_->block_owner = in ? owner : nullptr;
  };
  // The first text loads the font.
  ASSERT_EQ(kv_draw_text_entity(context_, addEntity(ENTITY_TEXT, newText(string))), 0);
  for (const Case& c : cases) {
    viewport->ucs_on = c.ucs ? 1 : 0;
    const Look& look = c.look ? *c.look : Look{{}, own.eye, own.perspective == 1};
    std::memcpy(viewport->view_matrix, c.look ? look.matrix : own.view_matrix, sizeof look.matrix);
    viewport->eye = look.eye;
    viewport->perspective = look.perspective ? 1 : 0;
    const auto textOf = [&] {
      text_ent* text = newText(string);
      text->insertpnt = text->alignpnt = c.at;
      text->rotangle = c.rotation;
      text->slantangle = c.slant;
      text->hjust = c.hjust;
      text->height = c.height;
      return text;
    };
    entity* record = addEntity(ENTITY_TEXT, textOf());
    entity* twin = addEntity(ENTITY_TEXT, textOf());
    entity* insert = addEntity(ENTITY_TEXT, newText(string));
    entity* twinInsert = addEntity(ENTITY_TEXT, newText(string));
    record->coordsys = twin->coordsys = c.extrusion;
    const pnt_3d extents_min = context_->extents_min, extents_max = context_->extents_max;
    inBlock(c.inBlock, insert);
    context_->replaying = c.replaying ? 1 : 0;
    const auto together = recordedCalls(context_, [&] { kv_draw_text_entity(context_, record); });
    const DrawnBits drawn = drawnBits(context_, {record, insert});

    // The glyph state the text set stays for its glyphs run alone.
    context_->extents_min = extents_min;
    context_->extents_max = extents_max;
    inBlock(c.inBlock, twinInsert);
    const auto alone = recordedCalls(context_, [&] {
      context_->cur_entity = twin;
      context_->recording = 1;
      context_->glyph_matrix_on = c.rotation != 0 || c.slant != 0 || c.hjust != 0 ? 1 : 0;
      const pnt_3d origin{0, 0, 0};
      kv_def_entity_coordsys(&origin, &c.extrusion, &context_->entity_cs);
      // The text is written from its insertion point moved by the drawing's offset.
      const pnt_3d& offset = context_->world_offset;
      pnt_3d pen{c.at.x + offset.x, c.at.y + offset.y, c.at.z + offset.z};
      pnt_2d start{pen.x, pen.y};
      if (context_->glyph_matrix_on == 1) kv_transformpnt2d(context_->glyph_matrix, &start, &start);
      pnt_3d world{start.x, start.y, pen.z}, seen, view;
      if (c.extrusion.z != 1) kv_ecs_to_wcs(&context_->entity_cs, &world, &world);
      if (c.inBlock)
        kv_transform_blkpnt(&seen, context_, viewport, &world, &view);
      else
        kv_transform_regpnt(&seen, context_, viewport, &world, &view);
      kv_move_to(context_, view.x * viewport->scale + viewport->offset_x,
                 view.y * viewport->scale + viewport->offset_y);
      context_->pen_down = 1;
      kv_set_current_color(context_, record->color);
      for (const char* at = string; *at; ++at)
        kv_draw_shape(context_, context_->font_shapes, static_cast<unsigned char>(*at), &pen);
      context_->recording = 0;
      context_->glyph_matrix_on = 0;
      context_->cur_entity = nullptr;
    });
    inBlock(false, nullptr);
    context_->replaying = 0;
    const DrawnBits run = drawnBits(context_, {twin, twinInsert});
    EXPECT_FALSE(together.empty()) << c.what;
    EXPECT_EQ(together, alone) << c.what;
    EXPECT_EQ(drawn.records.size() > 40u, !c.replaying) << c.what;
    EXPECT_TRUE(drawn == run) << c.what;
  }
  viewport->ucs_on = 0;
  std::memcpy(viewport->view_matrix, own.view_matrix, sizeof own.view_matrix);
  viewport->eye = own.eye;
  viewport->perspective = own.perspective;
}

// Inside a block the strokes take the block's transform once: an insert of a block holding
// a text records, draws and marks what an insert of a block holding the text's strokes as
// lines does. (Its bounds are not theirs: the moves of the pen grow a text's bounds.)
TEST_F(GlyphStrokesTest, ATextInABlockDoesWhatItsStrokesAsLinesDo) {
  const auto turnedText = [&] {
    text_ent* text = newText("Den 4");
    text->rotangle = 15;
    return text;
  };
  list_hdr* strokes = kv_explode_text_entity(context_, addEntity(ENTITY_TEXT, turnedText()));
  ASSERT_NE(strokes, nullptr);
  const auto member = [](int32_t type, void* geometry) {
    entity* made = kv_create_entity();
    kv_set_entity_geometry(made, type, geometry);
    kv_set_entity_layer(made, "0");
    made->color = 1;
    return made;
  };
  std::vector<entity*> lines;
  for (const list_item* node = strokes->head; node; node = node->next) {
    const auto* stroke = static_cast<const dwgline_ent*>(node->data);
    line_ent* line = kv_create_line_ent();
    kv_set_line_ent(stroke->start.x, stroke->start.y, stroke->start.z, stroke->end.x, stroke->end.y,
                    stroke->end.z, line);
    lines.push_back(member(ENTITY_LINE, line));
  }
  kv_purge_explode_list(strokes);
  const auto block = [&](const char* name, const std::vector<entity*>& members) {
    block_ent* made = kv_create_block_ent();
    std::strncpy(made->name, name, sizeof made->name - 1);
    made->entities = ll_create_list();
    for (entity* each : members) ll_add_list_item(made->entities, LL_TAIL, each, each->entity_type);
    kv_update_block_list(drawing_, 0, made);
    insert_ent* insert = kv_create_insert_ent();
    std::strncpy(insert->name, name, sizeof insert->name - 1);
    insert->insertpnt = {3.25, 1.5, 0.125};
    insert->xscale = insert->yscale = insert->zscale = 0.75;
    insert->rotangle = 20;
    insert->columns = insert->rows = 1;
    return addEntity(ENTITY_INSERT, insert);
  };
  entity* ofText = block("TEXT", {member(ENTITY_TEXT, turnedText())});
  entity* ofLines = block("LINES", lines);
  const auto draw = [&](entity* insert) {
    const pnt_3d extents_min = context_->extents_min, extents_max = context_->extents_max;
    pixels().fill(Qt::white);
    context_->draw_entity = insert;
    EXPECT_EQ(kv_draw_block_entity(context_, insert), 0);
    context_->draw_entity = nullptr;
    const DrawnBits bits = drawnBits(context_, {insert});
    context_->extents_min = extents_min;
    context_->extents_max = extents_max;
    return bits;
  };
  const DrawnBits text_bits = draw(ofText);
  const QImage drawn = pixels().copy();
  const DrawnBits line_bits = draw(ofLines);
  EXPECT_GT(text_bits.records.size(), 8u);
  EXPECT_EQ(text_bits.records, line_bits.records);
  EXPECT_EQ(text_bits.cells, line_bits.cells);
  EXPECT_TRUE(imagesMatch(pixels(), drawn, "block"));
}

}  // namespace
