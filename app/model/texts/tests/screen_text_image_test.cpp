// A text's kept screen picture: it inverts the pixels its two images invert, over any
// background, and follows every change of the text that changes them; a text that shows
// as another does draws from the other's picture as from its own, and one that differs
// in anything its pixels depend on does not.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/model/drawable_text.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/tests/screen_drawing.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

struct Look {
  std::string text;
  double angle;
  COLORREF colour;
  double height;
  JustificationType justification;
  const char* face;
};

void give(TDrawableWindowsText& text, const Look& look) {
  text.SetText(look.text);
  text.TextPosition = {50, 25};
  text.SetRot_Ang(look.angle);
  text.SetColor(look.colour);
  text.Height = look.height;
  text.Justification = look.justification;
  std::strcpy(text.TextLogFont.lfFaceName, look.face);
}

class ScreenTextImageTest : public ::testing::Test {
 protected:
  // White, with a band of colour across the middle for the inverting to meet.
  void background() {
    RECT all{0, 0, ScreenDrawing::kWidth, ScreenDrawing::kHeight};
    FillRect(surface.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH band = CreateSolidBrush(RGB(40, 160, 90));
    RECT middle{0, 40, ScreenDrawing::kWidth, 60};
    FillRect(surface.dc, &middle, band);
    DeleteObject(band);
  }

  // The text's two images inverted one after the other where drawing on screen puts them.
  void invertBothImages(TDrawableWindowsText& text) {
    LOGFONTA logFont = text.TextLogFont;
    logFont.lfHeight = -ConvertDistanceToScreen(surface.context, text.Height);
    logFont.lfWidth = ConvertDistanceToScreen(surface.context, text.Width);
    HFONT font = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = SelectObject(surface.dc, font);
    POINT at{}, justified{}, size{}, topLeft{};
    ConvertFromPnt2D(surface.context, text.TextPosition, at);
    GetWindowsTextOrigin(surface.dc, text.Text, at, text.Justification, justified);
    GetTextBitmapOrigin(surface.dc, justified, text.Text, text.Rot_Ang, size, topLeft);
    SelectObject(surface.dc, previous);
    DeleteObject(font);
    text.CreateXorBitmaps();
    for (const XorImage* image : {&text.ColoredImage, &text.WhiteImage})
      BitBlt(surface.dc, topLeft.x, topLeft.y, size.x, size.y, image->Dc, 0, 0, SRCINVERT);
    text.FreeXorBitmaps();
  }

  QImage drawn(const std::function<void()>& draw) {
    background();
    draw();
    return surface.pixels().copy();
  }

  ScreenDrawing surface;
};

const Look kLooks[] = {
    {"12.5'", 0, RGB(0, 0, 0), 8, jtTopLeft, "Times New Roman"},
    {"Kitchen", 30, RGB(255, 0, 0), 10, jtMiddleCenter, "Times New Roman"},
    {"W", 90, RGB(0, 128, 255), 12, jtBottomRight, "Arial"},
    {"Living Room", 180, RGB(0, 255, 0), 6, jtTopCenter, "Arial"},
    {"8' 6\"", 270, RGB(200, 200, 0), 9, jtMiddleLeft, "Courier New"},
    {"N 45° E", 315, RGB(0, 0, 0), 7, jtBottomCenter, "Times New Roman"},
};

// Kept or made afresh, the picture sets the pixels the two images set.
TEST_F(ScreenTextImageTest, APictureInvertsWhatBothImagesInvert) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.text);
    TDrawableWindowsText text;
    give(text, look);
    const QImage expected = drawn([&] { invertBothImages(text); });
    ASSERT_NE(expected, drawn([] {}));
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { text.DrawOnScreen(); }), "made"));
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { text.DrawOnScreen(); }), "kept"));
  }
}

// Each change of a look in what a text's pixels depend on.
const std::function<void(Look&)> kChanges[] = {
    [](Look& look) { look.text = "Kitchem"; },
    [](Look& look) { look.angle = 31; },
    [](Look& look) { look.colour = RGB(254, 0, 0); },
    [](Look& look) { look.height = 11; },
    [](Look& look) { look.face = "Arial"; },
    [](Look& look) { look.justification = jtBottomRight; },
};

// After any change of what its pixels depend on, a text looks as one made so.
TEST_F(ScreenTextImageTest, AChangedTextIsNotDrawnFromItsOldPicture) {
  const Look first = kLooks[1];
  for (std::size_t i = 0; i < std::size(kChanges); ++i) {
    SCOPED_TRACE(i);
    Look changed = first;
    kChanges[i](changed);
    TDrawableWindowsText fresh;
    give(fresh, changed);
    const QImage expected = drawn([&] { fresh.DrawOnScreen(); });
    TDrawableWindowsText text;
    give(text, first);
    drawn([&] { text.DrawOnScreen(); });
    give(text, changed);
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { text.DrawOnScreen(); }), "changed"));
  }
}

// A text drawn first while another keeps a picture sets the pixels its own two images
// set: from the other's picture where the two show alike, from its own where they
// differ in anything.
TEST_F(ScreenTextImageTest, ATextDrawsAsItsOwnImagesBesideAnotherTextsPicture) {
  const Look first = kLooks[1];
  for (std::size_t i = 0; i <= std::size(kChanges); ++i) {
    SCOPED_TRACE(i);
    Look look = first;
    if (i < std::size(kChanges)) kChanges[i](look);
    TDrawableWindowsText other;
    give(other, first);
    drawn([&] { other.DrawOnScreen(); });
    TDrawableWindowsText text;
    give(text, look);
    const QImage expected = drawn([&] { invertBothImages(text); });
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { text.DrawOnScreen(); }), "beside"));
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { text.DrawOnScreen(); }), "kept"));
  }
}

// A shared picture lasts while any text keeps it, whichever made it, and a text that
// shows alike after the last has gone draws from a picture made again.
TEST_F(ScreenTextImageTest, ASharedPictureOutlivesTheTextThatMadeIt) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.text);
    auto maker = std::make_unique<TDrawableWindowsText>();
    give(*maker, look);
    const QImage expected = drawn([&] { invertBothImages(*maker); });
    drawn([&] { maker->DrawOnScreen(); });
    auto sharer = std::make_unique<TDrawableWindowsText>();
    give(*sharer, look);
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { sharer->DrawOnScreen(); }), "shared"));
    maker.reset();
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { sharer->DrawOnScreen(); }), "outlived"));
    sharer.reset();
    TDrawableWindowsText later;
    give(later, look);
    EXPECT_TRUE(imagesMatch(expected, drawn([&] { later.DrawOnScreen(); }), "made again"));
  }
}

}  // namespace
}  // namespace vorn
