// The prompts of a keyed deed call, what each state takes, and the call typed so far.

#include "app/dialogs/deed_call_entry.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "app/model/number_text.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/call_template.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Steps a survey call through numbered prompts, each answer filling a field of Call and choosing
// the next State. Enter sends states 1 to 5 to lineEntry, 6 to 15 to curveEntry and 16 to 30 to
// bearingEntry; state 0 picks the kind of call. Apply means that Call is complete, but State and
// Call stay as they are until the caller has read them and calls Reset. Prompt and CurrentCallText
// derive their texts from the same fields, so they can be asked for after any answer.
constexpr int kFirstBearingState = 16, kBearingStates = 5;

// name goes into the prompt; kind is stored in Call.BearingKind and read again by CurrentCallText.
struct BearingGroup {
  const char* name;
  std::uint8_t kind;
};
// Chord (16 to 20), radial (21 to 25) and tangent bearing (26 to 30).
constexpr BearingGroup kBearingGroups[] = {{"Chord", 1}, {"Radial", 2}, {"Tangent", 4}};

std::string degreesRange(const TVornwinRegistry& settings) {
  switch (SurveyBearingType(settings)) {
    case kQuadrantBearing: return " (0-90)";
    case kAzimuthBearing: return " (0-359)";
    default: return " (0-359.99)";
  }
}

// The highest whole number of degrees accepted, for line and curve bearings alike.
int degreesLimit(const TVornwinRegistry& settings) {
  return SurveyBearingType(settings) == kQuadrantBearing ? 90 : 359;
}

// Just the first character counts, so "north" answers as N; empty text gives 0, which matches no
// letter. The cast matters because toupper is undefined for negative char values.
char letterOf(const std::string& text) {
  return text.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// Takes the text as a number only if all of it is one: "12a", " 12" and "+12" fail, as do empty
// text and a value out of the type's range. The decimal sign is a point in any locale.
template <typename T>
std::optional<T> parsed(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

// A whole number from 0 to the limit.
std::optional<std::int32_t> wholeUpTo(const std::string& text, std::int32_t limit) {
  const std::optional<std::int32_t> value = parsed<std::int32_t>(text);
  if (!value || *value < 0 || *value > limit) return std::nullopt;
  return value;
}

// Zero passes here; the distance prompt turns it down itself.
std::optional<double> length(const std::string& text) {
  const std::optional<double> value = parsed<double>(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// An angle of zero in all three parts counts as not given.
bool dmsGiven(std::int32_t d, std::int32_t m, std::int32_t s) { return d != 0 || m != 0 || s != 0; }

}  // namespace

// Back to the first prompt with an empty call. The three flags belong to the call text and must be
// cleared along with Call.
void TDeedCallEntry::Reset() {
  Call = SurveyCall();
  DegreesEntered = MinutesEntered = SecondsEntered = false;
  State = 0;
}

std::string TDeedCallEntry::Prompt() const {
  if (State >= kFirstBearingState) {
    // State 23 gives (23 - 16) / 5 = 1, the radial group, and 7 % 5 = 2, its minutes. bearingEntry
    // splits State in the same way, so the two must change together.
    const int group = (State - kFirstBearingState) / kBearingStates;
    const std::string name = std::string("Enter ") + kBearingGroups[group].name + " Bearing ";
    switch ((State - kFirstBearingState) % kBearingStates) {
      case 0: return name + "(N), (S), (E), (W) and press ENTER. ESC to reset call.";
      case 1:
        return name + "degrees" + degreesRange(*state_.VornwinRegistry) +
               " and press ENTER. ESC to reset call.";
      case 2: return name + "minutes (0-59) and press ENTER. ESC to reset call.";
      case 3: return name + "seconds (0-59) and press ENTER. ESC to reset call.";
      default: return "Enter direction (E) or (W) and press ENTER. ESC to reset call.";
    }
  }
  // Indexed by State, so the order is that of states 0 to 15. No answer here leads to state 7, but
  // its text keeps the later ones in their places.
  const std::string prompts[] = {
      "Enter direction (N), (S), (E), (W) or (C)urve, (G)oto Corner, (A)uto-Close. ",
      "Enter distance and press ENTER. ",
      "Enter degrees" + degreesRange(*state_.VornwinRegistry) + " and press ENTER. ",
      "Enter minutes (0-59) and press ENTER. ",
      "Enter seconds (0-59) and press ENTER. ",
      "Choose E)ast or W)est and press ENTER. ",
      "Enter direction (R)ight or (L)eft and press ENTER. ",
      "Enter Delta or Central Angle and press ENTER. ",
      "Enter Delta or Central Angle degrees  (0-359) and press ENTER. ",
      "Enter Delta or Central Angle minutes (0-59) and press ENTER. ",
      "Enter Delta or Central Angle seconds (0-59) and press ENTER. ",
      "Enter arc length and press ENTER. ",
      "Enter chord length and press ENTER. ",
      "Enter tangent length and press ENTER. ",
      "Enter radius and press ENTER. ",
      "Enter tangency (Y)es, (N)o or (C)lose and press ENTER. "};
  return prompts[State] + (State <= 1 ? "ESC to close dialog." : "ESC to reset call.");
}

// Takes the answer to the current prompt. Invalid leaves State and Call as they were, so the same
// prompt can be answered again.
DeedEntryResult TDeedCallEntry::Enter(const std::string& text, const DeedCallContext& context) {
  if (State == 0) {
    switch (letterOf(text)) {
      case 'N':
      case 'S':
        Call.IsLine = 1;
        // North or south needs an angle next, so the degrees prompt follows.
        Call.NorthSouth = letterOf(text) == 'N' ? kNorth : kSouth;
        State = 2;
        return DeedEntryResult::Next;
      case 'E':
      case 'W':
        Call.IsLine = 1;
        // East or west alone is a full direction, so the angle prompts are passed over and the
        // distance follows.
        Call.EastWest = letterOf(text) == 'E' ? kEast : kWest;
        State = 1;
        return DeedEntryResult::Next;
      case 'C':
        // A curve needs a started outline; without one the window is told to close.
        if (!context.PobSet) {
          MessageBoxA(
              nullptr,
              "You must press ENTER or Left-Click to establish POB before entering curve data.",
              "Curve Error", MB_OK);
          return DeedEntryResult::Close;
        }
        Call.IsLine = 0;
        State = 6;
        return DeedEntryResult::Next;
      case 'G': return DeedEntryResult::GotoCorner;
      case 'A':
        MessageBoxA(nullptr, "Area not started.", "Close Error", MB_OK);
        return DeedEntryResult::Refused;
      default: return DeedEntryResult::Invalid;
    }
  }
  if (State <= 5) return lineEntry(text, context);
  if (State < kFirstBearingState) return curveEntry(text, context);
  return bearingEntry(text);
}

// Path for N or S: degrees (2), minutes (3), seconds (4), east or west (5), distance (1). Distance
// is the last step and the one that returns Apply.
DeedEntryResult TDeedCallEntry::lineEntry(const std::string& text, const DeedCallContext&) {
  switch (State) {
    case 1: {
      if (text.empty()) {
        MessageBoxA(nullptr, "Distance cannot be zero.", "Error", MB_OK);
        return DeedEntryResult::Refused;
      }
      const std::optional<double> typed = length(text);
      if (!typed || *typed == 0) return DeedEntryResult::Invalid;
      // Stored in sketch units by way of the unit factor, while curveEntry stores radius and
      // lengths as typed.
      Call.Distance = *typed * SurveyUnitToSketch(ActiveSketchUnit(),
                                                  SurveyCallUnit(ActiveSketchTerms(state_)));
      return DeedEntryResult::Apply;
    }
    case 2: {
      // Empty text counts as 0 degrees, a valid answer; nullopt is left to mean a bad one.
      const std::optional<std::int32_t> degrees =
          text.empty() ? 0 : wholeUpTo(text, degreesLimit(*state_.VornwinRegistry));
      if (!degrees) return DeedEntryResult::Invalid;
      // An empty answer leaves the flag false, and the degrees then stay out of the call text.
      DegreesEntered = !text.empty();
      if (SurveyBearingType(*state_.VornwinRegistry) == kQuadrantBearing && *degrees == 90) {
        // Due north or south: no minutes, seconds or east and west.
        Call.Degrees = 0;
        State = 1;
        return DeedEntryResult::Next;
      }
      Call.Degrees = *degrees;
      State = 3;
      return DeedEntryResult::Next;
    }
    case 3: {
      const std::optional<std::int32_t> minutes = text.empty() ? 0 : wholeUpTo(text, 59);
      if (!minutes) return DeedEntryResult::Invalid;
      MinutesEntered = !text.empty();
      Call.Minutes = *minutes;
      State = 4;
      return DeedEntryResult::Next;
    }
    case 4: {
      const std::optional<std::int32_t> seconds = text.empty() ? 0 : wholeUpTo(text, 59);
      if (!seconds) return DeedEntryResult::Invalid;
      // Set even for an empty answer, unlike the flags for degrees and minutes.
      SecondsEntered = true;
      Call.Seconds = *seconds;
      // N, 45 and two empty answers go on to east or west. N and three empty answers mean due
      // north, so that question is skipped and the distance comes next. A typed 0 for the seconds
      // still leads to east or west.
      State = !text.empty() || Call.Degrees != 0 || Call.Minutes != 0 ? 5 : 1;
      return DeedEntryResult::Next;
    }
    default: {
      const char letter = letterOf(text);
      if (letter != 'E' && letter != 'W') return DeedEntryResult::Invalid;
      Call.EastWest = letter == 'E' ? kEast : kWest;
      State = 1;
      return DeedEntryResult::Next;
    }
  }
}

// Path: direction (6), radius (14), central angle (8 to 10), tangency (15). Without a radius or an
// angle it goes by the lengths instead: arc (11), chord (12), tangent (13), where the first one
// given leads to tangency.
DeedEntryResult TDeedCallEntry::curveEntry(const std::string& text,
                                           const DeedCallContext& context) {
  // A whole number up to the limit into the field, then the next state; empty is 0.
  auto angle = [&](std::int32_t& field, std::int32_t limit, int next) {
    const std::optional<std::int32_t> value = text.empty() ? 0 : wholeUpTo(text, limit);
    if (!value) return DeedEntryResult::Invalid;
    field = *value;
    State = next;
    return DeedEntryResult::Next;
  };
  // A length of the kind, or on an empty entry the next prompt.
  auto curveLength = [&](std::uint8_t kind, int whenEmpty) {
    if (text.empty()) {
      State = whenEmpty;
      return DeedEntryResult::Next;
    }
    const std::optional<double> typed = length(text);
    if (!typed) return DeedEntryResult::Invalid;
    Call.Length = *typed;
    Call.LengthKind = kind;
    State = 15;
    return DeedEntryResult::Next;
  };
  switch (State) {
    case 6: {
      const char letter = letterOf(text);
      if (letter != 'L' && letter != 'R') return DeedEntryResult::Invalid;
      Call.CurveDir = letter == 'L' ? kCurveLeft : kCurveRight;
      State = 14;
      return DeedEntryResult::Next;
    }
    case 8: return angle(Call.DeltaDegrees, 359, 9);
    case 9: return angle(Call.DeltaMinutes, 59, 10);
    case 10: {
      const DeedEntryResult result = angle(Call.DeltaSeconds, 59, 15);
      // angle has already set State to 15. With all three parts empty or zero and nothing typed
      // for the seconds there is no angle, so this sends the entry to the lengths: radius 100 and
      // three empty answers end in state 11.
      if (result == DeedEntryResult::Next && text.empty() && Call.DeltaDegrees == 0 &&
          Call.DeltaMinutes == 0)
        State = 11;
      return result;
    }
    case 11: return curveLength(1, 12);
    case 12: return curveLength(2, 13);
    // The last of the lengths; an empty answer here goes on to tangency without any length.
    case 13: return curveLength(3, 15);
    case 14: {
      if (text.empty()) {
        // No radius: the angle prompts are skipped and a length is asked for.
        State = 11;
        return DeedEntryResult::Next;
      }
      const std::optional<double> radius = length(text);
      if (!radius) return DeedEntryResult::Invalid;
      Call.Radius = *radius;
      State = 8;
      return DeedEntryResult::Next;
    }
    case 15:
      switch (letterOf(text)) {
        case 'Y':
          // Tangency needs an earlier segment to be tangent to, so more than one vertex must
          // exist.
          if (context.VertexCount <= 1) {
            MessageBoxA(nullptr, "Cannot make first segment tangent.", "Tangent Error", MB_OK);
            return DeedEntryResult::Refused;
          }
          // A tangent curve needs no bearing, so the call is complete here.
          Call.Tangency = 1;
          return DeedEntryResult::Apply;
        case 'N':
          Call.Tangency = 0;
          State = kFirstBearingState;
          return DeedEntryResult::Next;
        case 'C': State = 0; return DeedEntryResult::Next;
        default: return DeedEntryResult::Invalid;
      }
    default: return DeedEntryResult::Invalid;
  }
}

// Handles the same five steps for chord, radial and tangent bearing. All three fill the Chord
// fields, and BearingKind tells which was meant. From 16, an empty answer leads to 21; S, 45, 30,
// an empty answer and E then go through 22, 23, 24 and 25 and apply a radial bearing.
DeedEntryResult TDeedCallEntry::bearingEntry(const std::string& text) {
  const int group = (State - kFirstBearingState) / kBearingStates;
  const int step = (State - kFirstBearingState) % kBearingStates;
  const std::uint8_t kind = kBearingGroups[group].kind;
  const char letter = letterOf(text);
  // Serves both the first step, where E or W alone is the whole bearing, and the last one, which
  // completes an angle. Any other letter is invalid.
  auto eastWest = [&] {
    if (letter != 'E' && letter != 'W') return DeedEntryResult::Invalid;
    Call.EastWest = letter == 'E' ? kEast : kWest;
    Call.BearingKind = kind;
    return DeedEntryResult::Apply;
  };
  auto angle = [&](std::int32_t& field, std::int32_t limit) {
    const std::optional<std::int32_t> value = text.empty() ? 0 : wholeUpTo(text, limit);
    if (!value) return DeedEntryResult::Invalid;
    field = *value;
    ++State;
    return DeedEntryResult::Next;
  };
  switch (step) {
    case 0:
      if (letter == 'N' || letter == 'S') {
        Call.NorthSouth = letter == 'N' ? kNorth : kSouth;
        Call.BearingKind = kind;
        ++State;
        return DeedEntryResult::Next;
      }
      if (!text.empty()) return eastWest();
      // An empty answer passes to the next kind of bearing, from 16 to 21 to 26. After the last
      // kind there is nothing left to fix the curve, and the whole call is dropped.
      if (group + 1 < int(std::size(kBearingGroups))) {
        State += kBearingStates;
        return DeedEntryResult::Next;
      }
      MessageBoxA(nullptr, "Insufficient data to draw curve.", "Curve Error", MB_OK);
      Reset();
      return DeedEntryResult::Refused;
    case 1: return angle(Call.ChordDegrees, degreesLimit(*state_.VornwinRegistry));
    case 2: return angle(Call.ChordMinutes, 59);
    case 3: return angle(Call.ChordSeconds, 59);
    default: return eastWest();
  }
}

// Puts together a template from the parts given so far and lets ExpandCallTemplate fill in the
// values. The names with a dot are its placeholders and must keep their spelling.
std::string TDeedCallEntry::CurrentCallText() const {
  std::string text;
  if (Call.IsLine) {
    text = "line.dirns";
    if (DegreesEntered) text += "line.degrees";
    if (MinutesEntered) text += "line.minutes";
    if (SecondsEntered) text += "line.seconds";
    text += "line.direw";
    if (Call.Distance != 0) text += " line.distance total.d_unit";
    return ExpandCallTemplate(text, Call, 0, 0, ActiveSketchTerms(state_));
  }
  // Nothing has been typed yet, so no text is shown.
  if (State == 0 && Call.CurveDir == 0) return "";
  if (Call.CurveDir != 0)
    text = Call.Tangency == 1 ? "Curve Tangent curve.dir  " : "Curve curve.dir  ";
  else
    text = "Curve";
  if (Call.Radius != 0) text += "Radius = curve.radius  ";
  // A typed angle comes first; failing that, a radius may be enough for SolveArc to find one, and
  // an angle not above zero is left out.
  if (dmsGiven(Call.DeltaDegrees, Call.DeltaMinutes, Call.DeltaSeconds)) {
    text += "Central Angle = arc.degreesarc.minutesarc.seconds  ";
  } else if (Call.Radius != 0) {
    // Solved on a copy: the call being typed keeps only what was typed.
    SurveyCall solved = Call;
    const ArcSolution arc = SolveArc(solved);
    if (arc.CentralAngle > 0) {
      const DmsAngle dms = DegreesToDms(arc.CentralAngle);
      text += "Central Angle = " + FormatDms(dms.Degrees, dms.Minutes, dms.Seconds) + "  ";
    }
  }
  switch (Call.BearingKind) {
    // Kind 0 means that no bearing was chosen yet; it is labelled like a chord.
    case 0:
    case 1: text += "Chord = "; break;
    case 2: text += "Radial = "; break;
    case 4: text += "Tangent = "; break;
    default: break;
  }
  // The bearing is shown once one of its angle parts is not zero.
  if (dmsGiven(Call.ChordDegrees, Call.ChordMinutes, Call.ChordSeconds)) {
    text += std::string(Call.NorthSouth == kNorth   ? "N"
                        : Call.NorthSouth == kSouth ? "S"
                                                    : "") +
            " chord.degreeschord.minuteschord.seconds ";
    if (Call.EastWest != 0)
      text += std::string(Call.EastWest == kEast ? "E" : "W") + "  ";
    else
      text += " ";
  }
  if (Call.Length != 0)
    text += "Distance = " + FormatFixed(Call.Length, state_.VornwinRegistry->Integer(
                                                         setting::survey::SurveyUnitOfPrecision));
  return ExpandCallTemplate(text, Call, 0, 0, ActiveSketchTerms(state_));
}

}  // namespace vorn
