// PVNFileConvert called through its interface, as the program calls it.

#include <cstdio>
#include <cstring>
#include <vector>

#include "handheld/server/tests/server_fixture.h"

namespace pvfiles::testing {
namespace {

using FileConvert = ServerTest;

// Releases the object at the end of a test.
struct Held {
  // The one reference that NewFileConvert handed over. A copy of Held would release it a second
  // time, so it stays a local of the test.
  IPVNFileConvert* object;
  ~Held() {
    // The test stops at ASSERT_NE when creation failed, and this destructor still runs then, with
    // a null pointer.
    if (object) object->Release();
  }
  IPVNFileConvert* operator->() const { return object; }
};

// Takes the method as a member pointer, so one helper serves all the calls whose only argument is
// an int32_t out.
int32_t Out(HRESULT (IPVNFileConvert::*method)(int32_t*), IPVNFileConvert* object) {
  // A value that no test expects, so a method that returns S_OK without writing its out is
  // noticed.
  int32_t value = 12345;
  EXPECT_EQ((object->*method)(&value), S_OK);
  return value;
}

// The record only borrows the text, so the array must live until the Add call has copied it. A
// null text is allowed and stands for a record without one.
_COM_TEXTOBJECT Text(char16_t* text) {
  _COM_TEXTOBJECT record{};
  record.Data = {1, COM_IMPERIAL};
  record.Font.Height = -14;
  // The count is 5 for whatever text is passed; it is checked only for "hello", which has five
  // characters.
  record.Text = {text, 5, {4, 5}};
  record.WorldSize = {{4, 5}, {9, 6}};
  return record;
}

// The owner number ties the dimension to the object it measures.
_COM_DIMENSIONOBJECT Dimension(char16_t* text, int32_t owner) {
  _COM_DIMENSIONOBJECT record{};
  record.TextObj = Text(text);
  record.Identifier = COM_SECONDARY_DIMENSION;
  record.OwnerID = owner;
  return record;
}

TEST_F(FileConvert, NewObjectAndCursor) {
  Held convert{NewFileConvert()};
  ASSERT_NE(convert.object, nullptr);
  // An empty list has two different answers: -1 from starting the walk, 0 from asking for the
  // current shape.
  EXPECT_EQ(Out(&IPVNFileConvert::StartShapeList, convert.object), -1);
  EXPECT_EQ(Out(&IPVNFileConvert::CurrentShape, convert.object), 0);
  EXPECT_EQ(Out(&IPVNFileConvert::ShapesInList, convert.object), 0);
  // A new object reports file version 1 here although its header, read next, is all zero.
  EXPECT_EQ(Out(&IPVNFileConvert::GetLastFileVersion, convert.object), 1);
  // Starts nonzero so that the zeros below prove the call wrote both fields.
  _COM_FILEHEADER header{7, 7};
  convert->GetFileVersionHeader(&header);
  // The unary plus passes a copy of the value, because the test macros take references and a field
  // of a packed record can't be bound to one.
  EXPECT_EQ(+header.SavedFileVersion, 0);
  EXPECT_EQ(+header.VersionInfoSize, 0);

  const _COM_LINEOBJECT line{{2, 0}, {{255, 0, 0}, 2, COM_LINE_DASH_STYLE}, {{0, 0}, {10, 0}}, 3};
  char16_t words[] = u"hello";
  const _COM_TEXTOBJECT text = Text(words);
  convert->AddLine(&line);
  convert->AddText(&text);
  EXPECT_EQ(Out(&IPVNFileConvert::CurrentShape, convert.object), 0);  // adding moves no cursor
  EXPECT_EQ(Out(&IPVNFileConvert::ShapesInList, convert.object), 2);
  // 3 is the type of a line, the first shape added.
  EXPECT_EQ(Out(&IPVNFileConvert::StartShapeList, convert.object), 3);
  _COM_LINEOBJECT gotLine{};
  convert->GetLine(&gotLine);
  // The whole record is compared, so a field lost on the way in or out shows up.
  EXPECT_EQ(std::memcmp(&gotLine, &line, sizeof line), 0);
  EXPECT_EQ(Out(&IPVNFileConvert::NextShape, convert.object), 1);
  _COM_LINEOBJECT untouched{};
  // The current shape is now a text, so GetLine must leave the record alone; 99 surviving shows
  // that it did.
  untouched.TextNum = 99;
  convert->GetLine(&untouched);
  EXPECT_EQ(+untouched.TextNum, 99);
  EXPECT_EQ(Out(&IPVNFileConvert::NextShape, convert.object), -1);
  // A second step past the end gives -1 again: the cursor neither wraps round nor falls back to
  // the last shape.
  EXPECT_EQ(Out(&IPVNFileConvert::NextShape, convert.object), -1);
  EXPECT_EQ(Out(&IPVNFileConvert::CurrentShape, convert.object), 0);

  // Null records and outs are skipped, never followed.
  convert->AddLine(nullptr);
  convert->GetText(nullptr);
  convert->ShapesInList(nullptr);
  convert->SetFileVersion(nullptr);
  // Still 2, so the null line above was not added as an empty shape.
  EXPECT_EQ(Out(&IPVNFileConvert::ShapesInList, convert.object), 2);
  convert->ClearList();
  EXPECT_EQ(Out(&IPVNFileConvert::ShapesInList, convert.object), 0);
  EXPECT_EQ(Out(&IPVNFileConvert::StartShapeList, convert.object), -1);
}

TEST_F(FileConvert, TextsAreCopiedInAndHandedOutInTaskMemory) {
  Held convert{NewFileConvert()};
  ASSERT_NE(convert.object, nullptr);
  char16_t words[] = u"hello";
  _COM_TEXTOBJECT text = Text(words);
  convert->AddText(&text);
  words[0] = u'j';  // the object holds its own copy
  char16_t measure[] = u"12'";
  const _COM_DIMENSIONOBJECT dimension = Dimension(measure, 4);
  convert->AddDimension(&dimension);
  // The third shape, a text record whose pointer is null; the last part of the test relies on it.
  const _COM_TEXTOBJECT noText = Text(nullptr);
  convert->AddText(&noText);

  // A null out only drops the answer; the cursor still moves, which the later walks in these tests
  // depend on.
  convert->StartShapeList(nullptr);
  _COM_TEXTOBJECT got{};
  convert->GetText(&got);
  ASSERT_NE(+got.Text.Text, nullptr);
  // The caller's array reads "jello" by now, so "hello" can only come from the object's own copy.
  EXPECT_EQ(std::u16string(got.Text.Text), u"hello");
  EXPECT_EQ(+got.Text.Cnum, 5);
  EXPECT_EQ(+got.Font.Height, -14);
  // The text handed out belongs to the caller, who frees it once for each record fetched.
  CoTaskMemFree(got.Text.Text);

  convert->NextShape(nullptr);
  _COM_DIMENSIONOBJECT gotDimension{};
  convert->GetDimension(&gotDimension);
  ASSERT_NE(+gotDimension.TextObj.Text.Text, nullptr);
  EXPECT_EQ(std::u16string(gotDimension.TextObj.Text.Text), u"12'");
  EXPECT_EQ(+gotDimension.Identifier, COM_SECONDARY_DIMENSION);
  EXPECT_EQ(+gotDimension.OwnerID, 4);
  CoTaskMemFree(gotDimension.TextObj.Text.Text);

  convert->NextShape(nullptr);
  char16_t callers[] = u"mine";
  // The old pointer was freed above, so it is replaced by a live one before the record is used
  // again.
  got.Text.Text = callers;
  convert->GetText(&got);
  EXPECT_EQ(+got.Text.Text, callers);  // no stored text: the caller's pointer stays
}

TEST_F(FileConvert, ClientRecordsAndFailedFiles) {
  Held convert{NewFileConvert()};
  ASSERT_NE(convert.object, nullptr);
  const uint8_t bytes[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  // 7 is the client's own type number. It comes back from GetOther, while the list reports the
  // shape itself as COM_OBJECT_CLIENT_OTHER_OBJECT.
  convert->AddOther(bytes, sizeof bytes, 7);
  convert->StartShapeList(nullptr);
  uint32_t size = 0;
  int32_t type = 0;
  // First call for the size, second for the bytes; the two nulls in the second call show that size
  // and type are optional too.
  convert->GetOther(nullptr, &size, &type);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(type, 7);
  std::vector<uint8_t> buffer(size);
  convert->GetOther(buffer.data(), nullptr, nullptr);
  EXPECT_EQ(std::memcmp(buffer.data(), bytes, sizeof bytes), 0);

  // Neither 0 nor 1, so the failure has to be written out and can't be a leftover.
  int32_t success = 5;
  convert->ReadFile(Wide(File("missing.pvn")).c_str(), &success);
  EXPECT_EQ(success, 0);
  _COM_FILEHEADER header{};
  convert->GetFileVersionHeader(&header);
  EXPECT_EQ(+header.SavedFileVersion, 0);
  EXPECT_EQ(+header.VersionInfoSize, 0);
  // The failed read clears the header but leaves the shape and the cursor in place.
  EXPECT_EQ(Out(&IPVNFileConvert::ShapesInList, convert.object), 1);
  EXPECT_EQ(Out(&IPVNFileConvert::CurrentShape, convert.object), COM_OBJECT_CLIENT_OTHER_OBJECT);

  success = 5;
  // The folder doesn't exist, so the file can't be created; WriteFile reports this in Success.
  convert->WriteFile(Wide(File("no folder") / "sketch.pvn").c_str(), &success);
  EXPECT_EQ(success, 0);
}

TEST_F(FileConvert, KeptFileVersion) {
  Held convert{NewFileConvert()};
  ASSERT_NE(convert.object, nullptr);
  _COM_FILEINFO given{};
  // Version 1 with a block of 256 bytes, the same pair that a written file reports in
  // ShapesSurviveTheFile.
  given.Header = {1, 256};
  // Sizes are in bytes: eight characters and a NUL make 18, and "1.9" with its NUL makes 8.
  std::memcpy(given.VersionInfo.SavedAppVersion, u"2.4.0.17", 18);
  std::memcpy(given.VersionInfo.CreationAppVersion, u"1.9", 8);
  given.VersionInfo.SavedDate = {2026, 12, 15, 18, 30, 45, 123};
  given.VersionInfo.CreationDate = {2020, 1, 2, 3, 4, 5, 6};
  given.VersionInfo.CreationFileVersion = 1;
  given.VersionInfo.FileSize = 4096;
  convert->SetFileVersion(&given);
  _COM_FILEINFO got{};
  convert->GetFileVersion(&got);
  // Both records start zeroed, so the characters behind the short version strings compare equal as
  // well.
  EXPECT_EQ(std::memcmp(&got, &given, sizeof given), 0);

  _COM_FILEINFO older = given;
  // With file version 0 only the header is kept: the size of 256 comes back, but FileSize is 0 and
  // not the 4096 that was given.
  older.Header = {0, 256};
  convert->SetFileVersion(&older);
  _COM_FILEINFO only{};
  convert->GetFileVersion(&only);
  EXPECT_EQ(+only.Header.SavedFileVersion, 0);
  EXPECT_EQ(+only.Header.VersionInfoSize, 256);
  EXPECT_EQ(+only.VersionInfo.FileSize, 0);
  EXPECT_EQ(+only.VersionInfo.SavedAppVersion[0], 0);
}

// The program's order: each object followed by its dimensions, an area by its outline.
TEST_F(FileConvert, ShapesSurviveTheFile) {
  Held convert{NewFileConvert()};
  ASSERT_NE(convert.object, nullptr);
  char16_t four[] = u"4'";
  char16_t three[] = u"3'";
  char16_t size[] = u"120 sq ft";
  char16_t twelve[] = u"12'";
  // Corners run from (0,0) to (4,0), (4,3) and (0,3), so Third is the one whose x and y are both
  // nonzero.
  const _COM_BOXOBJECT box{
      {0, 1}, {{0, 0, 0}, 1, 0}, {{9, 9, 9}, COM_FILL_SOLID}, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0};
  convert->AddBox(&box);
  const _COM_DIMENSIONOBJECT boxWidth = Dimension(four, 1);
  const _COM_DIMENSIONOBJECT boxHeight = Dimension(three, 1);
  convert->AddDimension(&boxWidth);
  convert->AddDimension(&boxHeight);
  _COM_AREAOBJECT area{};
  area.Data = {1, COM_IMPERIAL};
  area.Pen = {{0, 0, 255}, 3, COM_LINE_SOLID_STYLE};
  area.Brush = {{200, 200, 200}, COM_FILL_SOLID};
  area.Closed = 1;
  area.Flags = CAHF_POLY_OBJECT;
  area.ObjectNum = 2;
  area.Defined.Multiplier = 1;
  area.Defined.Positive = 1;
  area.Defined.AreaType[0] = 'G';
  convert->AddArea(&area);
  // Owner 2 matches the ObjectNum of the area above.
  const _COM_DIMENSIONOBJECT areaSize = Dimension(size, 2);
  convert->AddDimension(&areaSize);
  const _COM_AREASEGMENTOBJECT lineSegment{{1, 0}, {{0, 0, 0}, 1, 0}, COM_AREALINEOBJECT, 0, 0, 0,
                                           {0, 0}};
  // The area's outline follows its own dimension: a straight segment first, then an arc, so the
  // two can be told apart by position after reading.
  const _COM_AREASEGMENTOBJECT arcSegment{
      {1, 0}, {{0, 0, 0}, 1, 0}, COM_AREAARCOBJECT, 0, COM_COUNTERCLOCKWISE, 1.5, {12, 0}};
  convert->AddSegment(&lineSegment);
  convert->AddSegment(&arcSegment);
  const _COM_DIMENSIONOBJECT segmentLength = Dimension(twelve, 3);
  convert->AddDimension(&segmentLength);
  const uint8_t client[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  convert->AddOther(client, sizeof client, 3);

  const auto path = File("sketch.pvn");
  int32_t success = 0;
  convert->WriteFile(Wide(path).c_str(), &success);
  // Stops here on failure, since everything below reads this file.
  ASSERT_EQ(success, 1);

  // A second object, so nothing left in the first one's memory can stand in for data from the
  // file.
  Held read{NewFileConvert()};
  ASSERT_NE(read.object, nullptr);
  read->ReadFile(Wide(path).c_str(), &success);
  ASSERT_EQ(success, 1);
  std::vector<int32_t> types;
  // -1 ends the walk. It is also what an empty list gives at the start, and then types stays
  // empty.
  for (int32_t type = Out(&IPVNFileConvert::StartShapeList, read.object); type != -1;
       type = Out(&IPVNFileConvert::NextShape, read.object))
    types.push_back(type);
  // Box, its two dimensions, the area, its dimension, two segments, the segment's dimension and
  // the client record, in the order they were added.
  EXPECT_EQ(types, (std::vector<int32_t>{5, 2, 2, 7, 2, 8, 8, 2, 9}));

  read->StartShapeList(nullptr);
  _COM_BOXOBJECT gotBox{};
  read->GetBox(&gotBox);
  EXPECT_EQ(+gotBox.Box.Third.x, 4);
  EXPECT_EQ(+gotBox.Brush.Style, COM_FILL_SOLID);
  read->NextShape(nullptr);
  // Two steps lead from the box past the "4'" dimension to the "3'" one.
  read->NextShape(nullptr);
  _COM_DIMENSIONOBJECT gotHeight{};
  read->GetDimension(&gotHeight);
  ASSERT_NE(+gotHeight.TextObj.Text.Text, nullptr);
  EXPECT_EQ(std::u16string(gotHeight.TextObj.Text.Text), u"3'");
  CoTaskMemFree(gotHeight.TextObj.Text.Text);
  read->NextShape(nullptr);
  _COM_AREAOBJECT gotArea{};
  read->GetArea(&gotArea);
  EXPECT_EQ(+gotArea.Defined.AreaType[0], 'G');
  EXPECT_EQ(+gotArea.Brush.Color.byRed, 200);
  // Three steps from the area pass its dimension and the straight segment and stop on the arc.
  for (int i = 0; i < 3; ++i) read->NextShape(nullptr);
  _COM_AREASEGMENTOBJECT gotArc{};
  read->GetSegment(&gotArc);
  EXPECT_EQ(+gotArc.Type, COM_AREAARCOBJECT);
  EXPECT_EQ(+gotArc.Angle, 1.5);
  read->NextShape(nullptr);
  // Past the segment's dimension to the client record, the last of the nine shapes.
  read->NextShape(nullptr);
  uint8_t gotClient[10] = {};
  int32_t clientType = 0;
  read->GetOther(gotClient, nullptr, &clientType);
  EXPECT_EQ(std::memcmp(gotClient, client, sizeof client), 0);
  EXPECT_EQ(clientType, 3);
  _COM_FILEINFO info{};
  read->GetFileVersion(&info);
  // SetFileVersion was never called, so the header and the application version come from the
  // writing itself.
  EXPECT_EQ(+info.Header.SavedFileVersion, 1);
  EXPECT_EQ(+info.Header.VersionInfoSize, 256);
  EXPECT_NE(+info.VersionInfo.SavedAppVersion[0], 0);

  // A walker written from the published layout alone reads the file too.
  FILE* pipe = popen(
      ("python3 " VORN_SOURCE_DIR "/handheld/file/tests/pvn_walk.py '" + path.string() + "' 2>&1")
          .c_str(),
      "r");
  // The command sends error output into the same pipe, so a message from the script appears in the
  // output and fails the comparison below.
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // The pipe is read to its end before closing; pclose then gives the script's exit status, and
  // the output is printed if that isn't 0.
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(output, "5 7 15\n");
}

}  // namespace
}  // namespace pvfiles::testing
