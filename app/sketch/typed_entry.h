#pragma once
// What the appraiser types instead of aiming the mouse: a length in feet, inches and a
// fraction of an inch, a direction in degrees, minutes and seconds, and the entry line
// that combines them into a move, a turn, a rectangle or a regular polygon. Plain state
// machines over characters; the sketch window feeds them and carries the entry out.

#include <cstdint>
#include <string>

namespace vorn {

// One length being typed: feet, Tab, inches, Tab, numerator, "/", denominator, Tab.
class TDistance {
 public:
  static constexpr std::int32_t kFeet = 4, kInches = 5, kNumerator = 6, kDenominator = 7;
  // The longest length in feet a key may make; a key that goes past it is refused, so
  // that no side runs off the drawing.
  static constexpr double kMaxLength = 1e6;

  TDistance() { Clear(); }
  void Clear();
  bool KeyPress(char ch);
  std::string GetText() const;
  // Feet, with the inches and the fraction of an inch.
  double GetValue() const;

  bool Complete = false;
  bool Changed = false;
  std::int32_t Stage = kFeet;
  std::string Token;
  double Feet = 0, Inches = 0, Numerator = 0, Denominator = 0;

 private:
  double& stageValue();
};

// One direction being typed: degrees, Tab, minutes, Tab, seconds, Tab.
class TAngle {
 public:
  static constexpr std::int32_t kDegrees = 1, kMinutes = 2, kSeconds = 3;

  TAngle() { Clear(); }
  void Clear();
  bool KeyPress(char ch);
  std::string GetText() const;

  bool Complete = false;
  bool Changed = false;
  double Degrees = 0, Minutes = 0, Seconds = 0;
  std::int32_t Stage = kDegrees;
  std::string Token;
};

// The entry line: a first length, then a turn ("L", "R", "I"), an angle, a second
// length after "X" or a side count after "@".
class TCommandLine {
 public:
  // The largest side count a polygon can hold.
  static constexpr std::int32_t kMaxCount = 1001;

  TCommandLine() { Clear(); }
  void Clear();
  bool KeyPress(char ch);
  // 0 nothing usable, 1 rectangle, 2 length and direction, 3 length and turn,
  // 4 length alone, 5 length and side, 6 regular polygon.
  int GetMode() const;
  double GetLength() const;
  double GetSecondLength() const;
  // Degrees; a bare turn means a right angle.
  double GetAngle() const;
  std::string GetText() const;
  // Whether any part accepted a character since the last clear. A refused first key
  // leaves the entry as a length with nothing in it, which the window treats as empty.
  bool SomethingTyped() const;

  std::int32_t Count = 0;
  TAngle Angle;
  TDistance FirstLength;
  TDistance SecondLength;
  std::uint8_t Side = 0;  // 0 none, 1 Left, 2 Right
  bool Interior = false;
  bool FirstOpen = true;
  bool FirstStarted = false;
  bool SecondOpen = false;
  bool TwoLengths = false;
  double FrozenFeet = 0, FrozenInches = 0;
  bool Counting = false;
  std::uint8_t FirstKind = 0;   // 0 nothing yet, 2 length
  std::uint8_t SecondKind = 0;  // 0 nothing, 1 angle, 2 second length, 3 count

 private:
  bool cancelItem();
  bool keyToCount(char ch);
  bool keyToItem(char ch);
};

}  // namespace vorn
