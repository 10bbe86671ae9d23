// The font files a walk keeps for its texts: what each walk (a full draw, a
// list's draw, a layer's draw) draws and how the context's font stands after
// it are what texts drawn one by one make, each finding its font afresh.

#include "display/kvdraw.h"
#include "display/kvrender.h"
#include "display/tests/draw_items.h"
#include "display/tests/drawing_fixture.h"
#include "display/text/tests/open_counter.h"
#include "display/text/tests/scratch_folder.h"

#include "database/kvdata.h"
#include "platform/win/message_box.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kInstalledFontFolder = VORN_BINARY_DIR "/data/KVCAD98/KVFONT";

// What a text recorded: each item's kind and, for a line, its ends.
using Records = std::vector<std::array<double, 5>>;

// How the context's font stands, its files named within the run's folder.
struct FontState {
  std::string style, loaded, failed;
  int32_t loaded_flag, above, vertical;
  std::size_t messages;
  bool operator==(const FontState&) const = default;
};

struct Observed {
  std::vector<Records> texts;
  std::vector<FontState> states;
};

// A sequence of texts of the styles named, drawn in walks: "|" ends a walk, "dir:F"
// ends it and names the folder F for the fonts, "+F" ends it and installs F.dsf,
// "font:S=F" ends it and gives style S the font F, "name:S=N" ends it and names S N.
struct WalkCase {
  const char* name;
  std::vector<std::string> steps;
};

enum class Walk { none, fullDraw, entityList, layer };
constexpr Walk kWalks[] = {Walk::fullDraw, Walk::entityList, Walk::layer};

class WalkFontsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // "Tall" has a height of its own, "Up" is vertical; a text without a style has "Tall".
    const struct {
      const char* name;
      const char* font;
      double fixed_height;
      int32_t flags;
    } styles[] = {{"A", "romans.shx", 0, 0}, {"B", "romans.shx", 0, 0},
                  {"D", "romand.shx", 0, 0}, {"M", "simplex.shx", 0, 0},
                  {"Bad", "bad.shx", 0, 0},  {"Tall", "romans.shx", 5, 0},
                  {"Up", "romand.shx", 0, 4}};
    for (const auto& [name, font, fixed_height, flags] : styles) {
      style_tbl* style = kv_create_style_tbl(name);
      kv_strcpy(style->font_file, sizeof style->font_file, font);
      style->fixed_height = fixed_height;
      style->flags = flags;
      kv_update_style_table(drawing_, UPDATE_ADD, style);
    }
    kv_set_sys_textstyle(drawing_, "Tall");
  }

  // A folder of the run with its settings file and two fonts folders: "fonts" with
  // romans, romand, a txt.dsf and a file that will not load, "other" with romand's
  // glyphs as romans.dsf.
  fs::path prepare(const std::string& run) {
    const fs::path root = folder_.path() / run;
    const auto copy = [&](const char* font, const std::string& as) {
      fs::create_directories((root / as).parent_path());
      fs::copy_file(kInstalledFontFolder / font, root / as);
    };
    copy("romans.dsf", "fonts/romans.dsf");
    copy("romand.dsf", "fonts/romand.dsf");
    copy("romanc.dsf", "fonts/txt.dsf");
    copy("romand.dsf", "other/romans.dsf");
    folder_.write(run + "/fonts/bad.dsf", std::string("\x01\x00", 2));
    nameFonts(root, "fonts");
    fs::current_path(root);
    return root;
  }
  static void nameFonts(const fs::path& root, const std::string& fonts) {
    std::ofstream(root / "KVCAD.INI") << "[KVCAD]\nTEXTDIR=" << (root / fonts).string() << "\n";
  }

  // A context whose font state is new, on the same drawing and window.
  void freshContext() {
    ReleaseDC(widget_->hwnd(), context_->hdc);
    makeContext(0);
    kv_set_vport_status(context_, 1, 0);
    kv_resize_vports(context_, 400, 300);
    context_->current_viewport = 0;
    bindDc();
    context_->graphics_on = 1;
  }

  entity* addText(const std::string& style) {
    auto* text = kv_create_text_ent();
    text->text = static_cast<char*>(std::malloc(3));
    std::strcpy(text->text, "Ab");
    text->height = 2;
    text->insertpnt = {1, 1, 0};
    kv_strcpy(text->name, sizeof text->name, style.c_str());
    return addEntity(ENTITY_TEXT, text);
  }

  static Records recordsOf(const entity* text) {
    Records records;
    const list_hdr* list = text->drawing_list[0];
    for (const list_item* item = list ? list->head : nullptr; item; item = item->next) {
      std::array<double, 5> record{double(item->datatype), 0, 0, 0, 0};
      if (item->datatype == KV_DRAW_LINE) {
        const auto* line = static_cast<const LineItem*>(item->data);
        record = {double(item->datatype), line->x1, line->y1, line->x2, line->y2};
      }
      records.push_back(record);
    }
    return records;
  }

  FontState stateOf(const fs::path& root) const {
    const auto within = [&](const char* path) {
      const std::string prefix = root.string();
      const std::string name(path);
      return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
    };
    return {context_->text_font,
            within(context_->loaded_font),
            within(context_->failed_font),
            context_->font_loaded,
            context_->font_above,
            context_->vertical_text,
            win::recordedMessageBoxes().size()};
  }

  // Draws the texts of the drawing that are not yet drawn in the walk, or one by one.
  void draw(Walk walk, const std::vector<entity*>& texts) {
    switch (walk) {
      case Walk::none:
        for (entity* text : texts) EXPECT_EQ(kv_draw_entity(context_, text), 0);
        break;
      case Walk::fullDraw: EXPECT_EQ(kv_draw_it(context_), 0); break;
      case Walk::entityList:
        EXPECT_EQ(kv_draw_entity_list(context_, drawing_->entities), int32_t(texts.size()));
        break;
      case Walk::layer: EXPECT_EQ(kv_draw_layer(context_, "0"), 0); break;
    }
  }

  // The case's texts drawn in walks, or one by one, in a folder of their own: the fonts
  // read stay read for the run.
  Observed run(const WalkCase& sequence, Walk walk, int number) {
    const fs::path root = prepare("run" + std::to_string(number));
    freshContext();
    win::clearRecordedMessageBoxes();
    Observed seen;
    std::vector<entity*> texts;
    std::vector<std::pair<style_tbl*, style_tbl>> edited;
    const auto finish = [&] {
      draw(walk, texts);
      for (entity* text : texts) {
        seen.texts.push_back(recordsOf(text));
        text->visible = 1;  // drawn by no later walk
      }
      seen.states.push_back(stateOf(root));
      texts.clear();
    };
    for (const std::string& step : sequence.steps) {
      if (step == "|") {
        finish();
      } else if (step.starts_with("dir:")) {
        finish();
        nameFonts(root, step.substr(4));
      } else if (step.starts_with("font:") || step.starts_with("name:")) {
        finish();
        const std::size_t equals = step.find('=');
        style_tbl* style = styleNamed(step.substr(5, equals - 5));
        EXPECT_NE(style, nullptr);
        if (!style) continue;
        edited.emplace_back(style, *style);
        const bool font = step.starts_with("font:");
        kv_strcpy(font ? style->font_file : style->name,
                  font ? sizeof style->font_file : sizeof style->name, step.c_str() + equals + 1);
      } else if (step.starts_with("+")) {
        finish();
        fs::copy_file(kInstalledFontFolder / "romanc.dsf",
                      root / "fonts" / (step.substr(1) + ".dsf"));
      } else {
        texts.push_back(addText(step));
      }
    }
    finish();
    // The next run begins with the styles as made.
    for (auto edit = edited.rbegin(); edit != edited.rend(); ++edit) *edit->first = edit->second;
    return seen;
  }

  style_tbl* styleNamed(const std::string& name) const {
    for (const list_item* item = drawing_->style_list->head; item; item = item->next) {
      auto* style = static_cast<style_tbl*>(item->data);
      if (name == style->name) return style;
    }
    return nullptr;
  }

  ScratchFolder folder_;
};

TEST_F(WalkFontsTest, TextsOfAWalkGetTheFontsTheyGetDrawnOneByOne) {
  const WalkCase cases[] = {
      {"styles of one file", {"A", "B", "A", "B"}},
      {"styles of two files", {"A", "D", "A", "D", "B", "D"}},
      {"a missing file keeps the loaded font", {"A", "M", "A", "M", "D", "M"}},
      {"a missing file falls back to txt", {"M", "A", "M", "|", "M", "D"}},
      {"no font anywhere", {"dir:other", "M", "M", "A", "M", "|", "M"}},
      {"a file that will not load", {"A", "Bad", "Bad", "A", "Bad", "|", "Bad", "D"}},
      {"the fonts folder changed between walks",
       {"A", "D", "dir:other", "B", "A", "D", "dir:fonts", "B", "D"}},
      {"a font installed between walks", {"A", "M", "D", "M", "+simplex", "M", "A", "M"}},
      {"styles edited between walks", {"A",        "D",
                                       "A",        "font:A=romand.shx",
                                       "D",        "A",
                                       "B",        "A",
                                       "name:A=Z", "D",
                                       "A",        "Z",
                                       "B",        "name:Z=A",
                                       "A",        "Z",
                                       "D",        "name:Tall=Short",
                                       "Tall",     "A",
                                       "",         "Short"}},
      {"styles told apart by their whole names, none by the header's",
       {"Tall", "", "T", "Tall", "Ta", "", "A", "|", "", "T", "Tall"}},
      {"a vertical style among upright ones", {"Up", "D", "Up", "A", "Up", "|", "D", "Up"}},
  };
  int number = 0;
  for (const WalkCase& sequence : cases) {
    SCOPED_TRACE(sequence.name);
    const Observed alone = run(sequence, Walk::none, ++number);
    EXPECT_TRUE(std::ranges::any_of(alone.texts, [](const Records& r) { return r.size() > 1; }));
    for (const Walk walk : kWalks) {
      SCOPED_TRACE(static_cast<int>(walk));
      const Observed walked = run(sequence, walk, ++number);
      EXPECT_EQ(walked.texts, alone.texts);
      EXPECT_EQ(walked.states, alone.states);
    }
  }
}

TEST_F(WalkFontsTest, AWalkReadsTheSettingsOnceForEachFontFile) {
  const fs::path root = prepare("walk");
  std::vector<entity*> texts;
  for (int k = 0; k < 6; ++k) texts.push_back(addText(k % 2 ? "D" : "A"));
  OpenCounter opens(root);
  for (const Walk walk : kWalks) {
    SCOPED_TRACE(static_cast<int>(walk));
    draw(walk, texts);
    EXPECT_EQ(opens.take(), 2);
    for (const entity* text : texts) EXPECT_GT(recordsOf(text).size(), 1u);
  }
  // Drawn one by one, each text of another style than the last looks for its file.
  draw(Walk::none, texts);
  EXPECT_EQ(opens.take(), 6);
}

}  // namespace
