// Texts drawn with the installed fonts: special sequences, justification,
// extents, explode and the rough length estimate.

#include "display/kvdraw.h"
#include "display/kvtext.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"
#include "display/text/tests/glyph_table.h"

#include "database/kvdata.h"
#include "platform/win/path_map.h"
#include "platform/gdi/tests/image_match.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class TextEntityTest : public DrawingTest {
 protected:
  const InstalledData installed_data_;

  entity* addText(const char* string, double height, pnt_3d at = {1, 1, 0}) {
    auto* text = kv_create_text_ent();
    text->text = static_cast<char*>(std::malloc(std::strlen(string) + 1));
    std::strcpy(text->text, string);
    text->height = height;
    text->insertpnt = at;
    return addEntity(ENTITY_TEXT, text);
  }
  text_ent& textOf(entity* record) { return *static_cast<text_ent*>(record->geometry); }

  // The window's pixels with only the string drawn, 2 high from (1, 1).
  QImage drawn(const char* string) {
    QImage& pixels = ui::Window::fromHandle(widget_->hwnd())->surface()->pixels();
    pixels.fill(Qt::white);
    EXPECT_EQ(kv_draw_text_entity(context_, addText(string, 2)), 0);
    return pixels.copy();
  }

  // The length of a string at height 21, one font unit a world unit.
  double lengthOf(const char* string, const char* style = "") {
    entity* text = addText(string, 21);
    kv_strcpy(textOf(text).name, sizeof textOf(text).name, style);
    return kv_get_text_length(context_, text);
  }
  void addStyle(const char* name, const char* font) {
    style_tbl* style = kv_create_style_tbl(name);
    kv_strcpy(style->font_file, sizeof style->font_file, font);
    kv_update_style_table(drawing_, UPDATE_ADD, style);
  }
};

// A text's layer decides whether it draws: on one that is on and thawed, locked too, a
// text draws and records its strokes; on one that is off or frozen it draws and records
// nothing.
TEST_F(TextEntityTest, ATextDrawsOnlyOnALayerThatIsOnAndThawed) {
  const struct {
    const char* layer;
    int32_t flags;
    bool drawn;
  } cases[] = {{"ON", 0, true},
               {"LOCKED", KV_LAYER_LOCKED, true},
               {"OFF", KV_LAYER_OFF, false},
               {"FROZEN", KV_LAYER_FROZEN, false},
               {"OFF AND FROZEN", KV_LAYER_OFF | KV_LAYER_FROZEN, false}};
  for (const auto& c : cases) {
    addLayer(c.layer, c.flags);
    entity* text = addText("Den 4", 2);
    kv_set_entity_layer(text, c.layer);
    EXPECT_EQ(kv_draw_text_entity(context_, text), 0) << c.layer;
    const list_hdr* list = text->drawing_list[0];
    EXPECT_EQ(list && list->count > 8, c.drawn) << c.layer;
  }
}

TEST_F(TextEntityTest, SpecialSequences) {
  const double one = lengthOf("1"), zero = lengthOf("0"), percent = lengthOf("%");
  const double degree = 12, a = lengthOf("a"), b = lengthOf("b");
  EXPECT_EQ(lengthOf("10%%d"), one + zero + degree);
  EXPECT_EQ(lengthOf("10%%D"), one + zero + degree);
  EXPECT_EQ(lengthOf("5%%"), lengthOf("5") + 2 * percent);
  EXPECT_EQ(lengthOf("a%%ub"), a + b);
  EXPECT_EQ(lengthOf("%%p%%c"), 18.0 + 20.0);
  EXPECT_EQ(lengthOf("%%x"), 2 * percent + lengthOf("x"));
}

TEST_F(TextEntityTest, FitAndAlignedTextSpanTheirTwoPoints) {
  // "-" strokes from 4 to 22 of its 26 units, 9 units up: the text grows as a
  // whole, its height too.
  for (const int32_t hjust : {5, 3}) {
    entity* text = addText("-", 1, {0, 0, 0});
    textOf(text).hjust = hjust;
    textOf(text).alignpnt = {10, 0, 0};
    list_hdr* strokes = kv_explode_text_entity(context_, text);
    ASSERT_NE(strokes, nullptr);
    ASSERT_EQ(strokes->count, 1);
    const auto* stroke = static_cast<dwgline_ent*>(strokes->head->data);
    EXPECT_NEAR(stroke->start.x, 10.0 * 4 / 26, 1e-9) << hjust;
    EXPECT_NEAR(stroke->end.x, 10.0 * 22 / 26, 1e-9) << hjust;
    EXPECT_NEAR(stroke->start.y, 10.0 * 9 / 26, 1e-9) << hjust;
    kv_purge_explode_list(strokes);
  }
}

TEST_F(TextEntityTest, FitAndAlignedTextMeasureAsTheySpanTheirTwoPoints) {
  // From (1, 2) to a second point far beyond or well short of the text's
  // natural end, and once turned upright.
  struct Case {
    int32_t hjust;
    pnt_3d second;
    double rotation;
  } cases[] = {
      {5, {21, 2, 0}, 0},  {5, {1.3, 2, 0}, 0}, {3, {21, 2, 0}, 0},
      {3, {1.3, 2, 0}, 0}, {5, {1, 12, 0}, 90},
  };
  for (const Case& c : cases) {
    entity* record = addText("Kitchen", 1, {1, 2, 0});
    text_ent& text = textOf(record);
    text.hjust = c.hjust;
    text.alignpnt = c.second;
    text.rotangle = c.rotation;
    const double natural = kv_get_text_length(context_, record);
    ASSERT_GT(natural, 1);
    // Along the text from its first point to its second, and across it as
    // high as the text grown or shrunk in the same ratio.
    const double along_x = c.second.x - 1, along_y = c.second.y - 2;
    const double span = std::hypot(along_x, along_y), ratio = span / natural;
    const double across_x = -along_y / span * ratio, across_y = along_x / span * ratio;
    const rect_3d box = kv_compute_drawing_extents(context_);
    EXPECT_NEAR(box.x1, std::min({1.0, c.second.x, 1 + across_x}), 1e-9) << c.hjust;
    EXPECT_NEAR(box.y1, std::min({2.0, c.second.y, 2 + across_y}), 1e-9) << c.hjust;
    EXPECT_NEAR(box.x2, std::max({1.0, c.second.x, 1 + across_x}), 1e-9) << c.hjust;
    EXPECT_NEAR(box.y2, std::max({2.0, c.second.y, 2 + across_y}), 1e-9) << c.hjust;
    kv_update_entity_list(drawing_, UPDATE_REMOVE, record);
  }
}

TEST_F(TextEntityTest, JustifiedRotatedAndMirroredTextExplodes) {
  struct Case {
    int32_t hjust, vjust, direction;
    double rotation;
    double x1, y1, x2, y2;
  } cases[] = {
      // "-" at height 21 from (0, 0): a stroke (4, 9)-(22, 9) before placing.
      {0, 0, 0, 0, 4, 9, 22, 9},     {1, 0, 0, 0, -9, 9, 9, 9},   {2, 0, 0, 0, -22, 9, -4, 9},
      {0, 3, 0, 0, 4, -12, 22, -12}, {0, 0, 2, 0, -4, 9, -22, 9}, {0, 0, 4, 0, 4, -9, 22, -9},
      {0, 0, 0, 90, -9, 4, -9, 22},
  };
  for (const Case& c : cases) {
    entity* text = addText("-", 21, {0, 0, 0});
    textOf(text).hjust = c.hjust;
    textOf(text).vjust = c.vjust;
    textOf(text).direction = c.direction;
    textOf(text).rotangle = c.rotation;
    list_hdr* strokes = kv_explode_text_entity(context_, text);
    ASSERT_EQ(strokes->count, 1);
    const auto* s = static_cast<dwgline_ent*>(strokes->head->data);
    EXPECT_NEAR(s->start.x, c.x1, 1e-9) << c.hjust << c.vjust << c.direction;
    EXPECT_NEAR(s->start.y, c.y1, 1e-9);
    EXPECT_NEAR(s->end.x, c.x2, 1e-9);
    EXPECT_NEAR(s->end.y, c.y2, 1e-9);
    kv_purge_explode_list(strokes);
  }
}

TEST_F(TextEntityTest, ResultsAndDrawnPixels) {
  EXPECT_EQ(kv_draw_text_entity(nullptr, nullptr), 2);
  entity* empty = addEntity(ENTITY_TEXT, nullptr);
  EXPECT_EQ(kv_draw_text_entity(context_, empty), 3);
  entity* text = addText("I", 3, {3, 3, 0});
  const int32_t color = context_->color;
  EXPECT_EQ(kv_draw_text_entity(context_, text), 0);
  EXPECT_EQ(context_->color, color);
  EXPECT_EQ(context_->cur_entity, nullptr);
  // "I" is one stroke from (0, 0) up 21 units of its 8-unit advance: x = 3 + 4/7.
  const POINT middle = device(3 + 4.0 / 7, 4.5);
  EXPECT_TRUE(inked(middle.x, middle.y));
  ASSERT_NE(text->drawing_list[0], nullptr);
  EXPECT_EQ(text->drawing_list[0]->count, 1);
  // No font anywhere: 4.
  win::setCurrentDriveRoot("/nonexistent");
  context_->font_loaded = 0;
  EXPECT_EQ(kv_draw_text_entity(context_, text), 4);
}

TEST_F(TextEntityTest, AnUmlautDrawsItsLetterAndTwoDotsOverIt) {
  const double k = lengthOf("K"), u = lengthOf("u");
  const QImage plain = drawn("Kuche"), umlaut = drawn("K\374che");  // \374 = 0xFC, u umlaut
  // At height 2 from (1, 1) a font unit is 2/21: the dots lie over the u's
  // advance, above its x-height of 14 units and below the capitals' 21.
  const double unit = 2.0 / 21;
  const POINT low = device(1 + k * unit, 1 + 15 * unit), high = device(1 + (k + u) * unit, 3);
  const int middle = (low.x + high.x) / 2;
  int otherChanges = 0, leftDot = 0, rightDot = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == umlaut.pixel(x, y)) continue;
      const bool overTheU = x >= low.x && x <= high.x && y >= high.y && y <= low.y;
      if (overTheU && plain.pixel(x, y) == qRgb(255, 255, 255))
        ++(x < middle ? leftDot : rightDot);
      else
        ++otherChanges;
    }
  }
  EXPECT_EQ(otherChanges, 0);
  EXPECT_GT(leftDot, 0);
  EXPECT_GT(rightDot, 0);
}

TEST_F(TextEntityTest, DegreeAndPlusMinusBytesDrawAsTheirSequences) {
  const std::pair<const char*, const char*> cases[] = {{"20\xB0", "20%%d"}, {"\xB1", "%%p"}};
  for (const auto& [bytes, sequence] : cases) {
    EXPECT_EQ(lengthOf(bytes), lengthOf(sequence)) << sequence;
    EXPECT_TRUE(imagesMatch(drawn(sequence), drawn(bytes), "sequence")) << sequence;
  }
}

// Names and measures as a DXF file brings them, in the default style and in
// the monospaced one: every letter advances, in the monospaced style by the
// width of an "M".
TEST_F(TextEntityTest, EveryLetterAdvancesAndMonospacedOnesByOneCell) {
  addStyle("MONO", "monotxt.shx");
  const double cell = lengthOf("M", "MONO");
  for (const std::string text : {"\xDE\xF3r\xF0ur", "\xC6 \xBD", "\x83 \xBC \xBE \x8C\x9C\xE6"}) {
    SCOPED_TRACE(text);
    double sum = 0;
    for (const char c : text) {
      const double letter = lengthOf(std::string(1, c).c_str());
      EXPECT_GT(letter, 0) << static_cast<unsigned char>(c);
      sum += letter;
    }
    EXPECT_EQ(lengthOf(text.c_str()), sum);
    EXPECT_EQ(lengthOf(text.c_str(), "MONO"), cell * static_cast<double>(text.size()));
  }
}

TEST_F(TextEntityTest, RoughLength) {
  EXPECT_DOUBLE_EQ(kv_text_ulen(context_, "W.", 2), 3.3);
  EXPECT_DOUBLE_EQ(kv_text_ulen(context_, " i?\xE9", 1), 1.45 + 0.33 + 0.8 + 1.0);
  EXPECT_EQ(kv_text_ulen(nullptr, "W", 1), 0.0);
  EXPECT_EQ(kv_text_ulen(context_, nullptr, 1), 0.0);
}

}  // namespace
