// Group pairs in every line-end form, long lines, and the writers' forms.

#include "database/dxf/dxf_io.h"
#include "database/dxf/dxf_internal.h"
#include "database/dxf/tests/dxf_fixture.h"
#include "database/dxf/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using dxftest::OpenDxf;
using dxftest::printed;

TEST(DxfGroupPairs, LineEndsAndCodes) {
  struct Case {
    std::string text;
    int32_t code;
    const char* value;
  };
  const Case cases[] = {
      {"  0\r\nENDSEC\r\n", 0, "ENDSEC"},
      {"0\nENDSEC\n", 0, "ENDSEC"},
      {"999\nENDSEC", 999, "ENDSEC"},
      {"  0\r\r\nENDSEC\r\r\n", 0, "ENDSEC"},
      {"ABC\n  lead and inner  \n", 0, "  lead and inner  "},
      {"\n\n", 0, ""},
      {"-12x\nV\n", -12, "V"},
  };
  for (const auto& c : cases) {
    OpenDxf dxf(c.text);
    int32_t code = -1;
    char value[256];
    EXPECT_EQ(kv_dxfi_read_grpval(dxf.get(), &code, value), 0) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_STREQ(value, c.value) << c.text;
  }
}

TEST(DxfGroupPairs, FileEndingAfterACodeKeepsTheCode) {
  OpenDxf dxf("  8\n");
  int32_t code = -1;
  char value[256];
  EXPECT_EQ(kv_dxfi_read_grpval(dxf.get(), &code, value), 1);
  EXPECT_EQ(code, 8);
  EXPECT_STREQ(value, "  8");
  EXPECT_EQ(kv_dxfi_read_grpval(dxf.get(), &code, value), 1);
  EXPECT_EQ(code, 8);
}

// Lines of 255 characters and more stay whole: the pairs after them stay in
// step, and 255 characters of the value are kept.
TEST(DxfGroupPairs, LongLinesStayInStep) {
  for (const size_t length : {254u, 255u, 300u, 100000u}) {
    const std::string long_value(length, 'x');
    OpenDxf dxf("1\r\n" + long_value + "\r\n8\r\nWALLS\r\n");
    int32_t code = -1;
    char value[256];
    ASSERT_EQ(kv_dxfi_read_grpval(dxf.get(), &code, value), 0);
    EXPECT_EQ(std::string(value), long_value.substr(0, 255)) << length;
    ASSERT_EQ(kv_dxfi_read_grpval(dxf.get(), &code, value), 0);
    EXPECT_EQ(code, 8) << length;
    EXPECT_STREQ(value, "WALLS");
  }
}

// Lines of blanks, letters, carriage returns and NULs, read into buffers short
// and long, give what cutting each line to the buffer and trimming its text gives.
TEST(DxfGroupPairs, ReadLinesAsTheirTrimmedText) {
  std::mt19937 random(140);
  constexpr char kAlphabet[] = {'A', ' ', '\r', '\0'};
  std::vector<std::string> lines(400);
  std::string text;
  for (std::string& line : lines) {
    line.resize(random() % 12);
    for (char& c : line) c = kAlphabet[random() % std::size(kAlphabet)];
    text += line + '\n';
  }
  text.pop_back();
  for (const int size : {1, 2, 8, 256}) {
    OpenDxf dxf(text);
    for (const std::string& line : lines) {
      std::string expected = line.substr(0, static_cast<size_t>(size - 1));
      kv_dxfi_trim_line(expected.data());
      std::vector<char> buffer(static_cast<size_t>(size), 'x');
      ASSERT_TRUE(kv::dxf::readLine(dxf.get(), buffer.data(), size));
      EXPECT_STREQ(buffer.data(), expected.c_str()) << size;
    }
    char rest[8];
    EXPECT_FALSE(kv::dxf::readLine(dxf.get(), rest, sizeof rest));
  }
}

TEST(DxfGroupPairs, OpenModesAndPositioning) {
  dxftest::Folder folder;
  const std::string name = folder.write("a.dxf", "0\nEOF\n");
  EXPECT_EQ(kv_dxf_open(name.c_str(), 6), nullptr);
  EXPECT_EQ(kv_dxf_open((folder.path() + "/missing.dxf").c_str(), 0), nullptr);
  EXPECT_EQ(kv_dxf_close(nullptr), 0);
  FILE* file = kv_dxf_open(name.c_str(), 0);
  ASSERT_NE(file, nullptr);
  int32_t code = -1;
  char value[256];
  EXPECT_EQ(kv_dxf_eof(file), 0);
  EXPECT_EQ(kv_dxfi_read_grpval(file, &code, value), 1);
  EXPECT_EQ(kv_dxf_bof(file), 0);
  EXPECT_EQ(kv_dxfi_read_grpval(file, &code, value), 0);
  EXPECT_STREQ(value, "EOF");
  EXPECT_EQ(kv_dxf_close(file), 0);
}

// A file of AC1021 on is turned from UTF-8 piece by piece as it is read.
// Wherever a piece ends, inside a character of any length or inside bytes
// that are no UTF-8, the stream gives what turning the whole file gives, and
// it positions as a file holding that text would.
TEST(DxfGroupPairs, NewerFilesReadAndPositionAsTheirTurnedText) {
  // An odd length, so that over a megabyte the pieces end at every byte of it.
  const std::string unit = "\xE2\x82\xAC\xCE\xA9\xC3(\xF0\x9F\x8F\xA0\xE2\x82\xFFx";
  std::string whole = "  9\n$ACADVER\n  1\nAC1027\n  1\n";
  while (whole.size() < (1 << 20) + 100000) whole += unit;
  whole += "\n  0\nEOF\n";
  std::string turned;
  kv::dxf::appendEngineText(whole, whole.size(), turned);
  ASSERT_NE(turned, whole);

  dxftest::Folder folder;
  FILE* file = kv_dxf_open(folder.write("new.dxf", whole).c_str(), 0);
  ASSERT_NE(file, nullptr);
  std::string read(turned.size() + 1, '\0');
  read.resize(std::fread(read.data(), 1, read.size(), file));
  ASSERT_EQ(read.size(), turned.size());
  const auto [differs, _] = std::mismatch(read.begin(), read.end(), turned.begin());
  EXPECT_EQ(differs, read.end()) << "first difference at " << differs - read.begin();
  EXPECT_EQ(std::ftell(file), static_cast<long>(turned.size()));

  auto readAt = [&](long at) {
    std::string text(100, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    return text == turned.substr(at, 100) && std::ftell(file) == at + 100;
  };
  EXPECT_EQ(kv_dxf_bof(file), 0);
  EXPECT_TRUE(readAt(0));
  const long middle = static_cast<long>(turned.size() / 2) + 3;
  ASSERT_EQ(std::fseek(file, middle, SEEK_SET), 0);
  EXPECT_TRUE(readAt(middle));
  ASSERT_EQ(std::fseek(file, -200000, SEEK_CUR), 0);
  EXPECT_TRUE(readAt(middle - 200000 + 100));
  EXPECT_NE(std::fseek(file, -1, SEEK_SET), 0);
  EXPECT_EQ(std::ftell(file), middle - 200000 + 200);
  EXPECT_EQ(kv_dxf_eof(file), 0);
  EXPECT_EQ(std::ftell(file), static_cast<long>(turned.size()));
  EXPECT_EQ(std::fgetc(file), EOF);
  EXPECT_EQ(kv_dxf_close(file), 0);
}

TEST(DxfGroupPairs, PutGroupValue) {
  EXPECT_EQ(kv_dxfo_put_grpval(nullptr, 8, "0"), 1);
  EXPECT_EQ(printed([](FILE* f) { kv_dxfo_put_grpval(f, 8, "0"); }), "  8\r\n0\r\n");
  EXPECT_EQ(printed([](FILE* f) { kv_dxfo_put_grpval(f, 2, ""); }), "  2\r\n\r\n");
  EXPECT_EQ(printed([](FILE* f) { kv_dxfo_put_grpval(f, 1001, "APP"); }), "1001\r\nAPP\r\n");
}

TEST(DxfGroupPairs, OutputColours) {
  const int32_t cases[][2] = {{9008, 0}, {9000, 252}, {9003, 54}, {9007, 253}, {5, 5}, {256, 256}};
  for (const auto& c : cases) EXPECT_EQ(kv_dxfo_map_color(c[0]), c[1]) << c[0];
}

}  // namespace
