/*
 * Takes sketches through the handheld file format in both directions and checks what is refused.
 * drawHouse builds a two-page sketch, WritePvnFile saves it, and the result is read either by
 * walk, which prints the converter's raw records, or by ReadPvnFile, which fills the window's
 * sketch. Other tests feed in noise, cut files and bad page counts, and look at the return value,
 * the pages and the recorded message boxes. The converter has to be registered before use, so
 * every test but the one about its absence calls registerConverter first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/handheld/handheld_converter.h"
#include "app/handheld/handheld_export.h"
#include "app/handheld/handheld_import.h"
#include "app/handheld/tests/handheld_fixture.h"
#include "app/model/bulge_geometry.h"
#include "app/model/engine_colors.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/handheld/area_dimensions.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace {

using vorn::TDrawableArea;

std::string wide(const std::uint16_t* text) { return vorn::NarrowText(text, 32); }

class HandheldFilesTest : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    // Pages the import makes go on the window, over its whole client area.
    window.instance.Window = widget->hwnd();
    window.instance.Block->WholeClientArea = 1;
    // Recorded boxes outlive a test, and several tests check the exact number, so each starts from
    // none.
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    // A test's presenter may hold references to its own locals; it is dropped here so that nothing
    // calls it once they are gone.
    win::setMessagePresenter({});
    state.ImportingSketch = false;
    HandheldTest::TearDown();
  }

  std::string file(const char* name) const { return (root / name).string(); }

  // Page 1: a closed GLA area with a bulged and a red dashed side, labels, a half
  // multiplier and a fill; an open area; loose polylines; a line, arc, circle, box and
  // text. Page 2: one area.
  void drawHouse() {
    // The second bulge, 0.5, belongs to vertex 1, so the side from (10,0) to (10,8) is the curved
    // one.
    house = drawArea({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true, {0, 0.5});
    house->AreaType = "GLA";
    house->AreaName = "Main";
    house->AreaDescription = "Living";
    house->Multiplier = 0.5;
    house->FillColor = RGB(0, 0, 255);
    house->FillPattern = 0;
    std::vector<entity*> sides;
    for (list_item* item : vorn::ListItems(vertices(house)))
      sides.push_back(static_cast<entity*>(item->data));
    // Colours and line types the handheld knows; the third side is dashed, the fourth red.
    for (entity* side : sides) {
      std::strcpy(side->line_style, "CONTINUOUS");
      side->color = 0;
    }
    std::strcpy(sides[2]->line_style, "DASHED2");
    sides[3]->color = vorn::ColorToCode(RGB(255, 0, 0));
    vorn::CreateAreaDimensions(*house, state);
    // The curved side ends at vertex 2, so its label is found there. The text is kept because the
    // arc's length is worked out by the program and not spelled out in the expected records.
    bulgedSideLabel = static_cast<vorn::TWindowsText*>(vorn::VertexLabelNode(sides[2])->Data)->Text;
    label("Main");
    // label appends at the end of the list, so Tail is the label just made; it has to be picked up
    // before the next one is added.
    house->NameLabel = sketch->CurrentPage->TextList.Tail;
    label("40 sf");
    house->SizeLabel = sketch->CurrentPage->TextList.Tail;
    // Drawn open and without dimension labels, so it shows what a file holds for such an area and
    // what reading adds to it.
    drawArea({{20, 0}, {25, 0}, {25, 5}}, false, {}, "GAR1");
    polyline({{30, 10}, {34, 10}});
    // A bulge of -1 is a half circle, since 4 * atan(1) is 180 degrees. This two-vertex polyline
    // is therefore expected as an arc record, while the straight one above becomes a line record.
    polyline({{30, 12}, {34, 12}}, {-1});
    polyline({{30, 14}, {34, 14}, {34, 16}, {30, 16}});
    line({30, 0}, {35, 0});
    // The arc passes through zero: from 350 to 10 degrees it sweeps 20, not 340, and the export
    // test expects 20.
    arc({40, 0}, 2, 350, 10);
    circle({50, 0}, 1);
    box({0, 0}, {4, 3});
    vorn::TWindowsText* text = label("Kitchen");
    std::strcpy(text->TextLogFont.lfFaceName, "Liberation Sans");
    text->TextLogFont.lfHeight = -13;
    text->TextLogFont.lfWeight = 700;
    text->Color = RGB(0, 128, 0);
    text->SetPosition({5, 5});
    addPage();
    drawArea({{0, 0}, {3, 0}, {3, 3}}, true, {}, "BSMT");
    // The second page was current while its area was drawn. Both the sketch's own field and the
    // current-page scope are turned back to page 1, so that tests go on from there.
    sketch->CurrentPage = sketch->Pages().front();
    vorn::CurrentPageScope::MakeCurrent(sketch->CurrentPage);
  }

  vorn::TWindowsText* label(const std::string& text) {
    auto* shown = new vorn::TDrawableWindowsText();
    shown->SetText(text);
    sketch->CurrentPage->TextList.Append(shown);
    return shown;
  }

  TDrawableArea* house = nullptr;
  // Text of the curved side's label as drawn, for comparison with the exported dimension record.
  std::string bulgedSideLabel;
};

// The records of a file as the converter hands them out, one line each.
std::vector<std::string> walk(const std::string& name) {
  vorn::HandheldConverter converter;
  EXPECT_NE(converter.File, nullptr);
  std::vector<std::string> lines;
  // An EXPECT does not stop the function, and ASSERT cannot be used where a value is returned, so
  // the null converter needs its own way out.
  if (!converter.File) return lines;
  std::int32_t success = 0;
  converter.File->ReadFile(vorn::FileNameText(name).c_str(), &success);
  EXPECT_EQ(success, 1);
  std::int32_t count = 0, type = 0;
  converter.File->ShapesInList(&count);
  // StartShapeList gives the type of the first record and NextShape that of each one after it; the
  // loop ends by the count, not by a closing type.
  converter.File->StartShapeList(&type);
  for (std::int32_t i = 0; i < count; ++i, converter.File->NextShape(&type)) {
    std::ostringstream out;
    // Only the low seven bits choose the record kind; the default branch prints the type unmasked,
    // so an unexpected record shows up in the comparison instead of vanishing.
    switch (type & 0x7f) {
      case COM_OBJECT_GLOBALDATA: {
        _COM_GLOBAL_DATA r{};
        converter.File->GetGlobalData(&r);
        out << "global " << r.NumberofPages << " " << r.Reserved;
        break;
      }
      case COM_OBJECT_TEXT_OBJECT: {
        _COM_TEXTOBJECT r{};
        converter.File->GetText(&r);
        out << "text p" << r.Data.PageNumber << " " << vorn::NarrowText(r.Text.Text, 99) << " "
            << wide(r.Font.FaceName) << " h" << r.Font.Height << " w" << r.Font.Boldness << " at "
            << r.Text.Ref.x << "," << r.Text.Ref.y << " size " << r.WorldSize.First.x << ","
            << r.WorldSize.First.y << "-" << r.WorldSize.Second.x << "," << r.WorldSize.Second.y;
        // The text is allocated for the caller, who must free it, and only after it has been
        // copied into the line. The dimension record below works the same way.
        CoTaskMemFree(r.Text.Text);
        break;
      }
      case COM_OBJECT_TEXT_DIMENSION_OBJECT: {
        _COM_DIMENSIONOBJECT r{};
        converter.File->GetDimension(&r);
        out << "dim " << r.Identifier << "/" << r.OwnerID << " "
            << vorn::NarrowText(r.TextObj.Text.Text, 99);
        CoTaskMemFree(r.TextObj.Text.Text);
        break;
      }
      case COM_OBJECT_LINE_OBJECT: {
        _COM_LINEOBJECT r{};
        converter.File->GetLine(&r);
        out << "line " << r.Line.First.x << "," << r.Line.First.y << " " << r.Line.Second.x << ","
            << r.Line.Second.y;
        break;
      }
      case COM_OBJECT_ARC_OBJECT: {
        _COM_ARCOBJECT r{};
        converter.File->GetArc(&r);
        out << "arc angle " << std::round(vorn::RadiansToDegrees(r.Arc.Angle)) << " dir "
            << r.Arc.Direction;
        break;
      }
      case COM_OBJECT_RECTANGLE_OBJECT: {
        _COM_BOXOBJECT r{};
        converter.File->GetBox(&r);
        out << "box " << r.Box.First.x << "," << r.Box.First.y << " " << r.Box.Second.x << ","
            << r.Box.Second.y << " " << r.Box.Third.x << "," << r.Box.Third.y << " "
            << r.Box.Fourth.x << "," << r.Box.Fourth.y;
        break;
      }
      case COM_OBJECT_CIRCLE_OBJECT: {
        _COM_CIRCLEOBJECT r{};
        converter.File->GetCircle(&r);
        out << "circle " << r.Circle.Center.x << "," << r.Circle.Center.y << " r"
            << r.Circle.Radius;
        break;
      }
      case COM_OBJECT_AREA_OBJECT: {
        _COM_AREAOBJECT r{};
        converter.File->GetArea(&r);
        out << "area p" << r.Data.PageNumber << " pen " << r.Pen.Style << " closed " << r.Closed
            << " flags " << r.Flags << " n" << r.ObjectNum;
        // Only a defined area has a type, name and multiplier to print. A loose polyline with more
        // than two vertices is also written as an area record, but with flags 1, and its line
        // stops after the vertex count.
        if (r.Flags == CAHF_AREA_OBJECT)
          out << " " << wide(r.Defined.AreaType) << " " << wide(r.Defined.AreaName) << " "
              << wide(r.Defined.AreaDescription) << " x" << r.Defined.Multiplier << " +"
              << r.Defined.Positive << " fill " << int(r.Defined.FillStyle.Color.byBlue) << " "
              << r.Defined.FillStyle.Style;
        break;
      }
      case COM_OBJECT_AREASEG_OBJECT: {
        _COM_AREASEGMENTOBJECT r{};
        converter.File->GetSegment(&r);
        out << "seg " << r.StartPoint.x << "," << r.StartPoint.y << " type " << r.Type;
        // Only curved segments carry an angle worth printing. It is rounded to two decimals, the
        // same rounding the export test applies to its expected angle, so the texts can match
        // exactly.
        if (r.Type == COM_AREAARCOBJECT)
          out << " " << std::round(vorn::RadiansToDegrees(r.Angle) * 100) / 100 << " dir "
              << r.Direction;
        out << " red " << int(r.Pen.Color.byRed) << " style " << r.Pen.Style;
        break;
      }
      default: out << "other " << type; break;
    }
    lines.push_back(out.str());
  }
  return lines;
}

TEST_F(HandheldFilesTest, ExportWritesEveryPageAsTheConverterReadsIt) {
  registerConverter();
  drawHouse();
  // Any count above zero will do: a successful save must bring it back to 0.
  window.instance.Block->ChangeCount = 3;
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("house.pvn")));
  EXPECT_EQ(window.instance.Block->ChangeCount, 0);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  // A bulge is the tangent of a quarter of the arc's angle, so 0.5 gives 4 * atan(0.5), about
  // 106.26 degrees.
  const double bulgeAngle = std::round(vorn::RadiansToDegrees(4 * std::atan(0.5)) * 100) / 100;
  std::ostringstream arcSide;
  arcSide << "seg 10,0 type 1 " << bulgeAngle << " dir 1 red 0 style 0";
  // Order matters here: an area is followed by its name and size labels, then each segment by its
  // own dimension, then come the loose shapes and the texts, page by page. The segment starting at
  // (10,8) runs from the dashed vertex 2 to the red vertex 3, which is why style 1006 and red 255
  // meet in one line.
  const std::vector<std::string> expected{
      "global 2 0",
      "area p1 pen 2 closed 1 flags 0 n4 GLA Main Living x0.5 +1 fill 255 1000",
      "dim 2/3 Main",
      "dim 1/2 40 sf",
      // Each side's pen: the colour of its end vertex, the style of its start vertex.
      "seg 0,0 type 0 red 0 style 0",
      "dim 0/0 10.0'",
      arcSide.str(),
      "dim 0/0 " + bulgedSideLabel,
      "seg 10,8 type 0 red 255 style 1006",
      "dim 0/0 10.0'",
      "seg 0,8 type 0 red 0 style 0",
      "dim 0/0 8.0'",
      "area p1 pen 2 closed 0 flags 0 n3 GAR1 First Floor Gross Living Area x1 +1 fill 0 0",
      "seg 20,0 type 0 red 0 style 0",
      "seg 25,0 type 0 red 0 style 0",
      "seg 25,5 type 0 red 0 style 0",
      "line 30,10 34,10",
      "arc angle 180 dir 1",
      "area p1 pen 2 closed 0 flags 1 n4",
      "seg 30,14 type 0 red 0 style 0",
      "seg 34,14 type 0 red 0 style 0",
      "seg 34,16 type 0 red 0 style 0",
      "seg 30,16 type 0 red 0 style 0",
      "line 30,0 35,0",
      "arc angle 20 dir 1",
      "circle 50,0 r1",
      "box 0,0 4,0 4,3 0,3",
      "text p1 Kitchen Liberation Sans h-13 w700 at 5,5 size 0,0-0,1",
      "area p2 pen 2 closed 1 flags 0 n3 BSMT First Floor Gross Living Area x1 +1 fill 0 0",
      "seg 0,0 type 0 red 0 style 0",
      "seg 3,0 type 0 red 0 style 0",
      "seg 3,3 type 0 red 0 style 0",
  };
  EXPECT_EQ(walk(file("house.pvn")), expected);
  // The sketch itself is as it was.
  EXPECT_EQ(house->Multiplier, 0.5);
  // The short code stays in the sketch and is written as it is; it becomes GLA1 only when the file
  // is read.
  EXPECT_EQ(house->AreaType, "GLA");
  EXPECT_EQ(sketch->Pages().size(), 2u);
}

// A file of the converter's own making: global data and then the given records.
void writeRecords(const std::string& name, std::int32_t pages,
                  const std::vector<_COM_LINEOBJECT>& lines) {
  vorn::HandheldConverter converter;
  // ASSERT leaves only this helper, not the calling test, which would go on without the file.
  ASSERT_NE(converter.File, nullptr);
  // The page count is whatever the caller claims and need not fit the records, which lets tests
  // write files with impossible counts.
  const _COM_GLOBAL_DATA global{pages, 0, 0};
  converter.File->AddGlobalData(&global);
  for (const _COM_LINEOBJECT& line : lines) converter.File->AddLine(&line);
  std::int32_t success = 0;
  converter.File->WriteFile(vorn::FileNameText(name).c_str(), &success);
  ASSERT_EQ(success, 1);
}

std::vector<entity*> outlineOf(const TDrawableArea* area) {
  std::vector<entity*> result;
  for (list_item* item : vorn::ListItems(vorn::PolylineVertices(area->Outline)))
    result.push_back(static_cast<entity*>(item->data));
  return result;
}

TEST_F(HandheldFilesTest, OpeningAnExportedFileGivesBackItsAreasShapesAndTexts) {
  registerConverter();
  drawHouse();
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("house.pvn")));

  // A new window's sketch: one empty page, which takes handheld page 1.
  vorn::TSketchFile* original = sketch;
  // The old sketch stays alive because house belongs to it and is compared with the area read
  // back; the test deletes it at the end. The fixture's pointer and the window's block both have
  // to change to the new sketch.
  sketch = new vorn::TSketchFile(state);
  window.instance.Block->SketchFile = sketch;
  vorn::TSketchPage* first = addPage();
  ASSERT_EQ(vorn::ReadPvnFile(window.instance, file("house.pvn")), 0);
  // Two pages and not three: the first handheld page fills the empty page already there.
  ASSERT_EQ(sketch->Pages().size(), 2u);
  EXPECT_EQ(sketch->Pages().front(), first);
  const vorn::TVersionInfo& header = *window.instance.Block->Header;
  EXPECT_EQ(header.CreatedBy, "PocketVorn");
  EXPECT_EQ(header.ModifiedBy, "PocketVorn");
  EXPECT_LE(header.ProgramVersion.size(), 10u);

  vorn::CurrentPageScope scope(first);
  const std::vector<TDrawableArea*> areas = first->AreaList.Areas();
  ASSERT_EQ(areas.size(), 2u);
  const TDrawableArea& read = *areas[0];
  EXPECT_EQ(read.AreaType, "GLA1");
  EXPECT_EQ(read.AreaName, "Main");
  EXPECT_EQ(read.AreaDescription, "Living");
  EXPECT_EQ(read.Multiplier, 0.5);
  EXPECT_EQ(read.PosNeg, 1);
  EXPECT_EQ(read.FillColor, RGB(0, 0, 255));
  EXPECT_EQ(read.FillPattern, 0);
  EXPECT_TRUE(vorn::IsClosedPolyline(read.Outline));
  const std::vector<entity*> got = outlineOf(&read);
  const std::vector<entity*> drawn = outlineOf(house);
  ASSERT_EQ(got.size(), drawn.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(vorn::VertexPoint(got[i]).x, vorn::VertexPoint(drawn[i]).x) << i;
    EXPECT_EQ(vorn::VertexPoint(got[i]).y, vorn::VertexPoint(drawn[i]).y) << i;
    // Points must match exactly, but the bulge travels as an angle and is turned back, so it gets
    // a small tolerance.
    EXPECT_NEAR(vorn::VertexBulge(got[i]), vorn::VertexBulge(drawn[i]), 1e-9) << i;
    // A segment is written with the colour of its end vertex and the style of its start vertex, so
    // reading has to put each back on the right vertex. The red of vertex 3, for example, travels
    // with the segment that starts at vertex 2.
    EXPECT_EQ(got[i]->color, drawn[i]->color) << i;
    EXPECT_STREQ(got[i]->line_style, drawn[i]->line_style) << i;
    EXPECT_NE(vorn::VertexLabelNode(got[i]), nullptr) << i;
  }
  EXPECT_GT(read.SqFt, 0);
  EXPECT_EQ(areas[1]->AreaType, "GAR1");
  // This area was drawn open; reading closes it.
  EXPECT_TRUE(vorn::IsClosedPolyline(areas[1]->Outline));
  // Four labels for the house and three for the second area, which had no dimension records in the
  // file, so reading made them.
  EXPECT_EQ(vorn::CountDimensions(first->TextList), 4 + 3);

  std::map<int, int> shapes;
  std::vector<std::size_t> polylineSizes;
  for (list_item* item : vorn::ListItems(vorn::EntitiesOf(first->DataArea))) {
    const auto* shape = static_cast<const entity*>(item->data);
    ++shapes[vorn::EntityType(shape)];
    // Area outlines are in the same entity list as loose shapes, so both are left out before the
    // polylines are counted.
    if (vorn::EntityType(shape) == ENTITY_POLYLINE && shape != read.Outline &&
        shape != areas[1]->Outline)
      polylineSizes.push_back(
          static_cast<std::size_t>(vorn::ItemCount(vorn::PolylineVertices(shape))));
  }
  // One is the arc drawn as such, the other the half-circle polyline, which does not come back as
  // a polyline.
  EXPECT_EQ(shapes[ENTITY_ARC], 2);
  EXPECT_EQ(shapes[ENTITY_CIRCLE], 1);
  // Lines come back as two-vertex polylines, the box as a closed four-vertex one.
  EXPECT_EQ(polylineSizes, (std::vector<std::size_t>{2, 4, 2, 4}));

  vorn::TWindowsText* text = nullptr;
  first->TextList.ForEach([&](void* data) {
    auto* shown = static_cast<vorn::TWindowsText*>(data);
    if (shown->Text == "Kitchen") text = shown;
  });
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->TextLogFont.lfFaceName, "Liberation Sans");
  EXPECT_EQ(text->TextLogFont.lfHeight, -13);
  EXPECT_EQ(text->TextLogFont.lfWeight, 700);
  EXPECT_EQ(text->Color, RGB(0, 128, 0));
  EXPECT_EQ(text->TextPosition.x, 5);
  EXPECT_EQ(text->TextPosition.y, 5);
  EXPECT_EQ(text->Height, -1);
  delete original;
}

TEST_F(HandheldFilesTest, ImportAppendsTheFilesPagesAfterTheSketchsOwn) {
  registerConverter();
  drawHouse();
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("house.pvn")));
  // Filled in after the save, because a sketch with subject information makes WritePvnFile ask a
  // question first. The import must leave the value alone.
  sketch->Subject.Fields[vorn::TSubjectInformation::CaseNo] = "case 7";
  // With this set, reading adds pages instead of filling the ones there: two of the sketch's own
  // and two from the file make four, the imported ones at index 2 and 3.
  state.ImportingSketch = true;
  ASSERT_EQ(vorn::ReadPvnFile(window.instance, file("house.pvn")), 0);
  const std::vector<vorn::TSketchPage*> pages = sketch->Pages();
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0]->AreaList.Areas().size(), 2u);
  EXPECT_EQ(pages[2]->AreaList.Areas().size(), 2u);
  EXPECT_EQ(pages[3]->AreaList.Areas().front()->AreaType, "BSMT");
  EXPECT_EQ(sketch->Subject.Fields[vorn::TSubjectInformation::CaseNo], "case 7");
}

TEST_F(HandheldFilesTest, FilesThatAreNoSketchAreRefusedAndMakeNoPage) {
  registerConverter();
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(81);
  std::ofstream(file("noise.pvn"), std::ios::binary) << std::string(4096, '\0');
  for (const char* name : {"noise0.pvn", "noise1.pvn", "noise2.pvn"}) {
    std::ofstream out(file(name), std::ios::binary);
    for (int i = 0; i < 2048; ++i) out.put(static_cast<char>(random()));
  }
  // 101 and -1 lie just outside the accepted 0 to 100. These files are well formed, so they get
  // past the format check and are refused for their page count, with a message of its own.
  writeRecords(file("many.pvn"), 101, {});
  writeRecords(file("negative.pvn"), -1, {});
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"missing.pvn", "File format not recognized."},
               {"noise.pvn", "File format not recognized."},
               {"noise0.pvn", "File format not recognized."},
               {"noise1.pvn", "File format not recognized."},
               {"noise2.pvn", "File format not recognized."},
               {"many.pvn", "A handheld file holds 0 to 100 pages; this file claims 101."},
               {"negative.pvn", "A handheld file holds 0 to 100 pages; this file claims -1."}};
  for (const auto& [name, reason] : cases) {
    win::clearRecordedMessageBoxes();
    EXPECT_EQ(vorn::ReadPvnFile(window.instance, file(name)), vorn::kFileNotRecognized) << name;
    // The one page is the fixture's own; a refused file must not add another.
    EXPECT_EQ(sketch->Pages().size(), 1u) << name;
    const auto boxes = win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << name;
    EXPECT_EQ(boxes[0].text, reason);
  }
}

// A file cut anywhere but between two records ends inside its version block or a record:
// it is refused as damaged, and the sketch stays as it was.
TEST_F(HandheldFilesTest, ACutFileIsRefusedAsDamaged) {
  registerConverter();
  drawHouse();
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("house.pvn")));
  const std::vector<std::uint8_t> whole = vstream::loadFile(file("house.pvn"));
  // The header, the version block, then each record's type and size before its data.
  std::set<std::size_t> recordEnds;
  // Collects the offset of every record boundary. Each record has eight bytes of type and size
  // before its data, so one at 1000 with a size of 100 puts the next boundary at 1108.
  for (std::size_t at = sizeof(_COM_FILEHEADER) + sizeof(_COM_VERSIONINFO); at <= whole.size();) {
    recordEnds.insert(at);
    // At the end of the file there is no further record head to read; the boundary itself has
    // already been stored.
    if (at + 8 > whole.size()) break;
    std::uint32_t size = 0;
    // The size is put together from its bytes, lowest first: 2C 01 00 00 gives 300.
    for (std::size_t i = 0; i < 4; ++i) size |= std::uint32_t{whole[at + 4 + i]} << (8 * i);
    at += 8 + size;
  }
  // Landing exactly on the file's length shows that the walk followed the real record layout;
  // otherwise the cuts below would fall in arbitrary places.
  ASSERT_TRUE(recordEnds.contains(whole.size()));
  ASSERT_GT(recordEnds.size(), 20u);
  // Inside the version block, and inside each record's header and its data.
  std::set<std::size_t> cuts = {sizeof(_COM_FILEHEADER) + 1, sizeof(_COM_FILEHEADER) + 128};
  // Works on pairs of neighbouring boundaries and stops at the last, which has no successor.
  for (auto end = recordEnds.begin(); std::next(end) != recordEnds.end(); ++end) {
    const std::size_t start = *end, next = *std::next(end);
    // For a record from 1000 to 1108 the cuts are 999, in what comes before it, 1001, inside the
    // type, 1004, between type and size, and 1058, in the middle of the data.
    for (std::size_t cut : {start - 1, start + 1, start + 4, (start + 8 + next) / 2})
      if (!recordEnds.contains(cut)) cuts.insert(cut);
  }
  const std::size_t pages = sketch->Pages().size();
  for (std::size_t size : cuts) {
    // The same file is written again for each cut, truncated first; the temporary stream closes at
    // the end of the statement, so the bytes are on disk before the read.
    std::ofstream(file("cut.pvn"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(whole.data()), std::streamsize(size));
    win::clearRecordedMessageBoxes();
    ASSERT_EQ(vorn::ReadPvnFile(window.instance, file("cut.pvn")), vorn::kFileNotRecognized)
        << size;
    ASSERT_EQ(sketch->Pages().size(), pages) << size;
    const auto boxes = win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << size;
    EXPECT_EQ(boxes[0].text, "The handheld file is damaged: it ends inside a record.") << size;
  }
}

// The handheld numbers its pages up to 100: a sketch of more is not saved as a handheld
// file, which could not be opened again, and stays changed.
TEST_F(HandheldFilesTest, ASketchOfMorePagesThanTheHandheldNumbersIsNotSaved) {
  registerConverter();
  drawHouse();
  while (sketch->Count < vorn::kHandheldPages) addPage();
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("hundred.pvn")));
  vorn::TSketchFile* hundred = sketch;
  // This sketch starts without a page, so all hundred pages counted below come from the file.
  sketch = new vorn::TSketchFile(state);
  window.instance.Block->SketchFile = sketch;
  ASSERT_EQ(vorn::ReadPvnFile(window.instance, file("hundred.pvn")), 0);
  EXPECT_EQ(sketch->Count, vorn::kHandheldPages);
  // The sketch just read is finished with, and the full one goes back into both the fixture and
  // the window before the page too many is added.
  delete sketch;
  sketch = hundred;
  window.instance.Block->SketchFile = sketch;

  addPage();
  window.instance.Block->ChangeCount = 3;
  win::clearRecordedMessageBoxes();
  EXPECT_FALSE(vorn::WritePvnFile(window.instance, file("more.pvn")));
  // The refusal has to come before the file is created, so that no partial file is left behind.
  EXPECT_FALSE(std::filesystem::exists(file("more.pvn")));
  EXPECT_EQ(window.instance.Block->ChangeCount, 3);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "A handheld file holds at most 100 pages; this sketch has 101. Nothing was saved.");
}

TEST_F(HandheldFilesTest, RecordsOfPagesNotSetUpAreSkipped) {
  registerConverter();
  std::vector<_COM_LINEOBJECT> lines;
  // The file claims one page, so only the line for page 1 may land. 0 and -1 lie below the range,
  // 2 is above the claimed count, and 101 is beyond what the handheld numbers at all.
  for (std::int32_t page : {0, 1, 2, 101, -1}) {
    _COM_LINEOBJECT line{};
    line.Data.PageNumber = page;
    line.Line = {{0, 0}, {double(page), 1}};
    lines.push_back(line);
  }
  writeRecords(file("one.pvn"), 1, lines);
  ASSERT_EQ(vorn::ReadPvnFile(window.instance, file("one.pvn")), 0);
  ASSERT_EQ(sketch->Pages().size(), 1u);
  // This is the fixture's page again; the loop variable of the same name ended with the loop.
  EXPECT_EQ(vorn::ItemCount(vorn::EntitiesOf(page->DataArea)), 1);
}

TEST_F(HandheldFilesTest, WithoutTheConverterBothWaysSayWhy) {
  drawHouse();
  window.instance.Block->ChangeCount = 2;
  EXPECT_FALSE(vorn::WritePvnFile(window.instance, file("house.pvn")));
  // A failed save leaves the sketch marked as changed.
  EXPECT_EQ(window.instance.Block->ChangeCount, 2);
  EXPECT_EQ(vorn::ReadPvnFile(window.instance, file("house.pvn")), vorn::kFileNotRecognized);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  const std::string unregistered =
      "The handheld file converter is not registered for this user.  To register it, run "
      "bin/vorn_regsvr lib/libpvfiles.so in the folder the program is installed in.";
  // Saving puts its own sentence in front of the reason, while reading shows the reason alone.
  EXPECT_EQ(boxes[0].text, "Error creating PVN file.  " + unregistered);
  EXPECT_EQ(boxes[1].text, unregistered);
  EXPECT_FALSE(std::filesystem::exists(file("house.pvn")));
}

TEST_F(HandheldFilesTest, SubjectInformationAsksBeforeItIsLeftOut) {
  registerConverter();
  drawHouse();
  sketch->Subject.Fields[vorn::TSubjectInformation::PropertyAddress] = "1 Main St";
  // No comes first, while the file does not exist yet, so its absence proves that nothing was
  // written; Yes then creates it.
  for (int answer : {IDNO, IDYES}) {
    std::vector<win::MessageBoxRequest> asked;
    // Replaces the presenter on each pass, since it refers to that pass's list and answer.
    win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
      asked.push_back(request);
      return answer;
    });
    EXPECT_EQ(vorn::WritePvnFile(window.instance, file("house.pvn")), answer == IDYES);
    EXPECT_EQ(std::filesystem::exists(file("house.pvn")), answer == IDYES);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Query");
    EXPECT_EQ(asked[0].text,
              "Because of the limitations of the specified file format, the save file will not "
              "contain your icons and/or subject information.  Continue?");
  }
}

TEST_F(HandheldFilesTest, AHandheldSketchKeepsItsCreationDataAndOursTheConvertersOwn) {
  registerConverter();
  drawHouse();
  vorn::TVersionInfo& header =
      *(window.instance.Block->Header = std::make_unique<vorn::TVersionInfo>());
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("ours.pvn")));
  // This creator's name is what marks the sketch as a handheld one, whose creation data the next
  // save must carry over; the save above was made without it.
  header.CreatedBy = "PocketVorn";
  header.ProductVersion = "3.2";
  header.FileVersion = 7;
  // The time is in seconds of the day: 13 hours, 4 minutes and 5 seconds make 47045, which the
  // file must give back as separate fields.
  header.Created = {vorn::DaysSince1600(2024, 5, 17), 3600 * 13 + 60 * 4 + 5};
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("theirs.pvn")));

  // Asks the converter directly, so the version block is seen as stored in the file and not as
  // ReadPvnFile turns it into a header.
  auto versionOf = [](const std::string& name) {
    vorn::HandheldConverter converter;
    std::int32_t success = 0;
    converter.File->ReadFile(vorn::FileNameText(name).c_str(), &success);
    _COM_FILEINFO info{};
    converter.File->GetFileVersion(&info);
    return info.VersionInfo;
  };
  const _COM_VERSIONINFO theirs = versionOf(file("theirs.pvn"));
  // The file has one text for both: the creator, a space and the product version.
  EXPECT_EQ(vorn::NarrowText(theirs.CreationAppVersion, 48), "PocketVorn 3.2");
  EXPECT_EQ(theirs.CreationFileVersion, 7);
  EXPECT_EQ(theirs.CreationDate.Year, 2024);
  EXPECT_EQ(theirs.CreationDate.Month, 5);
  EXPECT_EQ(theirs.CreationDate.Date, 17);
  EXPECT_EQ(theirs.CreationDate.Hour, 13);
  EXPECT_EQ(theirs.CreationDate.Minute, 4);
  EXPECT_EQ(theirs.CreationDate.Second, 5);
  EXPECT_NE(vorn::NarrowText(versionOf(file("ours.pvn")).CreationAppVersion, 48), "VRN4WIN ");

  // Read back, the header takes the file's creation data.
  ASSERT_EQ(vorn::ReadPvnFile(window.instance, file("theirs.pvn")), 0);
  const vorn::TVersionInfo& read = *window.instance.Block->Header;
  EXPECT_EQ(read.CreatedBy, "PocketVorn");
  // Longer than 11 characters and without a "-": the whole text.
  EXPECT_EQ(read.ProductVersion, "PocketVorn 3.2");
  EXPECT_EQ(read.FileVersion, 7);
  EXPECT_EQ(read.Created, header.Created);
}

}  // namespace
