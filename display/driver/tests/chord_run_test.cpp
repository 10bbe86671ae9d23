// A text's strokes go to the device as one run of chords, which takes a stroke from where
// the last one ended, and one on the pixel the last one set, at once. Against the same
// glyphs run through the shape interpreter one stroke and move at a time, each drawn on
// its own, seeded random texts (sizes from a fraction of a pixel up, across the
// window's edge, far from the origin) must leave the same pixels under every raster
// operation, the same moves, lines and pixels set in a metafile in the same order, the same bounds
// by their bits, view rectangles and pick cells, and in pick mode the same pick result.

#include "display/kvdriver.h"
#include "display/kvtext.h"
#include "display/kvtransform.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"
#include "display/tests/recorded_calls.h"

#include "database/kventplaces.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/image_match.h"

#include <QImage>

#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct TextCase {
  std::string string;
  double height;
  pnt_3d at;
};

// Mostly labels under a pixel or two high, as a plan at Zoom All shows them.
TextCase randomText(std::mt19937& random) {
  static const char kGlyphs[] = "ABRKo08%4 .-/dlxW";
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  TextCase text;
  const int length = 1 + int(unit(random) * 9);
  for (int i = 0; i < length; ++i) text.string += kGlyphs[int(unit(random) * (sizeof kGlyphs - 1))];
  const double sizes[] = {0.004, 0.01, 0.02, 0.03, 0.05, 0.1, 0.4, 1.5};
  text.height = sizes[int(unit(random) * std::size(sizes))] * (0.8 + 0.4 * unit(random));
  const double where = unit(random);
  if (where < 0.1)
    text.at = {11.95 + 0.1 * unit(random), 8.95 + 0.1 * unit(random), 0};  // across the edge
  else if (where < 0.15)
    text.at = {1.0e7 + unit(random), -3.0e6, 0};  // far away, off the window
  else if (where < 0.35)  // across a line between columns of pick cells, 3 apart
    text.at = {3.0 * (1 + int(unit(random) * 3)) - 0.06 * unit(random), 9 * unit(random), 0};
  else
    text.at = {12 * unit(random), 9 * unit(random), 0};
  return text;
}

class ChordRunTest : public DrawingTest {
 protected:
  const InstalledData installed_data_;

  entity* newText(const TextCase& c) {
    auto* text = kv_create_text_ent();
    text->text = static_cast<char*>(std::malloc(c.string.size() + 1));
    std::strcpy(text->text, c.string.c_str());
    text->height = c.height;
    text->insertpnt = c.at;
    return addEntity(ENTITY_TEXT, text);
  }

  // The glyphs of the text just drawn (whose glyph state stays) run through the shape
  // interpreter one stroke and move at a time, for the twin, with nothing to gather them.
  void drawGlyphsAlone(const TextCase& c, entity* twin) {
    context_->cur_entity = twin;
    context_->recording = 1;
    const vport_tbl* viewport = context_->vport_slot[0];
    pnt_3d world, view;
    kv_transform_regpnt(&world, context_, context_->vport_slot[0], &c.at, &view);
    kv_move_to(context_, view.x * viewport->scale + viewport->offset_x,
               view.y * viewport->scale + viewport->offset_y);
    context_->pen_down = 1;
    kv_set_current_color(context_, twin->color);
    pnt_3d pen = c.at;
    for (const char glyph : c.string)
      kv_draw_shape(context_, context_->font_shapes, static_cast<unsigned char>(glyph), &pen);
    context_->recording = 0;
    context_->cur_entity = nullptr;
  }

  // What a drawing leaves in the entity and the pick result, by their bits.
  std::vector<uint64_t> kept(const entity* record) const {
    std::vector<uint64_t> out;
    const auto add = [&](const void* bytes, std::size_t size) {
      for (std::size_t at = 0; at < size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, static_cast<const char*>(bytes) + at,
                    std::min<std::size_t>(8, size - at));
        out.push_back(word);
      }
    };
    add(record->bdry, sizeof record->bdry);
    if (record->places) {
      add(record->places->view_rect, sizeof record->places->view_rect);
      add(record->places->pick_cells, sizeof record->places->pick_cells);
    }
    add(context_->pick_hit_line, sizeof context_->pick_hit_line);
    out.push_back(reinterpret_cast<uintptr_t>(context_->pick_entity) == 0 ? 0 : 1);
    return out;
  }

  QImage& pixels() { return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels(); }

  // A line in a pen of its own from where the drawing left the window's pen shows where
  // that was; a metafile records the moves themselves.
  void lineFromThePen() {
    HPEN dashed = CreatePen(PS_DASH, 0, RGB(0, 90, 200));
    HGDIOBJ previous = SelectObject(context_->hdc, dashed);
    LineTo(context_->hdc, 7, 5);
    SelectObject(context_->hdc, previous);
    DeleteObject(dashed);
  }

  // Draws the text whole and its glyphs alone, each on a fresh entity, on the window or
  // in a metafile, and expects the same of both.
  void expectGlyphsAloneLeaveWhatTheTextLeaves(const TextCase& c, bool metafile) {
    SCOPED_TRACE(testing::Message() << '"' << c.string << "\" height " << c.height << " at "
                                    << c.at.x << "," << c.at.y);
    entity* whole = newText(c);
    entity* twin = newText(c);
    const double pickDistance = context_->pick_distance;
    std::memset(context_->pick_hit_line, 0, sizeof context_->pick_hit_line);
    context_->pick_entity = nullptr;
    pixels().fill(Qt::white);
    std::vector<std::vector<BYTE>> wholeCalls, aloneCalls;
    if (metafile)
      wholeCalls = recordedCalls(context_, [&] { kv_draw_text_entity(context_, whole); });
    else
      EXPECT_EQ(kv_draw_text_entity(context_, whole), 0);
    if (!metafile) lineFromThePen();
    const QImage drawn = pixels().copy();
    const std::vector<uint64_t> wholeKept = kept(whole);
    QImage blank = drawn;
    blank.fill(Qt::white);
    inked_ += drawn != blank;
    recordedCalls_ += wholeCalls.size();
    picked_ += context_->pick_entity != nullptr;
    context_->pick_distance = pickDistance;
    std::memset(context_->pick_hit_line, 0, sizeof context_->pick_hit_line);
    context_->pick_entity = nullptr;
    pixels().fill(Qt::white);
    if (metafile)
      aloneCalls = recordedCalls(context_, [&] { drawGlyphsAlone(c, twin); });
    else
      drawGlyphsAlone(c, twin);
    if (!metafile) lineFromThePen();
    EXPECT_EQ(kept(twin), wholeKept);
    EXPECT_EQ(aloneCalls, wholeCalls);
    EXPECT_TRUE(imagesMatch(pixels(), drawn, "alone"));
  }

  // Over the cases so far: how many drew on the window, how many calls a metafile
  // recorded, how many picked the text.
  std::size_t inked_ = 0, recordedCalls_ = 0, picked_ = 0;

  void warmUp() {
    // The first text loads the font.
    ASSERT_EQ(kv_draw_text_entity(context_, newText({"R", 1.0, {1, 1, 0}})), 0);
    ASSERT_NE(context_->font_shapes, nullptr);
  }
};

TEST_F(ChordRunTest, RandomTextsLeaveThePixelsBoundsAndCellsOfTheirStrokesDrawnAlone) {
  warmUp();
  for (const int mix : {R2_COPYPEN, R2_XORPEN, R2_NOT}) {
    SetROP2(context_->hdc, mix);
    std::mt19937 random(static_cast<uint32_t>(mix));
    for (int i = 0; i < 60; ++i) expectGlyphsAloneLeaveWhatTheTextLeaves(randomText(random), false);
  }
  SetROP2(context_->hdc, R2_COPYPEN);
  EXPECT_GT(inked_, 120u);
}

// A viewport over part of the window clips the strokes at its edges.
TEST_F(ChordRunTest, RandomTextsInAPartOfTheWindowLeaveWhatTheirStrokesDrawnAloneLeave) {
  warmUp();
  vport_tbl* viewport = context_->vport_slot[0];
  viewport->device_left = 50;
  viewport->device_top = 40;
  viewport->device_right = 250;
  viewport->device_bottom = 190;
  viewport->device_width = 200;
  viewport->device_height = 150;
  std::mt19937 random(3);
  for (int i = 0; i < 120; ++i) expectGlyphsAloneLeaveWhatTheTextLeaves(randomText(random), false);
  EXPECT_GT(inked_, 15u);
}

TEST_F(ChordRunTest, RandomTextsRecordInAMetafileWhatTheirStrokesDrawnAloneRecord) {
  warmUp();
  // Each pixel set again is a record of its own.
  std::mt19937 random(5);
  for (int i = 0; i < 60; ++i) expectGlyphsAloneLeaveWhatTheTextLeaves(randomText(random), true);
  EXPECT_GT(recordedCalls_, 3000u);
}

// In pick mode nothing is drawn, and each stroke is tested against the pick point.
TEST_F(ChordRunTest, RandomTextsPickWhatTheirStrokesDrawnAlonePick) {
  warmUp();
  std::mt19937 random(9);
  context_->pick_mode = 1;
  context_->pick_style = 4;  // the nearest
  context_->pick_box = 2;
  for (int i = 0; i < 60; ++i) {
    const TextCase c = randomText(random);
    const POINT near = device(c.at.x, c.at.y);
    context_->pick_point = {double(near.x), double(near.y)};
    context_->pick_distance = 1.0e30;
    expectGlyphsAloneLeaveWhatTheTextLeaves(c, false);
  }
  context_->pick_mode = 0;
  EXPECT_GT(picked_, 10u);
}

}  // namespace
