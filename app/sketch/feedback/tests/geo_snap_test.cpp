// Alignment guides: level, plumb and diagonal guides, their crossings, the candidate limit,
// the markers and their repaint.

#include "app/sketch/geo_snap.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/tests/entity_builder.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kvdata.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Feeds polylines and cursor points to the panel's snapper and checks the candidates it reports
// and the markers it paints. The fixture puts a list of its own in place of the page's entities,
// so the guides come from the vertices a test adds. Tests place vertices by panel pixel where
// markers matter and by plain world numbers where tolerances do. TearDown deactivates the snapper
// before the page's list returns.
class GeoSnap : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    panel->show();
    // std::exchange hands back the page's own list, which TearDown restores.
    pageEntities = std::exchange(CurrentDataArea()->entities, entities.list());
    snap().Activate(nullptr, nullptr);
  }
  void TearDown() override {
    snap().Deactivate();
    CurrentDataArea()->entities = pageEntities;
    SketchFixture::TearDown();
  }
  TGeoSnap& snap() { return panel->GeoSnap(); }
  void addPolyline(const std::vector<pnt_2d>& points, bool closed = false) {
    entities.add(CurrentDataArea()->entities, entities.polyline(points, closed));
  }
  // A deep copy, so that later painting does not alter an image kept for comparison.
  QImage pixels() const { return panel->platformWindow().surface()->pixels().copy(); }

  EntityBuilder entities;
  list_hdr* pageEntities = nullptr;
};

TEST_F(GeoSnap, ACursorLevelWithTwoVerticesGivesOneGuideWithTwoReferences) {
  const pnt_2d a = worldOf(20, 60), b = worldOf(120, 60), c = worldOf(120, 20);
  addPolyline({a, b, c});
  // The cursor shares its y with a and b but not with c, so both references fall on one level
  // guide.
  snap().TrackPoint({(a.x + b.x) / 3, a.y});
  ASSERT_EQ(snap().Count(), 1u);
  EXPECT_EQ(snap().Candidate(0).Kind, gkHorizontal);
  EXPECT_EQ(snap().Candidate(0).Count(), 2u);
  EXPECT_TRUE(snap().MarkersDrawn());
}

TEST_F(GeoSnap, TheCrossingOfAVerticalAndAHorizontalGuideIsOneCandidate) {
  const pnt_2d a = worldOf(20, 20), b = worldOf(120, 70);
  addPolyline({a, b});
  // Plumb with a and level with b: the two guides are reported as one candidate at their crossing.
  snap().TrackPoint({a.x, b.y});
  ASSERT_EQ(snap().Count(), 1u);
  EXPECT_EQ(snap().Candidate(0).Kind, gkBoth);
}

TEST_F(GeoSnap, ADiagonalGuideNeedsEqualOffsetsWithinTheTolerance) {
  registry->SetBoolean(setting::cad::DiagonalGeometrics, true);
  snap().InitVars();
  addPolyline({{0, 0}, {100, 37}});
  const struct {
    pnt_2d cursor;
    std::size_t candidates;
  } cases[] = {{{3, 3}, 1}, {{3, 2.99995}, 1}, {{3, 2.999}, 0}, {{-4, 4}, 1}};
  // Measured from (0, 0), offsets of 3 and 2.99995 count as equal, while 3 and 2.999 do not. The
  // cursor (-4, 4) shows that the signs may differ. The vertex at (100, 37) is on no diagonal with
  // these cursors.
  for (const auto& c : cases) {
    snap().TrackPoint(c.cursor);
    EXPECT_EQ(snap().Count(), c.candidates) << c.cursor.x << ", " << c.cursor.y;
    if (c.candidates) {
      EXPECT_EQ(snap().Candidate(0).Kind, gkDiagonal);
    }
  }
}

// A cursor over a survey drawing far from the origin meets the guides of the vertices it
// is level or plumb with, and no others, as near the origin.
TEST_F(GeoSnap, FarFromTheOriginGuidesNeedTheLevelsTheyNeedNearIt) {
  // Polylines of earlier rounds stay in the list, but their levels are far from the later ones.
  // The vertices lie at offsets (0, 0) and (100, 60), so (30, 61) misses the level by 1 and (30,
  // 60.00001) still meets it.
  for (const pnt_2d& at : {pnt_2d{0, 0}, pnt_2d{1e5, 1e5}, pnt_2d{2e6, 5e5}, pnt_2d{1e8, 1e8}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
    addPolyline({at, {at.x + 100, at.y + 60}});
    const struct {
      pnt_2d cursor;  // from the first vertex
      std::size_t candidates;
    } cases[] = {{{30, 61}, 0}, {{30, 60}, 1}, {{1, 30}, 0}, {{0, 30}, 1}, {{30, 60.00001}, 1}};
    for (const auto& c : cases) {
      snap().TrackPoint({at.x + c.cursor.x, at.y + c.cursor.y});
      EXPECT_EQ(snap().Count(), c.candidates) << c.cursor.x << ", " << c.cursor.y;
    }
  }
}

TEST_F(GeoSnap, TheThirtyFirstCandidateIsIgnored) {
  for (int i = 1; i <= 40; ++i) addPolyline({{double(i), 1}, {double(i), 2}});
  // The level path at y = 0 passes the plumb lines of 40 polylines at x = 1 to 40. The last
  // candidate kept, index 29, is the one at x = 30, so those from 31 on are dropped.
  snap().TrackPointFrom({0.5, 0}, {50.5, 0});
  ASSERT_EQ(snap().Count(), TGeoSnap::kMaxCandidates);
  EXPECT_EQ(snap().Candidate(29).Kind, gkPerpendicular);
  EXPECT_DOUBLE_EQ(snap().Candidate(29).World.x, 30);
}

TEST_F(GeoSnap, WithGeometricsOffTrackingOnlyTogglesTheMarkers) {
  const QImage before = pixels();
  const pnt_2d a = worldOf(20, 20), b = worldOf(120, 70);
  addPolyline({a, b});
  snap().TrackPoint({a.x, b.y});
  EXPECT_NE(pixels(), before);
  registry->SetBoolean(setting::cad::GeometricsOn, false);
  snap().TrackPoint(worldOf(60, 60));
  // With the setting off the old candidate stays in the list, though its markers are taken off the
  // panel.
  EXPECT_EQ(snap().Count(), 1u);
  EXPECT_FALSE(snap().MarkersDrawn());
  EXPECT_TRUE(imagesMatch(before, pixels(), "markers_off"));
}

TEST_F(GeoSnap, ARepaintDrawsTheMarkersAgain) {
  const pnt_2d a = worldOf(20, 20), b = worldOf(120, 70);
  addPolyline({a, b});
  snap().TrackPoint({a.x, b.y});
  panel->platformWindow().invalidate(panel->rect(), true);
  panel->platformWindow().paintInvalidPart();
  EXPECT_TRUE(snap().MarkersDrawn());
  const QImage repainted = pixels();
  // Hiding must change the picture, which shows that the repaint had really put the markers back.
  snap().HideMarkers();
  EXPECT_NE(pixels(), repainted);
  EXPECT_FALSE(snap().MarkersDrawn());
}

}  // namespace
}  // namespace vorn
