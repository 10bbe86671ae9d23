// The walks between items and shapes, written as compact sequences: items by record
// (obj<kind>, m<marker>, data, dim, font, place, text, pen, brush, line, box, area,
// lseg, aseg, global, chead, cdata), shapes by type with TextNum for owners.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "handheld/records/field_records.h"
#include "handheld/records/pvn_item.h"
#include "handheld/shapes/shape_conversion.h"
#include "handheld/shapes/shape_records.h"

namespace pvfiles {
namespace {

// Object and marker records are missing here because DescribeItems and BuildItems spell them with
// their number. Any other type not in the table makes the lookup with at() throw, which fails the
// test.
const std::map<int32_t, std::string> kRecordNames = {
    {kTextRecord, "text"},           {kFontRecord, "font"},
    {kTextPlacementRecord, "place"}, {kPenRecord, "pen"},
    {kLineRecord, "line"},           {kArcRecord, "arc"},
    {kBrushRecord, "brush"},         {kBoxRecord, "box"},
    {kCircleRecord, "circle"},       {kAreaRecord, "area"},
    {kLineSegmentRecord, "lseg"},    {kArcSegmentRecord, "aseg"},
    {kDimensionHeaderRecord, "dim"}, {kObjectDataRecord, "data"},
    {kGlobalDataRecord, "global"},   {kClientHeaderRecord, "chead"},
    {kClientDataRecord, "cdata"},
};

std::string DescribeItems(CursorList& items) {
  std::string out;
  for (void* d = items.First(); d; d = items.Next()) {
    const auto* item = static_cast<const PvnItem*>(d);
    // The first integer is read from every record, but it is printed only for objects and markers,
    // where it is the kind or the marker value.
    const int32_t value = RecordReader(item->Data).I32(0);
    if (!out.empty()) out += ' ';
    if (item->Type == kObjectRecord) {
      out += "obj" + std::to_string(value);
    } else if (item->Type == kMarkerRecord) {
      out += "m" + std::to_string(value);
    } else {
      out += kRecordNames.at(item->Type);
    }
  }
  return out;
}

// Items from a sequence; each pen's Width is its serial number among the pens.
void BuildItems(const std::string& sequence, CursorList& items) {
  std::istringstream words(sequence);
  int32_t pens = 0;
  for (std::string word; words >> word;) {
    // No name in kRecordNames starts with "obj" or "m", so these prefixes can be tested before the
    // whole names.
    if (word.starts_with("obj")) {
      AddItem(items, kObjectRecord, Int32Record(std::vector<int32_t>{std::stoi(word.substr(3))}));
    } else if (word.starts_with("m")) {
      AddItem(items, kMarkerRecord, Int32Record(std::vector<int32_t>{std::stoi(word.substr(1))}));
    } else if (word == "pen") {
      AddItem(items, kPenRecord, PenRecord({{1, 2, 3}, ++pens, 0}));
    } else if (word == "area") {
      _COM_AREAOBJECT area{};
      // The count is 2 however many segments the sequence goes on to give. Cases with one segment
      // or none therefore show that the reader builds only the segments it finds.
      area.ObjectNum = 2;
      AddItem(items, kAreaRecord, AreaRecord(area));
    } else if (word == "place") {
      PlacedWideString text;
      text.AssignText(u"12'");
      AddItem(items, kTextPlacementRecord, MakeTextRecords(text, {}).Placement);
    } else {
      // Records whose content does not matter to the sequence are 16 zero bytes. A word that
      // matches no name adds nothing, so a typing error shows up as a missing item.
      for (const auto& [type, name] : kRecordNames)
        if (name == word) AddItem(items, type, std::vector<uint8_t>(16, 0));
    }
  }
}

std::string DescribeShapes(CursorList& shapes) {
  // Indexed by the shape type itself, so the order must follow COM_OBJECT_TYPES: global data is 0,
  // a dimension 2, a segment 8 and a client shape 9.
  static const char* kNames[] = {"global", "text",   "dim",  "line", "arc",
                                 "box",    "circle", "area", "seg",  "client"};
  std::string out;
  for (void* d = shapes.First(); d; d = shapes.Next()) {
    const int32_t type = shapes.CurrentNumber();
    if (!out.empty()) out += ' ';
    out += kNames[type];
    // Stays -1 for shapes that own no dimensions. An owner with none still prints its zero, as in
    // "line/0", so a wrong count cannot pass for a missing one.
    int32_t textNum = -1;
    switch (type) {
      case COM_OBJECT_LINE_OBJECT: textNum = static_cast<_COM_LINEOBJECT*>(d)->TextNum; break;
      case COM_OBJECT_ARC_OBJECT: textNum = static_cast<_COM_ARCOBJECT*>(d)->TextNum; break;
      case COM_OBJECT_RECTANGLE_OBJECT: textNum = static_cast<_COM_BOXOBJECT*>(d)->TextNum; break;
      case COM_OBJECT_CIRCLE_OBJECT: textNum = static_cast<_COM_CIRCLEOBJECT*>(d)->TextNum; break;
      case COM_OBJECT_AREA_OBJECT: textNum = static_cast<_COM_AREAOBJECT*>(d)->TextNum; break;
      case COM_OBJECT_AREASEG_OBJECT:
        textNum = static_cast<_COM_AREASEGMENTOBJECT*>(d)->TextNum;
        break;
      default: break;
    }
    if (textNum >= 0) out += "/" + std::to_string(textNum);
  }
  return out;
}

// Shapes from a sequence: area:<ObjectNum>, seg:<Type>, and plain type names.
void BuildShapes(const std::string& sequence, CursorList& shapes) {
  std::istringstream words(sequence);
  for (std::string word; words >> word;) {
    if (word.starts_with("area:")) {
      // The braces zero the whole record, TextNum included. The dimension counts expected after
      // reading thus come from the reader's own counting, not from these shapes.
      auto* area = new _COM_AREAOBJECT{};
      area->ObjectNum = std::stoi(word.substr(5));
      AddShape(shapes, COM_OBJECT_AREA_OBJECT, area);
    } else if (word.starts_with("seg:")) {
      auto* segment = new _COM_AREASEGMENTOBJECT{};
      // Type 0 is written as a line segment and 1 as an arc; 2 is neither and stands for a type
      // the writer has no geometry for.
      segment->Type = std::stoi(word.substr(4));
      AddShape(shapes, COM_OBJECT_AREASEG_OBJECT, segment);
    } else if (word == "dim") {
      auto* dimension = new _COM_DIMENSIONOBJECT{};
      // ReleaseShape frees this text with delete[], so it has to be a heap copy and not the
      // literal.
      dimension->TextObj.Text.Text = NewWideCopy(u"10'");
      AddShape(shapes, COM_OBJECT_TEXT_DIMENSION_OBJECT, dimension);
    } else if (word == "text") {
      // The text pointer stays null, so writing this shape also covers a text without characters.
      AddShape(shapes, COM_OBJECT_TEXT_OBJECT, new _COM_TEXTOBJECT{});
    } else if (word == "line") {
      AddShape(shapes, COM_OBJECT_LINE_OBJECT, new _COM_LINEOBJECT{});
    } else if (word == "box") {
      AddShape(shapes, COM_OBJECT_RECTANGLE_OBJECT, new _COM_BOXOBJECT{});
    } else if (word == "circle") {
      AddShape(shapes, COM_OBJECT_CIRCLE_OBJECT, new _COM_CIRCLEOBJECT{});
    } else if (word == "arc") {
      AddShape(shapes, COM_OBJECT_ARC_OBJECT, new _COM_ARCOBJECT{});
    } else if (word == "global") {
      AddShape(shapes, COM_OBJECT_GLOBALDATA, new _COM_GLOBAL_DATA{});
    }
  }
}

// The five records one dimension shape turns into. The closing m5 is left out because it follows
// the whole run of dimensions, not each one: "box dim dim" gives this block twice and then a
// single m5.
constexpr const char* kDimBlock = "dim data font place text";

std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

struct WalkCase {
  const char* name;
  std::string shapes;  // written from these (empty: reading only)
  std::string items;   // ...to these, which read back as
  std::string readBack;
};

TEST(ShapeConversion, BothWays) {
  const std::string dim = kDimBlock;
  // What is read back need not equal what was written from. In "area:1 seg:0 seg:0" the count lets
  // one segment through, so the second never reaches the items. A segment of type 2 writes no
  // geometry and comes back as "seg/0", since DescribeShapes does not print the segment type. In
  // the reading-only cases, the line after obj8 yields no shape, and an object without data or pen
  // still becomes a line.
  const WalkCase cases[] = {
      {"line with one dimension", "line dim", Join({"obj3 data", dim, "m5 pen line"}),
       "line/1 dim"},
      {"box with two dimensions", "box dim dim", Join({"obj5 data", dim, dim, "m5 pen brush box"}),
       "box/2 dim dim"},
      {"area, its dimension, segments and theirs", "area:2 dim seg:0 seg:1 dim",
       Join({"obj7 data m5 pen brush m0 data", dim,
             "m5 pen brush area m1 m4 lseg m2 data m5 pen m4 aseg m2 data", dim, "m5 pen m3"}),
       "area/1 dim seg/0 seg/1 dim"},
      {"one segment of two", "area:1 seg:0 seg:0",
       "obj7 data m5 pen brush m0 data m5 pen brush area m1 m4 lseg m2 data m5 pen m3",
       "area/0 seg/0"},
      {"segment of another type", "area:1 seg:2",
       "obj7 data m5 pen brush m0 data m5 pen brush area m1 m4 m2 data m5 pen m3", "area/0 seg/0"},
      {"area without segments", "area:0", "obj7 data m5 pen brush m0 data m5 pen brush area",
       "area/0"},
      {"text drops a dimension", "text dim", "obj9 data font place text", "text"},
      {"global data and circle", "global circle arc",
       "obj14 global obj6 data m5 pen brush circle obj4 data m5 pen arc", "global circle/0 arc/0"},
      {"kind 8 is passed over", "", Join({"obj8 data", dim, "m5 pen line obj3 data m5 pen line"}),
       "line/0"},
      {"items before the first object", "", "pen data obj3 m5 line", "line/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.shapes.empty()) {
      CursorList shapes, items;
      BuildShapes(c.shapes, shapes);
      ShapesToItems(shapes, items);
      EXPECT_EQ(DescribeItems(items), c.items);
      ReleaseItems(items);
      ReleaseShapes(shapes);
    }
    // Reading starts from the expected text, not from the items written above, so a fault in the
    // writer cannot hide one in the reader or cause a second failure here.
    CursorList items, shapes;
    BuildItems(c.items, items);
    BuildShapes("line", shapes);  // replaced by the walk
    EXPECT_EQ(ItemsToShapes(shapes, items), 0);
    EXPECT_EQ(DescribeShapes(shapes), c.readBack);
    ReleaseShapes(shapes);
    ReleaseItems(items);
  }
}

TEST(ShapeConversion, PartsAreTheFirstOfTheirTypeFromTheObjectOn) {
  // The first line has no pen of its own and takes the next object's.
  CursorList items, shapes;
  // The sequence holds a single pen, with serial number 1. Width 1 on both lines shows that the
  // search for a part runs on past the next object record, and that finding the pen for the first
  // line does not use it up for the second.
  BuildItems("obj3 data m5 line obj3 data m5 pen line", items);
  ItemsToShapes(shapes, items);
  ASSERT_EQ(shapes.Count(), 2u);
  // The unary plus makes a copy of the field. EXPECT_EQ takes its arguments by reference, and in
  // these packed records the field may be unaligned: the pen starts at byte 8 and its Width 3
  // bytes later, at 11.
  EXPECT_EQ(+static_cast<_COM_LINEOBJECT*>(shapes.First())->Pen.Width, 1);
  EXPECT_EQ(+static_cast<_COM_LINEOBJECT*>(shapes.Next())->Pen.Width, 1);
  ReleaseShapes(shapes);
  ReleaseItems(items);
}

TEST(ShapeConversion, DimensionTextAndClientBytesTravel) {
  CursorList shapes, items, back;
  auto* line = new _COM_LINEOBJECT{};
  line->Line = {{1, 2}, {3, 4}};
  line->Pen = {{9, 8, 7}, 3, COM_LINE_DASH_STYLE};
  AddShape(shapes, COM_OBJECT_LINE_OBJECT, line);
  auto* dimension = new _COM_DIMENSIONOBJECT{};
  dimension->Identifier = COM_AREA_LABEL;
  dimension->OwnerID = 77;
  // The count of 99 does not match the text, which has six characters: 1, 2, the foot mark, a
  // space, 6 and the inch mark. Reading must arrive at 6 by itself.
  dimension->TextObj.Text = {NewWideCopy(u"12' 6\""), 99, {5, 6}};
  dimension->TextObj.WorldSize = {{0, 0}, {2, 1}};
  AddShape(shapes, COM_OBJECT_TEXT_DIMENSION_OBJECT, dimension);
  // The bytes come from new[] because ReleaseShape frees them with delete[] along with the record.
  auto* other = new ClientOtherRecord{new uint8_t[10]{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 7};
  AddShape(shapes, COM_OBJECT_CLIENT_OTHER_OBJECT, other);

  ShapesToItems(shapes, items);
  ItemsToShapes(back, items);
  // This has to stop the test when it fails: the casts below rely on First and Next giving a line,
  // a dimension and a client shape in that order.
  ASSERT_EQ(DescribeShapes(back), "line/1 dim client");
  const auto* readLine = static_cast<_COM_LINEOBJECT*>(back.First());
  EXPECT_EQ(+readLine->Line.Second.y, 4.0);
  EXPECT_EQ(+readLine->Pen.Style, COM_LINE_DASH_STYLE);
  const auto* readDimension = static_cast<_COM_DIMENSIONOBJECT*>(back.Next());
  EXPECT_EQ(std::u16string(readDimension->TextObj.Text.Text), u"12' 6\"");
  EXPECT_EQ(+readDimension->TextObj.Text.Cnum, 6);  // counted, not copied
  EXPECT_EQ(+readDimension->TextObj.Text.Ref.y, 6.0);
  EXPECT_EQ(+readDimension->TextObj.WorldSize.Second.x, 2.0);
  EXPECT_EQ(+readDimension->OwnerID, 77);
  EXPECT_EQ(+readDimension->Identifier, COM_AREA_LABEL);
  const auto* readOther = static_cast<ClientOtherRecord*>(back.Next());
  EXPECT_EQ(readOther->OtherType, 7);
  ASSERT_EQ(readOther->OtherSize, 10u);
  // Compares with the record first written, so the source list may only be released after this.
  EXPECT_EQ(std::memcmp(readOther->Data, other->Data, 10), 0);
  ReleaseShapes(back);
  ReleaseShapes(shapes);
  ReleaseItems(items);
}

TEST(ShapeConversion, ClientDataShorterThanItsHeaderSaysKeepsWhatIsThere) {
  CursorList items, shapes;
  AddItem(items, kObjectRecord, Int32Record(std::vector<int32_t>{15}));
  // The header announces 1000000 bytes while the data record holds 3. The smaller number has to
  // win, for the size stored as well as for the bytes copied.
  AddItem(items, kClientHeaderRecord, Int32Record(std::vector<int32_t>{3, 1000000}));
  AddItem(items, kClientDataRecord, {1, 2, 3});
  ItemsToShapes(shapes, items);
  const auto* other = static_cast<ClientOtherRecord*>(shapes.First());
  // Stops before the null pointer would be read, should the walk build no shape.
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->OtherSize, 3u);
  EXPECT_EQ(other->Data[2], 3);
  ReleaseShapes(shapes);
  ReleaseItems(items);
}

}  // namespace
}  // namespace pvfiles
