#include <gtest/gtest.h>

#include <string>

#include "handheld/lists/counted_string.h"
#include "handheld/lists/wide_text.h"

namespace pvfiles {
namespace {

TEST(CountedString, EmptyTextsDifferInTheirBuffer) {
  CountedWideString fromText;
  fromText.AssignText(u"");
  EXPECT_EQ(fromText.Length(), 0);
  ASSERT_NE(fromText.Text(), nullptr);
  EXPECT_EQ(fromText.Text()[0], u'\0');

  CountedWideString empty;
  CountedWideString fromString(u"abc");
  fromString.AssignString(empty);
  EXPECT_EQ(fromString.Length(), 0);
  EXPECT_EQ(fromString.Text(), nullptr);

  CountedNarrowString none(nullptr);
  EXPECT_EQ(none.Text(), nullptr);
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

  CountedWideString bare(u"z");
  CountedWideString copy(bare);
  EXPECT_NE(copy.Text(), bare.Text());
  EXPECT_EQ(std::u16string(copy.Text()), u"z");
}

TEST(WideText, Conversions) {
  EXPECT_EQ(Utf16ToUtf8(u"Caf\u00e9 \U0001F600"), "Caf\xc3\xa9 \xf0\x9f\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("Caf\xc3\xa9 \xf0\x9f\x98\x80"), u"Caf\u00e9 \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace pvfiles
