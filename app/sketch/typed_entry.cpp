// The typed entry line: lengths, directions and their combination, character by character.

#include "app/sketch/typed_entry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace vorn {
namespace {

// Builds lengths, angles and a side count from one key at a time and reads them back as numbers
// and as display text. TCommandLine sends a key to its control letters or to the item now open,
// and that item either moves to its next stage or tries the key on the end of its token. A refused
// key leaves token and value as they were, so the number held is the last one that could be read.
// The flags set along the way decide which mode, length and angle the getters report, so Clear has
// to run before a new entry starts.
constexpr char kTab = 9, kBackspace = 8, kEscape = 27;

// The whole token as a number, "." its decimal point whatever the locale; a sign only
// in front and after the exponent's "e".
std::optional<double> toNumber(const std::string& token) {
  std::string_view text = token;
  // std::from_chars takes no leading plus, so one is dropped here. A second sign or a minus after
  // it is refused, which keeps values from going negative.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  // std::from_chars would also read words such as "inf" and "nan"; letting through digits, point,
  // sign and exponent characters alone keeps them out.
  for (char ch : text)
    if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.' && ch != 'e' && ch != 'E' &&
        ch != '+' && ch != '-')
      return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "5." passes as 5, while "1e" stops after the 1 and is
  // refused.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// General format, up to 15 significant digits, no trailing zeros.
std::string format(double value) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return std::string(text, result.ptr);
}

// Appends the key to the token and takes the number it then reads; a token that
// reads as no number stays as it was.
bool numberEntry(std::string& token, double& value, char ch) {
  const std::optional<double> number = toNumber(token + ch);
  if (!number) return false;
  token += ch;
  value = *number;
  return true;
}

}  // namespace

void TDistance::Clear() {
  Stage = kFeet;
  Complete = Changed = false;
  Feet = Inches = Numerator = Denominator = 0;
  Token.clear();
}

double& TDistance::stageValue() {
  switch (Stage) {
    case kInches: return Inches;
    case kNumerator: return Numerator;
    case kDenominator: return Denominator;
    default: return Feet;
  }
}

// Handles a separator first, then a leading point, then a digit of the current stage. The keys 12
// Tab 6 Tab 1 / 2 Tab run through the four stages and give 12 + (6 + 1/2) / 12, about 12.54 feet.
bool TDistance::KeyPress(char ch) {
  const bool nextStage = ((ch == kTab || ch == '\'') && (Stage == kFeet || Stage == kInches)) ||
                         ((ch == '/' || ch == '"') && Stage == kNumerator) ||
                         ((ch == kTab || ch == '"') && Stage == kDenominator);
  if (nextStage) {
    Token.clear();
    // The end of the denominator wraps the stage back to feet, so Complete is what tells a
    // finished length from one just begun.
    if (Stage == kDenominator) {
      Stage = kFeet;
      Complete = true;
    } else {
      ++Stage;
    }
    Changed = true;
    return true;
  }
  // A point alone reads as no number, so a leading one is stored as "0." and a following 5 makes
  // "0.5". Other non-digits cannot start a length.
  if (Stage == kFeet && Token.empty() && !std::isdigit(static_cast<unsigned char>(ch))) {
    if (ch != '.') return false;
    Feet = 0;
    Token = "0.";
    Changed = true;
    return true;
  }
  double& value = stageValue();
  const std::string token = Token;
  const double before = value;
  if (!numberEntry(Token, value, ch)) return false;
  // The limit is checked on the total in feet, after the key has been applied, so both token and
  // value must be put back. With 1000000 feet typed, an inch digit of 1 is refused, since the sum
  // passes the limit.
  if (std::fabs(GetValue()) > kMaxLength) {
    Token = token;
    value = before;
    return false;
  }
  Changed = true;
  return true;
}

std::string TDistance::GetText() const {
  // The token "0." is shown as typed, because formatting its value would hide the point the user
  // has just entered.
  if (Stage == kFeet && !Complete) return Token == "0." ? Token + " '" : format(Feet) + "'";
  std::string text = format(Feet) + "' " + format(Inches) + "\"";
  if (Stage >= kNumerator) text += " & " + format(Numerator);
  if (Stage == kDenominator) text += "/" + (Denominator != 0 ? format(Denominator) : std::string());
  return text;
}

double TDistance::GetValue() const {
  // A denominator not yet typed is 0; the fraction then counts as nothing instead of dividing by
  // zero.
  const double fraction = Denominator != 0 ? Numerator / Denominator : 0;
  return Feet + (Inches + fraction) / 12;
}

void TAngle::Clear() {
  Stage = kDegrees;
  Complete = Changed = false;
  Degrees = Minutes = Seconds = 0;
  Token.clear();
}

// Tab or an apostrophe closes degrees, minutes and seconds in turn; after seconds the stage wraps
// to degrees and Complete is set. Clearing the token makes the next digit start a new number: 45
// Tab 30 holds 45 degrees and 30 minutes.
bool TAngle::KeyPress(char ch) {
  if (ch == kTab || ch == '\'') {
    if (Stage == kSeconds) {
      Stage = kDegrees;
      Complete = true;
    } else {
      ++Stage;
    }
    Token.clear();
    Changed = true;
    return true;
  }
  Changed = true;
  double& value = Stage == kDegrees ? Degrees : Stage == kMinutes ? Minutes : Seconds;
  if (numberEntry(Token, value, ch)) return true;
  if (Stage != kDegrees) Changed = false;
  return false;
}

std::string TAngle::GetText() const {
  if (Stage == kDegrees && !Complete) return format(Degrees) + "d ";
  std::string text = format(Degrees) + "d " + format(Minutes) + "'";
  if (Stage == kSeconds || Complete) text += " " + format(Seconds) + "\"";
  return text;
}

void TCommandLine::Clear() {
  Count = 0;
  Side = 0;
  Interior = FirstStarted = SecondOpen = TwoLengths = Counting = false;
  FirstOpen = true;
  FrozenFeet = FrozenInches = 0;
  FirstKind = SecondKind = 0;
  Angle.Clear();
  FirstLength.Clear();
  SecondLength.Clear();
}

bool TCommandLine::SomethingTyped() const {
  return FirstLength.Changed || SecondLength.Changed || Angle.Changed;
}

// The control letters count only once something has been typed; before that they go to the open
// item like any other key. "12R45" makes a length of 12, Side 2 and an angle of 45, which GetMode
// reports as 3.
bool TCommandLine::KeyPress(char ch) {
  if (ch == kEscape || ch == kBackspace) return cancelItem();
  if (SomethingTyped()) {
    switch (ch) {
      case 'I':
      case 'i':
        Interior = true;
        FirstOpen = false;
        return true;
      case 'L':
      case 'l':
      case 'R':
      case 'r':
        Side = (ch == 'L' || ch == 'l') ? 1 : 2;
        FirstOpen = false;
        SecondKind = 1;
        return true;
      case 'X':
      case 'x':
      case '*':
        if (FirstKind != 2) return false;
        TwoLengths = true;
        // The first length is copied when X is pressed, and GetLength reads the copy from then on:
        // 12 Tab 6 X gives 12 + 6/12 = 12.5.
        FrozenFeet = FirstLength.Feet;
        FrozenInches = FirstLength.Inches;
        FirstOpen = false;
        FirstStarted = true;
        return true;
      case '@':
        if (FirstKind != 2) return false;
        Counting = true;
        FirstOpen = false;
        FirstStarted = true;
        SecondKind = 3;
        // The count has no opening step of its own, so the second item is opened here and the next
        // digit goes straight to keyToCount. After X it is the next key that opens the second
        // length.
        SecondOpen = true;
        return true;
      default: break;
    }
  }
  return keyToItem(ch);
}

// Esc and Backspace take back the last item: the second one when it has a key, else
// the first.
bool TCommandLine::cancelItem() {
  if (SecondOpen) {
    SecondOpen = false;
    SecondKind = 0;
    SecondLength.Clear();
    Angle.Clear();
    if (FirstKind == 0) FirstLength.Clear();
  } else {
    if (FirstKind == 2)
      FirstLength.Clear();
    else
      Angle.Clear();
    FirstKind = 0;
  }
  TwoLengths = false;
  Counting = false;
  return true;
}

// While the first item is open, keys build the first length; later ones open and then fill the
// second item. A Tab with nothing typed is refused, and any later Tab marks the first length as
// started.
bool TCommandLine::keyToItem(char ch) {
  if (FirstOpen) {
    if (FirstStarted) {
      if (FirstKind != 2 || !FirstLength.KeyPress(ch)) return false;
      // Finishing the fraction with Tab closes the first length and makes an angle the expected
      // second item, so the following digits are read as degrees.
      if (FirstLength.Complete) {
        SecondKind = 1;
        FirstOpen = false;
      }
      return true;
    }
    if (ch == kTab) {
      if (!SomethingTyped()) return false;
      FirstStarted = true;
    }
    FirstKind = 2;
    return FirstLength.KeyPress(ch);
  }
  if (!SecondOpen) {
    SecondOpen = true;
    if (TwoLengths) {
      SecondKind = 2;
      return SecondLength.KeyPress(ch);
    }
    SecondKind = 1;
    return Angle.KeyPress(ch);
  }
  switch (SecondKind) {
    case 1: return Angle.KeyPress(ch);
    case 2: return SecondLength.KeyPress(ch);
    case 3: return keyToCount(ch);
    default: return false;
  }
}

// A count a polygon cannot hold is refused like a key that makes no number.
bool TCommandLine::keyToCount(char ch) {
  // The digit is added to the decimal text of the count: 0 and "6" read as "06", which is 6. After
  // 100, a 1 gives 1001 and is accepted, while a 2 gives 1002 and is refused.
  const std::string text = std::to_string(Count) + ch;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > kMaxCount) return false;
  Count = static_cast<std::int32_t>(value);
  return true;
}

// The order of the tests matters: Counting and TwoLengths can both be set, and the count then
// wins. Side separates the last two pairs, so "12" alone is 4 and "12L" is 3.
int TCommandLine::GetMode() const {
  if (Counting) return 6;
  if (TwoLengths) return 1;
  if (FirstKind == 0) return 0;
  if (SecondKind == 1) return Side == 0 ? 2 : 3;
  return Side == 0 ? 4 : 5;
}

double TCommandLine::GetLength() const {
  return TwoLengths ? FrozenFeet + FrozenInches / 12 : FirstLength.GetValue();
}

double TCommandLine::GetSecondLength() const { return TwoLengths ? SecondLength.GetValue() : 0; }

double TCommandLine::GetAngle() const {
  if (TwoLengths) return 0;
  const double angle = Angle.Degrees + Angle.Minutes / 60 + Angle.Seconds / 3600;
  // An angle typed as 0 stays 0, because Changed is set; with no angle typed the result is 90. 45
  // degrees and 30 minutes give 45.5.
  return angle == 0 && !Angle.Changed ? 90 : angle;
}

std::string TCommandLine::GetText() const {
  if (FirstKind == 0) return "";
  std::string text = FirstLength.GetText();
  if (Counting) {
    text += " @ " + std::to_string(Count);
  } else if (TwoLengths) {
    text += " X " + SecondLength.GetText();
  } else if (SecondKind == 1) {
    if (Angle.Changed) text += " < " + Angle.GetText();
    if (Interior) text += " Interior";
  }
  if (Side == 1) text += " Left";
  if (Side == 2) text += " Right";
  return " " + text + " ";
}

}  // namespace vorn
