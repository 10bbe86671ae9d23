// The program's area code table file, the handheld's area-define file and text
// libraries, written and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "handheld/definitions/area_code_table_record.h"
#include "handheld/definitions/area_definition_store.h"
#include "handheld/definitions/definition_conversions.h"
#include "handheld/definitions/text_library.h"
#include "handheld/file/tests/pvn_test_support.h"
#include "handheld/records/record_bytes.h"
#include "platform/settings/locations.h"
#include "platform/win/message_box.h"

namespace pvfiles {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WideName;
using testing::WriteBytes;

// The tests only read or copy this file; their output goes to scratch folders.
const char* const kProgramTable = VORN_SOURCE_DIR "/app/model/code_table/tests/data/vnwdda1.dat";

// Closes the file even when the record failed to write, and counts a failed close as a failure
// too.
template <typename Record>
bool WriteRecord(Record& record, const std::filesystem::path& path) {
  HandheldFileWriter file;
  file.SetFileName(WideName(path).c_str());
  if (!file.Open()) return false;
  const bool written = record.Write(file);
  return file.Close() && written;
}

// A lone definition record does not store its version, so the caller must construct it with the
// version that was written.
template <typename Record>
bool ReadRecord(Record& record, const std::filesystem::path& path) {
  HandheldFileReader file;
  file.SetFileName(WideName(path).c_str());
  return file.Open() && record.Read(file);
}

// A std::string cannot be made from a null pointer, so an unset code is turned into an empty text.
std::string Code(const AreaDefinitionRecord& record) {
  return record.AreaCode.Text() ? record.AreaCode.Text() : "";
}

// A byte-for-byte comparison catches any field that is dropped, reordered or resized, including
// fields that have no expectation of their own here.
TEST(AreaCodeTable, ProgramsOwnFileReadAndWrittenBackByteIdentical) {
  ScratchFolder folder;
  AreaCodeTableRecord table;
  ASSERT_TRUE(ReadRecord(table, kProgramTable));
  EXPECT_EQ(table.Flags, 0x110u);
  EXPECT_EQ(table.FileVersion, 4);
  ASSERT_FALSE(table.Children.empty());
  EXPECT_EQ(Code(table.Children[0]), "GLA");
  ASSERT_FALSE(table.Children[0].Children.empty());
  EXPECT_EQ(Code(table.Children[0].Children[0]), "GLA1");
  EXPECT_EQ(table.Children[0].Multiplier, 1.0);
  // The first byte of the name field is its length.
  EXPECT_EQ(table.Children[0].AreaName[0], 11);

  ASSERT_TRUE(WriteRecord(table, folder.File("copy.dat")));
  EXPECT_EQ(ReadBytes(folder.File("copy.dat")), ReadBytes(kProgramTable));

  // Passes the table through the copy constructor and then CopyFrom, so a child list or text lost
  // in either one shows up in the written bytes.
  const AreaCodeTableRecord copy(table);
  AreaCodeTableRecord assigned;
  assigned.CopyFrom(copy);
  ASSERT_TRUE(WriteRecord(assigned, folder.File("assigned.dat")));
  EXPECT_EQ(ReadBytes(folder.File("assigned.dat")), ReadBytes(kProgramTable));
}

// Hidden and SubtractFrom are set although older versions do not store them, so a reader can tell
// a dropped field from a stored one. The child has a longer code and no SubtractFrom, which gives
// it a different size from its parent.
AreaDefinitionRecord SampleRecord(uint8_t version) {
  AreaDefinitionRecord record(version);
  record.DataType = 6;
  record.AreaCode.AssignText("GAR");
  record.Multiplier = 0.5;
  record.CalcType = 2;
  record.AreaName = {6, 'G', 'a', 'r', 'a', 'g', 'e'};
  record.FillPattern = 9001;
  record.LineColor = 0xFFFF;
  record.DimensionType = 5;
  record.Hidden = 1;
  record.SubtractFrom.AssignText("GLA");
  AreaDefinitionRecord child(version);
  child.DataType = 6;
  child.AreaCode.AssignText("GAR1");
  record.Children.push_back(child);
  return record;
}

// Writes the same sample in each version and checks sizes, list markers and the values read back.
// The parent alone takes 114, 115, 120 and 120 bytes for versions 1 to 4.
TEST(AreaDefinitionRecords, EachVersionsFormat) {
  ScratchFolder folder;
  struct Case {
    uint8_t version;
    std::size_t recordBytes;  // without the child list
  };
  // {DataType, n}, code, block, Hidden from version 2, {0, m} and SubtractFrom from 3.
  for (const Case c :
       {Case{1, 2 + 3 + 109}, {2, 2 + 3 + 109 + 1}, {3, 2 + 3 + 109 + 1 + 2 + 3}, {4, 120}}) {
    // The plus sign turns the byte into an int, so the trace prints a number and not a control
    // character.
    SCOPED_TRACE(+c.version);
    AreaDefinitionRecord record = SampleRecord(c.version);
    const auto path = folder.File("record" + std::to_string(c.version));
    ASSERT_TRUE(WriteRecord(record, path));
    const auto bytes = ReadBytes(path);
    // GAR1: one more code byte, no SubtractFrom.
    const std::size_t childBytes = 2 + 4 + 109 + (c.version > 1 ? 1 : 0) + (c.version > 2 ? 2 : 0);
    // The 1 opens the parent's list, the 2 is the child's own empty list and the last 1 closes the
    // parent's. Version 4 gives 120 + 1 + 118 + 2 + 1 = 242 bytes.
    ASSERT_EQ(bytes.size(), c.recordBytes + 1 + childBytes + 2 + 1);
    EXPECT_EQ(bytes[c.recordBytes], 1);  // the child list opens
    EXPECT_EQ(bytes.back(), 0);          // and closes
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    EXPECT_EQ(bytes[bytes.size() - 3], 1);  // the child has an empty list
    if (c.version >= 3) {
      // Index 115 follows the Hidden byte at 114 and is the 0 in front of SubtractFrom's length.
      EXPECT_EQ(bytes[2 + 3 + 109 + 1], 0);
    }

    AreaDefinitionRecord read(c.version);
    ASSERT_TRUE(ReadRecord(read, path));
    EXPECT_EQ(Code(read), "GAR");
    EXPECT_EQ(read.Multiplier, 0.5);
    EXPECT_EQ(read.LineColor, 0xFFFF);
    EXPECT_EQ(read.DimensionType, 5);
    // Version 1 has no Hidden byte, so the value stays at the fresh record's 0 although the sample
    // had 1.
    EXPECT_EQ(read.Hidden, c.version > 1 ? 1 : 0);
    EXPECT_EQ(read.SubtractFrom.Length(), c.version > 2 ? 3 : 0);
    ASSERT_EQ(read.Children.size(), 1u);
    EXPECT_EQ(Code(read.Children[0]), "GAR1");
  }
  // Version 4 adds nothing to the record format of version 3.
  EXPECT_EQ(ReadBytes(folder.File("record3")), ReadBytes(folder.File("record4")));

  AreaDefinitionRecord empty;
  empty.DataType = 6;
  empty.Multiplier = 2.0;
  ASSERT_TRUE(WriteRecord(empty, folder.File("empty")));
  const auto bytes = ReadBytes(folder.File("empty"));
  // Two leading bytes, the block, Hidden, an empty SubtractFrom pair and an empty child list: 116
  // bytes. A record made without a version therefore writes the newer layout.
  ASSERT_EQ(bytes.size(), 2u + 109 + 1 + 2 + 2);
  EXPECT_EQ(bytes[0], 6);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(RecordReader(bytes).F64(2), 2.0);  // the block right after the two bytes
}

// The length is stored in one byte. The 300 characters must be cut to 255; merely dropping the
// high bits of the length would give 44 and put everything after it out of step.
TEST(AreaDefinitionRecords, LongTextsAreCutToWhatALengthByteHolds) {
  ScratchFolder folder;
  AreaDefinitionRecord record;
  record.DataType = 6;
  const std::string code(300, 'C');
  record.AreaCode.AssignText(code.c_str());
  ASSERT_TRUE(WriteRecord(record, folder.File("long")));
  AreaDefinitionRecord read;
  ASSERT_TRUE(ReadRecord(read, folder.File("long")));
  EXPECT_EQ(Code(read), std::string(255, 'C'));
}

TEST(AreaCodeTable, OptionalPiecesFollowFlagsAndVersion) {
  ScratchFolder folder;
  struct Case {
    uint32_t flags;
    uint8_t fileVersion;
    std::size_t before;  // bytes before the entries
  };
  // In these cases 0x10 adds 11 bytes and 0x100 adds 42 to the fixed 54. One more byte appears for
  // 0x110 at version 4 and for flag 0x1, which makes 108 and 55 bytes before the entries.
  for (const Case c : {Case{0, 4, 54},
                       {0x110, 4, 54 + 11 + 42 + 1},
                       {0x10, 3, 54 + 11},
                       {0x100, 2, 54 + 42},
                       {0x1, 4, 54 + 1}}) {
    SCOPED_TRACE(c.flags);
    AreaCodeTableRecord table;
    table.Flags = c.flags;
    table.FileVersion = c.fileVersion;
    table.ProgramVersion = {3, '2', '.', '0'};
    table.TableFlag = 7;
    table.Children.push_back(SampleRecord(c.fileVersion));
    ASSERT_TRUE(WriteRecord(table, folder.File("table")));
    const auto bytes = ReadBytes(folder.File("table"));
    ASSERT_GT(bytes.size(), c.before + 1);
    // The child list opens with 1 and its first entry starts with DataType 6. Finding both at this
    // place proves the size of everything before them.
    EXPECT_EQ(bytes[c.before], 1);
    EXPECT_EQ(bytes[c.before + 1], 6);
    AreaCodeTableRecord read;
    ASSERT_TRUE(ReadRecord(read, folder.File("table")));
    EXPECT_EQ(read.Flags, c.flags);
    ASSERT_EQ(read.Children.size(), 1u);
    EXPECT_EQ(read.Children[0].Hidden, c.fileVersion > 1 ? 1 : 0);
    // TableFlag comes back as 7 only in the two cases that store the extra byte; elsewhere it
    // keeps the fresh table's 0.
    EXPECT_EQ(read.TableFlag, c.before == 54 + 11 + 42 + 1 || c.flags == 1 ? 7 : 0);
  }
}

// Points the program's folders at a scratch folder. A store fixes its file names in its
// constructor, so tests must create it in their own body; as a fixture member it would be
// constructed before SetUp and take the real folder.
class AreaDefinitionStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::overrideLocations(folder_.Path());
    std::filesystem::create_directories(settings::dataFolder());
    // The recorded boxes are shared by the whole process, so those of an earlier test would
    // otherwise be counted here.
    win::clearRecordedMessageBoxes();
  }
  // Lifts the redirection so that later tests do not inherit this folder.
  void TearDown() override { settings::overrideLocations(std::nullopt); }

  std::filesystem::path DataFile(const char* name) const { return settings::dataFolder() / name; }
  void InstallProgramTable() const {
    std::filesystem::copy_file(kProgramTable, DataFile("VNWDDA1.DAT"));
  }

  ScratchFolder folder_;
};

// The area code is the first field of the block.
std::u16string AreaTypeOf(const void* block) {
  return RecordReader(*static_cast<const HandheldAreaDefinition*>(block)).Wide(0, 32);
}

// Follows one store through the whole path: table read, definitions built at three depths, saved,
// loaded by a second store and copied. FindCode must stay null after the table is read and start
// to work only after the first build.
TEST_F(AreaDefinitionStoreTest, TableBuildsDefinitionsThatTheAreaDefineFileKeeps) {
  InstallProgramTable();
  AreaDefinitionStore store;
  EXPECT_EQ(store.FindCode(u"GLA1"), nullptr);
  ASSERT_TRUE(store.LoadAreaCodeTable());
  EXPECT_EQ(store.FindCode(u"GLA1"), nullptr);  // nothing built yet
  ASSERT_TRUE(store.LoadTopLevel());
  const uint32_t categories = static_cast<uint32_t>(store.Table().Children.size());
  EXPECT_EQ(store.Definitions().Count(), categories);
  const AreaDefinitionRecord* found = store.FindCode(u"GLA1");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(Code(*found), "GLA1");
  // Codes are compared with case.
  EXPECT_EQ(store.FindCode(u"gla1"), nullptr);
  EXPECT_EQ(store.FindCode(nullptr), nullptr);

  ASSERT_TRUE(store.LoadCodeChildren(u"GLA"));
  EXPECT_EQ(store.Definitions().Count(), store.Table().Children[0].Children.size());
  EXPECT_EQ(AreaTypeOf(store.Definitions().First()), u"GLA1");
  // GLA1 exists but has no children, and NONE does not exist; both give the same false.
  EXPECT_FALSE(store.LoadCodeChildren(u"GLA1"));  // no children
  EXPECT_FALSE(store.LoadCodeChildren(u"NONE"));

  ASSERT_TRUE(store.LoadAllLevels());
  std::size_t all = 0;
  // Counts two levels only, which equals the full walk as long as the sample table goes no deeper.
  for (const AreaDefinitionRecord& category : store.Table().Children)
    all += 1 + category.Children.size();
  const uint32_t count = store.Definitions().Count();
  EXPECT_EQ(count, all);
  EXPECT_EQ(AreaTypeOf(store.Definitions().First()), u"GLA");
  // Next goes on from the cursor that First set in the line before, so the order of these two
  // checks matters. Together they show that a parent comes directly before its children.
  EXPECT_EQ(AreaTypeOf(store.Definitions().Next()), u"GLA1");

  store.SaveAreaDefines();
  const auto bytes = ReadBytes(DataFile("AreaDefines.dat"));
  // Ten definitions, for example, would make 12 + 4480 = 4492 bytes.
  ASSERT_EQ(bytes.size(), 12 + 448 * count);
  const RecordReader file(bytes);
  EXPECT_EQ(file.I32(0), 1);
  EXPECT_EQ(file.I32(4), 448);
  EXPECT_EQ(file.I32(8), static_cast<int32_t>(count));
  // The fill style lies 440 bytes into each block. Every one must be hollow, whatever fill the
  // table gives.
  for (uint32_t i = 0; i < count; ++i)
    EXPECT_EQ(file.I32(12 + 448 * i + 440), COM_FILL_HOLLOW) << i;

  AreaDefinitionStore loaded;
  loaded.LoadAreaDefines(true);
  EXPECT_EQ(loaded.Definitions().Count(), count);
  // The pointer frees the list but not the blocks in it, so the loop below deletes those.
  std::unique_ptr<CursorList> copy(loaded.CopyDefinitions());
  ASSERT_EQ(copy->Count(), count);
  EXPECT_EQ(AreaTypeOf(copy->First()), u"GLA");
  // A different address shows that the block itself was duplicated and not just its pointer.
  EXPECT_NE(copy->First(), loaded.Definitions().First());
  for (void* block = copy->First(); block; block = copy->Next())
    delete static_cast<HandheldAreaDefinition*>(block);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

// Tries a missing file, two wrong headers and a header that counts nothing. The list from the
// table must survive each of them with its count unchanged.
TEST_F(AreaDefinitionStoreTest, WrongFilesSayWhyAndKeepTheList) {
  InstallProgramTable();
  AreaDefinitionStore store;
  ASSERT_TRUE(store.LoadAreaCodeTable());
  ASSERT_TRUE(store.LoadTopLevel());
  const uint32_t count = store.Definitions().Count();

  // Nothing has been saved yet, so the define file does not exist.
  store.LoadAreaDefines(true);
  auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Unable to read from file:");
  EXPECT_EQ(boxes[0].text, DataFile("AreaDefines.dat").string());
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_NE(boxes[0].style & MB_TOPMOST, 0u);
  EXPECT_EQ(store.Definitions().Count(), count);

  // One header has only the version wrong, the other only the record size, so each check has to
  // refuse on its own.
  for (const auto& header : {testing::Ints({2, 448, 1}), testing::Ints({1, 400, 1})}) {
    win::clearRecordedMessageBoxes();
    std::vector<uint8_t> file = header;
    // Room for the one announced block is there, so the header is the sole reason for the refusal.
    file.resize(12 + 448);
    WriteBytes(DataFile("AreaDefines.dat"), file);
    store.LoadAreaDefines(false);
    EXPECT_TRUE(win::recordedMessageBoxes().empty());
    store.LoadAreaDefines(true);
    boxes = win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Incompatible area define file version.");
    EXPECT_EQ(store.Definitions().Count(), count);
  }

  win::clearRecordedMessageBoxes();
  // A valid header with count 0 is no error: no box appears, and the list is kept rather than
  // emptied.
  WriteBytes(DataFile("AreaDefines.dat"), testing::Ints({1, 448, 0}));
  store.LoadAreaDefines(true);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  EXPECT_EQ(store.Definitions().Count(), count);
}

// Checks the stored layout and then a load into a library that already holds a text.
TEST(TextLibraryFile, WrittenAndReadBack) {
  ScratchFolder folder;
  const std::u16string name = WideName(folder.File("texts.lib"));
  TextLibrary library;
  library.FileName.AssignText(name.c_str());
  for (const char16_t* text : {u"Kitchen", u"Bath \u00e9", u"Deck"})
    library.Texts.AddTail(NewWideCopy(text), 0);
  library.SaveTextLibrary();
  const auto bytes = ReadBytes(folder.File("texts.lib"));
  // An 8-byte header, then 8 bytes before each text and 2 per character: "Kitchen" has 7
  // characters and takes 14. No closing zeros are stored, and the sum is 66.
  ASSERT_EQ(bytes.size(), 8u + (8 + 14) + (8 + 12) + (8 + 8));
  const RecordReader file(bytes);
  EXPECT_EQ(file.I32(0), 1);
  EXPECT_EQ(file.I32(4), 3);
  // The first entry opens with its character size, 2, followed by its length in characters, 7.
  EXPECT_EQ(file.I32(8), 2);
  EXPECT_EQ(file.I32(12), 7);

  TextLibrary read;
  read.FileName.AssignText(name.c_str());
  // This entry must be gone after the load, which replaces the texts and does not add to them.
  read.Texts.AddTail(NewWideCopy(u"old"), 0);
  read.LoadTextLibrary(true);
  ASSERT_EQ(read.Texts.Count(), 3u);
  EXPECT_EQ(std::u16string(static_cast<char16_t*>(read.Texts.First())), u"Kitchen");
  EXPECT_EQ(std::u16string(static_cast<char16_t*>(read.Texts.Next())), u"Bath \u00e9");
  EXPECT_EQ(std::u16string(static_cast<char16_t*>(read.Texts.Next())), u"Deck");
}

TEST(TextLibraryFile, EntriesOfAnotherCharacterSizeArePassedOver) {
  ScratchFolder folder;
  // Three entries: four-byte characters (its 8 bytes skipped), an empty one, a text.
  WriteBytes(folder.File("texts.lib"), testing::Join({testing::Ints({1, 3}),
                                                      testing::Ints({4, 2, 0x41, 0x42}),
                                                      testing::Ints({2, 0}),
                                                      testing::Ints({2, 2}),
                                                      {'O', 0, 'K', 0}}));
  TextLibrary library;
  library.FileName.AssignText(WideName(folder.File("texts.lib")).c_str());
  library.LoadTextLibrary(true);
  // The empty entry is left out as well, so only the last text remains. Reading it correctly shows
  // that exactly 8 bytes were skipped for the first entry.
  ASSERT_EQ(library.Texts.Count(), 1u);
  EXPECT_EQ(std::u16string(static_cast<char16_t*>(library.Texts.First())), u"OK");

  // This test has no fixture to clear the boxes, so it does so itself before counting them.
  win::clearRecordedMessageBoxes();
  WriteBytes(folder.File("texts.lib"), testing::Ints({2, 0}));
  library.LoadTextLibrary(true);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "Incompatible text library file version.");
  // The refused file leaves the text loaded before in place.
  EXPECT_EQ(library.Texts.Count(), 1u);
}

}  // namespace
}  // namespace pvfiles
