// Save As writes the current page as a metafile or a picture, with its white paper and
// the brand line, read back by outside programs; the sketch stays as it was.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/program/program.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/wmf_records.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using gdi::read16;
using gdi::read32;

// Saves a sketch page under different extensions and checks the files from outside the program:
// metafiles record by record and through SVG converters, pictures through ImageMagick. The fixture
// queues a file name and runs Save As; the helpers cut metafiles into records or decode pictures
// into a QImage. The tests then look for the page size, the white paper and the brand line at
// fixed places. Most end by checking that saving left the sketch unmodified, which works because
// the modified flag is cleared once the area is drawn.
constexpr std::uint32_t kPatCopy = 0x00F00021;
// In the Windows-1252 code page 0x99 is the trademark sign, so the line is 25 bytes long. The
// enhanced metafile holds the same sign as U+2122.
const std::string kBrandLine = "Sketch by Vornay Windows\x99";

// Serves both metafile kinds: function holds the function number of a WMF record or the type of an
// EMF record. The parameters are copied, so a record does not depend on the file's bytes.
struct Record {
  std::uint32_t function;
  std::vector<std::uint8_t> parameters;
};

// A Windows metafile's records from the bytes of its header on.
std::vector<Record> wmfRecords(const std::vector<std::uint8_t>& bytes, std::size_t start) {
  std::vector<Record> records;
  // A placeable file has 22 bytes before the standard header, so its callers pass 22 as the start.
  gdi::wmf::RecordWalk walk{std::span(bytes).subspan(start)};
  while (const std::optional<gdi::wmf::Record> record = walk.next())
    records.push_back({record->function, {record->parameters.begin(), record->parameters.end()}});
  return records;
}

// An enhanced metafile's records, each with what follows its type and size.
std::vector<Record> emfRecords(const std::vector<std::uint8_t>& bytes) {
  std::vector<Record> records;
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    const std::size_t size = read32(&bytes[at + 4]);
    // A size below 8 could keep the loop in place for ever, and one past the end would read
    // outside the file. Either ends the walk with the records found so far.
    if (size < 8 || at + size > bytes.size()) break;
    // The type and size are left out, so an offset into the parameters is 8 less than the offset
    // in the record: a 20-byte record gives 12 parameter bytes.
    records.push_back(
        {read32(&bytes[at]), {bytes.begin() + long(at + 8), bytes.begin() + long(at + size)}});
    at += size;
  }
  return records;
}

std::int32_t at32(const Record& record, std::size_t offset) {
  // There is no bounds check here or in the two helpers below. The predicates therefore compare
  // the function first, and && keeps them from reading offsets in records of another kind.
  return std::int32_t(read32(&record.parameters[offset]));
}
std::int16_t at16(const Record& record, std::size_t offset) {
  return std::int16_t(read16(&record.parameters[offset]));
}
std::string textAt(const Record& record, std::size_t offset, std::size_t count) {
  // The count decides the length, so zero bytes are kept and can be compared.
  return {record.parameters.begin() + long(offset),
          record.parameters.begin() + long(offset + count)};
}

bool any(const std::vector<Record>& records, const std::function<bool(const Record&)>& test) {
  return std::any_of(records.begin(), records.end(), test);
}

// The picture's pixels as ImageMagick reads them.
QImage decoded(const fs::path& file) {
  // The picture arrives on standard output as 8-bit PPM, turned upright if the file records
  // another orientation.
  const auto run = gdi::testing::runTool(
      "convert", {QString::fromStdString(file.string()), "-auto-orient", "-depth", "8", "ppm:-"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // If the tool fails, the image is null; callers that assert the size stop there.
  return QImage::fromData(QByteArray::fromStdString(run.out), "PPM");
}

int darkPixels(const QImage& image, const QRect& area) {
  // QRect's bottom() and right() are the last row and column inside, hence <= in the loops. A
  // rectangle from (5, 583) to (200, 594) covers 196 x 12 pixels.
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 100;
  return count;
}

bool white(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 200) return false;
  return true;
}

class PagePicturesTest : public FileCommandTest {
 protected:
  // A new sketch holding one 40 x 30 ft area, clear of the bottom-left corner where the
  // brand line goes.
  void startWithArea() {
    start();
    TSketchPage& page = *sketchOf(active()).CurrentPage;
    CurrentPageScope::MakeCurrent(&page);
    page.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
    for (const pnt_2d& point : std::vector<pnt_2d>{{10, 10}, {50, 10}, {50, 40}, {10, 40}})
      page.AreaList.CurrentArea->AddVertex(point);
    page.AreaList.CurrentArea->CloseArea(page);
    // Drawing the area may mark the sketch as modified; clearing the flag makes a change caused by
    // saving visible.
    active()->SetModified(false);
  }
  fs::path saveAs(const std::string& name) {
    const fs::path file = root / name;
    // The name must be queued before the command runs, since the command asks for it. Its
    // extension selects the kind of file.
    saves.push_back(file.string());
    frame->mnuSaveAsClick();
    return file;
  }
  void expectSketchUnchanged() {
    // Exporting a picture must not count as saving the sketch: it keeps its untitled name, its
    // print scale and its one area, and no message box appears.
    EXPECT_FALSE(active()->IsModified());
    EXPECT_EQ(active()->FileName(), "NONAME01.VN2");
    EXPECT_EQ(sketchOf(active()).CurrentPage->PrintScale, 120);
    EXPECT_EQ(sketchOf(active()).CurrentPage->AreaList.Areas().size(), 1u);
    EXPECT_TRUE(boxes.empty());
  }
};

TEST_F(PagePicturesTest, APlaceableMetafileHasItsHeaderPaperAndBrandLine) {
  startWithArea();
  const std::vector<std::uint8_t> bytes = vstream::loadFile(saveAs("house.wmf"));
  ASSERT_GT(bytes.size(), 60u);
  EXPECT_EQ(read32(&bytes[0]), 0x9AC6CDD7u);
  // Six words from byte 4 on: at 96 units per inch the 744 x 595 box is 7.75 inches wide and about
  // 6.2 high.
  const std::uint16_t header[] = {0, 0, 0, 744, 595, 96};  // handle, box, units per inch
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(read16(&bytes[4 + 2 * i]), header[i]) << i;
  EXPECT_EQ(read32(&bytes[16]), 0u);
  // The checksum is the XOR of the ten words before it. The two key words give 0x5711; with 744,
  // 595 and 96 this becomes 0x55F9, 0x57AA and 0x57CA. The zero words change nothing.
  EXPECT_EQ(read16(&bytes[20]), 0x57CA);
  std::uint16_t sum = 0;
  // Taking the checksum in as the eleventh word must cancel everything to zero.
  for (std::size_t i = 0; i < 11; ++i) sum ^= read16(&bytes[2 * i]);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(read16(&bytes[22]), 1);  // in memory
  EXPECT_EQ(read16(&bytes[24]), 9);  // header words
  EXPECT_EQ(read16(&bytes[26]), 0x0300);

  const std::vector<Record> records = wmfRecords(bytes, 22);
  // The page filled white with a brush the file names: a player's own may be any colour.
  const auto paper = std::find_if(records.begin(), records.end(), [](const Record& r) {
    // The operation code comes first, then height, width, top and left, so 595 stands before 744.
    return r.function == 0x061D && std::uint32_t(at32(r, 0)) == kPatCopy && at16(r, 4) == 595 &&
           at16(r, 6) == 744 && at16(r, 8) == 0 && at16(r, 10) == 0;
  });
  ASSERT_NE(paper, records.end());
  // The search stops at the paper record, because a white brush created after it could not have
  // filled the page.
  EXPECT_TRUE(std::any_of(records.begin(), paper, [](const Record& r) {
    return r.function == 0x02FC && at16(r, 0) == BS_SOLID && at32(r, 2) == 0xFFFFFF;
  }));
  EXPECT_TRUE(any(records, [](const Record& r) {
    // The terminating zero is part of the comparison, so a longer face name that begins with Arial
    // does not match.
    return r.function == 0x02FB && at16(r, 0) == 12 &&
           textAt(r, 18, 6) == std::string("Arial\0", 6);
  }));
  EXPECT_TRUE(any(records, [](const Record& r) {
    // WMF text is padded to whole words: 25 bytes take 26, so y is read at offset 28 and x at 30.
    const std::size_t count = std::size_t(at16(r, 0)), padded = (count + 1) / 2 * 2;
    return r.function == 0x0521 && count == kBrandLine.size() &&
           textAt(r, 2, count) == kBrandLine && at16(r, 2 + padded) == 583 &&
           at16(r, 4 + padded) == 5;
  }));

  const auto run =
      gdi::testing::runTool("wmf2svg", {"-o", QString::fromStdString((root / "house.svg").string()),
                                        QString::fromStdString((root / "house.wmf").string())});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0);
  // The converter must also have nothing to complain of, as it can print warnings and still exit
  // with 0.
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::exists(root / "house.svg"));
  expectSketchUnchanged();
}

TEST_F(PagePicturesTest, AnEnhancedMetafileIsFramedAtThePageAndCarriesTheBrandLine) {
  startWithArea();
  const fs::path file = saveAs("house.emf");
  const std::vector<std::uint8_t> bytes = vstream::loadFile(file);
  const std::vector<Record> records = emfRecords(bytes);
  ASSERT_FALSE(records.empty());
  ASSERT_EQ(records.front().function, 1u);
  const Record& header = records.front();
  // The frame is in hundredths of a millimetre: 744 / 96 x 2540 = 19685, and 595 / 96 x 2540 =
  // 15742.7, rounded to 15743.
  EXPECT_EQ((std::array<std::int32_t, 4>{at32(header, 16), at32(header, 20), at32(header, 24),
                                         at32(header, 28)}),
            (std::array<std::int32_t, 4>{0, 0, 19685, 15743}));
  const std::size_t count = read32(&bytes[60]), offset = read32(&bytes[64]);
  std::u16string description;
  // The count covers the whole description, which can hold several strings with zeros between
  // them. Reading stops at the first zero and so gets the first string.
  for (std::size_t i = 0; i < count && bytes[offset + 2 * i] != 0; ++i)
    description += char16_t(read16(&bytes[offset + 2 * i]));
  EXPECT_EQ(description, u"Created by Vornay Windows");

  EXPECT_TRUE(any(records, [](const Record& r) {  // the paper: (0, 0) 744 x 595 patterned
    return r.function == 76 && at32(r, 16) == 0 && at32(r, 20) == 0 && at32(r, 24) == 744 &&
           at32(r, 28) == 595 && std::uint32_t(at32(r, 32)) == kPatCopy;
  }));
  const std::u16string brand = u"Sketch by Vornay Windows\u2122";
  EXPECT_TRUE(any(records, [&](const Record& r) {
    // The position and the character count are checked before the characters are read, so shorter
    // texts are turned away first.
    if (r.function != 84 || at32(r, 28) != 5 || at32(r, 32) != 583 ||
        std::size_t(at32(r, 36)) != brand.size())
      return false;
    std::u16string text;
    // Offset 68 is byte 76 of the record, directly after its fixed part; each character takes two
    // bytes.
    for (std::size_t i = 0; i < brand.size(); ++i)
      text += char16_t(read16(&r.parameters[68 + 2 * i]));
    return text == brand;
  }));

  const auto run =
      gdi::testing::runTool("emf2svg-conv", {"-i", QString::fromStdString(file.string()), "-o",
                                             QString::fromStdString(file.string() + ".svg")});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  expectSketchUnchanged();
}

// A host plays a metafile with whatever brush it has selected: the white paper must name
// its brush. Played over a black brush, and converted by libemf2svg, the paper stays white.
TEST_F(PagePicturesTest, ThePaperOfAMetafileIsWhiteWhateverBrushThePlayerHolds) {
  startWithArea();
  const std::vector<std::uint8_t> wmf = vstream::loadFile(saveAs("house.wmf"));
  ASSERT_GT(wmf.size(), 22u);
  // SetMetaFileBitsEx expects the standard header, so the 22 bytes of the placeable one are
  // skipped.
  HMETAFILE metafile = SetMetaFileBitsEx(UINT(wmf.size() - 22), wmf.data() + 22);
  ASSERT_NE(metafile, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), 744, 595);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, 744, 595};
  // The bitmap starts out grey, so white pixels can only come from playing the metafile.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  // If the file filled its paper without selecting a brush of its own, the page would come out
  // black.
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(PlayMetaFile(dc, metafile));
  // Three points on bare paper, away from the house and the brand line.
  for (const POINT point : {POINT{3, 3}, POINT{700, 20}, POINT{400, 560}})
    EXPECT_EQ(gdi::surfaceOf(dc)->pixels().pixel(point.x, point.y), qRgb(255, 255, 255))
        << point.x << "," << point.y;
  // A bitmap should not be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteMetaFile(metafile);

  const fs::path emf = saveAs("house.emf");
  const QString svgPath = QString::fromStdString(emf.string() + ".svg");
  const auto run = gdi::testing::runTool(
      "emf2svg-conv", {"-i", QString::fromStdString(emf.string()), "-o", svgPath});
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::uint8_t> bytes = vstream::loadFile(svgPath.toStdString());
  const std::string svg(bytes.begin(), bytes.end());
  // The paper is the first figure drawn: its fill is white.
  const std::size_t paper = svg.find("<path");
  ASSERT_NE(paper, std::string::npos) << svg.substr(0, 2000);
  // Only the opening tag is kept, in capitals, so the letter case of the style and the colour does
  // not matter.
  const QString element =
      QString::fromStdString(svg.substr(paper, svg.find('>', paper) - paper)).toUpper();
  EXPECT_TRUE(element.contains("FILL:#FFFFFF")) << element.toStdString();
  expectSketchUnchanged();
}

TEST_F(PagePicturesTest, PicturesHaveThePageSizeTheDepthAndTheBrandLine) {
  startWithArea();
  const struct {
    const char* extension;
    const char* magick;
  } types[] = {{"png", "PNG"},  {"jpg", "JPEG"}, {"bmp", "BMP3"},
               {"tif", "TIFF"}, {"tga", "TGA"},  {"pcx", "PCX"}};
  for (const auto& type : types) {
    const fs::path file = saveAs(std::string("house.") + type.extension);
    const auto run = gdi::testing::runTool(
        "identify", {"-format", "%m %w %h %z", QString::fromStdString(file.string())});
    ASSERT_TRUE(run.started);
    // The depth is per channel: 8 bits in each of three channels make a 24-bit picture.
    EXPECT_EQ(run.out, std::string(type.magick) + " 744 595 8") << run.err;
    const QImage image = decoded(file);
    ASSERT_EQ(image.size(), QSize(744, 595)) << type.extension;
    // The brand line stands in the bottom 12 rows, 583 to 594. The next checks want white to its
    // left, as the text begins at x = 5, and above it.
    EXPECT_GT(darkPixels(image, QRect(QPoint(5, 583), QPoint(200, 594))), 100) << type.extension;
    EXPECT_TRUE(white(image, QRect(QPoint(0, 583), QPoint(2, 594)))) << type.extension;
    EXPECT_TRUE(white(image, QRect(QPoint(0, 540), QPoint(300, 578)))) << type.extension;
    EXPECT_TRUE(white(image, QRect(QPoint(0, 0), QPoint(743, 40)))) << type.extension;
  }
  const auto quality = gdi::testing::runTool(
      "identify", {"-format", "%Q", QString::fromStdString((root / "house.jpg").string())});
  EXPECT_GE(std::stoi(quality.out), 98);  // factor 3 keeps nearly every detail
  expectSketchUnchanged();
}

// A drawing that keeps a survey's coordinates lies far from the origin: its page is
// pictured with its figure, as the same page at the origin is.
TEST_F(PagePicturesTest, AFarPageIsPicturedAsTheSamePageAtTheOrigin) {
  // At 1e8 single-precision numbers lie 8 apart, so a side of 30 would come out as 32. Coordinates
  // narrowed to that precision on the way would distort the figure.
  const pnt_2d offsets[] = {{0, 0}, {1e5, 1e5}, {2e6, 5e5}, {-2e6, 5e5}, {1e8, 1e8}};
  QImage atOrigin;
  for (const pnt_2d& offset : offsets) {
    SCOPED_TRACE(testing::Message() << "at " << offset.x << ", " << offset.y);
    start();
    TSketchPage& page = *sketchOf(active()).CurrentPage;
    CurrentPageScope::MakeCurrent(&page);
    page.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
    for (const pnt_2d& corner : std::vector<pnt_2d>{{0, 0}, {40, 0}, {40, 30}, {0, 30}})
      page.AreaList.CurrentArea->AddVertex({offset.x + corner.x, offset.y + corner.y});
    page.AreaList.CurrentArea->CloseArea(page);
    active()->SetModified(false);
    const QImage image = decoded(saveAs("far.png"));
    ASSERT_EQ(image.size(), QSize(744, 595));
    // Above the brand line.
    const QRect sketch(QPoint(0, 0), QPoint(743, 578));
    // The first offset is the origin itself: its picture becomes the reference and is checked for
    // lines, because two empty pages would match as well.
    if (atOrigin.isNull()) {
      atOrigin = image;
      ASSERT_GT(darkPixels(image, sketch), 300) << "the house's lines";
      // Each offset gets a program of its own, so this one is closed before the next start();
      // continue skips the reset at the end of the loop.
      program.reset();
      continue;
    }
    // Just the dark pixels are compared, which keeps faint differences in shading out of the
    // result.
    EXPECT_TRUE(
        imagesMatch(darkPixelsOf(atOrigin, 100, sketch), darkPixelsOf(image, 100, sketch), "far"))
        << darkPixels(image, sketch) << " dark pixels";
    program.reset();
  }
}

// Below 24 bits each type stores the depth as the picture writer does: BMP and PCX as
// asked, PNG and TIFF 4 bits as 8, TGA 1 and 4 bits as 8, JPEG every one as 8-bit grey.
// identify reports the bits of one plane or palette entry: a 4-bit PCX has four planes
// of one, a PNG's palette entries have 8 bits whatever its pixels have.
TEST_F(PagePicturesTest, PicturesKeepTheDepthSettingAndGrowWithTheMultiplier) {
  startWithArea();
  const struct {
    const char* extension;
    std::map<int, int> depths;  // the setting -> the depth identify reports
  } types[] = {{"bmp", {{8, 8}, {4, 4}, {1, 1}}}, {"pcx", {{8, 8}, {4, 1}, {1, 1}}},
               {"png", {{8, 8}, {4, 8}, {1, 8}}}, {"tif", {{8, 8}, {4, 8}, {1, 1}}},
               {"tga", {{8, 8}, {4, 8}, {1, 8}}}, {"jpg", {{8, 8}, {4, 8}, {1, 8}}}};
  for (const auto& type : types) {
    for (const auto& [setting, depth] : type.depths) {
      // The setting is written before the save that has to follow it.
      Program().VornwinRegistry->SetInteger(setting::printing::AutoSaveColorDepth, setting);
      // The setting is part of the name, so no save meets a file left by an earlier one, and a
      // failure names its case.
      const std::string name = std::to_string(setting) + "." + type.extension;
      const fs::path file = saveAs(name);
      const auto run = gdi::testing::runTool(
          "identify", {"-format", "%w %h %z", QString::fromStdString(file.string())});
      EXPECT_EQ(run.out, "744 595 " + std::to_string(depth)) << name << run.err;
      QImage image = decoded(file);
      // ImageMagick takes the 0 bits of a monochrome PCX as white whatever its palette says.
      if (name == "1.pcx") image.invertPixels();
      EXPECT_GT(darkPixels(image, QRect(QPoint(5, 583), QPoint(200, 594))), 100) << name;
      EXPECT_TRUE(white(image, QRect(QPoint(0, 540), QPoint(300, 578)))) << name;
    }
  }
  // Full colour is set again, so the enlarged pictures depend on the multiplier alone.
  Program().VornwinRegistry->SetInteger(setting::printing::AutoSaveColorDepth, 24);
  Program().VornwinRegistry->SetReal(setting::printing::ImageSizeMultiplier, 2);
  for (const char* name : {"large.png", "large.jpg"}) {
    const QImage image = decoded(saveAs(name));
    // Both sides double: 744 x 2 = 1488 and 595 x 2 = 1190.
    ASSERT_EQ(image.size(), QSize(1488, 1190)) << name;
    // The strip is again the last 12 rows, now from 1190 - 12 = 1178.
    EXPECT_GT(darkPixels(image, QRect(QPoint(5, 1178), QPoint(200, 1189))), 100) << name;
  }
  expectSketchUnchanged();
}

}  // namespace
}  // namespace vorn
