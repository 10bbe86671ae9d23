// PVNObjConv through its interface: the tables both ways and whole definitions.

#include <cstring>
#include <string>

#include "handheld/server/tests/server_fixture.h"

namespace pvfiles::testing {
namespace {

class ObjConv : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    conv_ = NewObjConv();
    // A fatal failure here skips the test body, but TearDown still runs, which is why it checks
    // for null.
    ASSERT_NE(conv_, nullptr);
  }
  void TearDown() override {
    // Released before the base fixture is torn down, the reverse of the order in SetUp.
    if (conv_) conv_->Release();
    ServerTest::TearDown();
  }

  // Sends a code to a color and back. The start color 9, 9, 9 is not in the table, so a first call
  // that wrote nothing would end in 0 and not in the code.
  int32_t ToHandheldColor(int32_t code) {
    _COM_OUTPUT_COLOR color{9, 9, 9};
    conv_->ConverttoPVNColor(&color, code);
    int32_t back = -1;
    conv_->ConverttoVRN4WinColor(&back, color);
    return back;
  }
  std::u16string LineStyleName(int32_t code, int32_t length = 16) {
    // One element more than the default length and zeroed, because the method writes no
    // terminator.
    char16_t buffer[17] = {};
    conv_->ConverttoVRN4WinLineStyle(buffer, length, code);
    return buffer;
  }
  int32_t LineStyleCode(const char16_t* name) {
    // -1 is a code no name maps to, so a call that writes nothing is seen.
    int32_t code = -1;
    conv_->ConverttoPVNLineStyle(&code, name);
    return code;
  }

  IPVNObjConv* conv_ = nullptr;
};

TEST_F(ObjConv, Colors) {
  struct Case {
    int32_t code;
    uint8_t red, green, blue;
  };
  // Seven codes from 1 and eight from 9000, with full and half intensities; every entry has its
  // own color, so the way back is unambiguous.
  const Case table[] = {{1, 255, 0, 0},      {2, 255, 255, 0},      {3, 0, 255, 0},
                        {4, 0, 255, 255},    {5, 0, 0, 255},        {6, 255, 0, 255},
                        {7, 255, 255, 255},  {9000, 128, 128, 128}, {9001, 128, 0, 0},
                        {9002, 0, 128, 0},   {9003, 128, 128, 0},   {9004, 0, 0, 128},
                        {9005, 128, 0, 128}, {9006, 0, 128, 128},   {9007, 192, 192, 192}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.code);
    _COM_OUTPUT_COLOR color{};
    conv_->ConverttoPVNColor(&color, c.code);
    EXPECT_EQ(+color.byRed, c.red);
    EXPECT_EQ(+color.byGreen, c.green);
    EXPECT_EQ(+color.byBlue, c.blue);
    EXPECT_EQ(ToHandheldColor(c.code), c.code);
  }
  // Codes outside the table, including a negative one, give black. The color starts at 1, 1, 1 so
  // that the zero sum proves a write.
  for (int32_t black : {0, 8, 256, -1}) {
    _COM_OUTPUT_COLOR color{1, 1, 1};
    conv_->ConverttoPVNColor(&color, black);
    EXPECT_EQ(color.byRed + color.byGreen + color.byBlue, 0) << black;
  }
  int32_t code = -1;
  conv_->ConverttoVRN4WinColor(&code, {0, 0, 0});
  EXPECT_EQ(code, 0);
  // Colors must match exactly: a near black such as 1, 2, 3 isn't rounded to an entry but gives 0
  // as any unknown color does.
  conv_->ConverttoVRN4WinColor(&code, {1, 2, 3});
  EXPECT_EQ(code, 0);
}

TEST_F(ObjConv, LineStyles) {
  // This pair is lopsided: "DASHED" becomes 1, but 1 becomes "DASHED2". Code 1005 does give
  // "DASHED", so that name doesn't survive a round trip as the others do.
  EXPECT_EQ(LineStyleCode(u"DASHED"), 1);
  EXPECT_EQ(LineStyleName(1), u"DASHED2");
  EXPECT_EQ(LineStyleCode(u"DASHED2"), 1006);
  EXPECT_EQ(LineStyleName(1006), u"DASHED2");
  EXPECT_EQ(LineStyleName(1005), u"DASHED");
  EXPECT_EQ(LineStyleCode(u"CONTINUOUS"), 0);
  // Names are matched with their case, so lower case counts as unknown and gives the same 0 as
  // "CONTINUOUS".
  EXPECT_EQ(LineStyleCode(u"dashed"), 0);
  EXPECT_EQ(LineStyleCode(u"ZIGZAG"), 0);
  // The position gives the code, 1001 for the first name. The null slot is 1005, whose name was
  // tested above because it maps to 1 instead.
  const char16_t* names[] = {u"BORDER2", u"DASHDOT",  u"DASHDOT2", u"DASHDOTX2", nullptr,
                             u"DASHED2", u"DASHEDX2", u"DOT",      u"DOT2",      u"DOTX2"};
  for (int32_t i = 0; i < 10; ++i) {
    if (!names[i]) continue;
    EXPECT_EQ(LineStyleCode(names[i]), 1001 + i);
    EXPECT_EQ(LineStyleName(1001 + i), names[i]);
  }
  // The values on both sides of the range, 1000 and 1011, fall back to "CONTINUOUS" like the rest.
  for (int32_t code : {0, 2, 1000, 1011, -5}) EXPECT_EQ(LineStyleName(code), u"CONTINUOUS") << code;
  EXPECT_EQ(LineStyleName(1002, 3), u"DAS");  // no terminator: the zeroed buffer ends it

  // With a null name the out keeps its old value, unlike an unknown name, which sets 0.
  int32_t untouched = 77;
  conv_->ConverttoPVNLineStyle(&untouched, nullptr);
  EXPECT_EQ(untouched, 77);
  conv_->ConverttoVRN4WinLineStyle(nullptr, 10, 1);
}

TEST_F(ObjConv, FillsAndDimensionKinds) {
  struct Fill {
    uint16_t pattern;
    int32_t code;
  };
  // Each pair is checked in both directions. Pattern 0 and code 0 are not partners: 0 goes to
  // 1000, and code 0 belongs to 0xFFFF.
  for (const Fill f : {Fill{0xFFFF, 0}, {6, 1}, {9001, 10001}, {0, 1000}}) {
    int32_t code = -1;
    conv_->ConverttoPVNFillStyle(&code, f.pattern);
    EXPECT_EQ(code, f.code);
    // No pair uses pattern 1, so an unwritten out can't pass.
    uint16_t pattern = 1;
    conv_->ConverttoVRN4WinFillStyle(&pattern, f.code);
    EXPECT_EQ(pattern, f.pattern);
  }
  int32_t type = -1;
  conv_->ConverttoPVNDimensionType(&type, 3);
  EXPECT_EQ(type, 1003);
  // Kind 0 stays 0; the 1000 is added only to a nonzero kind such as 3. The out still holds 1003
  // here, so the 0 is really written.
  conv_->ConverttoPVNDimensionType(&type, 0);
  EXPECT_EQ(type, 0);
  struct Kind {
    int32_t code;
    uint8_t kind;
  };
  // Only 1003 is above 1000 and yields a kind; 2 and 999 are not taken for kinds of their own.
  for (const Kind k : {Kind{1003, 3}, {1, 0}, {999, 0}, {0, 0}, {2, 0}, {1000, 0}}) {
    uint8_t kind = 9;
    conv_->ConverttoVRN4WinDimensionType(&kind, k.code);
    EXPECT_EQ(kind, k.kind) << k.code;
  }
  conv_->ConverttoPVNFillStyle(nullptr, 6);
  conv_->ConverttoVRN4WinDimensionType(nullptr, 1003);
}

template <std::size_t N>
void SetCounted(uint8_t (&field)[N], const char* text) {
  std::memset(field, 0, N);
  // The count goes in the first byte and the letters follow, so a text may have at most N - 1
  // characters.
  field[0] = static_cast<uint8_t>(std::strlen(text));
  std::memcpy(field + 1, text, std::strlen(text));
}

// A wide field of a packed record, which may lie at any address.
std::u16string Field(const void* field, std::size_t n) {
  std::u16string text;
  for (std::size_t i = 0; i < n; ++i) {
    uint16_t unit = 0;
    // Copied byte by byte into an aligned variable, since reading a char16_t straight from an odd
    // address is undefined. The loop stops at a zero unit or after n units, so a full field needs
    // no terminator.
    std::memcpy(&unit, static_cast<const uint8_t*>(field) + 2 * i, 2);
    if (!unit) break;
    text.push_back(static_cast<char16_t>(unit));
  }
  return text;
}

TEST_F(ObjConv, DesktopDefinitionToHandheld) {
  // 1 sets Positive, 2 sets AutoSubtract and 0 sets neither.
  for (uint8_t calc : {1, 2, 0}) {
    SCOPED_TRACE(+calc);
    char16_t code[8] = u"GLA1";
    _COM_VRN4WIN_AREADEFINITION v{};
    v.DataType = 6;
    // Seven characters, with the eighth element of the array left for the NUL.
    v.AreaCodeLength = 7;
    v.AreaCode = code;
    v.Multiplier = 1.5;
    v.CalcType = calc;
    SetCounted(v.AreaName, "First Floor");
    SetCounted(v.AreaDescription, "Gross Living Area");
    SetCounted(v.SegmentStyle, "DASHDOT");
    v.WallWidth = 0.33;
    v.FillPattern = 9001;
    v.LineColor = 5;
    v.FillColor = 9007;
    v.PostArea = 1;
    v.DimensionType = 3;
    _COM_AREADEFINITION p{};
    conv_->ConverttoPVNDefinition(&p, &v);
    EXPECT_EQ(Field(p.AreaType, 32), u"GLA1");
    EXPECT_EQ(Field(p.AreaName, 32), u"First Floor");
    EXPECT_EQ(Field(p.AreaDescription, 32), u"Gross Living Area");
    EXPECT_EQ(+p.Positive, calc == 1 ? 1 : 0);
    EXPECT_EQ(+p.AutoSubtract, calc == 2 ? 1 : 0);
    EXPECT_EQ(+p.Multiplier, 1.5);
    EXPECT_EQ(+p.WallWidth, 0.33);
    EXPECT_EQ(+p.DimensionType, 1003);
    EXPECT_EQ(+p.PostName, 0);
    // PostSize follows the desktop's PostArea.
    EXPECT_EQ(+p.PostSize, 1);
    // The attributes inside a definition use the same tables as the single calls: "DASHDOT" is
    // 1002, color 5 is blue, pattern 9001 is 10001 and color 9007 has 192 in red.
    EXPECT_EQ(+p.LineStyle.Style, 1002);
    EXPECT_EQ(+p.LineStyle.Color.byBlue, 255);
    EXPECT_EQ(+p.FillStyle.Style, 10001);
    EXPECT_EQ(+p.FillStyle.Color.byRed, 192);
    // The desktop fields that are converted hold no font, so both fonts come out with the same
    // fixed values whatever the input.
    for (const _COM_OUTPUT_FONT& font : {p.Dimensions, p.Size}) {
      EXPECT_EQ(+font.Height, -11);
      EXPECT_EQ(+font.Boldness, 400);
      EXPECT_EQ(Field(font.FaceName, 32), u"Tahoma");
      EXPECT_EQ(font.Width + font.Italics + font.Underlined + font.Charset, 0);
    }
  }
}

TEST_F(ObjConv, HandheldDefinitionToDesktop) {
  _COM_AREADEFINITION p{};
  const char16_t name[] = u"Garage";
  std::memcpy(p.AreaName, name, sizeof name);
  p.Positive = 1;
  // Both flags are set on purpose: Positive wins and CalcType becomes 1. Further down Positive is
  // cleared and AutoSubtract alone gives 2.
  p.AutoSubtract = 1;
  p.Multiplier = 0.5;
  // Any value but 0 or 1 does here; 4 must come back as exactly 1.
  p.Hidden = 4;
  p.LineStyle.Style = 1;
  p.FillStyle.Style = 0;
  p.LineStyle.Color = {128, 0, 0};
  p.DimensionType = 1002;

  char16_t code[8] = u"GAR";
  _COM_VRN4WIN_AREADEFINITION v{};
  v.AreaCodeLength = 7;
  v.AreaCode = code;
  conv_->ConverttoVRN4WinDefinition(&v, &p);
  EXPECT_EQ(std::u16string(code), u"GAR");  // an empty handheld code keeps the desktop's
  EXPECT_EQ(+v.AreaCode, code);
  // The record started with 0, so the conversion sets the data type itself.
  EXPECT_EQ(+v.DataType, 6);
  EXPECT_EQ(+v.CalcType, 1);
  EXPECT_EQ(+v.Multiplier, 0.5);
  EXPECT_EQ(+v.Hidden, 1);
  // The count byte of "Garage"; the letters start one further on, and the zeroed rest of the field
  // ends the string.
  EXPECT_EQ(+v.AreaName[0], 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(v.AreaName + 1)), "Garage");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(v.SegmentStyle + 1)), "DASHED2");
  EXPECT_EQ(+v.FillPattern, 0xFFFF);
  EXPECT_EQ(+v.LineColor, 9001);
  EXPECT_EQ(+v.DimensionType, 2);

  const char16_t longer[] = u"BASEMENT1";
  // Nine characters, two more than AreaCodeLength allows, while the buffer still holds "GAR".
  std::memcpy(p.AreaType, longer, sizeof longer);
  p.Positive = 0;
  conv_->ConverttoVRN4WinDefinition(&v, &p);
  EXPECT_EQ(std::u16string(code), u"BASEMEN");  // at most AreaCodeLength characters and a NUL
  EXPECT_EQ(+v.CalcType, 2);

  // Only the absence of a crash is tested: a null on either side ends the call before anything is
  // read.
  conv_->ConverttoVRN4WinDefinition(nullptr, &p);
  conv_->ConverttoVRN4WinDefinition(&v, nullptr);
  conv_->ConverttoPVNDefinition(nullptr, &v);
}

}  // namespace
}  // namespace pvfiles::testing
