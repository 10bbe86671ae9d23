// The measurement read-outs of the main window's status bar: length, run, rise, the
// angle within its quadrant, the direction arrows, the dial and the survey call of the
// segment being drawn.

#include <cmath>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/number_text.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/call_template.h"
#include "app/sketch/command_processor.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/rubber.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// The panels' arrow glyphs, by their OEM character codes.
enum Arrow : char16_t {
  kUp = u'\u2191',         // 24
  kDown = u'\u2193',       // 25
  kRight = u'\u2192',      // 26
  kLeft = u'\u2190',       // 27
  kUpDown = u'\u2195',     // 18
  kLeftRight = u'\u2194',  // 29
};

constexpr const char* kCallTemplate = "line.l.bearing line.distance total.d_unit";

// One decimal is used while there is no registry to ask.
std::int32_t precision(const ProgramState& state) {
  return state.VornwinRegistry
             ? state.VornwinRegistry->Integer(setting::survey::SurveyUnitOfPrecision)
             : 1;
}

// The picture "#####." followed by one "#" per decimal of the state's precision:
// right-aligned in its width.
QString pictureNumber(double value, const ProgramState& state) {
  // A negative setting counts as 0, so the width never drops below 6. With two decimals 12.5
  // becomes "12.50" padded to eight characters; a longer number is not cut.
  std::int32_t decimals = std::max(precision(state), 0);
  QString text = QString::fromStdString(FormatFixed(value, decimals));
  return text.rightJustified(6 + decimals, u' ');
}

QString angleText(double direction) {
  auto whole = static_cast<long long>(std::nearbyint(direction));  // halves to even
  return QString::number(whole % 90).rightJustified(6, u' ') + u'\u00B0';
}

// The outline's kind is checked before the area type is looked up. A type missing from the table
// makes the area no survey area.
bool isSurveyArea(const TDrawableArea& area) {
  TDDAList* table = area.State.DDAList;
  if (!table || EntityType(area.Outline) != ENTITY_POLYLINE) return false;
  const TDDA* definition = FindAreaType(*table, area.AreaType);
  return definition && (table->IsInCategory(kSiteCategory, *definition) ||
                        table->IsInCategory(kLandCategory, *definition));
}

// The call from the outline's last vertex to the rubber's current point, or with the
// to-POB flag from there to the first vertex.
QString surveyCallText(const TDrawableArea& area, const pnt_2d& current, bool toPob,
                       const SurveyTerms& terms) {
  const list_hdr* vertices = PolylineVertices(area.Outline);
  // The call being drawn is computed from the last two vertices and the current point, so a single
  // vertex is not enough.
  if (ItemCount(vertices) < 2) return QStringLiteral("N/A");
  const entity* last = ItemEntity(LastItem(vertices));
  const entity* beforeLast = ItemEntity(ItemBefore(vertices, LastItem(vertices)));
  const entity* first = ItemEntity(FirstItem(vertices));
  const MovedVertex moved(last, current);
  // The template shows the distance in the survey unit itself.
  SurveyCall call = toPob ? ComputeCall(last, moved.Entity(), first)
                          : ComputeCall(beforeLast, last, moved.Entity());
  // No distance means no bearing either, as when the current point still lies on the last vertex.
  if (call.Distance == 0) return QStringLiteral("N/A");
  return QString::fromStdString(
      win::cp1252ToUtf8(ExpandCallTemplate(kCallTemplate, call, 0, 0, terms)));
}

}  // namespace

// Works out one pair of end points first and derives length, run, rise and direction from it; a
// circle then replaces these values before they are shown.
void TCommandProcessor::ShowRubberStatus(const TRubberPrimative& rubber) {
  const pnt_2d& anchor = rubber.Anchor;
  const pnt_2d& current = rubber.Current;
  const pnt_2d& origin = rubber.Origin;
  auto same = [](const pnt_2d& a, const pnt_2d& b) { return a.x == b.x && a.y == b.y; };
  // Besides the flag, a current point back on the anchor but away from the origin selects the
  // closing side. The comparisons are exact. With anchor and current at (30, 40) and origin at (0,
  // 0), the read-outs show run 30, rise 40 and length 50.
  bool toPob = ToPob || ((current.x != 0 || current.y != 0) && same(current, anchor) &&
                         !same(current, origin));
  Frame::Status().SetReadout(Readout::Drawn,
                             toPob ? QStringLiteral("To POB") : QStringLiteral("Drawn"));
  Frame::Status().SetIndicatorsActive(toPob);

  // The closing side runs from the current point back to the origin, so its direction is that of
  // the way home and not of the last segment.
  const pnt_2d& from = toPob ? current : anchor;
  const pnt_2d& to = toPob ? origin : current;
  double length = PointDistance(from, to);
  double run = std::fabs(to.x - from.x);
  double rise = std::fabs(to.y - from.y);
  double direction = GetLineAngle(from, to);
  const auto* circle = dynamic_cast<const TRubberCircle*>(&rubber);
  if (circle) {
    // For a circle the length is its circumference: radius 5 reads about 31.4. Run and rise both
    // take the horizontal distance from anchor to current point.
    length = 2 * kPi * circle->Radius;
    run = rise = std::fabs(current.x - anchor.x);
    direction = 2 * circle->Radius;
  }
  Frame::Status().SetReadout(Readout::Distance, pictureNumber(length, State()));
  Frame::Status().SetReadout(Readout::Run, pictureNumber(run, State()));
  Frame::Status().SetReadout(Readout::Rise, pictureNumber(rise, State()));
  Frame::Status().SetReadout(Readout::Angle, angleText(direction));
  // The dial and the arrows keep their last state while a circle is drawn.
  if (!circle) {
    Frame::Status().SetDialDegrees(direction);
    ShowDirection(length, direction);
  }
  // For other areas the survey call read-out is left as it stands.
  TDrawableArea* area = CurrentArea();
  if (area && isSurveyArea(*area))
    Frame::Status().SetReadout(Readout::SurveyCall,
                               surveyCallText(*area, current, ToPob, ActiveSketchTerms(State())));
}

// Takes the values as given, without the absolute values of ShowRubberStatus, so a negative run or
// rise shows its sign.
void TCommandProcessor::ShowRunRiseAngle(double run, double rise, double angle) {
  Frame::Status().SetReadout(Readout::Run, pictureNumber(run, State()));
  Frame::Status().SetReadout(Readout::Rise, pictureNumber(rise, State()));
  Frame::Status().SetReadout(Readout::Angle, angleText(angle));
  Frame::Status().SetDialDegrees(angle);
}

void TCommandProcessor::ClearStatus() {
  for (Readout readout : {Readout::Distance, Readout::Run, Readout::Rise})
    Frame::Status().SetReadout(readout, pictureNumber(0, State()));
  Frame::Status().SetReadout(Readout::Angle, QStringLiteral("0\u00B0"));
  Frame::Status().SetDialDegrees(0);
  Frame::Status().SetReadout(Readout::EastWest, QString(QChar(kLeftRight)));
  Frame::Status().SetReadout(Readout::NorthSouth, QString(QChar(kUpDown)));
  Frame::Status().SetReadout(Readout::SurveyCall, QString());
  // An outline that ended on its beginning leaves no red behind.
  Frame::Status().SetReadout(Readout::Drawn, QStringLiteral("Drawn"));
  Frame::Status().SetIndicatorsActive(false);
}

// Angles are in degrees, with 0 to the right and 90 up. An axis without a direction keeps its
// double arrow, so 90 shows up together with left-right.
void TCommandProcessor::ShowDirection(double length, double angle) {
  char16_t eastWest = kLeftRight;
  char16_t northSouth = kUpDown;
  if (angle == 0) {
    // Angle 0 with length 0 is no direction at all, and both double arrows stay.
    if (length != 0) eastWest = kRight;
  } else if (angle == 90) {
    northSouth = kUp;
  } else if (angle == 180) {
    eastWest = kLeft;
  } else if (angle == 270) {
    northSouth = kDown;
  } else if (angle > 0 && angle < 360) {
    // The four exact axis angles are dealt with above, so these comparisons meet only slanted
    // directions: 135 gives left and up, 300 gives right and down.
    eastWest = angle < 90 || angle > 270 ? kRight : kLeft;
    northSouth = angle < 180 ? kUp : kDown;
  } else {
    // An angle below 0 or from 360 up leaves the arrows unchanged.
    return;
  }
  Frame::Status().SetReadout(Readout::EastWest, QString(QChar(eastWest)));
  Frame::Status().SetReadout(Readout::NorthSouth, QString(QChar(northSouth)));
}

}  // namespace vorn
