// "Copy Special": its size, the page stepping, the view switches and the copies to the
// clipboard and to a metafile file.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/page_layout_dialog.h"
#include "app/handheld/area_dimensions.h"
#include "app/ui/copy_special_dialog.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/modal_runner.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "app/program/program.h"
#include "app/model/sketch_page.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/wmf_records.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

class CopySpecialTest : public SketchWindowFixture {
 protected:
  void TearDown() override {
    SetModalScript({});
    SetFileDialogRunner({});
    SketchWindowFixture::TearDown();
  }
  // Runs the dialog; the check sees it while it is shown.
  void run(const std::function<void(TDCopySpecial&)>& check) {
    TDCopySpecial dialog(*form);
    SetModalScript([&](QDialog&) {
      check(dialog);
      return dialog.result();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Rejected);
  }
  static int darkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128;
    return count;
  }
};

TEST_F(CopySpecialTest, CaptionAndSize) {
  TDCopySpecial dialog(*form);
  EXPECT_EQ(dialog.windowTitle(), "Copy Special");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  int width = int(std::lround(0.55 * screen.width()));
  const int height = int(std::lround(0.9 * screen.height()));
  if (height < width) width = int(std::lround(width / 2.0));
  EXPECT_EQ(dialog.size(), QSize(width, height));
}

TEST_F(CopySpecialTest, PagesCycleAndOnePageHasNone) {
  run([](TDCopySpecial& dialog) { EXPECT_FALSE(dialog.Pages1->isEnabled()); });
  form->Add1Click();
  run([](TDCopySpecial& dialog) {
    EXPECT_TRUE(dialog.Pages1->isEnabled());
    dialog.Pages1->trigger();
    EXPECT_EQ(dialog.PageIndex(), 1);
    dialog.Pages1->trigger();
    EXPECT_EQ(dialog.PageIndex(), 0);
  });
}

TEST_F(CopySpecialTest, UncheckingSketchLeavesTheDrawingOut) {
  const pnt_3d start{-40, -40, 0}, end{40, 40, 0};
  kv_update_entity_list(CurrentDataArea(), 0, kv_construct_line(CurrentDataArea(), &start, &end));
  run([&](TDCopySpecial& dialog) {
    const int withDrawing = darkPixels(dialog.PaintBox->grab().toImage());
    dialog.Sketch1->trigger();
    EXPECT_FALSE(dialog.Sketch1->isChecked());
    EXPECT_TRUE(dialog.Options() & 0x40000000u);
    EXPECT_LT(darkPixels(dialog.PaintBox->grab().toImage()), withDrawing);
    dialog.Sketch1->trigger();
    EXPECT_EQ(dialog.Options() & 0x40000000u, 0u);
  });
}

TEST_F(CopySpecialTest, ImageWritesAWindowsMetafileNamedWmf) {
  std::string asked;
  FileDialogRunner runner;
  runner.SaveTyped = [&](QWidget*, const TypedSaveRequest& request) {
    asked = request.Title + "|" + request.TypeCaption + "|" + request.Extension;
    return std::optional<std::string>((root / "plan.txt").string());
  };
  SetFileDialogRunner(runner);
  run([](TDCopySpecial& dialog) { dialog.Image1->trigger(); });
  EXPECT_EQ(asked, "Save Data to File|Metafile *.WMF|WMF");
  const std::filesystem::path written = root / "plan.WMF";
  ASSERT_TRUE(std::filesystem::exists(written));
  QProcess convert;
  convert.start("wmf2svg", {QString::fromStdString(written.string()), "-o",
                            QString::fromStdString((root / "plan.svg").string())});
  ASSERT_TRUE(convert.waitForFinished(60000));
  EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  EXPECT_GT(std::filesystem::file_size(root / "plan.svg"), 0u);
}

TEST_F(CopySpecialTest, ClipboardHoldsTheMetafileAndAnImageOfThePreview) {
  QSize box;
  run([&](TDCopySpecial& dialog) {
    box = dialog.PaintBox->size();
    dialog.Clipboard1->trigger();
  });
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_GT(data->data("image/x-wmf").size(), 18);
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), box);
}

// A text of a Windows metafile with the font, colour and alignment it is drawn in.
struct MetafileText {
  std::string Bytes;  // Windows-1252
  POINT Origin;
  LOGFONTA Font;
  UINT Align;
  QColor Colour;
};

// The texts of a Windows metafile, and the window extent it sets.
struct MetafileTexts {
  std::vector<MetafileText> Texts;
  SIZE WindowExtent{};
};

MetafileTexts textsOf(const QByteArray& metafile) {
  using namespace gdi::wmf;
  // Every record that creates an object takes the first free slot of the table; the
  // fonts in their slots. Beside those named, the pattern brushes and the palette.
  const std::vector<int> creating = {CREATEPENINDIRECT,
                                     CREATEBRUSHINDIRECT,
                                     CREATEFONTINDIRECT,
                                     CREATEREGION,
                                     0x0142,
                                     0x01F9,
                                     0x00F7};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(metafile.constData());
  std::vector<std::optional<LOGFONTA>> fonts;
  std::vector<bool> taken;
  MetafileTexts found;
  LOGFONTA font{};
  UINT align = 0;
  QColor colour = Qt::black;
  RecordWalk walk({bytes, std::size_t(metafile.size())});
  while (const std::optional<Record> record = walk.next()) {
    const int function = record->function;
    const std::uint8_t* parameters = record->parameters.data();
    auto word = [&](int i) { return std::int16_t(gdi::read16(parameters + 2 * i)); };
    if (std::ranges::find(creating, function) != creating.end()) {
      const auto free = std::ranges::find(taken, false);
      const auto slot = std::size_t(free - taken.begin());
      if (free == taken.end()) {
        taken.push_back(false);
        fonts.emplace_back();
      }
      taken[slot] = true;
      fonts[slot].reset();
      if (function == CREATEFONTINDIRECT) {
        LOGFONTA created{};
        created.lfHeight = word(0);
        created.lfWidth = word(1);
        created.lfEscapement = word(2);
        created.lfWeight = word(4);
        created.lfItalic = parameters[10];
        created.lfUnderline = parameters[11];
        std::strncpy(created.lfFaceName, reinterpret_cast<const char*>(parameters + 18),
                     LF_FACESIZE - 1);
        fonts[slot] = created;
      }
    } else if (function == DELETEOBJECT && std::size_t(word(0)) < taken.size()) {
      taken[std::size_t(word(0))] = false;
    } else if (function == SELECTOBJECT && std::size_t(word(0)) < fonts.size() &&
               fonts[std::size_t(word(0))]) {
      font = *fonts[std::size_t(word(0))];
    } else if (function == SETTEXTALIGN) {
      align = UINT(word(0));
    } else if (function == SETTEXTCOLOR) {
      colour = QColor(parameters[0], parameters[1], parameters[2]);
    } else if (function == SETWINDOWEXT) {
      found.WindowExtent = {word(1), word(0)};
    } else if (function == TEXTOUT) {
      const int length = word(0), after = 1 + (length + 1) / 2;
      found.Texts.push_back(
          {std::string(reinterpret_cast<const char*>(parameters + 2), std::size_t(length)),
           {word(after + 1), word(after)},
           font,
           align,
           colour});
    }
  }
  return found;
}

// How far a pixel is from the background, 0 to 1.
double inkOf(QRgb pixel, QRgb background) {
  return std::abs(qGray(pixel) - qGray(background)) / 255.0;
}

// The clipboard's picture of a labelled house's page, as the dialog shows it on a
// 1280 x 1024 screen (its fonts 4 to 7 pixels to the em), against the painter drawing
// each of its texts the font asks to smooth, antialiased, at the same size and place.
// Where the two differ is at most half the painter's ink: for each character of a text
// along the line, so that the decimal points of "725.00" and "29.0'" and the gaps of
// "29.0" survive; for each turned section label as a whole, legible, not a smear of
// one-colour outlines.
TEST_F(CopySpecialTest, ClipboardImageKeepsTheStrokesOfItsTexts) {
  // The page forms and fonts, where the program finds them.
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  sketch().Subject.Fields[TSubjectInformation::PropertyAddress] = "12 Elm Street";
  TDrawableAreaList& areas = sketch().CurrentPage->AreaList;
  areas.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
  for (const pnt_2d& corner : std::vector<pnt_2d>{{10, 10}, {39, 10}, {39, 35}, {10, 35}})
    areas.CurrentArea->AddVertex(corner);
  areas.CurrentArea->CloseArea(*sketch().CurrentPage);
  // Side labels of 6 points, 6.7 pixels to the em in the picture.
  Program().EnvironmentObject->DefaultDimensionFont.Size = 6;
  CreateAreaDimensions(*areas.CurrentArea, Program());
  {
    TDCopySpecial dialog(*form);
    // The size it takes on a 1280 x 1024 screen.
    dialog.resize(704, 922);
    SetModalScript([&](QDialog&) {
      dialog.Clipboard1->trigger();
      return dialog.result();
    });
    dialog.Execute();
  }
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QImage picture =
      qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), QSize(524, 863));
  const MetafileTexts page = textsOf(data->data("image/x-wmf"));
  ASSERT_GT(page.WindowExtent.cx, 0);
  // The box's mapping, which the page's window extent overrides.
  HDC mapped = CreateCompatibleDC(nullptr);
  SetMapMode(mapped, MM_ISOTROPIC);
  SetWindowExtEx(mapped, page.WindowExtent.cx, page.WindowExtent.cy, nullptr);
  SetViewportExtEx(mapped, picture.width(), picture.height(), nullptr);
  SIZE viewport{};
  GetViewportExtEx(mapped, &viewport);
  const double scaleX = double(viewport.cx) / page.WindowExtent.cx,
               scaleY = double(viewport.cy) / page.WindowExtent.cy;

  std::vector<std::string> smoothed;
  bool sawTurned = false;
  for (const MetafileText& text : page.Texts) {
    const std::optional<gdi::TextLine> line =
        gdi::layoutText(text.Font, scaleX, scaleY, text.Bytes, nullptr, gdi::Curves::none);
    ASSERT_TRUE(line) << text.Bytes;
    // Larger text along the line is the screen's one-colour hinted text, checked where
    // it is drawn. The page's fonts ask in their gasp tables for grey, not fitted to the
    // grid, up to 8 pixels to the em.
    if (text.Font.lfEscapement == 0 &&
        std::lround(line->glyphScale.m22() * line->font.pixelSize()) > 8)
      continue;
    // Placed as the device places a line: its reference point by the alignment, at a
    // whole pixel along it.
    const double along = (text.Align & TA_CENTER) == TA_CENTER ? -line->width / 2
                         : (text.Align & TA_RIGHT)             ? -line->width
                                                               : 0;
    const double down = (text.Align & TA_BASELINE) == TA_BASELINE ? 0
                        : (text.Align & TA_BOTTOM)                ? -line->descent
                                                                  : line->ascent;
    POINT origin = text.Origin;
    LPtoDP(mapped, &origin, 1);
    QTransform placement;
    placement.translate(origin.x, origin.y);
    placement.rotate(-text.Font.lfEscapement / 10.0);
    placement.translate(along, down);
    const QRectF cell(0, -line->ascent, line->width, line->ascent + line->descent);
    const QRect box = placement.mapRect(cell).toAlignedRect() & picture.rect();
    // The commonest colour of the text's cell.
    std::map<QRgb, int> colours;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) ++colours[picture.pixel(x, y)];
    const QRgb background =
        std::ranges::max_element(colours, {}, &std::pair<const QRgb, int>::second)->first;

    QImage painted = picture.copy();
    {
      QPainter painter(&painted);
      painter.setClipRect(box);
      painter.fillRect(box, background);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setTransform(placement);
      painter.scale(line->glyphScale.m11(), line->glyphScale.m22());
      painter.setFont(line->font);
      painter.setPen(text.Colour);
      for (qsizetype i = 0; i < line->characters.size(); ++i)
        painter.drawText(line->positions[i], QString(line->characters[i]));
    }
    // Where the painter's ink and the picture's differ: the least over the painter's
    // text moved by up to a pixel each way, which places its glyphs a fraction apart.
    auto difference = [&](const QRect& part) {
      double least = -1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          double sum = 0;
          for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
              sum += std::abs(inkOf(picture.pixel(x, y), background) -
                              (painted.valid(x + dx, y + dy)
                                   ? inkOf(painted.pixel(x + dx, y + dy), background)
                                   : 0));
          least = least < 0 ? sum : std::min(least, sum);
        }
      return least;
    };
    auto ink = [&](const QRect& part) {
      double sum = 0;
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
          sum += inkOf(painted.pixel(x, y), background);
      return sum;
    };
    if (text.Font.lfEscapement != 0) {
      sawTurned = true;
      EXPECT_LE(difference(box), 0.5 * ink(box)) << text.Bytes;
      continue;
    }
    auto start = [&](qsizetype i) {
      const double x = i < line->positions.size() ? line->positions[i].x() * line->glyphScale.m11()
                                                  : line->width;
      return int(std::lround(placement.map(QPointF(x, 0)).x()));
    };
    for (qsizetype i = 0; i < line->characters.size(); ++i) {
      const QRect glyph =
          QRect(QPoint(start(i), box.top()), QPoint(start(i + 1) - 1, box.bottom()));
      if (line->characters[i].isSpace() || glyph.isEmpty()) continue;
      const char character = text.Bytes[std::size_t(i)];
      EXPECT_LE(difference(glyph), 0.5 * ink(glyph))
          << "'" << text.Bytes << "', '" << character << "'";
    }
    smoothed.push_back(text.Bytes);
  }
  DeleteDC(mapped);
  // The bold title, the area table's figures and the sketch's side labels along the line
  // were among them.
  for (const char* expected : {"SKETCH/AREA TABLE ADDENDUM", "  725.00", "29.0'"})
    EXPECT_NE(std::ranges::find(smoothed, expected), smoothed.end()) << expected;
  EXPECT_TRUE(sawTurned);
}

}  // namespace
}  // namespace vorn
