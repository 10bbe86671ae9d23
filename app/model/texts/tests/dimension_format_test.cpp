// Side labels of an outline: every side reads its length, and survey wordings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/model/drawable_text.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/tests/entity_builder.h"
#include "app/model/call_template.h"
#include "app/model/unit_tables.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {
namespace {

// Checks the text that TWindowsDimension writes for the sides of polylines. Each test builds an
// outline, names a side by the vertex node it ends at, and compares the label for a given kind.
// The fixture puts a fresh registry into the program state before each test. Tests change unit
// settings through that registry between labels, so a label depends on what was set before it.
class SideLabels : public SettingsFolder {
 protected:
  void SetUp() override {
    SettingsFolder::SetUp();
    registry = std::make_unique<TVornwinRegistry>();
    // The state gets only a plain pointer; the fixture owns the registry and destroys it before
    // the base class tears down.
    state.VornwinRegistry = registry.get();
    registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  }
  void TearDown() override {
    registry.reset();
    SettingsFolder::TearDown();
  }
  // The label of the side that ends at the node.
  std::string label(list_item* owner, DimensionTypes kind) {
    // A new dimension serves each label, with its owner in place before the kind is set and the
    // text read.
    TWindowsDimension dimension;
    dimension.SetOwner(owner);
    dimension.SetKind(kind, SurveyTerms{state, kUnitFeet});
    return dimension.Text;
  }
  // The side starts at (0, 0) and its direction is counterclockwise from east. The tail is
  // returned because a side belongs to the node it ends at.
  list_item* sideTo(double degrees, double length) {
    double a = degrees * 3.14159265358979323846 / 180;
    entity* side = b.polyline({{0, 0}, {length * std::cos(a), length * std::sin(a)}}, false);
    return EntityBuilder::of<polyline_ent>(side).vertices->tail;
  }

  ProgramState state;
  std::unique_ptr<TVornwinRegistry> registry;
  EntityBuilder b;
};

TEST_F(SideLabels, EverySideOfASquareReadsItsLength) {
  entity* square = b.polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  list_hdr* vertices = EntityBuilder::of<polyline_ent>(square).vertices;
  int sides = 0;
  for (list_item* node = vertices->head; node; node = node->next, ++sides) {
    EXPECT_EQ(label(node, dtFeet), "10.00'");
  }
  EXPECT_EQ(sides, 4);
  // The side ending at the head of a closed outline is the closing one, so it is numbered last and
  // the second node has side 1.
  EXPECT_EQ(label(vertices->head, dtEnumerated), "4");
  EXPECT_EQ(label(vertices->head->next, dtEnumerated), "1");
  entity* open = b.polyline({{0, 0}, {10, 0}}, false);
  // No side ends at the head of an open polyline, so the label falls back to the name of its kind,
  // as it does without an owner.
  EXPECT_EQ(label(EntityBuilder::of<polyline_ent>(open).vertices->head, dtFeet), "Feet");
  EXPECT_EQ(label(EntityBuilder::of<polyline_ent>(open).vertices->head, dtRadians), "Radians");
  EXPECT_EQ(label(nullptr, dtMetes), "Metes");
}

TEST_F(SideLabels, SurveyWordings) {
  struct Case {
    double direction, length;
    DimensionTypes kind;
    const char* text;
  };
  // Azimuths are expected clockwise from north: 120 gives 90 - 120 = -30, or 330, and 300 gives
  // 150. The dtRadians row expects that same azimuth in decimal degrees.
  for (const Case& c :
       {Case{90, 10, dtMetes, "Due N  10.0'"}, Case{270, 10, dtMetes, "Due S  10.0'"},
        Case{0, 10, dtMetes, "Due E  10.0'"}, Case{45, 10, dtMetes, "N 45\u00B0 0' 0\" E  10.0'"},
        Case{120, 10, dtAzimuth, "330\u00B0 0' 0\"  10.0'"},
        Case{300, 10, dtAzimuth, "150\u00B0 0' 0\"  10.0'"},
        Case{300, 10, dtRadians, "150.0  10.0'"}}) {
    EXPECT_EQ(label(sideTo(c.direction, c.length), c.kind), c.text) << c.direction;
  }
  registry->SetInteger(setting::cad::UnitOfMeasure, 0x80);
  EXPECT_EQ(label(sideTo(90, 10), dtMetes), "Due N  10.0ft");
  // 10 feet are 3.048 metres, which one decimal shows as 3.0.
  registry->SetInteger(setting::cad::UnitOfMeasure, 5);
  EXPECT_EQ(label(sideTo(90, 10), dtMetes), "Due N  3.0m");
}

// Sides a rounding away from a cardinal direction, by the far end from (0, 0).
TEST_F(SideLabels, ASideCardinalToTheSecondReadsAsThatDirection) {
  struct Case {
    double x, y;
    const char* text;
  };
  // The last row marks the limit: 0.001 across 50 is about 4.1 seconds off east, so the angle is
  // written out, as 89 degrees 59 minutes 56 seconds.
  for (const Case& c : {Case{-50, -0.0004, "Due W  50.0'"}, Case{-50, 0.0004, "Due W  50.0'"},
                        Case{0.0004, 50, "Due N  50.0'"}, Case{-0.0004, -50, "Due S  50.0'"},
                        Case{50, 0.00005, "Due E  50.0'"}, Case{0.00005, 50, "Due N  50.0'"},
                        Case{50, 0.001, "N 89\u00B0 59' 56\" E  50.0'"}}) {
    entity* side = b.polyline({{0, 0}, {c.x, c.y}}, false);
    EXPECT_EQ(label(EntityBuilder::of<polyline_ent>(side).vertices->tail, dtMetes), c.text)
        << c.x << ", " << c.y;
  }
}

TEST_F(SideLabels, SurveyDistancesUseTheSurveyCallsUnitFactors) {
  // Nine decimals leave enough digits in the text for the comparison within 1e-9 below.
  registry->SetInteger(setting::cad::SurveyDecimalPrecision, 9);
  for (std::size_t index = 0; index < kSurveyUnitCount; ++index) {
    const SurveyUnit& unit = SurveyUnits()[index];
    // The low bits carry the index into the survey unit table, beside the 0x80 bit.
    registry->SetInteger(setting::cad::UnitOfMeasure, 0x80 | std::int32_t(index));
    const std::string text = label(sideTo(90, 1000), dtMetes);
    // These two checks stop the test on failure, because the cut below relies on the seven leading
    // characters and the unit name being there.
    ASSERT_TRUE(text.starts_with("Due N  ")) << text;
    ASSERT_TRUE(text.ends_with(unit.ShortName)) << text;
    const std::string distance = text.substr(7, text.size() - 7 - std::strlen(unit.ShortName));
    EXPECT_NEAR(std::stod(distance), 1000 * unit.FeetToUnit, 1e-9) << unit.LongName;
  }
}

}  // namespace
}  // namespace vorn
