/*
 * Checks the bounded string functions and the value functions that work through pointers. The
 * string functions write into the caller's own buffer, so the tests fill it with known characters
 * first and also compare bytes beyond the text.
 */
#include "kernel/kvlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Strings, CopyIsBoundedAndClearsTheField) {
  char field[8];
  std::memset(field, 'z', sizeof field);
  kv_strcpy(field, 4, "ABCDEF");
  // With n = 4 at most three characters fit before the terminator; the explicit length makes the
  // comparison include that zero.
  EXPECT_EQ(std::string(field, 4), std::string("ABC\0", 4));
  EXPECT_EQ(field[4], 'z');  // nothing past n is touched

  kv_strcpy(field, 4, nullptr);
  EXPECT_EQ(std::string(field, 4), std::string(4, '\0'));

  std::memset(field, 'z', sizeof field);
  kv_strcpy(field, 0, "AB");
  kv_strcpy(field, -3, "AB");
  // One check covers both calls: a size of 0 or below writes nothing, not even a terminator.
  EXPECT_EQ(field[0], 'z');

  // The two second names are the same routine.
  kv_strcpyvb1(field, 8, "LAYER");
  EXPECT_STREQ(field, "LAYER");
  kv_strcpyvb2(field, 3, "LAYER");
  EXPECT_STREQ(field, "LA");
}

// The field is cleared before the source is read, whatever part of it the
// source shares.
TEST(Strings, CopyFromTheFieldItselfReadsItCleared) {
  char buffer[16] = "ABCDEFGHIJKLMNO";
  kv_strcpy(buffer + 4, 8, buffer + 4);
  EXPECT_EQ(std::string(buffer, 16), std::string("ABCD\0\0\0\0\0\0\0\0MNO\0", 16));

  std::memcpy(buffer, "ABCDEFGHIJKLMNO", 16);
  kv_strcpy(buffer + 4, 8, buffer + 6);
  EXPECT_EQ(std::string(buffer + 4, 8), std::string(8, '\0'));

  std::memcpy(buffer, "ABCDEFGHIJKLMNO", 16);
  // The source starts before the field, at B, C, D; the next byte, index 4, is already cleared and
  // ends the copy after three characters.
  kv_strcpy(buffer + 4, 8, buffer + 1);
  EXPECT_EQ(std::string(buffer, 16), std::string("ABCDBCD\0\0\0\0\0MNO\0", 16));
}

TEST(Strings, FillCompareLengthConcatenate) {
  char field[6] = "abcde";
  kv_strfill(field, 3, '-');
  EXPECT_STREQ(field, "---de");
  kv_strfill(field, 0, 'x');
  EXPECT_STREQ(field, "---de");

  // Equality gives 1, the reverse of strcmp, and null equals nothing, not even null.
  EXPECT_EQ(kv_strcmp("Layer", "Layer"), 1);
  EXPECT_EQ(kv_strcmp("Layer", "LAYER"), 0);
  EXPECT_EQ(kv_strcmp(nullptr, nullptr), 0);
  EXPECT_EQ(kv_strcmp("a", nullptr), 0);

  EXPECT_EQ(kv_strlen("four"), 4);
  EXPECT_EQ(kv_strlen(nullptr), 0);

  char text[16] = "DIM";
  EXPECT_EQ(kv_strcat(text, "STYLE"), 8);
  EXPECT_STREQ(text, "DIMSTYLE");
  EXPECT_EQ(kv_strcat(text, nullptr), 0);
  EXPECT_EQ(kv_strcat(nullptr, "x"), 0);
  EXPECT_STREQ(text, "DIMSTYLE");
}

TEST(Strings, MakeFitsATextToAField) {
  struct Case {
    const char* text;
    int n, mode, result;
    const char* after;
  };
  // The result is the smaller of the text's length and n, even where less text is left: "AB CD"
  // gives 5 but leaves AB. Mode 1 pads with blanks to n - 1 characters, while mode 0 cuts at n and
  // then at the first blank.
  const Case cases[] = {
      {"AB CD", 10, 0, 5, "AB"},     {"AB", 5, 1, 2, "AB  "},
      {"ABCDEFG", 5, 1, 5, "ABCDE"},  // longer than n: cut after n
      {"ABCDE", 5, 1, 5, "ABCD"},     // length n: cut after n - 1
      {"ABCD", 5, 1, 4, "ABCD"},      // length n - 1
      {"", 3, 1, 0, "  "},           {"ABCDEFG", 4, 0, 4, "ABCD"},
      {"AB CDEFG", 4, 0, 4, "AB"},   {"ABC DE", 2, 7, 2, "AB"},
      {"ABC", 0, 1, 0, ""},
  };
  for (const auto& c : cases) {
    char text[32];
    std::strcpy(text, c.text);
    EXPECT_EQ(kv_strmake(text, c.n, c.mode), c.result) << c.text << " " << c.n << " " << c.mode;
    EXPECT_STREQ(text, c.after) << c.text << " " << c.n << " " << c.mode;
  }
  EXPECT_EQ(kv_strmake(nullptr, 5, 1), 0);
}

TEST(Values, StoreAndReadThroughPointers) {
  double d = 0;
  int32_t l = 0;
  EXPECT_EQ(kv_set_doublevb(&d, 2.5), 2.5);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(kv_get_doublevb(&d), 2.5);
  EXPECT_EQ(kv_set_longvb(&l, -7), -7);
  EXPECT_EQ(kv_get_longvb(&l), -7);

  // Null gives 0, not the value passed, so storing a 0 returns the same.
  EXPECT_EQ(kv_set_doublevb(nullptr, 2.5), 0.0);
  EXPECT_EQ(kv_set_longvb(nullptr, 9), 0);
  EXPECT_EQ(kv_get_doublevb(nullptr), 0.0);
  EXPECT_EQ(kv_get_longvb(nullptr), 0);
}

}  // namespace
