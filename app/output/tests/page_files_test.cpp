// Pages saved as metafile and picture files: which page, the placeable header, the
// messages of what cannot be written, and the outside JPEG converter.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/model/page_exports.h"
#include "app/model/tests/page_fixture.h"
#include "app/output/page_image_files.h"
#include "app/output/page_metafile_files.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const fs::path& file) { return vstream::loadFile(file); }

// Binary mode writes the text byte for byte. The unnamed stream closes at the end of the
// statement, so the file is complete before a caller changes its mode or has it run.
void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Sorted, since a directory is walked in no fixed order and the tests compare with a fixed list.
// It does not descend: whatever lies in temp shows up as "temp" alone.
std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a folder named after it, with a temp folder inside that the registry points to.
// That is why the listing of an otherwise untouched folder is {"temp"}.
class PageFilesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    folder = fs::path(::testing::TempDir()) /
             ("page_files_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An earlier run that stopped before TearDown may have left files here, which would spoil the
    // listings.
    fs::remove_all(folder);
    fs::create_directories(folder / "temp");
    registry->TempFolder = (folder / "temp").string() + "/";
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    fs::remove_all(folder);
    PageTest::TearDown();
  }

  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    for (const win::MessageBoxRequest& box : win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  std::string file(const char* name) const { return (folder / name).string(); }

  fs::path folder;
};

// The bounding box of a placeable metafile file.
std::array<int, 4> placeableBox(const std::vector<std::uint8_t>& bytes) {
  // The box follows a 4-byte key and a 2-byte handle, as left, top, right and bottom in signed
  // 16-bit numbers. The caller must have checked that the bytes reach past offset 13.
  return {std::int16_t(gdi::read16(&bytes[6])), std::int16_t(gdi::read16(&bytes[8])),
          std::int16_t(gdi::read16(&bytes[10])), std::int16_t(gdi::read16(&bytes[12]))};
}

// Two pages of different size show from the file alone which page was saved. Number 0 means the
// current page; 1 and up count the pages from the first.
TEST_F(PageFilesTest, ThePageNumberChoosesThePageWhicheverIsCurrent) {
  TSketchPage* first = page;
  TSketchPage* legal = addPage();
  legal->PageWidth = 8.5;
  legal->PageHeight = 14;
  // At 96 pixels an inch the legal page is 8.5 * 96 = 816 wide and 14 * 96 = 1344 high. The frames
  // come from the same widths: 744 * 2540 / 96 = 19685 and 816 * 2540 / 96 = 21590.
  const std::array<int, 4> letterBox{0, 0, 744, 595}, legalBox{0, 0, 816, 1344};
  // The enhanced metafile's frame: the page's pixels in hundredths of a millimetre.
  const std::uint32_t letterFrame = 19685, legalFrame = 21590;
  const struct {
    int number;
    TSketchPage* current;
    std::array<int, 4> box;
    std::uint32_t frameRight;
  } cases[] = {{2, first, legalBox, legalFrame},
               {0, legal, legalBox, legalFrame},
               {0, first, letterBox, letterFrame},
               {1, legal, letterBox, letterFrame}};
  for (const auto& c : cases) {
    sketch->CurrentPage = c.current;
    SavePageAsPlaceableWmf(window, c.number, file("page.wmf"));
    const std::vector<std::uint8_t> placeable = bytesOf(folder / "page.wmf");
    // The placeable header takes 22 bytes and the metafile header 18, so more than 40 means
    // something follows them, and the offsets read below lie inside the file.
    ASSERT_GT(placeable.size(), 40u);
    EXPECT_EQ(placeableBox(placeable), c.box) << c.number;
    EXPECT_EQ(gdi::read16(&placeable[14]), 96);
    SavePageAsEmf(window, c.number, file("page.emf"));
    // In the enhanced header the frame starts at byte 24, after type, size and bounds, so its
    // right edge is at 32.
    EXPECT_EQ(gdi::read32(&bytesOf(folder / "page.emf")[32]), c.frameRight) << c.number;
    EXPECT_EQ(sketch->CurrentPage, c.current);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(PageFilesTest, WhatCannotBeWrittenIsReportedAndWritesNothing) {
  using Save = std::function<void(const std::string&)>;
  // The three metafile savers are given page 0, so CurrentPage decides whether there is a page to
  // save.
  const Save placeable = [&](const std::string& name) { SavePageAsPlaceableWmf(window, 0, name); };
  const Save plain = [&](const std::string& name) { SavePageAsWmf(window, 0, name); };
  const Save enhanced = [&](const std::string& name) { SavePageAsEmf(window, 0, name); };
  const Save png = [&](const std::string& name) { SaveImagePng(window, name); };
  const struct {
    const char* what;
    Save save;
    std::string name;
    bool withPage;
    // The messages expected, in order. An empty list means a silent refusal, as the placeable form
    // gives when there is no page.
    std::vector<std::string> boxes;
  } cases[] = {
      {"placeable, no name", placeable, "", true, {"File name not specified."}},
      {"plain, no name", plain, "", true, {"File name not specified."}},
      {"enhanced, no name", enhanced, "", true, {"File name not specified."}},
      {"picture, no name", png, "", true, {"File name not specified."}},
      {"plain, no page", plain, file("a.wmf"), false, {"Page is nil."}},
      {"enhanced, no page", enhanced, file("a.emf"), false, {"Page is nil."}},
      {"placeable, no page", placeable, file("a.wmf"), false, {}},
      {"placeable, no folder",
       placeable,
       file("none/a.wmf"),
       true,
       {"Unable to write Aldus metafile."}},
      {"picture, no folder",
       png,
       file("none/a.png"),
       true,
       {"Error saving graphics file: Cannot create file \"" + file("none/a.png") +
        "\". No such file or directory"}},
  };
  for (const auto& c : cases) {
    win::clearRecordedMessageBoxes();
    sketch->CurrentPage = c.withPage ? page : nullptr;
    c.save(c.name);
    EXPECT_EQ(boxes(), c.boxes) << c.what;
    // Neither a partial file nor the missing "none" folder may have appeared.
    EXPECT_EQ(listing(folder), std::vector<std::string>{"temp"}) << c.what;
  }
  // Beyond the pages there is no page either.
  sketch->CurrentPage = page;
  win::clearRecordedMessageBoxes();
  // The sketch has one page, so number 2 finds none. Two saves leave one message because the
  // placeable one stays silent here too.
  SavePageAsEmf(window, 2, file("a.emf"));
  SavePageAsPlaceableWmf(window, 2, file("a.wmf"));
  EXPECT_EQ(boxes(), std::vector<std::string>{"Page is nil."});
  EXPECT_EQ(listing(folder), std::vector<std::string>{"temp"});
}

// Each with its reason: the system's, naming the file, or the writer's own.
TEST_F(PageFilesTest, PictureWriterFailuresAreShownWithTheirResult) {
  SavePageImage(window, file("none/a.bmp"), 6, 24, 0);
  SavePageImage(window, file("a.bmp"), 6, 16, 0);
  // A handle that is no bitmap has no bits to get.
  SaveDibAsImageFile(reinterpret_cast<HBITMAP>(CreateSolidBrush(RGB(1, 2, 3))), file("b.bmp"), 6,
                     24, 0);
  const std::vector<win::MessageBoxRequest> shown = win::recordedMessageBoxes();
  // The loop below indexes expected by this count, so any other number of boxes must stop the test
  // here.
  ASSERT_EQ(shown.size(), 3u);
  const struct {
    std::string text;
    const char* caption;
  } expected[] = {
      {"Error saving graphics file: Cannot create file \"" + file("none/a.bmp") +
           "\". No such file or directory",
       "L_SaveBitmap Error"},
      {"Error saving graphics file: a picture is saved with 1, 4, 8 or 24 bits a pixel.",
       "L_SaveBitmap Error"},
      {"Error getting DIB.", "Get Error"}};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text);
    EXPECT_EQ(shown[i].caption, expected[i].caption);
    // The style can carry button bits as well, so just the icon part is compared.
    EXPECT_EQ(shown[i].style & MB_ICONMASK, MB_ICONINFORMATION);
  }
  EXPECT_EQ(listing(folder), std::vector<std::string>{"temp"});
}

TEST_F(PageFilesTest, AFailedPlaceableWriteKeepsTheFileThatWasThere) {
  const fs::path target = folder / "page.wmf";
  writeText(target, "the old picture");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SavePageAsPlaceableWmf(window, 0, target.string());
  EXPECT_EQ(boxes(), std::vector<std::string>{"Unable to write Aldus metafile."});
  const std::vector<std::uint8_t> old = bytesOf(target);
  EXPECT_EQ(std::string(old.begin(), old.end()), "the old picture");
  // A helper file left beside the target by the failed write would show up here.
  EXPECT_EQ(listing(folder), (std::vector<std::string>{"page.wmf", "temp"}));

  // With the owner's write bit back the same call succeeds, and the old text gives way to a file
  // that starts with the placeable key.
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
  win::clearRecordedMessageBoxes();
  SavePageAsPlaceableWmf(window, 0, target.string());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(gdi::read32(bytesOf(target).data()), 0x9AC6CDD7u);
  EXPECT_EQ(listing(folder), (std::vector<std::string>{"page.wmf", "temp"}));
}

// Without the placeable key the file begins with the metafile header itself: type at byte 0,
// header size at 2 (9 words, or 18 bytes) and version at 4.
TEST_F(PageFilesTest, ThePlainFormHasNoKeyAndPlaysInAnotherProgram) {
  SavePageAsWmf(window, 0, file("plain.wmf"));
  const std::vector<std::uint8_t> bytes = bytesOf(folder / "plain.wmf");
  ASSERT_GT(bytes.size(), 18u);
  EXPECT_NE(gdi::read32(bytes.data()), 0x9AC6CDD7u);
  EXPECT_EQ(gdi::read16(&bytes[2]), 9);  // header words
  EXPECT_EQ(gdi::read16(&bytes[4]), 0x0300);
  // An outside reader checks what the header fields cannot show, that the records can be played.
  // The tool must be installed, or the started check fails the test.
  const auto run = gdi::testing::runTool(
      "wmf2svg",
      {"-o", QString::fromStdString(file("plain.svg")), QString::fromStdString(file("plain.wmf"))});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder / "plain.svg"));
}

// A stand-in for the converter: it records its arguments, one after another each ended
// by a zero byte, and the first bytes of the metafile it is given while it runs, then
// does what `action` says.
class ConverterTest : public PageFilesTest {
 protected:
  // The base comes first, as it makes the temp folder the converter lies in. The test then moves
  // into its own folder so that a relative target such as "-o x.jpg" is written there.
  void SetUp() override {
    PageFilesTest::SetUp();
    converter = folder / "temp" / "convert.exe";
    cwd = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    // The folder must be left before the base deletes it. Otherwise the process would stand in a
    // folder that is gone, and the next test's current_path() would fail.
    fs::current_path(cwd);
    PageFilesTest::TearDown();
  }

  // The action is shell text run last, with $1 the metafile and $2 the target, so its exit status
  // becomes the converter's. The mode is set separately because a newly written file is not
  // executable; 0755 lets the owner alone write.
  void placeConverter(const std::string& action, mode_t mode = 0755) {
    writeText(converter,
              "#!/bin/sh\n"
              "printf '%s\\0' \"$@\" > \"" +
                  (folder / "arguments").string() +
                  "\"\n"
                  "od -An -tx1 -N4 \"$1\" | tr -d ' \\n' > \"" +
                  (folder / "key").string() + "\"\n" + action + "\n");
    ::chmod(converter.c_str(), mode);
  }
  // No arguments file means the converter did not run. A run without arguments would still differ,
  // as printf then writes one zero byte, read here as one empty string. Splitting at zero bytes
  // keeps blanks and quotes inside an argument.
  std::vector<std::string> arguments() const {
    if (!fs::exists(folder / "arguments")) return {};
    const std::vector<std::uint8_t> bytes = bytesOf(folder / "arguments");
    std::vector<std::string> split;
    std::string current;
    for (std::uint8_t byte : bytes) {
      if (byte != 0) {
        current += char(byte);
        continue;
      }
      split.push_back(current);
      current.clear();
    }
    return split;
  }
  std::string contents(const fs::path& file) const {
    const std::vector<std::uint8_t> bytes = bytesOf(file);
    return {bytes.begin(), bytes.end()};
  }
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // bytes begin as a JPEG does.
  static bool isJpeg(const std::string& bytes) { return bytes.rfind("\xFF\xD8\xFF", 0) == 0; }
  std::string metafile() const { return (folder / "temp" / "~temp.wmf").string(); }

  fs::path converter, cwd;
};

TEST_F(ConverterTest, TheConverterGetsThePageMetafileAndTheTargetEachWhole) {
  placeConverter("printf converted > \"$2\"");
  // Names that a shell or an option parser would take apart: blanks, both kinds of quote, and a
  // leading dash in a relative name. Each must arrive whole as the second of two arguments.
  for (const std::string& name :
       {file("with blanks.jpg"), file("quote's \"here\".jpg"), std::string("-o x.jpg")}) {
    fs::remove(folder / "arguments");
    SaveImageJpeg(window, name);
    EXPECT_EQ(arguments(), (std::vector<std::string>{metafile(), name}));
    // The key 0x9AC6CDD7 is stored lowest byte first, hence d7 cd c6 9a: the converter is given
    // the placeable form.
    EXPECT_EQ(contents(folder / "key"), "d7cdc69a") << name;
    EXPECT_EQ(contents(name), "converted") << name;
    EXPECT_FALSE(fs::exists(metafile()));
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ConverterTest, OtherTypesNeverRunIt) {
  // The converter is in place and able to run, so an empty argument list below is due to the file
  // type.
  placeConverter("printf converted > \"$2\"");
  SaveImagePng(window, file("a.png"));
  SaveImageBmp(window, file("a.bmp"));
  SaveImageTga(window, file("a.tga"));
  SaveImagePcx(window, file("a.pcx"));
  SaveImageTif(window, file("a.tif"));
  EXPECT_TRUE(arguments().empty());
  // The converter would have left the 9 bytes of "converted", so the size also tells whose output
  // this is.
  for (const char* name : {"a.png", "a.bmp", "a.tga", "a.pcx", "a.tif"})
    EXPECT_GT(fs::file_size(folder / name), 1000u);
}

TEST_F(ConverterTest, AFailedConversionLeavesTheJpegToThePictureWriter) {
  // None of these counts as success: a bad exit status even with a target written, a good status
  // with no target, a good status with the old target untouched, and an end by signal.
  const struct {
    const char* what;
    const char* action;
    bool oldTarget;
  } cases[] = {{"exits with 1", "printf converted > \"$2\"; exit 1", false},
               {"writes nothing", "exit 0", false},
               {"leaves the old file", "exit 0", true},
               {"ends by a signal", "printf converted > \"$2\"; kill -9 $$", false}};
  for (const auto& c : cases) {
    placeConverter(c.action);
    // A JPEG left by the case before would otherwise satisfy the check below.
    fs::remove(folder / "page.jpg");
    if (c.oldTarget) writeText(folder / "page.jpg", "old");
    fs::remove(folder / "arguments");
    SaveImageJpeg(window, file("page.jpg"));
    // Two arguments show that the converter did run, so the JPEG is the answer to its failure.
    EXPECT_EQ(arguments().size(), 2u) << c.what;
    EXPECT_TRUE(isJpeg(contents(folder / "page.jpg"))) << c.what;
    EXPECT_FALSE(fs::exists(metafile())) << c.what;
  }
}

TEST_F(ConverterTest, AConverterOthersMayChangeIsNotRun) {
  const struct {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"writable by its group", [&] { ::chmod(converter.c_str(), 0775); }},
      {"writable by all", [&] { ::chmod(converter.c_str(), 0757); }},
      {"a link",
       [&] {
         // The file behind the link is the same working converter, so the link alone is what stops
         // it.
         fs::rename(converter, folder / "real.exe");
         fs::create_symlink(folder / "real.exe", converter);
       }},
      {"another user's", [&] { ASSERT_EQ(::chown(converter.c_str(), 65534, 65534), 0); }},
      {"a metafile of another's in the way",
       [&] { fs::create_symlink(folder / "elsewhere.wmf", metafile()); }},
  };
  for (const auto& c : cases) {
    // Changing another user's file needs root; without it that case says nothing.
    if (std::string(c.what) == "another user's" && ::geteuid() != 0) continue;
    // What the case before arranged must go first. With the link still there, writeText and chmod
    // would follow it into real.exe. Removing a link leaves its target, so real.exe is removed on
    // its own.
    fs::remove(converter);
    fs::remove(folder / "real.exe");
    fs::remove(metafile());
    placeConverter("printf converted > \"$2\"");
    c.arrange();
    SaveImageJpeg(window, file("page.jpg"));
    EXPECT_TRUE(arguments().empty()) << c.what;
    EXPECT_TRUE(isJpeg(contents(folder / "page.jpg"))) << c.what;
    // The link in the metafile's place points here, so writing through it would have created this
    // file.
    EXPECT_FALSE(fs::exists(folder / "elsewhere.wmf")) << c.what;
  }
}

}  // namespace
}  // namespace vorn
