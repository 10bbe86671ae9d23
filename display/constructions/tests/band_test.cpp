// What the machines leave on the screen: crosses, one erase and one draw per
// move, and nothing but the new entity once it is drawn.

#include "display/constructions/tests/construction_fixture.h"

#include "display/kvdraw.h"
#include "display/kvview.h"

#include "kernel/kvrecord.h"
#include "platform/gdi/blits.h"
#include "platform/gdi/metafiles.h"
#include "platform/ui/window.h"
#include "platform/gdi/tests/image_match.h"

#include <QImage>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Checks what the line, arc, circle and text machines draw, not the data of their entities. Single
// pixels prove the blip cross, LineTo records in a metafile count the strokes of one move, and
// whole window images reveal leftovers after completion. Each machine is first called with
// KV_TOOL_RESET and only then with its tool, because its state outlives a call.
constexpr uint16_t kMetaLineTo = 0x0213;

class BandTest : public ConstructionTest {
 protected:
  QImage window() const { return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels(); }
  void clearWindow() { PatBlt(context_->hdc, 0, 0, 400, 300, WHITENESS); }
  void drawPass() {
    kv_begin_draw(context_);
    kv_draw_it(context_);
    kv_end_draw(context_);
  }

  // The records of a Windows metafile of the given function.
  static int countRecords(HMETAFILE metafile, uint16_t function) {
    // The first call, without a buffer, only asks for the size in bytes.
    std::vector<BYTE> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    int count = 0;
    // The metafile header takes 18 bytes. Each record then starts with a 4-byte size and a 2-byte
    // function number, hence the 6 bytes that must still be there.
    for (std::size_t at = 18; at + 6 <= bits.size();) {
      uint32_t words;
      uint16_t code;
      std::memcpy(&words, &bits[at], 4);
      std::memcpy(&code, &bits[at + 4], 2);
      // A record is at least three words long, its size and function; a size of 0 would keep the
      // loop on the same spot for ever.
      if (words < 3) break;
      count += code == function;
      // Sizes count 16-bit words: a LineTo record of 5 words moves the position on by 10 bytes.
      at += words * 2;
    }
    return count;
  }

  device_line_state line_{};
};

TEST_F(BandTest, BlipModeMarksEachTakenPointWithACross) {
  // The fixture switches blips off, so this test has to switch them on.
  drawing_->header->blipmode = 1;
  tool_ = KV_TOOL_RESET;
  kv_draw_device_line(context_, &tool_, 0, 0, 0, &line_);
  tool_ = KV_TOOL_LINE;
  send(kv_draw_device_line, tool_, line_, {{kArm, {0, 0}}, {kPlace, {6, 4.5}}});
  const POINT at = device(6, 4.5);
  // These are the outermost pixels of the four arms, which reach 10 pixels up and left but 9 down
  // and right.
  for (const auto& [dx, dy] : {std::pair{0, -10}, {0, 9}, {-10, 0}, {9, 0}})
    EXPECT_TRUE(inked(at.x + dx, at.y + dy)) << dx << "," << dy;
  EXPECT_FALSE(inked(at.x, at.y - 11));
  // A pixel between the arms stays blank, so the cross is upright and not diagonal or a filled
  // box.
  EXPECT_FALSE(inked(at.x + 5, at.y + 5));
}

TEST_F(BandTest, AMoveErasesAndRedrawsTheBandOnce) {
  tool_ = KV_TOOL_RESET;
  kv_draw_device_line(context_, &tool_, 0, 0, 0, &line_);
  tool_ = KV_TOOL_LINE;
  // The move to 6,6 leaves a band on the screen, so the recorded move has something to erase.
  send(kv_draw_device_line, tool_, line_, {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kMove, {6, 6}}});
  HDC window_dc = context_->hdc;
  // With a metafile as the context's DC the strokes are recorded instead of reaching the window.
  context_->hdc = CreateMetaFileA(nullptr);
  send(kv_draw_device_line, tool_, line_, {{kMove, {9, 3}}});
  HMETAFILE recorded = CloseMetaFile(context_->hdc);
  // CloseMetaFile ends the metafile's DC, so the context must get its window DC back.
  context_->hdc = window_dc;
  // One stroke inverts the old band from 3,3 to 6,6 and one draws the new band from 3,3 to 9,3.
  EXPECT_EQ(countRecords(recorded, kMetaLineTo), 2);
  DeleteMetaFile(recorded);
}

// Each construction: its machine run with a move that shows a band before
// the last place.
struct Construction {
  const char* name;
  std::function<int32_t(BandTest&)> run;
};

TEST_F(BandTest, AfterCompletionOnlyTheNewEntityRemains) {
  drawing_->spare_text->height = 1.0;
  const auto lines = [&](BandTest&) {
    tool_ = KV_TOOL_RESET;
    kv_draw_device_line(context_, &tool_, 0, 0, 0, &line_);
    tool_ = KV_TOOL_LINE;
    // Two moves make the machine both draw and replace a band, and the place falls on the last
    // moved point.
    return send(
        kv_draw_device_line, tool_, line_,
        {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kMove, {6, 6}}, {kMove, {9, 4.5}}, {kPlace, {9, 4.5}}});
  };
  device_arc_state arc{};
  const auto arcs = [&](BandTest&) {
    tool_ = KV_TOOL_RESET;
    kv_draw_device_arc(context_, &tool_, 0, 0, 0, &arc);
    tool_ = KV_TOOL_ARC_3P;
    return send(kv_draw_device_arc, tool_, arc,
                {{kArm, {0, 0}},
                 {kPlace, {3, 3}},
                 {kPlace, {6, 6}},
                 {kMove, {9, 4.5}},
                 {kMove, {9, 3}},
                 {kPlace, {9, 3}}});
  };
  device_circle_state circle{};
  const auto circles = [&](BandTest&) {
    tool_ = KV_TOOL_RESET;
    kv_draw_device_circle(context_, &tool_, 0, 0, 0, &circle);
    tool_ = KV_TOOL_CIRCLE_CR;
    return send(kv_draw_device_circle, tool_, circle,
                {{kArm, {0, 0}},
                 {kPlace, {6, 4.5}},
                 {kMove, {9, 6}},
                 {kMove, {9, 4.5}},
                 {kPlace, {9, 4.5}}});
  };
  device_text_state text{};
  text.box_width = 3;
  text.box_height = 1;
  const auto texts = [&](BandTest&) {
    tool_ = KV_TOOL_RESET;
    kv_draw_device_text(context_, &tool_, 0, 0, 0, &text);
    // The box size is set again after the reset call, so the run has it whatever the reset did to
    // the state.
    text.box_width = 3;
    text.box_height = 1;
    tool_ = KV_TOOL_TEXT;
    // Three letters and the terminating zero.
    drawing_->spare_text->text = kv_create_char_array(4);
    std::strcpy(drawing_->spare_text->text, "Den");
    drawing_->spare_text->height = 1.0;
    return send(
        kv_draw_device_text, tool_, text,
        {{kArm, {0, 0}}, {kPlace, {3, 3}}, {kMove, {6, 6}}, {kMove, {9, 3}}, {kPlace, {9, 3}}});
  };
  for (const Construction& c : {Construction{"line", lines}, Construction{"arc", arcs},
                                Construction{"circle", circles}, Construction{"text", texts}}) {
    SCOPED_TRACE(c.name);
    clearWindow();
    // A result of 1 means the construction completed; comparing images makes no sense otherwise.
    ASSERT_EQ(c.run(*this), 1);
    drawPass();
    const QImage after = window();
    clearWindow();
    // The reference is the newest entity alone on a white window, so a band or helper line left by
    // the machine shows up as a difference.
    kv_set_draw_last_entity(drawing_, 1);
    drawPass();
    EXPECT_TRUE(imagesMatch(window(), after, "after"));
    EXPECT_NE(after, QImage());
  }
}

}  // namespace
