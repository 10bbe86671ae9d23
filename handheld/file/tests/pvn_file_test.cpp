/*
 * Drives the PVN reader and writer through real files in a scratch folder and checks both the
 * decoded result and the raw bytes. Tests either craft a file byte by byte and load it, or save a
 * shape list and decode the 264-byte front: version and block size as two int32 values, then a
 * 256-byte version block, with (type, size, data) records after it. The fixture holds one shape
 * list that an accepted load replaces and a save reads, and it pins the clock and module version
 * so that written bytes can be predicted. Separate tests cover the file streams and saves that
 * fail.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "handheld/file/file_streams.h"
#include "handheld/file/pvn_file.h"
#include "handheld/file/tests/pvn_test_support.h"
#include "handheld/records/pvn_item.h"
#include "handheld/shapes/shape_records.h"

namespace pvfiles {
namespace {

using testing::Ints;
using testing::PvnFile;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WideName;
using testing::WriteBytes;

class PvnFileTest : public ::testing::Test {
 protected:
  // The saved date and version text go into the file, so byte comparisons need both held still.
  // They are set through free functions and outlast the fixture until TearDown resets them.
  void SetUp() override {
    SetSaveClock(testing::FixedDate);
    SetModuleFileVersion("2.4.0.17");
  }
  void TearDown() override {
    SetSaveClock({});
    SetModuleFileVersion(std::nullopt);
    ReleaseShapes(shapes_);
  }

  // One line shape, so a kept list shows.
  void KeepOneLine() { AddShape(shapes_, COM_OBJECT_LINE_OBJECT, new _COM_LINEOBJECT{}); }

  int32_t Load(const std::filesystem::path& path, KeptFileInfo* kept) {
    return LoadPvnItems(shapes_, WideName(path).c_str(), kept);
  }
  int32_t Save(const std::filesystem::path& path, KeptFileInfo* kept) {
    return SavePvnItems(shapes_, WideName(path).c_str(), kept);
  }

  ScratchFolder folder_;
  // Holds raw pointers to records made with new. The tests hand them over through AddShape and
  // drop them through ReleaseShapes, never with delete.
  CursorList shapes_;
};

// The meaning of result depends on the test: the return value of Load in the first one, the
// version expected in the written file in the kept-header one.
struct HeaderCase {
  int32_t version;
  int32_t size;
  int32_t result;
};

TEST_F(PvnFileTest, HeadersAcceptedAndRefused) {
  // Versions 1, 0 and -5 pass with a block size of 256; version 2, or a size one byte short, is
  // refused.
  for (const HeaderCase c :
       {HeaderCase{0, 256, 1}, {-5, 256, 1}, {1, 256, 1}, {2, 256, 0}, {1, 255, 0}}) {
    SCOPED_TRACE(std::to_string(c.version) + ", " + std::to_string(c.size));
    const auto path = folder_.File("header.pvn");
    WriteBytes(path, PvnFile(c.version, c.size, {}));
    // Starts the case from exactly one shape, whatever the previous case left behind, so the count
    // afterwards tells whether the load touched the list.
    ReleaseShapes(shapes_);
    KeepOneLine();
    KeptFileInfo kept;
    EXPECT_EQ(Load(path, &kept), c.result);
    EXPECT_EQ(shapes_.Count(), c.result ? 0u : 1u);  // an accepted 264-byte file empties the list
    // The header is handed back even for a refused file, while the version block appears only for
    // an accepted one.
    EXPECT_EQ(kept.Header.SavedFileVersion, c.version);
    EXPECT_EQ(kept.Header.VersionInfoSize, c.size);
    EXPECT_EQ(kept.VersionBlock.has_value(), c.result == 1);
  }
  // The non-zero start values show that a missing file resets the header. The count of 1 checked
  // below is the line left by the last loop case, so that case has to be a refused one.
  KeptFileInfo kept{{4, 4}, std::nullopt};
  EXPECT_EQ(Load(folder_.File("missing.pvn"), &kept), 0);
  EXPECT_EQ(kept.Header.SavedFileVersion, 0);
  EXPECT_EQ(kept.Header.VersionInfoSize, 0);
  EXPECT_EQ(shapes_.Count(), 1u);
  EXPECT_EQ(Load(folder_.File("missing.pvn"), nullptr), 0);
}

// Lists the items as "type:size" in file order, so an 8-byte item of type 21 reads "21:8".
// Contents are not compared. The items are released here, after the text is built from them.
std::string ItemTypes(const std::filesystem::path& path, int32_t* result = nullptr) {
  CursorList items;
  const int32_t accepted = ReadPvnItems(WideName(path).c_str(), items, nullptr);
  if (result) *result = accepted;
  std::string out;
  for (void* d = items.First(); d; d = items.Next()) {
    const auto* item = static_cast<PvnItem*>(d);
    out +=
        (out.empty() ? "" : " ") + std::to_string(item->Type) + ":" + std::to_string(item->Size());
  }
  ReleaseItems(items);
  return out;
}

TEST_F(PvnFileTest, RecordLoop) {
  const auto path = folder_.File("records.pvn");
  // The middle record, type 30 with 12 bytes, gives no item, yet the record behind it is found:
  // the reader has to step over the data by its stated size.
  WriteBytes(
      path,
      PvnFile(1, 256,
              {{21, Ints({1, 2})}, {30, std::vector<uint8_t>(12, 0x15)}, {21, Ints({3, 4})}}));
  EXPECT_EQ(ItemTypes(path), "21:8 21:8");

  // A record header cut short ends the loop without an item.
  auto bytes = PvnFile(1, 256, {{21, Ints({1, 2})}});
  // Five of the eight header bytes: a whole type and the first byte of the size.
  bytes.insert(bytes.end(), {22, 0, 0, 0, 12});
  WriteBytes(path, bytes);
  EXPECT_EQ(ItemTypes(path), "21:8");

  // A negative size ends the loop; a size beyond the file holds what is there.
  WriteBytes(path, PvnFile(1, 256, {{21, Ints({1, 2})}, {6, {}}}));
  // The last record has no data, so its size field is the final 4 bytes of the file and can be
  // patched there. After 3 more bytes are appended, the same field starts 7 bytes from the end,
  // and those 3 bytes are all that the huge size can collect.
  bytes = ReadBytes(path);
  std::memcpy(bytes.data() + bytes.size() - 4, Ints({-1}).data(), 4);
  bytes.insert(bytes.end(), {1, 2, 3});
  WriteBytes(path, bytes);
  EXPECT_EQ(ItemTypes(path), "21:8");
  std::memcpy(bytes.data() + bytes.size() - 7, Ints({0x7FFFFFFF}).data(), 4);
  WriteBytes(path, bytes);
  EXPECT_EQ(ItemTypes(path), "21:8 6:3");

  // A file that ends inside the version block is accepted.
  const auto frame = PvnFile(1, 256, {});
  // That is the 8 header bytes and 92 of the 256 block bytes.
  WriteBytes(path, std::vector<uint8_t>(frame.begin(), frame.begin() + 100));
  int32_t result = 0;
  EXPECT_EQ(ItemTypes(path, &result), "");
  EXPECT_EQ(result, 1);
}

// The version block as written, decoded from its bytes.
struct WrittenBlock {
  std::u16string savedApp;
  // All 96 bytes of the field, kept beside the decoded text so that the padding after the NUL can
  // be checked.
  std::vector<uint8_t> savedAppField;
  std::vector<int32_t> savedDate;
  int32_t creationVersion;
  std::u16string creationApp;
  std::vector<int32_t> creationDate;
  int32_t fileSize;
};

// Copies instead of casting, since the offset need not be aligned. The value is taken in the
// host's byte order, and at + 4 must lie within the vector.
int32_t IntAt(const std::vector<uint8_t>& b, std::size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Joins byte pairs low byte first and stops at a NUL or after 48 units, so a field without a
// terminator still ends at its own border.
std::u16string TextAt(const std::vector<uint8_t>& b, std::size_t at) {
  std::u16string text;
  for (std::size_t i = 0; i < 48; ++i) {
    const char16_t c = static_cast<char16_t>(b[at + 2 * i] | b[at + 2 * i + 1] << 8);
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

// Offsets count from the start of the file, with the block at 8: text to 104, seven int32 values
// to 132, the creation version, text from 136 to 232, seven more int32 values to 260, and a last
// one ending at 264. A shorter file must not be passed.
WrittenBlock BlockOf(const std::vector<uint8_t>& file) {
  WrittenBlock w;
  w.savedApp = TextAt(file, 8);
  w.savedAppField.assign(file.begin() + 8, file.begin() + 104);
  for (int i = 0; i < 7; ++i) w.savedDate.push_back(IntAt(file, 104 + 4 * i));
  w.creationVersion = IntAt(file, 132);
  w.creationApp = TextAt(file, 136);
  for (int i = 0; i < 7; ++i) w.creationDate.push_back(IntAt(file, 232 + 4 * i));
  w.fileSize = IntAt(file, 260);
  return w;
}

TEST_F(PvnFileTest, VersionBlockWithoutAndWithAKeptBlock) {
  const auto path = folder_.File("written.pvn");
  ASSERT_EQ(Save(path, nullptr), 1);
  auto file = ReadBytes(path);
  ASSERT_EQ(file.size(), 264u);
  EXPECT_EQ(IntAt(file, 0), 1);
  EXPECT_EQ(IntAt(file, 4), 256);
  WrittenBlock w = BlockOf(file);
  EXPECT_EQ(w.savedApp, u"PVFiles - 2.4.0.17");
  // The text has 18 characters, hence 36 bytes; everything behind them in the field has to be
  // zero.
  EXPECT_TRUE(std::all_of(w.savedAppField.begin() + 2 * 18, w.savedAppField.end(),
                          [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(w.savedDate, (std::vector<int32_t>{2026, 12, 15, 18, 30, 45, 123}));
  // With no kept block, the creation fields repeat what is written for this save.
  EXPECT_EQ(w.creationVersion, 1);
  EXPECT_EQ(w.creationApp, w.savedApp);
  EXPECT_EQ(w.creationDate, w.savedDate);
  EXPECT_EQ(w.fileSize, 0);

  // A long version is cut to 47 characters with the NUL in the 48th.
  SetModuleFileVersion(std::string(60, '9'));
  ASSERT_EQ(Save(path, nullptr), 1);
  file = ReadBytes(path);
  // The prefix takes 10 of the 47 characters, leaving room for 37 of the 60 nines. The NUL is unit
  // 47, which is bytes 94 and 95 of the field.
  EXPECT_EQ(BlockOf(file).savedApp, u"PVFiles - " + std::u16string(37, u'9'));
  EXPECT_EQ(file[8 + 94], 0);
  EXPECT_EQ(file[8 + 95], 0);

  // A kept block whose sketch was created elsewhere keeps its creation fields.
  _COM_VERSIONINFO old{};
  old.CreationFileVersion = 3;
  const char16_t creator[] = u"Handheld 5";
  // Copies 22 bytes, ten characters and their NUL, to the field's offset; old{} has already zeroed
  // the rest.
  std::memcpy(reinterpret_cast<char*>(&old) + offsetof(_COM_VERSIONINFO, CreationAppVersion),
              creator, sizeof creator);
  old.CreationDate = {2019, 2, 3, 4, 5, 6, 7};
  KeptFileInfo kept{{0, 0}, old};
  SetModuleFileVersion("2.4.0.17");
  ASSERT_EQ(Save(path, &kept), 1);
  file = ReadBytes(path);
  w = BlockOf(file);
  EXPECT_EQ(w.creationVersion, 3);
  EXPECT_EQ(w.creationApp, u"Handheld 5");
  EXPECT_EQ(w.creationDate, (std::vector<int32_t>{2019, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(w.savedApp, u"PVFiles - 2.4.0.17");
  ASSERT_TRUE(kept.VersionBlock.has_value());
  // Save also puts the block and header it wrote into kept, so a later save with the same object
  // carries the same creation fields on.
  EXPECT_EQ(std::memcmp(&*kept.VersionBlock, file.data() + 8, 256), 0);
  EXPECT_EQ(kept.Header.SavedFileVersion, 1);
  EXPECT_EQ(kept.Header.VersionInfoSize, 256);

  // Reading keeps the block as it was in the file.
  KeptFileInfo read;
  EXPECT_EQ(Load(path, &read), 1);
  ASSERT_TRUE(read.VersionBlock.has_value());
  EXPECT_EQ(std::memcmp(&*read.VersionBlock, file.data() + 8, 256), 0);
}

TEST_F(PvnFileTest, KeptHeaderIsWrittenOnlyWhenReadingWouldAcceptIt) {
  // A header that fails the reading rule falls back to version 1, while -5 passes and is written
  // unchanged. The size written is 256 in all five cases.
  const HeaderCase cases[] = {{0, 0, 1}, {1, 300, 1}, {2, 256, 1}, {-5, 256, -5}, {1, 256, 1}};
  for (const HeaderCase c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + ", " + std::to_string(c.size));
    const auto path = folder_.File("kept.pvn");
    KeptFileInfo kept{{c.version, c.size}, std::nullopt};
    ASSERT_EQ(Save(path, &kept), 1);
    const auto file = ReadBytes(path);
    EXPECT_EQ(IntAt(file, 0), c.result);
    EXPECT_EQ(IntAt(file, 4), 256);
    EXPECT_EQ(kept.Header.SavedFileVersion, c.result);
    // No block is kept here, so the creation version follows the version in the written header.
    EXPECT_EQ(BlockOf(file).creationVersion, c.result);
    EXPECT_EQ(Load(path, nullptr), 1);
  }
}

TEST_F(PvnFileTest, StreamsOpenAndCloseOnce) {
  const auto path = folder_.File("stream.bin");
  HandheldFileWriter writer;
  EXPECT_FALSE(writer.Close());
  EXPECT_TRUE(writer.SetFileName(WideName(path).c_str()));
  EXPECT_TRUE(writer.Open());
  EXPECT_FALSE(writer.Open());
  EXPECT_EQ(writer.Write("abcdef", 6), 6);
  EXPECT_EQ(writer.Size(), 6u);
  // Six bytes are written, so moving back by 2 lands on 4. Closing from there does not shorten the
  // file: the reader below still gets all six.
  EXPECT_EQ(writer.Seek(-2), 4u);
  EXPECT_FALSE(std::filesystem::exists(path));  // not in place until whole
  EXPECT_TRUE(writer.Close());
  EXPECT_TRUE(writer.Committed());
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(writer.Write("x", 1), 0);

  HandheldFileReader reader;
  reader.SetFileName(WideName(path).c_str());
  EXPECT_EQ(reader.Seek(0), 0u);
  EXPECT_TRUE(reader.Open());
  EXPECT_FALSE(reader.Open());
  EXPECT_FALSE(reader.IsMemoryStream());
  char buffer[8] = {};
  // Asks for 8 bytes and gets the 6 there are; the zeroed buffer supplies the terminator that the
  // string comparison needs.
  EXPECT_EQ(reader.Read(buffer, 8), 6);
  EXPECT_STREQ(buffer, "abcdef");
  EXPECT_EQ(reader.Size(), 6u);
  EXPECT_TRUE(reader.Close());
  EXPECT_FALSE(reader.Close());
  EXPECT_EQ(reader.Read(buffer, 1), 0);

  const std::u16string longName(2000, u'n');
  reader.SetFileName(longName.c_str());
  EXPECT_EQ(reader.FileName().Length(), 1023);
  // The limit of 1023 counts UTF-8 bytes: 1022 letters plus the two bytes of the accented one make
  // 1024, so the whole last character is dropped.
  const std::u16string accented = std::u16string(1022, u'n') + u"\u00e9";
  reader.SetFileName(accented.c_str());
  EXPECT_EQ(reader.FileName().Length(), 1022);  // not cut inside a character
}

// Counts the files in the folder, temporaries included.
std::size_t FilesIn(const std::filesystem::path& folder) {
  // Counts entries of this folder only, without descending; a sub-folder counts as one entry.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST_F(PvnFileTest, AFailedSaveLeavesTheOldFile) {
  testing::AddEveryShape(shapes_);
  const auto path = folder_.File("sketch.pvn");
  const std::vector<uint8_t> old(50, 0xAB);
  WriteBytes(path, old);

  // A write cut short by the file-size limit: the save fails and the old file stays.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With the signal ignored, a write beyond the limit returns an error instead of killing the
    // process. Signal setting and limit are changed in the child, so the other tests keep theirs.
    signal(SIGXFSZ, SIG_IGN);
    // 300 bytes leave room for the 264-byte front, so the cut falls among the records.
    const rlimit limit{300, 300};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Exit code 0 means that the save failed as wanted. _exit skips destructors and exit handlers,
    // so the child does not delete the scratch folder the parent still uses.
    _exit(Save(path, nullptr) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut save reported success";
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(FilesIn(folder_.Path()), 1u);

  // A folder that cannot take a file.
  EXPECT_EQ(Save(folder_.File("sketch.pvn") / "inside.pvn", nullptr), 0);
  EXPECT_EQ(Save(folder_.File("no such folder") / "x.pvn", nullptr), 0);
  // A target that cannot be replaced (a folder in its place).
  std::filesystem::create_directory(folder_.File("taken.pvn"));
  EXPECT_EQ(Save(folder_.File("taken.pvn"), nullptr), 0);
  EXPECT_EQ(ReadBytes(path), old);
  // The two entries are sketch.pvn and the folder taken.pvn; a temporary left by a failed save
  // would raise the count.
  EXPECT_EQ(FilesIn(folder_.Path()), 2u);

  ASSERT_EQ(Save(path, nullptr), 1);
  EXPECT_GT(ReadBytes(path).size(), 264u);
}

TEST_F(PvnFileTest, EveryShapeRoundTripsByteForByte) {
  testing::AddEveryShape(shapes_);
  const auto first = folder_.File("first.pvn");
  const auto second = folder_.File("second.pvn");
  ASSERT_EQ(Save(first, nullptr), 1);
  const std::size_t written = shapes_.Count();
  ReleaseShapes(shapes_);
  KeptFileInfo kept;
  ASSERT_EQ(Load(first, &kept), 1);
  EXPECT_EQ(shapes_.Count(), written);
  std::vector<int32_t> types;
  for (void* d = shapes_.First(); d; d = shapes_.Next()) types.push_back(shapes_.CurrentNumber());
  EXPECT_EQ(types, (std::vector<int32_t>{0, 1, 3, 2, 4, 5, 2, 2, 6, 7, 2, 8, 8, 2, 9}));
  shapes_.Last();
  const auto* other = static_cast<ClientOtherRecord*>(shapes_.CurrentData());
  EXPECT_EQ(other->OtherType, 7);
  ASSERT_EQ(other->OtherSize, 10u);
  EXPECT_EQ(other->Data[0], 9);
  // Prev is called twice on purpose: from the client record at the end, the first call steps onto
  // the last dimension and the second onto the arc segment before it.
  const auto* secondSegment =
      static_cast<_COM_AREASEGMENTOBJECT*>(shapes_.Prev() ? shapes_.Prev() : nullptr);
  ASSERT_NE(secondSegment, nullptr);
  // Unary plus makes a temporary value, so the check binds its reference to that and not to the
  // record's own storage. One dimension follows this segment, in line with the 1 expected here.
  EXPECT_EQ(+secondSegment->TextNum, 1);
  EXPECT_EQ(+secondSegment->Type, COM_AREAARCOBJECT);
  EXPECT_EQ(+secondSegment->Angle, 1.5);
  // Passing kept carries the creation fields over, and the pinned clock repeats the saved date;
  // the byte comparison below relies on both.
  ASSERT_EQ(Save(second, &kept), 1);
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
  // The format stays what it was when the fixture was written.
  EXPECT_EQ(ReadBytes(first),
            ReadBytes(VORN_SOURCE_DIR "/handheld/file/tests/data/every_shape.pvn"));

  // An independent walker, written from the published layout alone.
  const std::string command =
      "python3 " VORN_SOURCE_DIR "/handheld/file/tests/pvn_walk.py '" + first.string() + "' 2>&1";
  // The command sends error output into the same pipe, so a Python failure shows up in the message
  // of the exit check below.
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(output, "14 9 3 4 5 6 7 15\n");
}

}  // namespace
}  // namespace pvfiles
