// The installed vector fonts against their Hershey sources, and how a text
// style's font is found, loaded and kept.

#include "display/kvtext.h"
#include "display/text/tests/glyph_table.h"
#include "display/text/tests/open_counter.h"
#include "display/text/tests/scratch_folder.h"

#include "database/kvdata.h"
#include "database/kventity.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
const fs::path kFontDir = VORN_BINARY_DIR "/data/KVCAD98/KVFONT";
const fs::path kHershey = "/usr/share/hershey-fonts";

// A plain reading of a .jhf glyph: its strokes in font units, y upwards from
// the baseline at Hershey's 9, x from the left margin.
struct Expected {
  std::vector<std::array<int, 4>> strokes;
  int advance;
};

std::vector<Expected> decodeJhf(const fs::path& path, bool monospace) {
  std::ifstream in(path);
  std::vector<std::string> glyphs;
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \r") == std::string::npos) continue;
    const std::size_t count = std::stoul(line.substr(5, 3));
    std::string pairs = line.substr(8);
    std::string more;
    while (pairs.size() < 2 * count && std::getline(in, more)) pairs += more;
    glyphs.push_back(pairs.substr(0, 2 * count));
  }
  int widest = 0;
  for (const auto& g : glyphs) widest = std::max(widest, g[1] - g[0]);
  std::vector<Expected> decoded;
  for (const auto& g : glyphs) {
    const int width = g[1] - g[0];
    const int shift = monospace ? (widest - width) / 2 : 0;
    Expected e{{}, monospace ? widest : width};
    bool down = false;
    int px = 0, py = 0;
    for (std::size_t k = 2; k + 1 < g.size(); k += 2) {
      if (g[k] == ' ' && g[k + 1] == 'R') {
        down = false;
        continue;
      }
      const int x = g[k] - g[0] + shift, y = 9 - (g[k + 1] - 'R');
      if (down) e.strokes.push_back({px, py, x, y});
      px = x;
      py = y;
      down = true;
    }
    decoded.push_back(e);
  }
  return decoded;
}

// Each installed font and the Hershey font it is made from.
const std::pair<const char*, const char*> kInstalledFonts[] = {
    {"txt", "rowmans"},       {"simplex", "rowmans"},   {"romans", "rowmans"},
    {"monotxt", "rowmans"},   {"romand", "rowmand"},    {"romant", "rowmant"},
    {"romanc", "timesr"},     {"italic", "timesi"},     {"italicc", "timesi"},
    {"italict", "timesib"},   {"scripts", "scripts"},   {"scriptc", "scriptc"},
    {"greeks", "greeks"},     {"greekc", "greekc"},     {"cyrillic", "cyrillic"},
    {"gothice", "gothiceng"}, {"gothicg", "gothicger"}, {"gothici", "gothicita"},
    {"syastro", "astrology"}, {"symap", "markers"},     {"symeteo", "meteorology"},
    {"symusic", "music"},     {"symath", "mathupp"}};

// A context that keeps the strokes of the glyphs it draws, in the font's units.
scrn_glb* strokeRecorder() {
  scrn_glb* context = kv_create_scrn_glb();
  context->exploding = 1;
  context->glyph_scale = context->x_scale = 1.0;
  context->curve_segments = 8;
  return context;
}

void loadInstalledFont(const char* font, GlyphTable& table) {
  ASSERT_EQ(kv_get_shape_table((kFontDir / (std::string(font) + ".dsf")).c_str(), table.lists,
                               table.names, 0),
            0);
}

TEST(InstalledFonts, LoadAndStrokeAsTheirHersheySources) {
  const auto& fonts = kInstalledFonts;
  scrn_glb* context = strokeRecorder();
  for (const auto& [font, source] : fonts) {
    SCOPED_TRACE(font);
    GlyphTable table;
    ASSERT_NO_FATAL_FAILURE(loadInstalledFont(font, table));
    ASSERT_NE(table.lists[0], nullptr);
    EXPECT_GT(static_cast<shape_header*>(table.lists[0]->head->data)->param1, 0);
    for (int code : {256, 257, 258}) EXPECT_GT(ll_get_list_count(table.lists[code]), 1) << code;
    const auto expected =
        decodeJhf(kHershey / (std::string(source) + ".jhf"), std::strcmp(font, "monotxt") == 0);
    for (int code = 32; code <= 126; ++code) {
      ASSERT_NE(table.lists[code], nullptr) << code;
      const Expected& e = expected[code - 32];
      EXPECT_EQ(static_cast<shape_header*>(table.lists[code]->head->data)->factor, e.advance);
      context->pen_down = 1;
      pnt_3d pen{0, 0, 0};
      kv_draw_shape(context, table.lists, code, &pen);
      EXPECT_EQ(pen.x, e.advance);
      EXPECT_EQ(pen.y, 0.0);
      const auto strokes = takeStrokes(context);
      ASSERT_EQ(strokes.size(), e.strokes.size()) << code;
      for (std::size_t k = 0; k < strokes.size(); ++k) {
        const std::array<int, 4> got{int(strokes[k].from.x), int(strokes[k].from.y),
                                     int(strokes[k].to.x), int(strokes[k].to.y)};
        EXPECT_EQ(got, e.strokes[k]) << code << " stroke " << k;
      }
    }
  }
  kv_purge_scrn_glb(context);
}

// The strokes a glyph of the table draws from the origin, and its advance.
struct Drawn {
  std::vector<std::array<double, 4>> strokes;
  double advance;
};

Drawn drawGlyph(scrn_glb* context, GlyphTable& table, int code) {
  context->pen_down = 1;
  pnt_3d pen{0, 0, 0};
  kv_draw_shape(context, table.lists, code, &pen);
  Drawn drawn{{}, pen.x};
  for (const auto& s : takeStrokes(context))
    drawn.strokes.push_back({s.from.x, s.from.y, s.to.x, s.to.y});
  return drawn;
}

TEST(InstalledFonts, HoldTheWindows1252LettersAndSigns) {
  // Each letter over the letter it is written with, which it draws whole (an
  // i without its dot) with the same advance and a mark besides.
  const std::string_view letters =
      "\x83\x8A\x8E\x9A\x9E\x9F\xB5\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
      "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xE0\xE1\xE2\xE3\xE4\xE5\xE7"
      "\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD"
      "\xFE\xFF";
  const std::string_view bases =
      "fSZszYuAAAAAACEEEEIII"
      "IDNOOOOOOUUUUYaaaaaac"
      "eeeeiiiidnoooooouuuuy"
      "py";
  ASSERT_EQ(letters.size(), bases.size());
  // Ligatures, the thorn, the sharp s, the spacing circumflex, punctuation
  // and signs, drawn some other way. With the letters above, every letter of
  // Windows-1252.
  const std::string_view others =
      "\x80\x82\x84\x85\x88\x8B\x8C\x91\x92\x93\x94\x96\x97\x9B\x9C\xAA\xAB\xB2\xB3\xB7\xB9"
      "\xBA\xBB\xBC\xBD\xBE\xC6\xD7\xDE\xDF\xE6\xF7";
  scrn_glb* context = strokeRecorder();
  for (const auto& [font, source] : kInstalledFonts) {
    SCOPED_TRACE(font);
    GlyphTable table;
    ASSERT_NO_FATAL_FAILURE(loadInstalledFont(font, table));
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const int code = static_cast<unsigned char>(letters[k]);
      SCOPED_TRACE(code);
      ASSERT_NE(table.lists[code], nullptr);
      const Drawn letter = drawGlyph(context, table, code),
                  base = drawGlyph(context, table, bases[k]);
      EXPECT_EQ(letter.advance, base.advance);
      if (base.strokes.empty() || bases[k] == 'i') continue;  // a symbol font's blank; the dot
      EXPECT_GT(letter.strokes.size(), base.strokes.size());
      for (const auto& stroke : base.strokes)
        EXPECT_NE(std::ranges::find(letter.strokes, stroke), letter.strokes.end());
    }
    for (const char c : others) {
      const int code = static_cast<unsigned char>(c);
      ASSERT_NE(table.lists[code], nullptr) << code;
      EXPECT_GT(drawGlyph(context, table, code).advance, 0) << code;
    }
    // The degree and plus/minus signs are those of "%%d" and "%%p".
    for (const auto& [code, sign] : {std::pair{176, 256}, {177, 257}}) {
      ASSERT_NE(table.lists[code], nullptr) << code;
      const Drawn a = drawGlyph(context, table, code), b = drawGlyph(context, table, sign);
      EXPECT_EQ(a.strokes, b.strokes) << code;
      EXPECT_EQ(a.advance, b.advance) << code;
    }
  }
  kv_purge_scrn_glb(context);
}

// In the monospaced font every glyph advances by one cell and draws inside it,
// so that the letters of a text stand in columns. The signs of the special
// sequences keep the advances they have in every font, and so do the degree
// and plus/minus bytes, which draw as those signs.
TEST(InstalledFonts, TheMonospacedFontKeepsEveryGlyphInOneCell) {
  GlyphTable table;
  ASSERT_NO_FATAL_FAILURE(loadInstalledFont("monotxt", table));
  scrn_glb* context = strokeRecorder();
  const double cell = drawGlyph(context, table, 'M').advance;
  for (int code = 32; code <= 255; ++code) {
    if (table.lists[code] == nullptr || code == 176 || code == 177) continue;
    SCOPED_TRACE(code);
    const Drawn glyph = drawGlyph(context, table, code);
    EXPECT_EQ(glyph.advance, cell);
    EXPECT_EQ(static_cast<shape_header*>(table.lists[code]->head->data)->factor, cell);
    for (const auto& [x1, y1, x2, y2] : glyph.strokes) {
      EXPECT_GE(std::min(x1, x2), 0.0);
      EXPECT_LE(std::max(x1, x2), cell);
    }
  }
  kv_purge_scrn_glb(context);
}

// A drawing whose styles name fonts in a scratch fonts folder.
class FontSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("KVCAD.INI", "[KVCAD]\nTEXTDIR=" + (folder_.path() / "fonts").string() + "\n");
    fs::create_directories(folder_.path() / "fonts");
    drawing_ = kv_create_data_area();
    context_ = kv_create_scrn_glb();
    context_->drawing = drawing_;
    kv_set_font_path(context_, "none.ini");
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    kv_purge_scrn_glb(context_);
    kv_purge_data_area(drawing_);
  }

  void install(const char* name, const char* as) {
    fs::copy_file(kFontDir / name, folder_.path() / "fonts" / as);
  }
  void addStyle(const char* name, const char* font) {
    style_tbl* style = kv_create_style_tbl(name);
    kv_strcpy(style->font_file, sizeof style->font_file, font);
    kv_update_style_table(drawing_, UPDATE_ADD, style);
  }
  // Measures "A" at height 21 (one font unit a world unit) in the style.
  double lengthIn(const char* style) {
    entity* text = kv_create_entity();
    auto* record = kv_create_text_ent();
    record->text = static_cast<char*>(std::malloc(2));
    std::strcpy(record->text, "A");
    record->height = 21;
    kv_strcpy(record->name, sizeof record->name, style);
    text->entity_type = ENTITY_TEXT;
    text->geometry = record;
    const double length = kv_get_text_length(context_, text);
    kv_purge_entity(text);
    return length;
  }

  ScratchFolder folder_;
  data_area* drawing_ = nullptr;
  scrn_glb* context_ = nullptr;
};

TEST_F(FontSelectionTest, CachedByStyleNameAndFallingBackToTxt) {
  install("romans.dsf", "romans.dsf");
  install("romand.dsf", "txt.dsf");
  addStyle("A", "romans.shx");
  addStyle("B", "romans.shx");
  addStyle("S", "simplex.shx");
  const double romansA = 18, romandA = 20;  // advances of "A"
  EXPECT_EQ(lengthIn("A"), romansA);
  EXPECT_STREQ(context_->text_font, "A");
  EXPECT_EQ(lengthIn("B"), romansA);
  EXPECT_STREQ(context_->text_font, "B");
  // A missing font keeps the loaded one, not cached for the style.
  EXPECT_EQ(lengthIn("S"), romansA);
  EXPECT_STREQ(context_->text_font, "B");
  // With none loaded, txt.dsf is loaded and cached under the style's name.
  context_->font_loaded = 0;
  EXPECT_EQ(lengthIn("S"), romandA);
  EXPECT_STREQ(context_->text_font, "S");
  // No such style: txt.dsf.
  EXPECT_EQ(lengthIn("nothing"), romandA);
}

TEST_F(FontSelectionTest, StylesSharingAFontFileReadItOnce) {
  install("romans.dsf", "romans.dsf");
  addStyle("A", "romans.shx");
  addStyle("B", "romans.shx");
  const double romansA = 18;  // advance of "A"; romand's is 20
  EXPECT_EQ(lengthIn("A"), romansA);
  // A file read again would now give romand's advance.
  fs::copy_file(kFontDir / "romand.dsf", folder_.path() / "fonts" / "romans.dsf",
                fs::copy_options::overwrite_existing);
  for (const char* style : {"B", "A", "B"}) {
    EXPECT_EQ(lengthIn(style), romansA) << style;
    EXPECT_STREQ(context_->text_font, style);
  }
}

TEST_F(FontSelectionTest, TextsAlternatingBetweenTwoFontFilesReadEachFileOnce) {
  install("romans.dsf", "romans.dsf");
  install("romand.dsf", "romand.dsf");
  addStyle("S", "romans.shx");
  addStyle("D", "romand.shx");
  const double romansA = 18, romandA = 20;  // advances of "A"
  OpenCounter opens(folder_.path() / "fonts");
  EXPECT_EQ(lengthIn("S"), romansA);
  EXPECT_EQ(lengthIn("D"), romandA);
  EXPECT_GT(opens.take(), 0);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(lengthIn("S"), romansA);
    EXPECT_EQ(lengthIn("D"), romandA);
  }
  EXPECT_EQ(opens.take(), 0);
  // Another context draws with the fonts read for the first.
  scrn_glb* other = kv_create_scrn_glb();
  other->drawing = drawing_;
  kv_set_font_path(other, "none.ini");
  std::swap(context_, other);
  EXPECT_EQ(lengthIn("D"), romandA);
  EXPECT_EQ(lengthIn("S"), romansA);
  std::swap(context_, other);
  kv_purge_scrn_glb(other);
  EXPECT_EQ(opens.take(), 0);
  EXPECT_EQ(lengthIn("S"), romansA);
}

TEST_F(FontSelectionTest, AFontThatWillNotLoadShowsOneMessage) {
  install("romans.dsf", "romans.dsf");
  install("romans.dsf", "txt.dsf");
  folder_.write("fonts/bad.dsf", std::string("\x01\x00", 2));
  addStyle("A", "romans.shx");
  addStyle("Bad", "bad.shx");
  EXPECT_EQ(lengthIn("A"), 18);
  EXPECT_EQ(lengthIn("Bad"), 0.0);
  EXPECT_EQ(context_->font_loaded, 0);
  // The file counts as missing from then on: txt.dsf is used.
  EXPECT_EQ(lengthIn("Bad"), 18);
  EXPECT_EQ(lengthIn("Bad"), 18);
  EXPECT_EQ(win::recordedMessageBoxes().size(), 1u);
}

TEST_F(FontSelectionTest, HostSettingsWithoutTextDirFallBackToTheCurrentFolder) {
  install("romans.dsf", "txt.dsf");
  folder_.write("host.ini", "[KVCAD]\nSYMBOLDIR=x\n");
  kv_set_font_path(context_, (folder_.path() / "host.ini").c_str());
  EXPECT_EQ(lengthIn(""), 18);
  folder_.write("host.ini", "[KVCAD]\nTEXTDIR=" + (folder_.path() / "elsewhere").string() + "\n");
  context_->font_loaded = 0;
  EXPECT_EQ(lengthIn(""), 0.0);
}

// The program names its own settings file, which has no TEXTDIR: the fonts
// are found through the installation's file, under the current drive's root.
TEST_F(FontSelectionTest, WithoutATextDirElsewhereTheInstallationsFileNamesTheFonts) {
  fs::remove(folder_.path() / "KVCAD.INI");
  folder_.write("program.ini", "[KVCAD]\nSYMBOLDIR=x\n");
  kv_set_font_path(context_, (folder_.path() / "program.ini").c_str());
  folder_.write("install/KVCAD98/KVFONT/KVCAD.INI", "[KVCAD]\nTEXTDIR=\\KVCAD98\\KVFONT\n");
  fs::copy_file(kFontDir / "romans.dsf", folder_.path() / "install/KVCAD98/KVFONT/txt.dsf");
  win::setCurrentDriveRoot((folder_.path() / "install").string());
  EXPECT_EQ(lengthIn(""), 18);
  win::setCurrentDriveRoot("");
}

}  // namespace
