// Windows texts: flipped and wrapped angles, label records, XOR images, font heights and
// styles, label positions and survey labels kept off devices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/model/drawable_text.h"
#include "app/model/font.h"
#include "app/model/program_state.h"
#include "app/model/tests/screen_drawing.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

// Mirroring across the box 0 to 10 takes x from 2 to 0 + 10 - 2 = 8 and leaves y alone. Angles
// below 90 or above 270 become 360 minus themselves; those from 90 to 270, both ends included,
// stay.
TEST(WindowsText, FlipTurnsAnglesOffTheVertical) {
  struct Case {
    double angle, flipped;
  };
  for (const Case& c : {Case{30, 330}, Case{180, 180}, Case{300, 60}, Case{90, 90}}) {
    TWindowsText text;
    text.TextPosition = {2, 5};
    text.Rot_Ang = c.angle;
    text.Flip({0, 0, 0, 10, 10, 0}, false);
    EXPECT_EQ(text.TextPosition.x, 8);
    EXPECT_EQ(text.TextPosition.y, 5);
    EXPECT_EQ(text.Rot_Ang, c.flipped) << c.angle;
  }
  TWindowsText text;
  // The font's escapement is in tenths of a degree, so 12.36 * 10 = 123.6 rounds to 124.
  text.SetRot_Ang(12.36);
  EXPECT_EQ(text.TextLogFont.lfEscapement, 124);
  EXPECT_STREQ(text.TextLogFont.lfFaceName, "Times New Roman");
  EXPECT_EQ(text.TextLogFont.lfOutPrecision, 7);
}

TEST(WindowsText, RotationWrapsAtAFullTurn) {
  struct Case {
    double angle, by, expected;
  };
  // The two ends wrap differently: 350 + 10 comes back to 0, but 10 - 10 gives 360 and not 0.
  // Comparing numbers and not directions keeps that difference visible.
  for (const Case& c : {Case{350, 10, 0}, Case{10, -10, 360}, Case{90, 45, 135}}) {
    TDrawableWindowsText text;
    text.SetRot_Ang(c.angle);
    text.Rotate({0, 0}, c.by);
    EXPECT_NEAR(text.Rot_Ang, c.expected, 1e-9) << c.angle << " " << c.by;
  }
}

TEST(WindowsText, ALabelRecordRoundTrips) {
  TWindowsDimension label;
  label.SetText("12.5'");
  label.Color = 0x0000FF;
  label.TextPosition = {1.5, -2};
  label.Kind = dtAzimuth;
  label.SetRot_Ang(45);
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  label.SaveToStream(writer);
  // From the 4 onwards the terms follow TWindowsText::SaveToStream: colour, position, font record,
  // height with width, justification and angle. The 60 is five 4-byte fields, eight single bytes
  // and 32 bytes of face name. A changed sum means that the layout of saved files has changed.
  EXPECT_EQ(stream.size(), 1 + 1 + 5 + 4 + 16 + 60 + 16 + 1 + 8 + 1u);
  // Writing leaves the stream at its end, so it must go back to the start before the reader can
  // find the record.
  stream.seek(0);
  vstream::Reader reader(stream);
  TWindowsDimension copy;
  // The version has to be one that holds FormatChange::LogFont, because saving writes the 60-byte
  // font; an earlier one would be read with the 16-bit record.
  copy.LoadFromStream(reader, 23);
  EXPECT_EQ(copy.Text, "12.5'");
  EXPECT_EQ(copy.Color, 0x0000FFu);
  EXPECT_EQ(copy.TextPosition.y, -2);
  EXPECT_EQ(copy.TextLogFont.lfEscapement, 450);
  EXPECT_EQ(copy.Kind, dtAzimuth);
  EXPECT_EQ(copy.TextKind, 1);
}

class ScreenText : public ::testing::Test {
 protected:
  ScreenDrawing surface;
};

TEST_F(ScreenText, APendingImageIsDrawnOnce) {
  QImage blank = surface.pixels().copy();
  TWindowsText text;
  text.SetText("Kitchen");
  text.TextPosition = {20, 30};
  text.Height = 8;
  // The images are rendered from the text, position and height as they stand now, so those are set
  // first. The XorDraw inside SetText found no image and returned without clearing the pending
  // flag.
  text.CreateXorBitmaps();
  text.XorDraw();
  QImage once = surface.pixels().copy();
  EXPECT_NE(once, blank);
  // XorDraw clears XorImagePending once it has drawn, so this call does nothing. If it did draw,
  // it would invert the same pixels back and the text would vanish.
  text.XorDraw();
  EXPECT_TRUE(imagesMatch(once, surface.pixels(), "drawn_once"));
  // Raising the flag again lets the same images be inverted a second time, which restores the
  // blank surface exactly.
  text.XorImagePending = 1;
  text.XorDraw();
  EXPECT_TRUE(imagesMatch(blank, surface.pixels(), "erased"));
}

TEST_F(ScreenText, AFontHandleGivesTheHeightInPixels) {
  LOGFONTA font{};
  font.lfHeight = 16;
  std::strcpy(font.lfFaceName, "Arial");
  HFONT handle = CreateFontIndirectA(&font);
  TWindowsText text;
  text.SetHandle(handle);
  // SetHandle copies the font's description into TextLogFont and does not keep the handle, so the
  // font can go before the text is checked.
  DeleteObject(handle);
  // The figures below depend on 96 pixels per inch: 16 * 72 / 96 = 12, stored as -12. At this
  // surface's two pixels to a world unit that is a Height of 6.
  ASSERT_EQ(GetDeviceCaps(surface.dc, LOGPIXELSY), 96);
  EXPECT_EQ(text.TextLogFont.lfHeight, -12);
  EXPECT_EQ(text.Height, 6);
  EXPECT_STREQ(text.TextLogFont.lfFaceName, "Arial");
}

TEST_F(ScreenText, AFontsStylesGoIntoATextAndComeBack) {
  for (std::uint8_t style : {0, fsBold | fsUnderline, fsItalic | fsStrikeOut}) {
    TFont font;
    font.Name = "Liberation Serif";
    font.Size = 15;
    font.Style = style;
    TWindowsText text;
    text.Assign(font);
    EXPECT_EQ(text.TextLogFont.lfWeight >= FW_BOLD, (style & fsBold) != 0) << int(style);
    TFont back;
    text.AssignTo(back);
    EXPECT_EQ(back.Style, style);
    EXPECT_EQ(back.Name, "Liberation Serif");
    // SetHandle rescales only heights of zero or more, so a negative pixel height passes through
    // the text and comes back unchanged.
    EXPECT_EQ(back.Height(), font.Height());
  }
}

TEST_F(ScreenText, ALabelIsDrawnAtItsPosition) {
  TDrawableTextList list;
  auto* text = new TDrawableWindowsText;
  text->SetText("W");
  text->TextPosition = {50, 25};
  text->Height = 10;
  text->SetColor(RGB(0, 0, 0));
  list.Append(text);
  list.DrawAllOnScreen();
  QRect ink = surface.inkBox();
  ASSERT_FALSE(ink.isEmpty());
  // World (50, 25) lies near pixel (100, 50) at two pixels to a unit. The 12 pixels either way
  // leave room for the size of the letter, whose shape depends on the font found.
  EXPECT_NEAR(ink.center().x(), 100, 12);
  EXPECT_NEAR(ink.center().y(), 49, 12);
  // Plain drawing must leave no XOR image behind, since the text's destructor would draw a pending
  // one and erase what is shown.
  EXPECT_EQ(text->ColoredImage.Dc, nullptr);
}

// A flipped text or label looks as one made at the flipped angle: the font turns with it.
TEST_F(ScreenText, AFlippedTextIsDrawnAtItsNewAngle) {
  struct Case {
    double angle;
    bool label;
  };
  for (const Case& c : {Case{30, false}, Case{315, true}, Case{180, false}}) {
    SCOPED_TRACE(c.angle);
    // The surface is wiped first because both pictures are drawn on it in turn, and the pixels are
    // returned as a copy because the next call paints over them.
    const auto drawn = [&](double angle, bool flip) {
      RECT all{0, 0, ScreenDrawing::kWidth, ScreenDrawing::kHeight};
      FillRect(surface.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      TDrawableWindowsText* text = c.label ? new TWindowsDimension : new TDrawableWindowsText;
      text->SetText("Kitchen");
      text->TextPosition = {50, 25};
      text->Height = 8;
      text->SetColor(RGB(0, 0, 0));
      text->SetRot_Ang(angle);
      // The text sits at the middle of this box, so mirroring leaves x at 100 - 50 = 50 and only
      // the angle can make a difference.
      if (flip) text->Flip({0, 0, 0, 100, 50, 0}, false);
      TDrawableTextList list;
      list.Append(text);
      list.DrawFilteredOnScreen(0, 0);
      return surface.pixels().copy();
    };
    const QImage flipped = drawn(c.angle, true);
    // The angle that Flip should arrive at: 30 gives 330, 315 gives 45, and 180 stays because the
    // text is already past the vertical.
    const QImage made = drawn(c.angle == 180 ? 180 : 360 - c.angle, false);
    // The surface still holds the picture drawn last. Without this check two blank pictures would
    // match and the test would pass with nothing drawn.
    EXPECT_FALSE(surface.inkBox().isEmpty());
    EXPECT_TRUE(imagesMatch(made, flipped, "flipped_text"));
  }
}

// A damaged file may place texts as far off as a double goes: their device points reach
// the ends of the 32-bit range, and the texts stay off the surface.
TEST_F(ScreenText, TextsAtTheEndsOfTheDeviceRangeStayOffTheSurface) {
  const QImage blank = surface.pixels().copy();
  TDrawableTextList list;
  // All four corners are tried with three justifications, as each shifts the origin by a different
  // part of the text's size, and a shift from the end of the 32-bit range could wrap round onto
  // the surface.
  for (double x : {-1e300, 1e300})
    for (double y : {-1e300, 1e300})
      for (JustificationType justification : {jtTopLeft, jtMiddleCenter, jtBottomRight}) {
        auto* text = new TDrawableWindowsText;
        text->SetText("Kitchen");
        text->TextPosition = {x, y};
        text->Height = 10;
        text->Justification = justification;
        text->Rot_Ang = 45;
        list.Append(text);
      }
  list.DrawAllOnScreen();
  EXPECT_TRUE(imagesMatch(blank, surface.pixels(), "far_off"));
}

// Counts where each text or label is drawn instead of drawing it.
template <class Text>
class Counted : public Text {
 public:
  void DrawOnScreen() override { ++onScreen; }
  // The device is never touched here, which is why the filter tests can pass a null one.
  void DrawOnDevice(scrn_glb*, bool) override { ++onDevice; }
  int onScreen = 0;
  int onDevice = 0;
};
using CountedLabel = Counted<TWindowsDimension>;
using CountedText = Counted<TDrawableWindowsText>;

// Every pair of filters, none or some hiding, shows on screen and on the device the texts
// and labels after the first that many of their kind, and on screen the survey labels
// whatever the filter.
TEST(TextFilter, EachKindShowsAfterItsFilter) {
  struct Item {
    bool label;
    DimensionTypes kind;
  };
  const Item items[] = {{false, dtFeet}, {true, dtFeet},  {true, dtMetes}, {false, dtFeet},
                        {true, dtFeet},  {false, dtFeet}, {true, dtFeet}};
  // A filter of N hides the first N of its kind, and zero or less hides none. With {2, 3} only the
  // third of the three texts passes, and only the fourth of the four labels. Nines hide the whole
  // kind.
  const std::pair<std::int32_t, std::int32_t> filters[] = {
      {0, 0}, {-1, 0}, {0, -2}, {-3, -1}, {1, 0}, {0, 1}, {2, 3}, {0, 9}, {9, -1}, {-1, 2}};
  for (const auto& [textFilter, dimensionFilter] : filters) {
    SCOPED_TRACE(std::to_string(textFilter) + " " + std::to_string(dimensionFilter));
    TDrawableTextList list;
    std::vector<CountedText*> texts;
    std::vector<CountedLabel*> labels;
    for (const Item& item : items) {
      if (item.label) {
        labels.push_back(new CountedLabel);
        labels.back()->Kind = item.kind;
        list.Append(labels.back());
      } else {
        texts.push_back(new CountedText);
        list.Append(texts.back());
      }
    }
    list.DrawFilteredOnScreen(textFilter, dimensionFilter);
    list.DrawFilteredOnDevice(nullptr, false, textFilter, dimensionFilter);
    for (std::size_t t = 0; t < texts.size(); ++t) {
      // Texts and labels are numbered apart, each from 1, however they are mixed in the list.
      const int shown = std::int32_t(t) + 1 > textFilter ? 1 : 0;
      EXPECT_EQ(texts[t]->onScreen, shown) << "text " << t;
      EXPECT_EQ(texts[t]->onDevice, shown) << "text " << t;
    }
    for (std::size_t l = 0; l < labels.size(); ++l) {
      const int shown = std::int32_t(l) + 1 > dimensionFilter ? 1 : 0;
      const int survey = labels[l]->Kind != dtFeet ? 1 : 0;
      // A survey label that also passes the filter is still drawn just once, hence the larger of
      // the two and not their sum.
      EXPECT_EQ(labels[l]->onScreen, std::max(shown, survey)) << "label " << l;
      EXPECT_EQ(labels[l]->onDevice, shown) << "label " << l;
    }
  }
}

TEST(TextFilter, SurveyLabelsStayOnScreenOnly) {
  TDrawableTextList list;
  std::vector<CountedLabel*> labels;
  for (DimensionTypes kind : {dtFeet, dtMetes, dtFeet, dtFeet}) {
    labels.push_back(new CountedLabel);
    labels.back()->Kind = kind;
    list.Append(labels.back());
  }
  // Three labels are hidden by count, yet the second, a dtMetes one, shows on screen. The device
  // pass makes no such exception, and only the fourth label reaches it.
  list.DrawFilteredOnScreen(0, 3);
  list.DrawFilteredOnDevice(nullptr, false, 0, 3);
  EXPECT_EQ(labels[0]->onScreen, 0);
  EXPECT_EQ(labels[1]->onScreen, 1);
  EXPECT_EQ(labels[1]->onDevice, 0);
  EXPECT_EQ(labels[3]->onScreen, 1);
  EXPECT_EQ(labels[3]->onDevice, 1);
  // The whole-list passes draw every label once more, whatever the filters.
  std::vector<std::pair<int, int>> before;
  for (const CountedLabel* label : labels) before.emplace_back(label->onScreen, label->onDevice);
  list.DrawAllOnScreen();
  list.DrawAllOnDevice(nullptr, false);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->onScreen, before[i].first + 1) << i;
    EXPECT_EQ(labels[i]->onDevice, before[i].second + 1) << i;
  }
}

}  // namespace
}  // namespace vorn
