// The wording of a side's dimension label: a length, a bearing and distance, an
// azimuth or the side's number.

#include <array>
#include <charconv>
#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/call_template.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_geometry.h"
#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/survey_call.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

// Indexed by the value of Kind, so the order has to follow DimensionTypes; FormatDimension reads
// it through at(), which throws for a kind past the seventh.
constexpr std::array<const char*, 7> kKindNames = {"Feet",       "Metes",     "Azimuth", "Radians",
                                                   "Enumerated", "ArcLength", "Circle"};
constexpr std::size_t kSuffixLength = 10;
constexpr const char* kDegreeSign = "\u00B0";

std::string stripped(const std::string& text, const TVornwinRegistry& settings) {
  std::string result;
  StripDimensionZeros(text, result, settings);
  return result;
}

// Null stands for a missing record as well as one without geometry. The entity type is not
// checked, so callers must pass vertex entities only.
const vertex_ent* vertexOf(const entity* record) {
  return record ? static_cast<const vertex_ent*>(record->geometry) : nullptr;
}

pnt_2d pointOf(const vertex_ent& vertex) { return {vertex.pnt.x, vertex.pnt.y}; }

// The bulge of p, the side's first vertex, decides its shape: a straight side measures as the
// distance between corners, a bent one along its arc. A negative bulge passes the chord with its
// ends swapped.
double sideLength(const vertex_ent& p, const vertex_ent& v) {
  if (!BendsSide(p.bulge)) return CornerDistance(pointOf(p), pointOf(v));
  arc_ent arc{};
  double angle = BulgeToIncludedAngle(p.bulge);
  p.bulge > 0 ? ArcFromChord(pointOf(p), pointOf(v), angle, arc)
              : ArcFromChord(pointOf(v), pointOf(p), angle, arc);
  arc_2d record{};
  ArcToArcRecord(arc, record);
  return ArcRecordLength(record);
}

std::string dms(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds) {
  return std::to_string(degrees) + kDegreeSign + " " + std::to_string(minutes) + "' " +
         std::to_string(seconds) + "\"";
}

// An angle of zero has no quadrant to print, so it becomes a "Due" wording, east or west going
// before north or south; with no direction set at all it reads "Due N". Otherwise the result looks
// like N 45° 30' 0" E.
std::string metesBearing(const SurveyCall& call) {
  const char* eastWest = call.EastWest == kEast ? " E" : call.EastWest == kWest ? " W" : "";
  if (call.Degrees != 0 || call.Minutes != 0 || call.Seconds != 0) {
    const char* northSouth = call.NorthSouth == kNorth   ? "N "
                             : call.NorthSouth == kSouth ? "S "
                                                         : "";
    return northSouth + dms(call.Degrees, call.Minutes, call.Seconds) + eastWest;
  }
  if (call.EastWest != 0) return call.EastWest == kEast ? "Due E" : "Due W";
  return call.NorthSouth == kSouth ? "Due S" : "Due N";
}

// Clockwise from north, 0 to 360.
double azimuth(const vertex_ent& p, const vertex_ent& v) {
  // fmod keeps the sign of its first operand, hence the correction below: a line angle of 180
  // gives -90, which becomes 270.
  double a = std::fmod(90 - GetLineAngle(pointOf(p), pointOf(v)), 360.0);
  return a < 0 ? a + 360 : a;
}

// The 0-based position of the node in its vertex list; the first vertex of a closed
// outline numbers the closing side, the last.
std::int32_t sideNumber(const list_item* node) {
  // A list may keep its last node in the first one's prev, so the head is also recognised by a
  // prev that does not link back to it.
  auto isHead = [](const list_item* n) { return !n->prev || n->prev->next != n; };
  std::int32_t position = 0;
  const list_item* head = node;
  while (!isHead(head)) {
    head = head->prev;
    ++position;
  }
  // With four vertices the third node gives 2, while the first gives 4, the number of the closing
  // side.
  if (position > 0) return position;
  std::int32_t count = 0;
  for (const list_item* n = head; n; n = n->next) ++count;
  return count;
}

}  // namespace

std::string LengthSuffix(const SurveyTerms& terms) {
  return terms.Settings().Text(terms.SketchUnit == kUnitMetres ? setting::cad::ConvertDimensionText
                                                               : setting::cad::DimensionSuffix);
}

void TWindowsDimension::FormatDimension(const SurveyTerms& terms) {
  // Without a preceding node there is no side to measure, and the label shows the name of its
  // kind. A first vertex therefore gets past this point only where its prev is set.
  if (!Owner || !Owner->prev) {
    SetText(kKindNames.at(Kind));
    return;
  }
  // These two kinds keep whatever text they already hold.
  if (Kind == dtArcLength || Kind == dtCircle) return;
  if (Kind == dtEnumerated) {
    SetText(std::to_string(sideNumber(Owner)));
    return;
  }
  // The side runs from the vertex before the owner to the owner's own vertex.
  const auto* pEntity = static_cast<const entity*>(Owner->prev->data);
  const auto* vEntity = static_cast<const entity*>(Owner->data);
  const vertex_ent* p = vertexOf(pEntity);
  const vertex_ent* v = vertexOf(vEntity);
  if (!p || !v) {
    SetText("");
    return;
  }
  const TVornwinRegistry& settings = terms.Settings();
  const bool metres = terms.SketchUnit == kUnitMetres;
  const std::string rawSuffix = LengthSuffix(terms);
  std::string suffix;
  PrefixBlankIfLetter(rawSuffix, suffix);
  // Cut after the blank is handled, so an added blank counts towards the ten characters.
  suffix = vstream::cutToCharacters(suffix, kSuffixLength);
  double length = sideLength(*p, *v);
  if (Kind == dtFeet) {
    SetText(stripped(FormatFixed(length, settings.Integer(setting::survey::SurveyUnitOfPrecision)),
                     settings) +
            suffix);
    return;
  }
  std::int32_t decimals = settings.Integer(setting::cad::SurveyDecimalPrecision);
  SurveyCall call = ComputeCall(nullptr, pEntity, vEntity);
  // An arc has no single bearing, so the remaining kinds all fall back to its length, left in
  // sketch units.
  if (!call.IsLine) {
    std::string arcSuffix =
        Kind == dtMetes && !metres ? vstream::cutToCharacters(rawSuffix, kSuffixLength) : suffix;
    SetText(stripped(FormatFixed(length, decimals), settings) + arcSuffix);
    return;
  }
  std::string text;
  if (Kind == dtMetes) {
    text = metesBearing(call);
  } else {
    DmsAngle angle = DegreesToDms(azimuth(*p, *v));
    // The last kind prints decimal degrees rebuilt from the whole degrees, minutes and seconds, so
    // 45° 30' 0" gives 45.5, padded to the set decimals.
    text = Kind == dtAzimuth
               ? dms(angle.Degrees, angle.Minutes, angle.Seconds)
               : FormatFixed(DmsToDegrees(angle.Degrees, angle.Minutes, angle.Seconds), decimals);
  }
  const std::size_t unit = SurveyCallUnit(terms);
  // Only here is the distance converted from the sketch's unit to the survey unit; of the kinds
  // that get this far, metes alone has its zeros stripped.
  std::string distance =
      FormatFixed(call.Distance * SketchToSurveyUnit(terms.SketchUnit, unit), decimals);
  text += "  " + (Kind == dtMetes ? stripped(distance, settings) : distance);
  text += SurveyUnitAbbreviated(settings) ? SurveyUnits()[unit].ShortName : suffix;
  SetText(text);
}

}  // namespace vorn
