/*
 * Checks the Windows-1252 conversions in both directions, over every byte value and over chosen
 * characters, and then the replacement of input that cannot be converted.
 */
#include "platform/win/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // This holds for the undefined bytes too, because each maps to the control character of its own
  // number and back.
  EXPECT_EQ(win::utf8ToCp1252(win::cp1252ToUtf8(all)), all);
}

TEST(Cp1252, ConvertsBothWays) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\x80", "\u20AC"},  // euro sign
      {"\x81", "\u0081"},  // undefined byte keeps its number
      {"\x93quoted\x94", "\u201Cquoted\u201D"},
      {"\x9F", "\u0178"},
      {"12\xB0 \xBD\x22", "12\u00B0 \u00BD\""},
      {"\xE9", "\u00E9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(win::utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252, ReplacesWhatHasNoByte) {
  EXPECT_EQ(win::utf8ToCp1252("a\u4E2Db"), "a?b");
  EXPECT_EQ(win::utf8ToCp1252("a\U0001F600b", '_'), "a_b");
  EXPECT_EQ(win::utf8ToCp1252("a\xC3"), "a?");          // truncated sequence
  EXPECT_EQ(win::utf8ToCp1252("\xC0\xAF"), "??");       // overlong encoding
  // Each rejected byte is replaced on its own, so one three-byte surrogate gives three question
  // marks.
  EXPECT_EQ(win::utf8ToCp1252("\xED\xA0\x80"), "???");  // surrogate
}

}  // namespace
