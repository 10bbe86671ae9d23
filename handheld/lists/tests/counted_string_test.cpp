/*
 * Checks how counted strings tell an empty buffer from no buffer, how they append, and how module
 * paths and texts are converted. The string cases compare pointers as well as characters, because
 * a null Text() and an empty one are different results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "handheld/lists/counted_string.h"
#include "handheld/lists/wide_text.h"
#include "platform/settings/locations.h"

namespace pvfiles {
namespace {

TEST(CountedString, EmptyTextsDifferInTheirBuffer) {
  CountedWideString fromText;
  fromText.AssignText(u"");
  EXPECT_EQ(fromText.Length(), 0);
  // An ASSERT, since the next line reads through the pointer.
  ASSERT_NE(fromText.Text(), nullptr);
  EXPECT_EQ(fromText.Text()[0], u'\0');

  // Assigning an empty string object leaves no buffer, whereas the empty text above left one that
  // holds just the NUL.
  CountedWideString empty;
  CountedWideString fromString(u"abc");
  fromString.AssignString(empty);
  EXPECT_EQ(fromString.Length(), 0);
  EXPECT_EQ(fromString.Text(), nullptr);

  CountedNarrowString none(nullptr);
  EXPECT_EQ(none.Text(), nullptr);
  none.AssignChar('q');
  EXPECT_STREQ(none.Text(), "q");
  EXPECT_EQ(none.Length(), 1);
}

TEST(CountedString, AppendJoinsAndANullTextKeeps) {
  CountedNarrowString narrow("xy");
  narrow.Append("abc");
  EXPECT_STREQ(narrow.Text(), "xyabc");
  EXPECT_EQ(narrow.Length(), 5);
  narrow.Append(nullptr);
  EXPECT_STREQ(narrow.Text(), "xyabc");

  CountedWideString wide(u"xy");
  wide.Append(nullptr);
  EXPECT_EQ(std::u16string(wide.Text()), u"xy");
  wide.AppendString(CountedWideString(u"abc"));
  EXPECT_EQ(std::u16string(wide.Text()), u"xyabc");
  EXPECT_EQ(wide.Length(), 5);
  wide.AppendString(CountedWideString());
  EXPECT_EQ(wide.Length(), 5);

  CountedWideString bare;
  bare.AppendString(CountedWideString(u"z"));
  EXPECT_EQ(std::u16string(bare.Text()), u"z");
  CountedWideString copy(bare);
  // A copy needs a buffer of its own, so the pointers must differ while the characters agree.
  EXPECT_NE(copy.Text(), bare.Text());
  EXPECT_EQ(std::u16string(copy.Text()), u"z");
}

TEST(CountedString, FindLastWideChar) {
  const char16_t* text = u"a\\b\\c";
  // The units are a, backslash, b, backslash, c, which puts the last backslash at index 3.
  EXPECT_EQ(FindLastWideChar(text, u'\\'), text + 3);
  EXPECT_EQ(FindLastWideChar(text, u'x'), nullptr);
  EXPECT_EQ(FindLastWideChar(nullptr, u'x'), nullptr);
}

TEST(CountedString, ModuleDirectoryCutsAtTheLastBackslash) {
  std::unique_ptr<CountedWideString> dir(DirectoryOfModule("C:\\Program Files\\Host\\host.exe"));
  EXPECT_EQ(std::u16string(dir->Text()), u"C:\\Program Files\\Host");
  // Without a backslash there is nothing to cut, so the name comes back whole.
  std::unique_ptr<CountedWideString> bare(DirectoryOfModule("host.exe"));
  EXPECT_EQ(std::u16string(bare->Text()), u"host.exe");
  // The byte E9 is Windows-1252 for U+00E9, so the path must be converted from that code page and
  // not from UTF-8.
  std::unique_ptr<CountedWideString> accented(DirectoryOfModule("C:\\Caf\xe9\\host.exe"));
  EXPECT_EQ(std::u16string(accented->Text()), u"C:\\Caf\u00e9");

  settings::overrideLocations("/tmp/handheld-module-dir");
  std::unique_ptr<CountedWideString> program(ModuleDirectory());
  // An EXPECT lets the test go on after a mismatch and lift the override below.
  EXPECT_EQ(Utf16ToUtf8(program->Text()), settings::dataFolder().string());
  settings::overrideLocations(std::nullopt);
}

TEST(WideText, Conversions) {
  EXPECT_EQ(Utf16ToUtf8(u"Caf\u00e9 \U0001F600"), "Caf\xc3\xa9 \xf0\x9f\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("Caf\xc3\xa9 \xf0\x9f\x98\x80"), u"Caf\u00e9 \U0001F600");
  // A high surrogate with no partner comes out as U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xef\xbf\xbd");
  EXPECT_EQ(Cp1252ToUtf16("\x80"), u"\u20ac");
}

}  // namespace
}  // namespace pvfiles
