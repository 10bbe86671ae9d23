// The entry line over typed keys: what each sequence means and how it reads.

#include "app/sketch/typed_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// Feeds keys one character at a time to a fresh TCommandLine and checks what it reports
// afterwards: which keys were refused, the mode, the sizes, the angle, the count and the shown
// text. A table drives one parameterised test, with the whole key sequence in a row going through
// the same entry, so a later key is judged by what the earlier ones built up. Separate tests cover
// a refused first key and Clear, and TDistance and TAngle are typed into directly, without the
// entry around them.
constexpr char kTabChar = 9, kEscChar = 27, kBackChar = 8;

struct Typed {
  std::string keys;
  int mode;
  double length;
  double secondLength;
  double angle;
  int count;
  std::string text;
  // Must be as long as keys, because the test builds its own string with one letter for each key
  // and compares the two whole.
  std::string refused;  // one letter per key: "y" refused, "n" accepted
};

// Nine keys for ten feet, six and a half inches. The tabs end the feet, the inches and the
// fraction in turn, so whatever a row appends after the last tab starts a new part, such as the 3
// that reads as an angle.
const std::string kHalfInch = std::string("10") + kTabChar + "6" + kTabChar + "1/2" + kTabChar;
constexpr double kTenFeetSixAndAHalf = 10 + 6.5 / 12;

class TypedEntry : public testing::TestWithParam<Typed> {};

TEST_P(TypedEntry, KeysGiveModeSizesAndText) {
  const Typed& typed = GetParam();
  TCommandLine entry;
  std::string refused;
  for (char key : typed.keys) refused += entry.KeyPress(key) ? 'n' : 'y';
  EXPECT_EQ(refused, typed.refused);
  EXPECT_EQ(entry.GetMode(), typed.mode);
  EXPECT_DOUBLE_EQ(entry.GetLength(), typed.length);
  EXPECT_DOUBLE_EQ(entry.GetSecondLength(), typed.secondLength);
  EXPECT_DOUBLE_EQ(entry.GetAngle(), typed.angle);
  EXPECT_EQ(entry.Count, typed.count);
  EXPECT_EQ(entry.GetText(), typed.text);
}

// The angle is 90 until one is typed, except in the rows with two lengths, which expect 0. Minutes
// count as sixtieths: 45, tab, 30 gives 45 + 30/60 = 45.5. Counts are cut off by refusing the
// digit that would go too far: 1001 is taken, a further 0 after it is refused, and 1002 stops at
// 100 because its 2 is refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedEntry,
    testing::Values(
        Typed{"12", 4, 12, 0, 90, 0, " 12' ", "nn"}, Typed{".5", 4, 0.5, 0, 90, 0, " 0.5' ", "nn"},
        Typed{".", 4, 0, 0, 90, 0, " 0. ' ", "n"},
        Typed{kHalfInch, 2, kTenFeetSixAndAHalf, 0, 90, 0, " 10' 6\" ", "nnnnnnnnn"},
        Typed{kHalfInch + "3", 2, kTenFeetSixAndAHalf, 0, 3, 0, " 10' 6\" < 3d  ", "nnnnnnnnnn"},
        Typed{"10L", 3, 10, 0, 90, 0, " 10' Left ", "nnn"},
        Typed{"10L45", 3, 10, 0, 45, 0, " 10' < 45d  Left ", "nnnnn"},
        Typed{"10r", 3, 10, 0, 90, 0, " 10' Right ", "nnn"},
        Typed{"10L45\t30", 3, 10, 0, 45.5, 0, " 10' < 45d 30' Left ", "nnnnnnnn"},
        Typed{"10X5", 1, 10, 5, 0, 0, " 10' X 5' ", "nnnn"},
        Typed{"10*5", 1, 10, 5, 0, 0, " 10' X 5' ", "nnnn"},
        Typed{"10@6", 6, 10, 0, 90, 6, " 10' @ 6 ", "nnnn"},
        Typed{kHalfInch + "X5", 1, 10.5, 5, 0, 0, " 10' 6\" X 5' ", "nnnnnnnnnnn"},
        Typed{kHalfInch + "@6", 6, kTenFeetSixAndAHalf, 0, 90, 6, " 10' 6\" @ 6 ", "nnnnnnnnnnn"},
        Typed{"X", 4, 0, 0, 90, 0, " 0' ", "y"}, Typed{"@", 4, 0, 0, 90, 0, " 0' ", "y"},
        Typed{"L", 4, 0, 0, 90, 0, " 0' ", "y"}, Typed{"\t", 0, 0, 0, 90, 0, "", "y"},
        Typed{"1a+- 2", 4, 12, 0, 90, 0, " 12' ", "nyyyyn"},
        Typed{std::string("10X5") + kEscChar, 4, 10, 0, 90, 0, " 10' ", "nnnnn"},
        Typed{std::string("10X5") + kEscChar + kEscChar, 0, 0, 0, 90, 0, "", "nnnnnn"},
        Typed{std::string("10L45") + kBackChar, 5, 10, 0, 90, 0, " 10' Left ", "nnnnnn"},
        Typed{std::string("10") + kTabChar + "6" + kTabChar + "1/0", 4, 10.5, 0, 90, 0,
              " 10' 6\" & 1/ ", "nnnnnnnn"},
        Typed{std::string("10") + kTabChar + "6" + kTabChar + "1'", 4, 10.5, 0, 90, 0,
              " 10' 6\" & 1 ", "nnnnnny"},
        Typed{"10'6'1/2\"", 4, kTenFeetSixAndAHalf, 0, 90, 0, " 10' 6\" ", "nnnnnnnnn"},
        Typed{"10@1001", 6, 10, 0, 90, 1001, " 10' @ 1001 ", "nnnnnnn"},
        Typed{"10@10010", 6, 10, 0, 90, 1001, " 10' @ 1001 ", "nnnnnnny"},
        Typed{"10@1002", 6, 10, 0, 90, 100, " 10' @ 100 ", "nnnnnny"},
        Typed{"10@a", 6, 10, 0, 90, 0, " 10' @ 0 ", "nnny"},
        Typed{"10I", 4, 10, 0, 90, 0, " 10' ", "nnn"},
        Typed{"10LI30", 3, 10, 0, 30, 0, " 10' < 30d  Interior Left ", "nnnnnn"}));

// A refused first key makes a length with nothing in it: the mode says a length, but
// nothing counts as typed, so the window can treat the entry as empty.
TEST(TypedEntryState, RefusedFirstKeyLeavesNothingTyped) {
  TCommandLine entry;
  EXPECT_FALSE(entry.KeyPress('R'));
  EXPECT_EQ(entry.GetMode(), 4);
  EXPECT_FALSE(entry.SomethingTyped());
  EXPECT_TRUE(entry.KeyPress('7'));
  EXPECT_TRUE(entry.SomethingTyped());
  EXPECT_DOUBLE_EQ(entry.GetLength(), 7);
}

TEST(TypedEntryState, ClearStartsOver) {
  TCommandLine entry;
  // Typed as far as a turn with an angle, so that Clear has more than a plain length to remove.
  for (char key : std::string("10L45")) entry.KeyPress(key);
  entry.Clear();
  EXPECT_EQ(entry.GetMode(), 0);
  EXPECT_EQ(entry.GetText(), "");
  EXPECT_FALSE(entry.SomethingTyped());
  EXPECT_TRUE(entry.FirstOpen);
}

TEST(TypedEntryParts, DistanceAndAngleRead) {
  TDistance length;
  for (char key : std::string("3\t4\t5/8")) EXPECT_TRUE(length.KeyPress(key));
  EXPECT_EQ(length.GetText(), "3' 4\" & 5/8");
  EXPECT_DOUBLE_EQ(length.GetValue(), 3 + (4 + 5.0 / 8) / 12);
  // The fraction already has its slash, so a second one is refused, and the part being typed still
  // holds the 8 entered after the first.
  EXPECT_FALSE(length.KeyPress('/'));
  EXPECT_EQ(length.Token, "8");

  TAngle angle;
  // The third tab ends the seconds, and with no part left to type the angle counts as complete.
  for (char key : std::string("12\t30\t15\t")) EXPECT_TRUE(angle.KeyPress(key));
  EXPECT_TRUE(angle.Complete);
  EXPECT_EQ(angle.GetText(), "12d 30' 15\"");
  TAngle minutes;
  minutes.KeyPress('\t');
  EXPECT_TRUE(minutes.Changed);
  minutes.Changed = false;
  EXPECT_FALSE(minutes.KeyPress('x')) << "a refused minute clears the changed flag";
  EXPECT_FALSE(minutes.Changed);
  TAngle degrees;
  EXPECT_FALSE(degrees.KeyPress('x'));
  EXPECT_TRUE(degrees.Changed) << "a refused degree keeps it";
}

}  // namespace
}  // namespace vorn
