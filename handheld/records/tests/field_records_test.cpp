// File records compared byte for byte with layouts written out by hand.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "handheld/records/field_records.h"
#include "handheld/records/pvn_item.h"

namespace pvfiles {
namespace {

// Little-endian bytes, appended field by field as a layout table lists them.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& zeros(std::size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
  Bytes& i32(int32_t v) {
    // Low byte first whatever the host's order: -3 gives FD FF FF FF.
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  Bytes& append(const Bytes& other) {
    b.insert(b.end(), other.b.begin(), other.b.end());
    return *this;
  }
  Bytes& wide(std::u16string_view text, std::size_t field) {
    // The field is counted in 16-bit units: a shorter text is filled up with zeros, a longer one
    // is cut without a NUL. So wide(u"abcde", 5) is 10 bytes with no terminator.
    for (std::size_t i = 0; i < field; ++i) {
      const char16_t c = i < text.size() ? text[i] : 0;
      b.push_back(static_cast<uint8_t>(c));
      b.push_back(static_cast<uint8_t>(c >> 8));
    }
    return *this;
  }
};

void SetFaceName(_COM_OUTPUT_FONT& font, std::u16string_view name) {
  uint16_t units[32] = {};
  // A name of 32 or more units fills the field and leaves no NUL, so the long-name cases also show
  // that the record builder ends the name itself.
  for (std::size_t i = 0; i < name.size() && i < 32; ++i) units[i] = name[i];
  std::memcpy(reinterpret_cast<char*>(&font) + offsetof(_COM_OUTPUT_FONT, FaceName), units,
              sizeof units);
}

_COM_OUTPUT_FONT SampleFont(std::u16string_view face) {
  _COM_OUTPUT_FONT font{};
  font.Height = -12;
  font.Width = 5;
  font.Angle = 900;
  font.Boldness = 700;
  // The record keeps these flags as bytes of 0 or 1, so 7 and -1 both come out as 1.
  font.Italics = 7;
  font.Underlined = 0;
  font.StrikedOut = -1;
  font.Charset = 2;
  font.OutPrecision = 3;
  font.Quality = 4;
  font.PitchAndFamily = 0x31;
  SetFaceName(font, face);
  font.Color = {10, 20, 30};
  return font;
}

// The font record as its layout table gives it; the face name cut to 31 characters.
Bytes SampleFontBytes(std::u16string_view face) {
  Bytes b;
  // Four int32 take 16 bytes; seven single bytes and one alignment byte reach 24, where the name
  // starts. Its 64 bytes reach 88, and the colour with its alignment byte ends the record at 92.
  b.i32(-12).i32(5).i32(900).i32(700).u8(1).u8(0).u8(1).u8(2).u8(3).u8(4).u8(0x31).zeros(1);
  b.wide(face.substr(0, 31), 32).u8(10).u8(20).u8(30).zeros(1);
  return b;
}

TEST(FieldRecords, FontPenAndBrushLayouts) {
  EXPECT_EQ(FontRecord(SampleFont(u"Arial")), SampleFontBytes(u"Arial").b);
  const std::u16string longName(40, u'W');
  const auto cut = FontRecord(SampleFont(longName));
  EXPECT_EQ(cut, SampleFontBytes(longName).b);
  EXPECT_EQ(cut.size(), 92u);

  // Italics 7 is written as 1; a file byte of 7 reads back as 7.
  auto record = FontRecord(SampleFont(u"Arial"));
  EXPECT_EQ(+GetFont(RecordReader(record), 0).Italics, 1);
  // Offset 16 is the italics byte, right after the four int32 fields.
  record[16] = 7;
  const _COM_OUTPUT_FONT read = GetFont(RecordReader(record), 0);
  EXPECT_EQ(+read.Italics, 7);
  EXPECT_EQ(+read.Height, -12);
  EXPECT_EQ(+read.PitchAndFamily, 0x31);
  EXPECT_EQ(+read.Color.byBlue, 30);
  // Offset 24 is the low byte of the first name unit, so the name has survived being read and
  // written again.
  EXPECT_EQ(FontRecord(read)[24], 'A');

  EXPECT_EQ(PenRecord({{1, 2, 3}, 4, COM_LINE_DASH_STYLE}),
            Bytes().u8(1).u8(2).u8(3).zeros(1).i32(4).i32(1).b);
  EXPECT_EQ(BrushRecord({{5, 6, 7}, COM_FILL_UNKNOWN}),
            Bytes().u8(5).u8(6).u8(7).zeros(1).i32(1000).b);
  // The 0xEE lies in the alignment byte after the colour; the reader must pass over it and still
  // find the width at offset 4.
  const auto pen = Bytes().u8(9).u8(8).u8(7).u8(0xEE).i32(-3).i32(2).b;
  const _COM_OUTPUT_LINE readPen = GetPen(RecordReader(pen), 0);
  EXPECT_EQ(+readPen.Color.byRed, 9);
  EXPECT_EQ(+readPen.Width, -3);
  EXPECT_EQ(+readPen.Style, 2);
}

struct TextCase {
  std::u16string text;
  std::vector<uint8_t> record;
};

// A text of n characters gives 3n bytes: 2n of UTF-16 units, then n zeros. "abcde" takes 10 + 5 =
// 15 and "x" takes 3, its high byte being the first of the two zeros listed. An empty text gives
// an empty record.
TEST(FieldRecords, TextRecordsAreThreeBytesACharacter) {
  const TextCase cases[] = {
      {u"abcde", Bytes().wide(u"abcde", 5).zeros(2).zeros(3).b},
      {u"x", Bytes().u8('x').zeros(2).b},
      {u"", {}},
  };
  for (const auto& c : cases) {
    PlacedWideString text;
    text.AssignText(c.text.c_str());
    text.SetPlacement({1.5, -2.5});
    const TextRecords records = MakeTextRecords(text, {{1, 2}, {3, 4}});
    const int32_t length = static_cast<int32_t>(c.text.size());
    // World size at 0, place at 32, character count at 48 and text size in bytes at 52, 56 bytes
    // in all. "abcde" stores 5 and 15.
    EXPECT_EQ(records.Placement,
              Bytes().f64(1).f64(2).f64(3).f64(4).f64(1.5).f64(-2.5).i32(length).i32(3 * length).b);
    EXPECT_EQ(records.Text, c.record);

    PlacedWideString back;
    const int32_t textType = kTextRecord;
    ReadTextRecords(records.Placement, &textType, records.Text, back);
    if (c.text.empty()) {
      EXPECT_EQ(back.Text(), nullptr);  // text size 0: no text
    } else {
      ASSERT_NE(back.Text(), nullptr);
      EXPECT_EQ(std::u16string(back.Text()), c.text);
    }
    EXPECT_EQ(back.GetPlacement().y, -2.5);
  }
}

TEST(FieldRecords, APlacedTextTakesANewTextAndKeepsItsPlace) {
  const CountedWideString north(u"north");
  struct Case {
    const char* name;
    std::function<void(PlacedWideString&)> assign;
    std::u16string text;
  };
  const Case cases[] = {
      {"AssignString", [&](PlacedWideString& s) { s.AssignString(north); }, u"north"},
      {"AssignText", [](PlacedWideString& s) { s.AssignText(u"east"); }, u"east"},
      {"AssignChar", [](PlacedWideString& s) { s.AssignChar(u'W'); }, u"W"},
  };
  for (const auto& c : cases) {
    PlacedWideString text;
    // Longer than each of the new texts, so a length or tail left over from it would fail the
    // checks below.
    text.AssignText(u"old text");
    text.SetPlacement({1.5, -2.5});
    c.assign(text);
    ASSERT_NE(text.Text(), nullptr) << c.name;
    EXPECT_EQ(std::u16string(text.Text()), c.text) << c.name;
    EXPECT_EQ(text.Length(), static_cast<int32_t>(c.text.size())) << c.name;
    EXPECT_EQ(text.GetPlacement().x, 1.5) << c.name;
    EXPECT_EQ(text.GetPlacement().y, -2.5) << c.name;
  }
}

TEST(FieldRecords, TextReadingTakesOnlyWhatIsThere) {
  // The 48 zero bytes stand for world size and place; then come 4 characters and a text size of 3
  // * 4 = 12.
  const auto placement = Bytes().zeros(48).i32(4).i32(12).b;
  // Only 8 of the stated 12 bytes, and no NUL among them: the text must end where the bytes do.
  const auto noNul = Bytes().wide(u"abcd", 4).b;
  const int32_t textType = kTextRecord, penType = kPenRecord;
  PlacedWideString text;
  ReadTextRecords(placement, &textType, noNul, text);
  EXPECT_EQ(std::u16string(text.Text()), u"abcd");

  // A placement whose text size is 0 gives no text even with characters after it.
  const auto sizeZero = Bytes().zeros(48).i32(4).i32(0).b;
  // The object still holds "abcd" from the call before, so the null below also shows that an old
  // text is dropped.
  ReadTextRecords(sizeZero, &textType, noNul, text);
  EXPECT_EQ(text.Text(), nullptr);
  _COM_dUNICODE2D none = ToUnicode2D(text);
  EXPECT_EQ(none.Text, nullptr);
  EXPECT_EQ(+none.Cnum, 0);

  // The placement still states a text size of 12, but a pen record follows it here and no record
  // at all in the next call, so neither gives a text.
  ReadTextRecords(placement, &penType, noNul, text);
  EXPECT_EQ(text.Text(), nullptr);
  ReadTextRecords(placement, nullptr, {}, text);
  EXPECT_EQ(text.Text(), nullptr);

  // An empty text record still gives a text, empty.
  ReadTextRecords(placement, &textType, Bytes().zeros(3).b, text);
  ASSERT_NE(text.Text(), nullptr);
  _COM_dUNICODE2D empty = ToUnicode2D(text);
  ASSERT_NE(empty.Text, nullptr);
  EXPECT_EQ(+empty.Cnum, 0);
  // ToUnicode2D leaves its copy to the caller, even for an empty text.
  delete[] empty.Text;

  // A short placement: its missing fields read as zero.
  ReadTextRecords(Bytes().f64(1).b, &textType, noNul, text);
  EXPECT_EQ(text.Text(), nullptr);
  EXPECT_EQ(+WorldSizeOf(Bytes().f64(1).b).First.x, 1.0);
  EXPECT_EQ(+WorldSizeOf(Bytes().f64(1).b).Second.y, 0.0);
}

_COM_AREAOBJECT SampleArea(std::u16string_view name) {
  _COM_AREAOBJECT area{};
  area.Closed = 5;
  area.Flags = CAHF_POLY_OBJECT;
  area.EndPoint = {7, 8};
  area.ObjectNum = 3;
  _COM_AREADEFINITION& d = area.Defined;
  uint16_t units[32] = {};
  for (std::size_t i = 0; i < name.size() && i < 32; ++i) units[i] = name[i];
  std::memcpy(reinterpret_cast<char*>(&d) + offsetof(_COM_AREADEFINITION, AreaName), units,
              sizeof units);
  d.Floor = 2;
  d.DimensionType = COM_METRIC;
  d.WallWidth = 0.5;
  d.WallHeight = 2.5;
  d.Multiplier = 1.25;
  d.Positive = 9;
  d.Hidden = 1;
  // None of these bits reach the record, and reading it gives 0 back.
  d.OtherFlags = 0xFFFFFFFF;
  d.UseGlobals = 1;
  d.Dimensions = SampleFont(u"Arial");
  d.Size = SampleFont(u"Times");
  d.LineStyle = {{1, 2, 3}, 4, 1};
  d.FillStyle = {{5, 6, 7}, 1};
  return area;
}

TEST(FieldRecords, AreaRecordLayout) {
  const std::u16string longName(40, u'N');
  Bytes expected;
  // The area's own fields with their alignment bytes take 4 + 4 + 16 + 8 = 32 bytes, which is
  // kAreaDefinitionOffset; all that follows is the definition.
  expected.u8(1).zeros(3).i32(1).f64(7).f64(8).i32(3).zeros(4);
  // Three name fields of 64 bytes each, from 32 to 224. The area name is the middle one, cut to 31
  // characters so that a NUL fits.
  expected.wide(u"", 32).wide(std::u16string(31, u'N'), 32).wide(u"", 32);
  expected.i32(2).i32(1).f64(0.5).f64(2.5).f64(1.25);
  expected.u8(1).u8(0).u8(0).u8(0).u8(1).zeros(7).u8(1).zeros(3);
  // The fonts start at 272 and 364, the pen at 456 and the brush at 468. The brush ends at 476,
  // and four zeros round the record up to 480, a multiple of 8 as its doubles need.
  expected.append(SampleFontBytes(u"Arial")).append(SampleFontBytes(u"Times"));
  expected.u8(1).u8(2).u8(3).zeros(1).i32(4).i32(1);
  expected.u8(5).u8(6).u8(7).zeros(1).i32(1).zeros(4);
  ASSERT_EQ(expected.b.size(), 480u);

  const auto record = AreaRecord(SampleArea(longName));
  EXPECT_EQ(record, expected.b);

  _COM_AREAOBJECT back{};
  ReadAreaRecord(record, back);
  EXPECT_EQ(+back.Closed, 1);
  EXPECT_EQ(+back.ObjectNum, 3);
  EXPECT_EQ(+back.EndPoint.y, 8.0);
  EXPECT_EQ(+back.Defined.Positive, 1);
  EXPECT_EQ(+back.Defined.OtherFlags, 0u);
  EXPECT_EQ(+back.Defined.Multiplier, 1.25);
  EXPECT_EQ(+back.Defined.Size.Height, -12);
  EXPECT_EQ(+back.Defined.FillStyle.Color.byBlue, 7);
  // Reading loses nothing that the record holds: flags already turned into 1 stay 1, so a second
  // writing gives the same bytes.
  EXPECT_EQ(AreaRecord(back), record);

  // A short area record reads its missing fields as zero.
  _COM_AREAOBJECT shortArea = SampleArea(u"x");
  // The 20 bytes hold EndPoint.x whole, at 8 to 15, but only the low half of EndPoint.y. For 8.0
  // those four bytes are all zero, so the cut field reads as exactly 0.0; another value could
  // leave a tiny nonzero number.
  ReadAreaRecord(std::span(record).first(20), shortArea);
  EXPECT_EQ(+shortArea.ObjectNum, 0);
  EXPECT_EQ(+shortArea.EndPoint.x, 7.0);
  EXPECT_EQ(+shortArea.EndPoint.y, 0.0);
  EXPECT_EQ(+shortArea.Defined.Floor, 0);
}

TEST(FieldRecords, GeometryRecords) {
  // COM_CLOCKWISE is stored as -1. Five doubles and an int32 make 44 bytes, rounded up to 48.
  EXPECT_EQ(ArcRecord({{{1, 2}, {3, 4}}, 0.5, COM_CLOCKWISE}),
            Bytes().f64(1).f64(2).f64(3).f64(4).f64(0.5).i32(-1).zeros(4).b);
  EXPECT_EQ(+ReadArc(RecordReader(ArcRecord({{{1, 2}, {3, 4}}, 0.5, -1}))).Direction, -1);
  EXPECT_EQ(CircleRecord({{1, 2}, 3}), Bytes().f64(1).f64(2).f64(3).b);
  EXPECT_EQ(+ReadBox(RecordReader(BoxRecord({{1, 2}, {3, 4}, {5, 6}, {7, 8}}))).Fourth.y, 8.0);
  EXPECT_EQ(Int32Record(std::vector<int32_t>{7, -1}), Bytes().i32(7).i32(-1).b);
}

}  // namespace
}  // namespace pvfiles
