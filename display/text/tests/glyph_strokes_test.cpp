// A text's strokes go to the device together and share their ends' view points: the
// text must draw, record and mark in its pick cells exactly what its strokes, exploded
// and drawn as lines one by one, draw, record and mark.

#include "display/kvdriver.h"
#include "display/kvlines.h"
#include "display/kvtext.h"
#include "display/kvtransform.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"
#include "display/tests/recorded_calls.h"
#include "display/tests/draw_items.h"

#include "database/kvdata.h"
#include "platform/gdi/tests/image_match.h"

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

}  // namespace
