/*
 * Exercises IniFile against real files in a fresh folder for each test. Where a test needs a file
 * to start from, write() places its raw bytes; an IniFile on the same path then reads or changes
 * them, and content() shows what is on disk. Values go in and out as UTF-8 whatever the file's own
 * encoding, so the tests check returned text and stored bytes separately.
 */
#include "platform/settings/ini_file.h"

#include <fstream>
#include <sstream>

#include "platform/settings/tests/settings_folder.h"

namespace settings {
namespace {

class Ini : public SettingsFolder {
 protected:
  // Binary mode keeps line ends and encoding bytes exactly as stored. A missing file gives an
  // empty string.
  std::string content() const {
    std::ifstream in(root / "test.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces the whole file; the temporary stream closes at the end of the statement, so the bytes
  // are on disk before the next read.
  void write(const std::string& text) {
    std::ofstream(root / "test.ini", std::ios::binary) << text;
  }
};

TEST_F(Ini, MissingFileSectionOrKeyReadsTheDefault) {
  IniFile ini(root / "test.ini");
  EXPECT_EQ(ini.readString("ImportData", "SketchfileName", "none"), "none");
  write("[ImportData]\nOther=1\n");
  // The file and section are there now and only the key is missing; the next check lacks the
  // section as well.
  EXPECT_EQ(ini.readString("ImportData", "SketchfileName", "none"), "none");
  EXPECT_EQ(ini.readInteger("Errors", "ErrorCode", -1), -1);
  EXPECT_FALSE(std::filesystem::exists(root / "missing.ini"));
}

TEST_F(Ini, SectionsAndKeysMatchInAnyCase) {
  // The byte E9 is é in the Windows single-byte encoding and reads back as the UTF-8 pair C3 A9.
  // Count shows a hexadecimal number, Neg a number with letters after it, and Quoted spaces that
  // survive because of the quotes.
  write(
      "; comment\r\n[ImportData]\r\n  SketchFileName = C:\\a b.vn2 \r\nCount=0x1F\r\n"
      "Neg=-12abc\r\nQuoted=\" padded \"\r\nText=caf\xE9\r\n[windowstates]\r\nTop=5\r\n");
  IniFile ini(root / "test.ini");
  EXPECT_EQ(ini.readString("importdata", "SKETCHFILENAME", ""), "C:\\a b.vn2");
  EXPECT_EQ(ini.readInteger("IMPORTDATA", "count", 0), 31);
  EXPECT_EQ(ini.readInteger("ImportData", "Neg", 0), -12);
  EXPECT_EQ(ini.readString("ImportData", "Quoted", ""), " padded ");
  EXPECT_EQ(ini.readString("ImportData", "Text", ""), "caf\xC3\xA9");
  // Text that does not begin with a number gives the default, unlike -12abc, which gives its
  // leading -12.
  EXPECT_EQ(ini.readInteger("ImportData", "Text", 9), 9);
  EXPECT_EQ(ini.readInteger("WindowStates", "top", 0), 5);
  EXPECT_EQ(ini.readString("ImportData", "Top", "x"), "x");
}

TEST_F(Ini, AWriteKeepsEveryOtherLine) {
  write("; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  IniFile ini(root / "test.ini");
  ini.writeInteger("a", "X", 10);    // replaces the key's line
  ini.writeString("A", "z", "new");  // joins its section
  ini.writeInteger("C", "flag", 1);  // a new section at the end
  ini.writeString("b", "text", "\xC3\xA9");
  // The LF ends became CR LF, the replaced line took the caller's spelling X, z went in before the
  // blank line that closes [A], and é was stored as the single byte E9.
  EXPECT_EQ(
      content(),
      "; keep me\r\n[A]\r\nX=10\r\nz=new\r\n\r\n[B]\r\ny=2\r\ntext=\xE9\r\n\r\n[C]\r\nflag=1\r\n");
  EXPECT_EQ(ini.readInteger("c", "FLAG", 0), 1);
  EXPECT_EQ(ini.readString("B", "text", ""), "\xC3\xA9");
}

// The line ends and encodings Windows' profile functions read: a write answers in the
// file's own encoding.
TEST_F(Ini, ReadsEveryLineEndAndUtf16WithItsMark) {
  const std::string lines =
      "[ImportData]|SketchfileName=C:\\a.vn2|Owner=Zo\xC3\xAB \xCE\xA9 \xF0\x9F\x8F\xA0|";
  const auto withEnds = [&](const std::string& end) {
    std::string text;
    for (char c : lines) text += c == '|' ? end : std::string(1, c);
    return text;
  };
  const auto utf16 = [](const std::string& utf8, bool little) {
    std::u16string wide;
    for (std::size_t at = 0; at < utf8.size();) {
      const auto byte = static_cast<unsigned char>(utf8[at]);
      const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      // The lead byte keeps 5, 4 or 3 low bits for lengths 2, 3 and 4; each following byte adds 6
      // more.
      char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
      for (int i = 1; i < length; ++i) code = code << 6 | (utf8[at + std::size_t(i)] & 0x3F);
      at += std::size_t(length);
      if (code >= 0x10000) {
        // Code points above 16 bits become a surrogate pair: U+1F3E0 less 0x10000 is 0xF3E0,
        // giving D83C and DFE0.
        wide += char16_t(0xD800 + ((code - 0x10000) >> 10));
        wide += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        wide += char16_t(code);
      }
    }
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : wide) {
      const char low = char(unit & 0xFF), high = char(unit >> 8);
      bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  // An empty `written` limits a case to the file name check: the CR and LF files hold the owner's
  // UTF-8 bytes with no mark to tell their encoding.
  const struct {
    const char* what;
    std::string file;
    std::string owner;
    std::string written;
  } cases[] = {
      {"CR", withEnds("\r"), "", ""},
      {"LF", withEnds("\n"), "", ""},
      {"UTF-16 LE", utf16(withEnds("\r\n"), true), "Zo\xC3\xAB \xCE\xA9 \xF0\x9F\x8F\xA0",
       utf16(withEnds("\r\n") + "Zip=65801\r\n", true)},
      {"UTF-16 BE", utf16(withEnds("\r"), false), "Zo\xC3\xAB \xCE\xA9 \xF0\x9F\x8F\xA0",
       utf16(withEnds("\r\n") + "Zip=65801\r\n", false)},
  };
  for (const auto& [what, file, owner, written] : cases) {
    SCOPED_TRACE(what);
    write(file);
    IniFile ini(root / "test.ini");
    EXPECT_EQ(ini.readString("importdata", "SketchfileName", ""), "C:\\a.vn2");
    if (!written.empty()) {
      EXPECT_EQ(ini.readString("ImportData", "Owner", ""), owner);
      ini.writeString("ImportData", "Zip", "65801");
      EXPECT_EQ(content(), written);
    }
  }
}

// A value is one value whatever it holds: no control character ends it or starts a line.
TEST_F(Ini, ControlCharactersStayInsideTheirValue) {
  IniFile ini(root / "test.ini");
  ini.writeString("Area1", "Name", "\r\n[Subject]\r\nOwner=X");
  // The literal is split because \x7F1 would be read as one escape, and the length 7 carries the
  // text past its zero byte.
  ini.writeString("Area1", "Code",
                  std::string("G\0L\tA\x7F"
                              "1",
                              7));
  // Each control character becomes one space, so CR LF leaves two and [Subject] stays inside the
  // value of Name.
  EXPECT_EQ(content(), "[Area1]\r\nName=  [Subject]  Owner=X\r\nCode=G L A 1\r\n");
  EXPECT_EQ(ini.readString("Subject", "Owner", "none"), "none");
}

TEST_F(Ini, WritingMakesAMissingFile) {
  IniFile ini(root / "new.ini");
  ini.writeString("Errors", "ErrorMessage", "failed");
  EXPECT_EQ(ini.readString("ERRORS", "errormessage", ""), "failed");
}

}  // namespace
}  // namespace settings
