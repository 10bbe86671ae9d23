// Text: measuring, placing, turning and the background box.

#include "platform/gdi/fonts.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/tests/gdi_test_support.h"
#include "platform/gdi/text_images.h"
#include "platform/gdi/tests/image_match.h"

#include <QFont>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gdi::testing;

HFONT makeFont(const char* face, LONG height, LONG escapement = 0, LONG weight = FW_NORMAL) {
  LOGFONTA font = logFont(face, height);
  font.lfEscapement = escapement;
  font.lfOrientation = escapement;
  font.lfWeight = weight;
  return CreateFontIndirectA(&font);
}

SIZE extent(HDC dc, const char* text) {
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size));
  return size;
}

// The advances and cell come from the font's design metrics (Liberation Sans has
// Arial's): "Hello" at 20 pixels is 14 + 11 + 4 + 4 + 11 wide, its cell 18 + 4 high.
TEST(GdiText, ExtentsFollowTheFontsDesignMetrics) {
  MemoryDC surface(4, 4);
  Selected font(surface.dc(), makeFont("Arial", -20));
  SIZE size = extent(surface.dc(), "Hello");
  EXPECT_EQ(size.cx, 44);
  EXPECT_EQ(size.cy, 22);
  SIZE again = extent(surface.dc(), "Hello");
  EXPECT_EQ(again.cx, size.cx);
  EXPECT_EQ(again.cy, size.cy);
  EXPECT_EQ(extent(surface.dc(), "").cx, 0);
}

TEST(GdiText, FacesHeightsAndWidthsChangeTheExtent) {
  MemoryDC surface(4, 4);
  auto measure = [&](HFONT font, const char* text) {
    HGDIOBJ previous = SelectObject(surface.dc(), font);
    SIZE size = extent(surface.dc(), text);
    SelectObject(surface.dc(), previous);
    DeleteObject(font);
    return size;
  };
  const SIZE arial = measure(makeFont("Arial", -20), "Living area 1");
  const SIZE sansSerif = measure(makeFont("MS Sans Serif", -20), "Living area 1");
  const SIZE times = measure(makeFont("Times New Roman", -20), "Living area 1");
  const SIZE bold = measure(makeFont("Arial", -20, 0, FW_BOLD), "Living area 1");
  EXPECT_EQ(sansSerif.cx, arial.cx);
  EXPECT_LT(times.cx, arial.cx);
  EXPECT_GT(bold.cx, arial.cx);
  // A width scales the characters across.
  LOGFONTA wide{};
  wide.lfHeight = -20;
  wide.lfWidth = 20;
  std::strcpy(wide.lfFaceName, "Arial");
  const SIZE doubled = measure(CreateFontIndirectA(&wide), "Living area 1");
  wide.lfWidth = 10;
  const SIZE single = measure(CreateFontIndirectA(&wide), "Living area 1");
  EXPECT_NEAR(doubled.cx, 2 * single.cx, 13);
  EXPECT_EQ(doubled.cy, single.cy);
  // Courier New gives every character the same advance.
  EXPECT_EQ(measure(makeFont("Courier New", -20), "iiii").cx,
            measure(makeFont("Courier New", -20), "WWWW").cx);
  // A positive height is the cell's, a negative one the character's (ascent and descent
  // rounded each: 27 + 6 for 30 pixels).
  EXPECT_EQ(measure(makeFont("Arial", 30), "H").cy, 30);
  EXPECT_EQ(measure(makeFont("Arial", -30), "H").cy, 33);
}

// Glyphs are kept for the latest scales only; text drawn again after many other sizes
// has the same pixels as at first.
TEST(GdiText, TextDrawnAgainAfterManySizesKeepsItsPixels) {
  auto draw = [](MemoryDC& surface, LONG height) {
    Selected font(surface.dc(), makeFont("Arial", height));
    TextOutA(surface.dc(), 2, 2, "Bath 2", 6);
  };
  MemoryDC first(80, 40), others(80, 40), again(80, 40);
  draw(first, -17);
  for (LONG height = -18; height > -48; --height) draw(others, height);
  draw(again, -17);
  EXPECT_FALSE(first.inkBox().isEmpty());
  EXPECT_TRUE(imagesMatch(first.image(), again.image(), "again"));
}

// A text drawn again at the same place copies the pixels it set before: a change of
// font, angle or colour must not find the earlier pixels, and a copy must equal a fresh
// drawing. Near the left side the painter fills the glyphs, further in the outline fill.
TEST(GdiText, KeptTextPixelsFollowFontAngleAndColour) {
  struct Look {
    const char* face;
    LONG height;
    LONG escapement;
    COLORREF color;
  };
  struct Case {
    const char* name;
    Look before, after;
  };
  const Case cases[] = {
      {"height", {"Arial", -17, 0, kBlack}, {"Arial", -18, 0, kBlack}},
      {"face", {"Arial", -17, 0, kBlack}, {"Times New Roman", -17, 0, kBlack}},
      {"angle", {"Arial", -17, 0, kBlack}, {"Arial", -17, 900, kBlack}},
      {"turned further", {"Arial", -17, 900, kBlack}, {"Arial", -17, 450, kBlack}},
      {"colour", {"Arial", -17, 0, kBlack}, {"Arial", -17, 0, RGB(200, 0, 0)}},
  };
  auto draw = [](const Look& look, int x) {
    auto surface = std::make_unique<MemoryDC>(90, 90);
    Selected font(surface->dc(), makeFont(look.face, look.height, look.escapement));
    SetBkMode(surface->dc(), TRANSPARENT);
    SetTextColor(surface->dc(), look.color);
    EXPECT_TRUE(TextOutA(surface->dc(), x, 60, "Bath 2", 6));
    return surface;
  };
  for (const Case& c : cases)
    for (int x : {-1, 20}) {
      gdi::textImages().clear();
      const auto before = draw(c.before, x);
      const auto afterKept = draw(c.after, x);
      gdi::textImages().clear();
      const auto afterFresh = draw(c.after, x);
      const auto afterCopied = draw(c.after, x);
      EXPECT_NE(before->image(), afterFresh->image()) << c.name << " at " << x;
      EXPECT_TRUE(imagesMatch(afterFresh->image(), afterKept->image(), "kept"))
          << c.name << " at " << x;
      EXPECT_TRUE(imagesMatch(afterFresh->image(), afterCopied->image(), "copied"))
          << c.name << " at " << x;
    }
}

// Pixels of the text's colour already under a text are not taken for its own: drawn
// again on a clean surface, the kept text equals a fresh one, and over the marks each
// pixel is the text's or the mark's. Marks cross some rows of the box and fill others.
TEST(GdiText, KeptTextPixelsAreOnlyThoseTheTextSet) {
  for (const COLORREF color : {kBlack, RGB(200, 0, 0)}) {
    auto draw = [&](bool marked) {
      auto surface = std::make_unique<MemoryDC>(90, 40);
      if (marked) {
        HBRUSH brush = CreateSolidBrush(color);
        for (const RECT mark : {RECT{0, 14, 90, 15}, RECT{0, 18, 90, 21}, RECT{24, 0, 26, 40}})
          FillRect(surface->dc(), &mark, brush);
        DeleteObject(brush);
      }
      Selected font(surface->dc(), makeFont("Arial", -17));
      SetBkMode(surface->dc(), TRANSPARENT);
      SetTextColor(surface->dc(), color);
      EXPECT_TRUE(TextOutA(surface->dc(), 8, 8, "Bath 2", 6));
      return surface;
    };
    gdi::textImages().clear();
    const auto over = draw(true);
    const auto kept = draw(false);
    gdi::textImages().clear();
    const auto fresh = draw(false);
    EXPECT_FALSE(fresh->inkBox().isEmpty());
    EXPECT_TRUE(imagesMatch(fresh->image(), kept->image(), "kept"));
    int differing = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 90; ++x) {
        const bool mark = (y == 14 || (y >= 18 && y < 21) || x == 24 || x == 25);
        const COLORREF expected = mark || fresh->at(x, y) == color ? color : kWhite;
        differing += over->at(x, y) != expected;
      }
    EXPECT_EQ(differing, 0) << std::hex << color;
  }
}

TEST(GdiText, AlignmentPlacesTheReferencePoint) {
  struct Case {
    UINT align;
    const char* name;
  };
  const Case cases[] = {
      {TA_LEFT | TA_TOP, "left top"},
      {TA_RIGHT | TA_TOP, "right top"},
      {TA_CENTER | TA_BASELINE, "centre baseline"},
      {TA_LEFT | TA_BOTTOM, "left bottom"},
  };
  for (const Case& c : cases) {
    MemoryDC surface(120, 80);
    Selected font(surface.dc(), makeFont("Arial", -20));
    SetBkMode(surface.dc(), TRANSPARENT);
    SetTextAlign(surface.dc(), c.align);
    const SIZE size = extent(surface.dc(), "HHH");
    ASSERT_TRUE(TextOutA(surface.dc(), 60, 40, "HHH", 3));
    const QRect ink = surface.inkBox();
    ASSERT_FALSE(ink.isEmpty()) << c.name;
    // Capital H sits on the baseline and reaches close to the ascent.
    switch (c.align) {
      case TA_LEFT | TA_TOP:
        EXPECT_NEAR(ink.left(), 60, 3) << c.name;
        EXPECT_NEAR(ink.top(), 40 + 4, 2) << c.name;
        break;
      case TA_RIGHT | TA_TOP:
        EXPECT_NEAR(ink.right(), 60 - 1, 3) << c.name;
        EXPECT_LE(ink.right(), 59) << c.name;
        break;
      case TA_CENTER | TA_BASELINE:
        EXPECT_NEAR(ink.center().x(), 60, 2) << c.name;
        EXPECT_EQ(ink.bottom(), 39) << c.name;
        break;
      default: EXPECT_EQ(ink.bottom(), 40 - 1 - (size.cy - 18)) << c.name;  // the descent below
    }
  }
}

TEST(GdiText, TurnedTextRunsUpwards) {
  MemoryDC surface(80, 160);
  Selected font(surface.dc(), makeFont("Arial", -20, 900));
  SetBkMode(surface.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOutA(surface.dc(), 20, 140, "Upwards", 7));
  const QRect ink = surface.inkBox();
  EXPECT_GT(ink.height(), 3 * ink.width());
  EXPECT_LE(ink.bottom(), 140);  // it runs up from the reference point
  EXPECT_GE(ink.left(), 20);     // and the top of the letters faces left
  EXPECT_LE(ink.right(), 20 + 23);
}

TEST(GdiText, OpaqueModeFillsTheCellWithTheBackground) {
  const COLORREF yellow = RGB(255, 255, 0);
  for (int mode : {OPAQUE, TRANSPARENT}) {
    MemoryDC surface(80, 40);
    Selected font(surface.dc(), makeFont("Arial", -20));
    SetBkMode(surface.dc(), mode);
    SetBkColor(surface.dc(), yellow);
    SetTextColor(surface.dc(), RGB(0, 0, 255));
    const SIZE size = extent(surface.dc(), "Hi");
    TextOutA(surface.dc(), 5, 5, "Hi", 2);
    const COLORREF corner = mode == OPAQUE ? yellow : kWhite;
    EXPECT_EQ(surface.at(5, 5), corner);
    EXPECT_EQ(surface.at(5 + size.cx - 1, 5 + size.cy - 1), corner);
    EXPECT_EQ(surface.at(5 + size.cx, 5), kWhite);
    EXPECT_EQ(surface.at(5, 5 + size.cy), kWhite);
    EXPECT_EQ(surface.inkBox(yellow).isEmpty(), false);  // the text itself is drawn
  }
}

// Each face and style asked for draws from its own file, whatever the case of the face's
// name, and the same file every time.
TEST(GdiText, FacesAndStylesPickTheirFontFiles) {
  struct Case {
    const char* face;
    LONG weight;
    BYTE italic;
    const char* file;
  };
  const Case cases[] = {
      {"Times New Roman", FW_NORMAL, 0, "LiberationSerif-Regular.ttf"},
      {"TIMES NEW ROMAN", 700, 1, "LiberationSerif-BoldItalic.ttf"},
      {"Courier", 550, 1, "LiberationMono-Italic.ttf"},
      {"courier new", 551, 0, "LiberationMono-Bold.ttf"},
      {"Arial", FW_NORMAL, 0, "LiberationSans-Regular.ttf"},
      {"Times New Roman2", FW_NORMAL, 0, "LiberationSans-Regular.ttf"},
      {"", FW_BOLD, 1, "LiberationSans-BoldItalic.ttf"},
  };
  for (const Case& c : cases) {
    LOGFONTA font = logFont(c.face, -12);
    font.lfWeight = c.weight;
    font.lfItalic = c.italic;
    const std::string& file = gdi::fontFile(font);
    EXPECT_EQ(file, std::string("/usr/share/fonts/truetype/liberation2/") + c.file) << c.face;
    EXPECT_EQ(&gdi::fontFile(font), &file) << c.face;
  }
}

// Under a window's update region of a few rectangles, some cutting through the glyphs and
// some holding only a side of the text's ink, a text sets the pixels inside the region that
// it sets unclipped, and no other: small glyphs are hinted, large ones filled from outlines.
TEST(GdiText, ClippedTextSetsItsUnclippedPixelsInsideTheClip) {
  std::mt19937 random(52);
  std::uniform_int_distribution<int> parts(1, 4), corner(-4, 84), side(1, 40);
  for (const LONG height : {-13, -17, -70})
    for (int round = 0; round < 34; ++round) {
      QRegion clip;
      for (int part = parts(random); part > 0; --part)
        clip += QRect(corner(random), corner(random) - 20, side(random), side(random));
      QImage white(90, 70, QImage::Format_RGB32);
      white.fill(qRgb(255, 255, 255));
      auto draw = [&](const QRegion* update) {
        auto surface = std::make_shared<gdi::RasterSurface>(white);
        HDC dc = gdi::createSurfaceDC(surface, nullptr, update);
        {
          Selected font(dc, makeFont("Arial", height));
          SetBkMode(dc, TRANSPARENT);
          EXPECT_TRUE(TextOutA(dc, 3, 2, "Bath 2", 6));
        }
        gdi::releaseSurfaceDC(dc, nullptr);
        return surface->pixels();
      };
      gdi::textImages().clear();
      const QImage whole = draw(nullptr);
      ASSERT_NE(whole, white);
      QRect ink;
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
          if (whole.pixel(x, y) != white.pixel(x, y)) ink |= QRect(x, y, 1, 1);
      const QRect sides[] = {QRect(ink.right(), 0, 1, 70), QRect(ink.left(), 0, 1, 70),
                             QRect(0, ink.bottom(), 90, 1), QRect(0, ink.top(), 90, 1)};
      if (round < 4) clip = sides[round];
      gdi::textImages().clear();
      const QImage clipped = draw(&clip);
      int differing = 0;
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
          differing += clipped.pixel(x, y) !=
                       (clip.contains(QPoint(x, y)) ? whole.pixel(x, y) : white.pixel(x, y));
      EXPECT_EQ(differing, 0) << "height " << height << ", round " << round;
    }
}

TEST(GdiText, ExtTextOutFillsAndClipsToItsRectangle) {
  MemoryDC surface(80, 40);
  Selected font(surface.dc(), makeFont("Arial", -20));
  SetBkMode(surface.dc(), TRANSPARENT);
  SetBkColor(surface.dc(), RGB(0, 255, 0));
  const RECT box{10, 10, 20, 30};
  ASSERT_TRUE(
      ExtTextOutA(surface.dc(), 12, 12, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWW", 4, nullptr));
  EXPECT_EQ(surface.inkBox(), QRect(10, 10, 10, 20));
  EXPECT_EQ(surface.at(10, 10), RGB(0, 255, 0));
}

TEST(GdiText, UnderlineDrawsBelowTheBaseline) {
  MemoryDC plain(80, 40), underlined(80, 40);
  LOGFONTA font{};
  font.lfHeight = -20;
  std::strcpy(font.lfFaceName, "Arial");
  for (MemoryDC* surface : {&plain, &underlined}) {
    font.lfUnderline = surface == &underlined;
    Selected selected(surface->dc(), CreateFontIndirectA(&font));
    SetTextAlign(surface->dc(), TA_BASELINE);
    TextOutA(surface->dc(), 5, 30, "HH", 2);
  }
  EXPECT_EQ(plain.inkBox().bottom(), 29);
  EXPECT_GT(underlined.inkBox().bottom(), 30);
}

// The ink of each column (or row) of a part of an image, in pixels: a stroke across it
// shows as a run of inked columns (rows).
std::vector<double> inkProfile(const QImage& image, const QRect& part, bool columns) {
  std::vector<double> ink(std::size_t(columns ? part.width() : part.height()), 0.0);
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      ink[std::size_t(columns ? x - part.left() : y - part.top())] +=
          1.0 - qGray(image.pixel(x, y)) / 255.0;
  return ink;
}

// The columns (rows) where the painter's strokes lie: runs of at least 1.5 pixels of ink
// each, as [first, last].
std::vector<std::pair<int, int>> strokes(const std::vector<double>& ink) {
  std::vector<std::pair<int, int>> found;
  for (int i = 0; i < int(ink.size()); ++i) {
    if (ink[std::size_t(i)] < 1.5) continue;
    if (!found.empty() && found.back().second == i - 1)
      found.back().second = i;
    else
      found.emplace_back(i, i);
  }
  return found;
}

// Each character of `text` drawn by the painter in `font` at its place in `starts`.
QImage drawnByThePainter(QSize size, QFont font, const std::string& text,
                         const std::vector<int>& starts, int baseline) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (std::size_t i = 0; i < text.size(); ++i)
    painter.drawText(QPointF(starts[i], baseline), QString(QChar(text[i])));
  return image;
}

// The ink of part of one image that is not in the other, and the other way round.
double inkDifference(const QImage& image, const QImage& other, const QRect& part) {
  double difference = 0;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      difference += std::abs(qGray(image.pixel(x, y)) - qGray(other.pixel(x, y))) / 255.0;
  return difference;
}

// Texts of a page preview at 75 % and 100 % (6 to 9 point page fonts at 96 pixels an
// inch), character by character:
// - every stroke that the painter draws, antialiased, for the same outlines at the same
//   places has ink of the raster text in its columns (stems) and in its rows (bars), or
//   in the one beside them where hinting moved it onto the pixel grid: no stem of "l" or
//   "i" falls between pixel centres;
// - the shape is the painter's own hinted text in one colour, as screen text is drawn:
//   the "m" of "Appraiser Name" keeps three evenly spaced stems and the "u" of "minute"
//   two, where unhinted outlines set a stem twice as wide as the next or half a bowl;
// - up to 8 pixels to the em, where the font's gasp table asks for grey without fitting
//   to the grid, the shape is the painter's antialiased text instead.
TEST(GdiText, SmallTextKeepsEveryStrokeThePainterDraws) {
  // At most this much ink of a character may differ from the painter's: a pixel or two
  // where the painter places its glyph at a fraction of a pixel.
  constexpr double kMostInkDifference = 2;
  constexpr LONG kLargestSmoothedEm = 8;
  for (const std::string text : {"Springfield", "Lender/Client", "City", "Borrower",
                                 "Property Address", "Appraiser Name", "minute"}) {
    for (const LONG height : {6, 7, 8, 9, 10, 11, 12}) {
      const std::optional<gdi::TextLine> line =
          gdi::layoutText(logFont("Arial", -height), 1, 1, text, nullptr);
      ASSERT_TRUE(line);
      const int left = 4, baseline = 2 * int(height);
      MemoryDC surface(line->width + 8, 3 * int(height));
      // Where each character starts: the extent of the characters before it.
      std::vector<int> starts;
      {
        Selected selected(surface.dc(), makeFont("Arial", -height));
        for (std::size_t i = 0; i <= text.size(); ++i)
          starts.push_back(left +
                           (i == 0 ? 0 : extent(surface.dc(), text.substr(0, i).c_str()).cx));
        SetTextAlign(surface.dc(), TA_BASELINE);
        ASSERT_TRUE(TextOutA(surface.dc(), left, baseline, text.c_str(), int(text.size())));
      }
      QFont font = line->font;
      font.setPixelSize(int(height));
      const QImage antialiased =
          drawnByThePainter(surface.image().size(), font, text, starts, baseline);
      font.setHintingPreference(QFont::PreferFullHinting);
      font.setStyleStrategy(QFont::NoAntialias);
      const QImage hinted = drawnByThePainter(surface.image().size(), font, text, starts, baseline);
      for (std::size_t i = 0; i < text.size(); ++i) {
        const QRect glyph(QPoint(starts[i], 0), QPoint(starts[i + 1] - 1, hinted.height() - 1));
        if (text[i] == ' ' || glyph.width() <= 0) continue;
        const std::string where =
            "\"" + text + "\" at " + std::to_string(height) + " pixels, '" + text[i] + "'";
        for (const bool columns : {true, false}) {
          const std::vector<double> drawn = inkProfile(surface.image(), glyph, columns);
          for (const auto& [first, last] : strokes(inkProfile(antialiased, glyph, columns))) {
            bool inked = false;
            for (int at = std::max(first - 1, 0); at <= std::min(last + 1, int(drawn.size()) - 1);
                 ++at)
              inked = inked || drawn[std::size_t(at)] > 0;
            EXPECT_TRUE(inked) << where << ": no ink in its " << (columns ? "columns " : "rows ")
                               << first << " to " << last;
          }
        }
        const QImage& expected = height <= kLargestSmoothedEm ? antialiased : hinted;
        EXPECT_LE(inkDifference(surface.image(), expected, glyph), kMostInkDifference) << where;
      }
    }
  }
}

// Turned side labels of a sketch at the sizes a zoomed-out plan or its page picture
// shows them: the device draws them as the painter draws turned text, smoothed from the
// outlines, so that their decimal points and the gaps of "9" and "0" stay; filled in one
// colour they run into blots. Where the two differ is at most half the painter's ink,
// with the painter's text moved by up to a pixel each way (it places glyphs a fraction
// apart).
TEST(GdiText, SmallTurnedTextIsThePaintersSmoothedText) {
  for (const std::string text : {"29.0'", "125.5'", "Living Room"}) {
    for (const LONG height : {5, 7, 9, 12, 16}) {
      LOGFONTA font = logFont("Arial", -height);
      font.lfEscapement = font.lfOrientation = 900;
      const std::optional<gdi::TextLine> line = gdi::layoutText(font, 1, 1, text, nullptr);
      ASSERT_TRUE(line);
      const QPoint origin(2 * int(height), line->width + 4);
      MemoryDC surface(3 * int(height), line->width + 8);
      {
        Selected selected(surface.dc(), CreateFontIndirectA(&font));
        SetBkMode(surface.dc(), TRANSPARENT);
        SetTextAlign(surface.dc(), TA_BASELINE);
        ASSERT_TRUE(TextOutA(surface.dc(), origin.x(), origin.y(), text.c_str(), int(text.size())));
      }
      QImage painted(surface.image().size(), QImage::Format_RGB32);
      painted.fill(Qt::white);
      {
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(origin);
        painter.rotate(-90);
        painter.scale(line->glyphScale.m11(), line->glyphScale.m22());
        painter.setFont(line->font);
        painter.setPen(Qt::black);
        for (qsizetype i = 0; i < line->characters.size(); ++i)
          painter.drawText(line->positions[i], QString(line->characters[i]));
      }
      const QRect inside = painted.rect().adjusted(1, 1, -1, -1);
      const QImage drawn = surface.image().copy(inside);
      double least = inkDifference(drawn, painted.copy(inside), drawn.rect());
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          least = std::min(
              least, inkDifference(drawn, painted.copy(inside.translated(dx, dy)), drawn.rect()));
      const std::vector<double> columns = inkProfile(painted, painted.rect(), true);
      const double ink = std::accumulate(columns.begin(), columns.end(), 0.0);
      EXPECT_LE(least, 0.5 * ink) << "\"" << text << "\" at " << height << " pixels";
    }
  }
}

}  // namespace
