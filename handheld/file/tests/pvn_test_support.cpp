/*
 * Supplies the PVN tests with their raw material: temporary folders, whole-file byte access,
 * hand-built PVN files and a fixed sample sketch. Ints and Join produce the byte runs from which
 * PvnFile assembles a header, a zero block and records. AddEveryShape fills a list in a set order,
 * using Font and AddDimension for the repeated parts. The round-trip test compares that order and
 * the saved bytes with a stored file, so a changed value here shows up there.
 */
#include "handheld/file/tests/pvn_test_support.h"

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "handheld/lists/counted_string.h"
#include "handheld/lists/wide_text.h"
#include "handheld/shapes/shape_records.h"

namespace pvfiles::testing {

// mkdtemp replaces the X characters inside the buffer it is given, which is why the pattern is a
// modifiable string. The folder gets a name of its own, so test processes running side by side do
// not meet.
ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pvfiles-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

// The error_code overload reports through its argument, so a folder that cannot be removed does
// not throw out of the destructor.
ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string WideName(const std::filesystem::path& path) { return Utf8ToUtf16(path.string()); }

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier contents, so a test can reuse one path for several cases. The stream closes on
// return, and the bytes can be read back straight after.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Shifts the unsigned value, low byte first, so the result does not depend on the host's byte
// order: 258 gives 2, 1, 0, 0 and -1 gives four 0xFF bytes.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> out;
  for (int32_t v : values)
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return out;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The block is 256 bytes long whatever blockSize claims, so a case with 255 changes the header
// field alone. Without records the file has 264 bytes.
std::vector<uint8_t> PvnFile(
    int32_t version, int32_t blockSize,
    std::initializer_list<std::pair<int32_t, std::vector<uint8_t>>> records) {
  std::vector<uint8_t> out = Join({Ints({version, blockSize}), std::vector<uint8_t>(256, 0)});
  for (const auto& [type, data] : records) {
    // The size is taken from the data, so {21, Ints({1, 2})} becomes 21, 8, 1, 2 in 16 bytes. A
    // test that needs a wrong size patches the bytes afterwards.
    const auto header = Ints({type, static_cast<int32_t>(data.size())});
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

namespace {

_COM_OUTPUT_FONT Font(int32_t height) {
  _COM_OUTPUT_FONT font{};
  font.Height = height;
  font.Boldness = 700;
  font.Underlined = 1;
  const uint16_t face[] = {'A', 'r', 'i', 'a', 'l'};
  // Copies the five letters without a terminator; font{} has already zeroed what follows them.
  std::memcpy(reinterpret_cast<char*>(&font) + offsetof(_COM_OUTPUT_FONT, FaceName), face,
              sizeof face);
  font.Color = {1, 2, 3};
  return font;
}

// The text is a fresh copy for each dimension, so no two records share one buffer. The number
// after it is 0 here, while the text shape below gives 11, the length of "Living room".
void AddDimension(CursorList& shapes, const char16_t* text, int32_t owner) {
  auto* dimension = new _COM_DIMENSIONOBJECT{};
  dimension->TextObj.Data = {COM_ALWAYS_DRAW, COM_METRIC};
  dimension->TextObj.Font = Font(-10);
  dimension->TextObj.Text = {NewWideCopy(text), 0, {1.5, 2.5}};
  dimension->TextObj.WorldSize = {{0, 0}, {3, 1}};
  dimension->Identifier = COM_SECONDARY_DIMENSION;
  dimension->OwnerID = owner;
  AddShape(shapes, COM_OBJECT_TEXT_DIMENSION_OBJECT, dimension);
}

}  // namespace

void AddEveryShape(CursorList& shapes) {
  // A negative number and one with its top bit set would expose a change of sign or width in the
  // byte comparison.
  AddShape(shapes, COM_OBJECT_GLOBALDATA, new _COM_GLOBAL_DATA{3, -7, 0x80000001u});
  AddShape(shapes, COM_OBJECT_TEXT_OBJECT,
           new _COM_TEXTOBJECT{{1, COM_IMPERIAL},
                               Font(-14),
                               {NewWideCopy(u"Living room"), 11, {4, 5}},
                               {{4, 5}, {9, 6}}});
  auto* line =
      new _COM_LINEOBJECT{{2, 0}, {{255, 0, 0}, 2, COM_LINE_DASH_STYLE}, {{0, 0}, {10, 0}}, 0};
  AddShape(shapes, COM_OBJECT_LINE_OBJECT, line);
  AddDimension(shapes, u"10'", 1);
  AddShape(
      shapes, COM_OBJECT_ARC_OBJECT,
      new _COM_ARCOBJECT{{0, 0}, {{0, 0, 0}, 1, 0}, {{{0, 0}, {2, 0}}, 3.14159, COM_CLOCKWISE}, 0});
  AddShape(shapes, COM_OBJECT_RECTANGLE_OBJECT,
           new _COM_BOXOBJECT{{0, 1},
                              {{0, 0, 0}, 1, 0},
                              {{9, 9, 9}, COM_FILL_SOLID},
                              {{0, 0}, {4, 0}, {4, 3}, {0, 3}},
                              0});
  AddDimension(shapes, u"4'", 2);
  // A second dimension for the same owner, with an empty text as the edge case.
  AddDimension(shapes, u"", 2);
  AddShape(shapes, COM_OBJECT_CIRCLE_OBJECT,
           new _COM_CIRCLEOBJECT{
               {0, 0}, {{0, 0, 0}, 1, 0}, {{0, 0, 0}, COM_FILL_HOLLOW}, {{5, 5}, 2.5}, 0});
  auto* area = new _COM_AREAOBJECT{};
  area->Data = {1, COM_IMPERIAL};
  area->Pen = {{0, 0, 255}, 3, COM_LINE_SOLID_STYLE};
  area->Brush = {{200, 200, 200}, COM_FILL_SOLID};
  area->Closed = 1;
  area->Flags = CAHF_POLY_OBJECT;
  // Matches the two area segments added below; the area's own dimension stands between them and
  // the area.
  area->ObjectNum = 2;
  area->EndPoint = {0, 0};
  area->Defined.Floor = 1;
  area->Defined.Multiplier = 1;
  area->Defined.Positive = 1;
  area->Defined.Dimensions = Font(-8);
  area->Defined.Size = Font(-12);
  AddShape(shapes, COM_OBJECT_AREA_OBJECT, area);
  AddDimension(shapes, u"120 sq ft", 3);
  AddShape(
      shapes, COM_OBJECT_AREASEG_OBJECT,
      new _COM_AREASEGMENTOBJECT{{1, 0}, {{0, 0, 0}, 1, 0}, COM_AREALINEOBJECT, 0, 0, 0, {0, 0}});
  AddShape(
      shapes, COM_OBJECT_AREASEG_OBJECT,
      new _COM_AREASEGMENTOBJECT{
          {1, 0}, {{0, 0, 0}, 1, 0}, COM_AREAARCOBJECT, 0, COM_COUNTERCLOCKWISE, 1.5, {12, 0}});
  AddDimension(shapes, u"12'", 4);
  // The size is stated apart from the array, so both tens have to change together. The round-trip
  // test checks the leading 9 and the type 7.
  AddShape(shapes, COM_OBJECT_CLIENT_OTHER_OBJECT,
           new ClientOtherRecord{new uint8_t[10]{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 10, 7});
}

// The seven values all differ, so two swapped date fields would be noticed.
_COM_FILEDATE FixedDate() { return {2026, 12, 15, 18, 30, 45, 123}; }

}  // namespace pvfiles::testing
