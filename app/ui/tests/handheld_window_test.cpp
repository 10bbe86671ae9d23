// Handheld files opened in the program's own windows.

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ui/tests/handheld_program_fixture.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/screen_conversion.h"
#include "app/model/windows_text.h"
#include "platform/ui/window.h"

namespace vorn {
namespace {

// Writes small handheld files, opens, imports or saves them through the frame's menu handlers, and
// checks the page, its labels and texts, the painted pixels and the message boxes. A test queues
// file names in `opens` or `saves` before it calls a menu handler, and reads `boxes` afterwards
// for what the program said. Input files come from `writePvn` callbacks that add records straight
// to the converter, often through `addArea`. Saved files are read back by `wordsOf` with a
// converter of its own, so what is compared is the file's content and not the sketch still in
// memory.
template <std::size_t N>
void copyText(std::uint16_t (&field)[N], std::u16string_view text) {
  // At most N - 1 units are copied, so the last unit of a zeroed record stays zero and ends the
  // text. In a field of 32 units a name of 40 is cut to 31.
  std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

// A closed GLA1 area with straight sides from corner to corner.
void addArea(IPVNFileConvert& file, std::u16string_view name,
             const std::vector<_COM_dPOINT2D>& corners, std::int32_t page = 1) {
  _COM_AREAOBJECT area{};
  area.Data.PageNumber = page;
  area.Closed = 1;
  area.Flags = CAHF_AREA_OBJECT;
  // A closed outline has as many sides as corners, so this count matches the segments that the
  // loop below adds.
  area.ObjectNum = static_cast<std::int32_t>(corners.size());
  copyText(area.Defined.AreaType, u"GLA1");
  copyText(area.Defined.AreaName, name);
  area.Defined.Multiplier = 1;
  area.Defined.Positive = 1;
  // The area goes in before its sides: a side's record carries its page but no area name, so the
  // order of the calls ties the two together.
  file.AddArea(&area);
  for (const _COM_dPOINT2D& corner : corners) {
    _COM_AREASEGMENTOBJECT side{};
    side.Data.PageNumber = page;
    side.Type = COM_AREALINEOBJECT;
    side.Direction = COM_COUNTERCLOCKWISE;
    // A side gives its start alone. Its end is the next corner's start, and the last side runs
    // back to the first corner: with {0, 10} last and {0, 0} first, the closing side is 10 long.
    side.StartPoint = corner;
    file.AddSegment(&side);
  }
}

const std::vector<_COM_dPOINT2D> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// What a handheld file holds in words: each text's, each label's and each area name.
struct FileWords {
  // One text record adds to both texts and faces, so an index means the same record in the two
  // lists. All the lists keep the order of the shapes in the file.
  std::vector<std::u16string> texts, faces, labels, areaNames;
};

// Walks the file's shape list once and copies out the words of the three kinds of record the tests
// compare; other shapes are passed over. A failed read is reported under the file's name but does
// not stop the caller.
FileWords wordsOf(const std::string& name) {
  FileWords words;
  HandheldConverter converter;
  std::int32_t success = 0, count = 0, type = 0;
  converter.File->ReadFile(FileNameText(name).c_str(), &success);
  EXPECT_EQ(success, 1) << name;
  converter.File->ShapesInList(&count);
  converter.File->StartShapeList(&type);
  // Copies up to the first zero unit or the given length, whichever comes first. The length is
  // tested before the unit is read, so a full array without a terminator is not overrun.
  const auto text = [](const auto* units, std::size_t length) {
    std::u16string result;
    for (std::size_t i = 0; i < length && units[i]; ++i) result.push_back(units[i]);
    return result;
  };
  // StartShapeList has given the first shape's type and NextShape refills it, so at the top of the
  // loop the type belongs to shape i.
  for (std::int32_t i = 0; i < count; ++i, converter.File->NextShape(&type)) {
    // The kind of shape is in the low seven bits; higher bits are masked off so that they cannot
    // hide a match.
    if ((type & 0x7f) == COM_OBJECT_TEXT_OBJECT) {
      _COM_TEXTOBJECT record{};
      converter.File->GetText(&record);
      words.texts.push_back(text(record.Text.Text, 100));
      words.faces.push_back(text(record.Font.FaceName, 32));
      // The converter hands out the text in a COM task buffer that the reader must free. Its
      // characters were copied above, so nothing points into it any more.
      CoTaskMemFree(record.Text.Text);
    } else if ((type & 0x7f) == COM_OBJECT_TEXT_DIMENSION_OBJECT) {
      _COM_DIMENSIONOBJECT record{};
      converter.File->GetDimension(&record);
      words.labels.push_back(text(record.TextObj.Text.Text, 100));
      CoTaskMemFree(record.TextObj.Text.Text);
    } else if ((type & 0x7f) == COM_OBJECT_AREA_OBJECT) {
      _COM_AREAOBJECT record{};
      converter.File->GetArea(&record);
      // The area's name is an array inside the record itself, so unlike the two cases above there
      // is no buffer to free.
      words.areaNames.push_back(text(record.Defined.AreaName, 32));
    }
  }
  return words;
}

// Adds to the program fixture a two-page file to open and a way to read what the sketch window has
// painted.
class HandheldWindowTest : public HandheldProgramTest {
 protected:
  // house.pvn: a 10 ft square garage on page 1 and a 40 x 30 ft GLA1 outline on page
  // 2, saved through Save As; the window is closed.
  void saveHouse() {
    start();
    drawSquare(active(), 0, 10, "GAR", "Garage");
    // Adds the second page; the outline drawn next goes there, which leaves the garage alone on
    // page 1.
    active()->Add1Click();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    saves.push_back(file("house.pvn"));
    frame->mnuSaveAsClick();
    ASSERT_TRUE(std::filesystem::exists(file("house.pvn")));
    ASSERT_TRUE(active()->Window()->close());
    // Qt deletes a closed window through a posted event. Sending it here removes the old window
    // before the test opens the file and asks for the active one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The shown page's pixel at a point of the sketch.
  static QRgb shownPixel(TSketchForm* form, const pnt_2d& world) {
    POINT device{};
    // The current page's own screen context does the conversion, so the pixel follows the scale
    // and origin the page is shown with.
    ConvertFromPnt2D(sketchOf(form).CurrentPage->ScreenContext, world, device);
    return ui::Window::fromHandle(form->Panel()->hwnd())
        ->surface()
        ->pixels()
        .pixel(device.x, device.y);
  }
};

// The last page read is the one shown, as the page indicator says.
TEST_F(HandheldWindowTest, AnOpenedFileShowsItsLastPageWithTheOutline) {
  saveHouse();
  opens.push_back({file("house.pvn")});
  frame->mnuOpenClick();
  // Lets pending layout and paint events run, since the geometry and pixels below are read
  // directly from the window.
  QApplication::processEvents();

  TSketchForm* form = active();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Window()->windowTitle().startsWith(QString::fromStdString(file("house.pvn"))));
  // Opening and centring the drawing must not count as an edit by the user.
  EXPECT_FALSE(form->IsModified());
  ASSERT_TRUE(form->Panel()->isVisible());
  EXPECT_TRUE(form->Window()->rect().contains(form->Panel()->geometry()));
  // Sides dark on the white page, the inside white; centring has moved the outline.
  const std::vector<TDrawableArea*> areas = sketchOf(form).CurrentPage->AreaList.Areas();
  ASSERT_EQ(areas.size(), 1u);
  std::vector<pnt_2d> corners;
  // The vertices are read from the opened outline instead of being assumed, because the drawing
  // has been moved on the page.
  for (const list_item* item : ListItems(PolylineVertices(areas[0]->Outline))) {
    const pnt_3d& at =
        static_cast<const vertex_ent*>(static_cast<entity*>(item->data)->geometry)->pnt;
    corners.push_back({at.x, at.y});
  }
  ASSERT_EQ(corners.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const pnt_2d& from = corners[k];
    // The remainder joins the last corner to the first: for k = 3 the side runs from corner 3 to
    // corner 0.
    const pnt_2d& to = corners[(k + 1) % 4];
    // Samples the middle of the side. Gray runs from 0 to 255, so below 128 is the darker half and
    // the exact shade of the line does not matter.
    EXPECT_LT(qGray(shownPixel(form, {(from.x + to.x) / 2, (from.y + to.y) / 2})), 128) << k;
  }
  // Halfway across and 10 up from the first corner: in an outline 40 wide and 30 high starting at
  // its lower left, that is 20 across and 10 up, well clear of all four sides.
  EXPECT_EQ(shownPixel(form, {(corners[0].x + corners[2].x) / 2, corners[0].y + 10}),
            qRgb(255, 255, 255));
  EXPECT_EQ(FrameChild<QLineEdit>(*frame, "PageEdit")->text(), "2:2");
}

// The side that closes the outline is labelled with its length like the others, on the
// page and in the file saved from it.
TEST_F(HandheldWindowTest, EverySideOfAnOpenedAreaIsLabelledWithItsLength) {
  start();
  writePvn(file("yard.pvn"), 1, [](IPVNFileConvert& f) {
    // Sides of 20, 10, 20 and 10; the fourth is the one from {0, 10} back to {0, 0}.
    addArea(f, u"Yard", {{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  });
  opens.push_back({file("yard.pvn")});
  frame->mnuOpenClick();
  ASSERT_NE(active(), nullptr);
  const std::vector<TDrawableArea*> areas = sketchOf(active()).CurrentPage->AreaList.Areas();
  ASSERT_EQ(areas.size(), 1u);
  std::vector<std::string> labels;
  // A vertex without a label adds nothing, so a side left unlabelled makes the list too short and
  // the comparison fails.
  for (const list_item* item : ListItems(PolylineVertices(areas[0]->Outline)))
    if (const TStListNode* label = VertexLabelNode(ItemEntity(item)))
      labels.push_back(static_cast<const TWindowsText*>(label->Data)->Text);
  // Sorting makes the check independent of the vertex the outline starts from.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"10.0'", "10.0'", "20.0'", "20.0'"}));

  saves.push_back(file("copy.pvn"));
  frame->mnuSaveAsClick();
  std::vector<std::u16string> saved = wordsOf(file("copy.pvn")).labels;
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::u16string>{u"10.0'", u"10.0'", u"20.0'", u"20.0'"}));
}

// The file's UTF-16 becomes the sketch's own text and goes back unchanged; a face name
// reaches the drawing layer in Windows-1252; what is typed in the program leaves whole.
TEST_F(HandheldWindowTest, TextsKeepTheirCharactersFromTheFileAndBackToIt) {
  start();
  // Not const, because the record takes a pointer to writable text. The string also has to outlive
  // the callback, which only borrows its characters.
  std::u16string kitchen = u"K\u00fcche \u20ac";
  writePvn(file("kitchen.pvn"), 1, [&](IPVNFileConvert& f) {
    addArea(f, u"B\u00fcro", kSquare);
    _COM_TEXTOBJECT text{};
    text.Data.PageNumber = 1;
    text.Text.Text = kitchen.data();
    // Counts UTF-16 units without a terminator, here 7.
    text.Text.Cnum = static_cast<std::int32_t>(kitchen.size());
    text.Text.Ref = {5, 5};
    text.WorldSize = {{0, 0}, {0, 1}};
    copyText(text.Font.FaceName, u"Caf\u00e9 Sans");
    f.AddText(&text);
  });
  opens.push_back({file("kitchen.pvn")});
  frame->mnuOpenClick();
  ASSERT_NE(active(), nullptr);
  TSketchPage& page = *sketchOf(active()).CurrentPage;
  const TWindowsText* read = nullptr;
  page.TextList.ForEach([&](void* data) {
    auto* text = static_cast<const TWindowsText*>(data);
    // The list also holds the length labels of the square's sides. They derive from the same text
    // class, so the cast sorts them out and leaves the one text from the file.
    if (!dynamic_cast<const TWindowsDimension*>(text)) read = text;
  });
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text, "K\u00fcche \u20ac");
  // The accented letter is the single byte E9 in Windows-1252, where UTF-8, used for the text
  // above, would need two bytes.
  EXPECT_STREQ(read->TextLogFont.lfFaceName, "Caf\xe9 Sans");
  ASSERT_EQ(page.AreaList.Areas().size(), 1u);
  EXPECT_EQ(page.AreaList.Areas()[0]->AreaName, "B\u00fcro");

  auto* typed = new TDrawableWindowsText();
  // This text never came from a handheld file: its 7 bytes of UTF-8 must become 5 UTF-16 units on
  // saving.
  typed->SetText("Gr\u00fc\u00dfe");
  page.TextList.Append(typed);
  saves.push_back(file("copy.pvn"));
  frame->mnuSaveAsClick();
  const FileWords saved = wordsOf(file("copy.pvn"));
  // The typed text was appended, so it follows the one read. Length labels are a separate kind of
  // shape and do not appear here.
  EXPECT_EQ(saved.texts, (std::vector<std::u16string>{kitchen, u"Gr\u00fc\u00dfe"}));
  ASSERT_FALSE(saved.faces.empty());
  EXPECT_EQ(saved.faces[0], u"Caf\u00e9 Sans");
  EXPECT_EQ(saved.areaNames, (std::vector<std::u16string>{u"B\u00fcro"}));
}

// Refused whole, before any window or page is made: no number reaches the drawing.
TEST_F(HandheldWindowTest, AFileWithANumberOutOfRangeIsRefusedAndSaysSo) {
  start();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Each of the five files carries its bad number in a different kind of record, so every check is
  // met on its own.
  writePvn(file("corner.pvn"), 1, [&](IPVNFileConvert& f) {
    addArea(f, u"Yard", {{0, 0}, {nan, 0}, {10, 10}});
  });
  writePvn(file("arc.pvn"), 1, [&](IPVNFileConvert& f) {
    _COM_ARCOBJECT arc{};
    arc.Data.PageNumber = 1;
    arc.Arc = {{{0, 0}, {10, 0}}, nan, COM_COUNTERCLOCKWISE};
    f.AddArc(&arc);
  });
  writePvn(file("circle.pvn"), 1, [&](IPVNFileConvert& f) {
    _COM_CIRCLEOBJECT circle{};
    circle.Data.PageNumber = 1;
    circle.Circle = {{0, 0}, infinity};
    f.AddCircle(&circle);
  });
  writePvn(file("hour.pvn"), 1, [&](IPVNFileConvert& f) {
    _COM_FILEINFO info{};
    info.Header = {1, static_cast<std::int32_t>(sizeof(_COM_VERSIONINFO))};
    // The fourth number, 1000000, is the one out of range. The area in this file is valid, so the
    // refusal has to come from the file information.
    info.VersionInfo.CreationDate = {2024, 5, 17, 1000000, 0, 0, 0};
    info.VersionInfo.CreationFileVersion = 1;
    f.SetFileVersion(&info);
    addArea(f, u"Yard", kSquare);
  });
  writePvn(file("pen.pvn"), 1, [&](IPVNFileConvert& f) {
    _COM_AREAOBJECT outline{};
    outline.Data.PageNumber = 1;
    outline.Flags = CAHF_POLY_OBJECT;
    outline.ObjectNum = 1;
    f.AddArea(&outline);
    _COM_AREASEGMENTOBJECT side{};
    side.Data.PageNumber = 1;
    // Not a NaN or an infinity but a whole number that fits its field: the range is checked for
    // integers too.
    side.Pen.Width = std::numeric_limits<std::int32_t>::max();
    f.AddSegment(&side);
  });
  // Counted before the loop, so a window made for any of the refused files would show as a
  // difference.
  const std::size_t windows = frame->Windows().SketchForms().size();
  for (const char* name : {"corner.pvn", "arc.pvn", "circle.pvn", "hour.pvn", "pen.pvn"}) {
    boxes.clear();
    opens.push_back({file(name)});
    frame->mnuOpenClick();
    EXPECT_EQ(boxes, (std::vector<std::string>{"The handheld file holds a number out of range."}))
        << name;
    EXPECT_EQ(frame->Windows().SketchForms().size(), windows) << name;
  }
}

// Each import appends the file's pages; one that would pass the limit every save holds to
// is refused before it makes a page, and the sketch can still be saved.
TEST_F(HandheldWindowTest, AnImportPastThePageLimitIsRefusedAndTheSketchStillSaves) {
  start();
  writePvn(file("hundred.pvn"), 100,
           [](IPVNFileConvert& f) { addArea(f, u"Attic", kSquare, 100); });
  TSketchForm* form = active();
  ASSERT_NE(form, nullptr);
  // The new sketch has one page: 1 + 100 is 101, then 201. A third import would make 301, over
  // 255, so the count stays at 201.
  for (std::size_t pages : {101u, 201u, 201u}) {
    // Cleared on each round, so after the loop the list holds just what the third import said.
    boxes.clear();
    opens.push_back({file("hundred.pvn")});
    frame->mnuImportClick();
    EXPECT_EQ(sketchOf(form).Pages().size(), pages);
  }
  EXPECT_EQ(
      boxes,
      (std::vector<std::string>{"A sketch has at most 255 pages; the file would make more."}));
  // The indicator still stands on the last page of the second import; the refused one has not
  // moved it.
  EXPECT_EQ(FrameChild<QLineEdit>(*frame, "PageEdit")->text(), "201:201");
  saves.push_back(file("big.vn2"));
  frame->mnuSaveAsClick();
  EXPECT_TRUE(std::filesystem::exists(file("big.vn2")));
}

}  // namespace
}  // namespace vorn
