/*
 * Checks the handheld export by reading its file back through the registered converter. A sketch
 * of two pages is drawn with one example of each kind of shape, written with WritePvnFile, and
 * then walked record by record, each record becoming one line of text. The test compares those
 * lines with a fixed list, so both the values and the order of the records count. The converter
 * has to be registered before the walk, which can't go on without its file object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/integration/handheld_converter.h"
#include "app/integration/handheld_export.h"
#include "app/integration/handheld_import.h"
#include "app/integration/tests/handheld_fixture.h"
#include "app/model/bulge_geometry.h"
#include "app/model/engine_colors.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/output/area_dimensions.h"
#include "platform/win/message_box.h"

namespace {

using vorn::TDrawableArea;

std::string wide(const std::uint16_t* text) { return vorn::NarrowText(text, 32); }

// The presenter and ImportingSketch are set back after each test, so that one test's settings
// don't reach the next.
class HandheldFilesTest : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    // The export test expects no message box at all, so boxes recorded earlier must be gone.
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    win::setMessagePresenter({});
    vorn::ImportingSketch = false;
    HandheldTest::TearDown();
  }

  std::string file(const char* name) const { return (root / name).string(); }

  // Page 1: a closed GLA area with a bulged and a red dashed side, labels, a half
  // multiplier and a fill; an open area; loose polylines; a line, arc, circle, box and
  // text. Page 2: one area.
  void drawHouse() {
    // The bulge of 0.5 belongs to the second vertex and so bends the side from 10,0 to 10,8.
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
    // The style and the colour go on neighbouring vertices on purpose. The side from 10,8 to 0,8
    // starts at sides[2] and ends at sides[3], so it alone comes out both dashed and red.
    std::strcpy(sides[2]->line_style, "DASHED");
    sides[3]->color = vorn::ColorToCode(RGB(255, 0, 0));
    vorn::CreateAreaDimensions(*house);
    // A side's label hangs on its end vertex, so the one at 10,8 belongs to the bulged side. The
    // labels exist only after CreateAreaDimensions, and the text is kept because the expected list
    // needs it.
    bulgedSideLabel = static_cast<vorn::TWindowsText*>(vorn::VertexLabelNode(sides[2])->Data)->Text;
    label("Main");
    // The label just appended is the list's tail. Tied to the area this way, the two labels are
    // expected as dimension records behind the area and not again among the page's texts.
    house->NameLabel = sketch->CurrentPage->TextList.Tail;
    label("40 sf");
    house->SizeLabel = sketch->CurrentPage->TextList.Tail;
    drawArea({{20, 0}, {25, 0}, {25, 5}}, false, {}, "GAR1");
    // The number of vertices decides the record: two make a line, or with a bulge an arc (4 *
    // atan(1) is 180 degrees), and four make an outline with flags 1 that is no defined area.
    polyline({{30, 10}, {34, 10}});
    polyline({{30, 12}, {34, 12}}, {-1});
    polyline({{30, 14}, {34, 14}, {34, 16}, {30, 16}});
    line({30, 0}, {35, 0});
    // The arc runs through zero, from 350 to 10 degrees, so its angle must come out as 20 and not
    // as 340.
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
    // Page 1 is made current again, so page 2 reaches the file only if the export goes through all
    // pages and not just the current one.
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
  std::string bulgedSideLabel;
};

// The records of a file as the converter hands them out, one line each.
std::vector<std::string> walk(const std::string& name) {
  vorn::HandheldConverter converter;
  EXPECT_NE(converter.File, nullptr);
  std::vector<std::string> lines;
  // An ASSERT can't be used in a function that returns a value, so the missing file is reported
  // above and left here.
  if (!converter.File) return lines;
  std::int32_t success = 0;
  converter.File->ReadFile(vorn::FileNameText(name).c_str(), &success);
  EXPECT_EQ(success, 1);
  std::int32_t count = 0, type = 0;
  converter.File->ShapesInList(&count);
  converter.File->StartShapeList(&type);
  // StartShapeList gives the type of the first record and NextShape that of each following one;
  // the count alone ends the loop.
  for (std::int32_t i = 0; i < count; ++i, converter.File->NextShape(&type)) {
    std::ostringstream out;
    // The low seven bits choose the kind of record; an unknown one is printed with its full type
    // and so shows up in the comparison.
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
        // The converter hands the text over in COM task memory, which the caller frees once it is
        // printed.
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
        // The definition is printed only for a defined area; a loose outline ends after its vertex
        // count.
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
        // Angle and direction are printed for arc sides only. Rounding to hundredths of a degree
        // matches the rounding of the expected value.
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
  // A count other than zero beforehand makes the zero afterwards proof that writing the file
  // resets it.
  window.instance.Block->ChangeCount = 3;
  ASSERT_TRUE(vorn::WritePvnFile(window.instance, file("house.pvn")));
  EXPECT_EQ(window.instance.Block->ChangeCount, 0);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  // The angle of an arc is four times the arctangent of its bulge: 0.5 gives 106.26 degrees.
  const double bulgeAngle = std::round(vorn::RadiansToDegrees(4 * std::atan(0.5)) * 100) / 100;
  std::ostringstream arcSide;
  arcSide << "seg 10,0 type 1 " << bulgeAngle << " dir 1 red 0 style 0";
  // Each page lists its areas first, every one followed by its own labels and sides, then
  // polylines, lines, arcs, circles, boxes and free texts. The open area has a segment for its
  // last vertex too, so three vertices give three segments.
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
      "seg 10,8 type 0 red 255 style 1",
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
  // The half multiplier and the code are looked at again because the export must only read the
  // sketch.
  EXPECT_EQ(house->AreaType, "GLA");
  EXPECT_EQ(sketch->Pages().size(), 2u);
}

}  // namespace
