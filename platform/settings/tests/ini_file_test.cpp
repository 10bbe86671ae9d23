#include "platform/settings/ini_file.h"

#include <fstream>
#include <sstream>

#include "platform/settings/tests/settings_folder.h"

namespace settings {
namespace {

class Ini : public SettingsFolder {
 protected:
  std::string content() const {
    std::ifstream in(root / "test.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void write(const std::string& text) { std::ofstream(root / "test.ini", std::ios::binary) << text; }
};

TEST_F(Ini, MissingFileSectionOrKeyReadsTheDefault) {
  IniFile ini(root / "test.ini");
  EXPECT_EQ(ini.readString("ImportData", "SketchfileName", "none"), "none");
  write("[ImportData]\nOther=1\n");
  EXPECT_EQ(ini.readString("ImportData", "SketchfileName", "none"), "none");
  EXPECT_EQ(ini.readInteger("Errors", "ErrorCode", -1), -1);
  EXPECT_FALSE(std::filesystem::exists(root / "missing.ini"));
}

TEST_F(Ini, SectionsAndKeysMatchInAnyCase) {
  write("; comment\r\n[ImportData]\r\n  SketchFileName = C:\\a b.vn2 \r\nCount=0x1F\r\n"
        "Neg=-12abc\r\nQuoted=\" padded \"\r\nText=caf\xE9\r\n[windowstates]\r\nTop=5\r\n");
  IniFile ini(root / "test.ini");
  EXPECT_EQ(ini.readString("importdata", "SKETCHFILENAME", ""), "C:\\a b.vn2");
  EXPECT_EQ(ini.readInteger("IMPORTDATA", "count", 0), 31);
  EXPECT_EQ(ini.readInteger("ImportData", "Neg", 0), -12);
  EXPECT_EQ(ini.readString("ImportData", "Quoted", ""), " padded ");
  EXPECT_EQ(ini.readString("ImportData", "Text", ""), "caf\xC3\xA9");
  EXPECT_EQ(ini.readInteger("ImportData", "Text", 9), 9);
  EXPECT_EQ(ini.readInteger("WindowStates", "top", 0), 5);
  EXPECT_EQ(ini.readString("ImportData", "Top", "x"), "x");
}

TEST_F(Ini, AWriteKeepsEveryOtherLine) {
  write("; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  IniFile ini(root / "test.ini");
  ini.writeInteger("a", "X", 10);       // replaces the key's line
  ini.writeString("A", "z", "new");     // joins its section
  ini.writeInteger("C", "flag", 1);     // a new section at the end
  ini.writeString("b", "text", "\xC3\xA9");
  EXPECT_EQ(content(), "; keep me\r\n[A]\r\nX=10\r\nz=new\r\n\r\n[B]\r\ny=2\r\ntext=\xE9\r\n\r\n[C]\r\nflag=1\r\n");
  EXPECT_EQ(ini.readInteger("c", "FLAG", 0), 1);
  EXPECT_EQ(ini.readString("B", "text", ""), "\xC3\xA9");
}

TEST_F(Ini, WritingMakesAMissingFile) {
  IniFile ini(root / "new.ini");
  ini.writeString("Errors", "ErrorMessage", "failed");
  EXPECT_EQ(ini.readString("ERRORS", "errormessage", ""), "failed");
}

}  // namespace
}  // namespace settings
