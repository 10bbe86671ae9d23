// Alignment guides: where the cursor lies level with, plumb with or diagonal to the page's
// vertices and side midpoints, or at the foot of a perpendicular.

#include "app/sketch/geo_snap.h"

#include <algorithm>
#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/feedback/device_point.h"
#include "app/sketch/feedback_canvas.h"
#include "app/sketch/sketch_panel.h"
#include "database/kvdata.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

constexpr double kEps = 1e-4;
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kMarkerColor = RGB(255, 0, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);

// Lengths and slopes.
bool same(double a, double b) { return kv_parmeq(a, b, kEps) != 0; }
bool sameCoordinate(double a, double b) { return SameWorldCoordinate(a, b, Tolerance{kEps}); }

// The guides run across the whole screen, measured once.
int guideLength() {
  // The initialiser runs only once, so a later change of resolution does not alter the length;
  // without a screen context it is 0.
  static const int length = [] {
    HDC screen = GetDC(nullptr);
    const int width = screen ? GetDeviceCaps(screen, HORZRES) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return width;
  }();
  return length;
}

// Falls back to client (0, 0) for a point that the page cannot place.
POINT clientOf(const pnt_2d& world) {
  POINT client{};
  return ToDevicePoint(world, client) ? client : POINT{};
}

// Where the line through p and q crosses the line through b and a, or false for
// parallel lines.
bool crossing(const pnt_2d& p, const pnt_2d& q, const pnt_2d& b, const pnt_2d& a, pnt_2d& out) {
  const double d1x = q.x - p.x, d1y = q.y - p.y, d2x = a.x - b.x, d2y = a.y - b.y;
  // The cross product of the two directions is 0 for parallel lines. Otherwise t is the share of
  // the way from p to q: with p (0, 0), q (4, 0), b (2, -1) and a (2, 3) it is 8 / 16 = 0.5,
  // giving (2, 0). t is not limited to 0..1, so the crossing may lie beyond either segment.
  const double denominator = d1x * d2y - d1y * d2x;
  if (denominator == 0) return false;
  const double t = ((b.x - p.x) * d2y - (b.y - p.y) * d2x) / denominator;
  out = {p.x + t * d1x, p.y + t * d1y};
  return true;
}

std::vector<pnt_2d> verticesOf(const entity* polyline) {
  std::vector<pnt_2d> points;
  for (list_item* item : ListItems(PolylineVertices(polyline))) {
    const entity* vertex = ItemEntity(item);
    if (EntityType(vertex) == ENTITY_VERTEX) points.push_back(VertexPoint(vertex));
  }
  return points;
}

}  // namespace

void TGeoPoint::SetWorldPoint(const pnt_2d& point) {
  World = point;
  POINT client{};
  if (ToDevicePoint(point, client)) Screen = client;
}

bool TGeoPoint::HoldsReference(POINT client) const {
  return std::any_of(references_.begin(), references_.begin() + count_,
                     [&](POINT p) { return p.x == client.x && p.y == client.y; });
}

void TGeoPoint::AddReferencePoint(const pnt_2d& world, const TGeoSnap& owner) {
  addReference(clientOf(world), &owner);
}

void TGeoPoint::MergeReferences(const TGeoPoint& other) {
  // References of one vertical guide share their x and those of a horizontal one their y, so the
  // axis test in addReference would refuse them; Merging switches it off. They are device pixels
  // already and need no conversion.
  Merging = true;
  for (std::size_t i = 0; i < other.count_; ++i) addReference(other.references_[i], nullptr);
  Merging = false;
}

void TGeoPoint::addReference(POINT client, const TGeoSnap* owner) {
  if (count_ >= kMaxReferences) return;
  if (!Merging) {
    // A second circle on the same spot would wipe out the first in the pen mode used, so a
    // reference that a listed candidate holds is not taken again.
    if (owner && owner->HoldsReference(client)) return;
    const bool sharesAxis =
        std::any_of(references_.begin(), references_.begin() + count_,
                    [&](POINT p) { return p.x == client.x || p.y == client.y; });
    if (sharesAxis) return;
  }
  references_[count_++] = client;
}

TGeoSnap::TGeoSnap(TSketchPanel* panel) : panel_(panel) { InitVars(); }

TGeoSnap::~TGeoSnap() = default;

void TGeoSnap::InitVars() {
  if (!panel_->State().VornwinRegistry) return;
  // One setting governs vertical and horizontal guides alike. These switches are read on
  // construction and activation, so a changed setting waits for the next Activate, whereas track
  // looks up GeometricsOn on each call.
  vertical_ = horizontal_ = SettingOn(panel_->State(), setting::cad::HorizontalGeometrics);
  midpoints_ = SettingOn(panel_->State(), setting::cad::MidpointGeometrics);
  perpendicular_ = SettingOn(panel_->State(), setting::cad::PerpendicularGeometrics);
  diagonal_ = SettingOn(panel_->State(), setting::cad::DiagonalGeometrics);
}

void TGeoSnap::Activate(HDC dc, TDrawableAreaList* areas) {
  if (active_) return;
  dc_ = dc;
  areas_ = areas;
  InitVars();
  active_ = true;
}

void TGeoSnap::Deactivate() {
  if (!active_) return;
  // Hiding comes first: DrawMarkers paints only while active_ is set and needs the candidates to
  // repeat their image.
  HideMarkers();
  active_ = false;
  candidates_.clear();
}

bool TGeoSnap::HoldsReference(POINT client) const {
  return std::any_of(candidates_.begin(), candidates_.end(),
                     [&](const auto& candidate) { return candidate->HoldsReference(client); });
}

void TGeoSnap::ClearCandidates() {
  // Markers on the screen belong to the candidates; they go first.
  HideMarkers();
  candidates_.clear();
}

void TGeoSnap::TrackPoint(const pnt_2d& point) { track(point, nullptr); }

void TGeoSnap::TrackPointFrom(const pnt_2d& point, const pnt_2d& anchor) { track(point, &anchor); }

void TGeoSnap::track(const pnt_2d& point, const pnt_2d* anchor) {
  if (active_ && SettingOn(panel_->State(), setting::cad::GeometricsOn) && CurrentDataArea()) {
    ClearCandidates();
    for (list_item* item : ListItems(EntitiesOf(CurrentDataArea()))) {
      const entity* record = ItemEntity(item);
      if (EntityType(record) != ENTITY_POLYLINE) continue;
      const std::vector<pnt_2d> vertices = verticesOf(record);
      const std::size_t n = vertices.size();
      if (n < 2) continue;
      for (std::size_t i = 0; i + 1 < n; ++i)
        examine(vertices[i], vertices[i + 1], point, anchor, true);
      const bool closed = IsClosedPolyline(record);
      // examine tests only its first point as a vertex, so the closing side gives the last vertex
      // its turn. A two-vertex polyline gets the same from its side taken backwards, even when
      // open. `inner` is false here, which leaves out the vertical and horizontal guides of the
      // side's midpoint.
      if (closed || n == 2) examine(vertices[n - 1], vertices[0], point, anchor, false);
    }
  }
  DrawMarkers(point);
}

void TGeoSnap::examine(const pnt_2d& b, const pnt_2d& a, const pnt_2d& p, const pnt_2d* anchor,
                       bool inner) {
  if (perpendicular_ && anchor) {
    const line_2d toAnchor{p, *anchor};
    const line_2d side{b, a};
    pnt_2d foot{};
    // The foot is taken on the endless line through the side, so it can lie past the side's ends.
    if (kv_perpendicular(&toAnchor, &side) && crossing(p, *anchor, b, a, foot))
      AddCandidate(gkPerpendicular, foot, nullptr);
  }
  pnt_2d m{};
  kv_midpoint(&b, &a, &m);
  if (inner && midpoints_) {
    if (sameCoordinate(p.x, m.x)) AddCandidate(gkVertical, {m.x, p.y}, &m);
    if (sameCoordinate(p.y, m.y)) AddCandidate(gkHorizontal, {p.x, m.y}, &m);
  }
  if (vertical_ && sameCoordinate(p.x, b.x)) AddCandidate(gkVertical, {b.x, p.y}, &b);
  if (horizontal_ && sameCoordinate(p.y, b.y)) AddCandidate(gkHorizontal, {p.x, b.y}, &b);
  if (diagonal_) {
    auto onDiagonal = [&](const pnt_2d& q) {
      const double dx = std::fabs(p.x - q.x);
      // Equal legs mean 45 degrees: from (1, 1) the point (4, -2) fits with legs 3 and 3. A leg of
      // 0 is excluded, as the cursor would then be on the point itself.
      return !same(dx, 0) && same(dx, std::fabs(p.y - q.y));
    };
    auto quadrantTowards = [&](const pnt_2d& q) {
      return kv_quadrant(2, GetLineAngle(p, q), nullptr);
    };
    if (onDiagonal(b))
      AddCandidate(gkDiagonal, b, &b, quadrantTowards(b));
    else if (midpoints_ && onDiagonal(m))
      AddCandidate(gkDiagonal, m, &m, quadrantTowards(m));
  }
}

void TGeoSnap::AddCandidate(GeoKind kind, const pnt_2d& at, const pnt_2d* reference, int quadrant) {
  if (candidates_.size() >= kMaxCandidates) return;
  auto candidate = std::make_unique<TGeoPoint>();
  candidate->SetKind(kind);
  candidate->SetWorldPoint(at);
  // Added before absorbed runs, because the duplicate check looks through the listed candidates
  // and merging passes on the references collected here.
  if (reference) candidate->AddReferencePoint(*reference, *this);
  if (quadrant >= 1 && quadrant <= 4) candidate->Diagonals[quadrant - 1] = true;
  if (!absorbed(*candidate)) candidates_.push_back(std::move(candidate));
}

// Whether an existing candidate takes the new one in: the same guide, or the crossing
// of a vertical and a horizontal guide.
bool TGeoSnap::absorbed(TGeoPoint& fresh) {
  for (auto& existing : candidates_) {
    if (existing->Kind != fresh.Kind) continue;
    const pnt_2d& e = existing->World;
    const pnt_2d& f = fresh.World;
    // Diagonal candidates lie at 45 degrees from the same cursor, so equal distances in x and y
    // put two of them on one line: seen from (0, 0), the points (2, 2) and (5, 5) differ by 3 and
    // 3 and merge, while (2, 2) and (2, -2) differ by 0 and 4 and stay apart.
    const bool sameGuide =
        (fresh.Kind == gkVertical && vertical_ && sameCoordinate(f.x, e.x)) ||
        (fresh.Kind == gkHorizontal && horizontal_ && sameCoordinate(f.y, e.y)) ||
        (fresh.Kind == gkDiagonal && diagonal_ && same(std::fabs(f.y - e.y), std::fabs(f.x - e.x)));
    if (sameGuide) {
      existing->MergeReferences(fresh);
      if (fresh.Kind == gkDiagonal)
        for (std::size_t q = 0; q < 4; ++q)
          existing->Diagonals[q] = existing->Diagonals[q] || fresh.Diagonals[q];
      return true;
    }
    if (fresh.Kind == gkPerpendicular && perpendicular_ && sameCoordinate(f.x, e.x) &&
        sameCoordinate(f.y, e.y))
      return true;
  }
  auto isPointKind = [](std::uint8_t kind) {
    return kind == gkDiagonal || kind == gkPerpendicular;
  };
  if (isPointKind(fresh.Kind)) return false;
  for (auto& existing : candidates_) {
    if (isPointKind(existing->Kind)) continue;
    if (!same(fresh.World.x, existing->World.x) || !same(fresh.World.y, existing->World.y))
      continue;
    // A vertical guide has the exact x and a horizontal one the exact y. With the cursor at
    // (5.00004, 2.99997), guides at (5, 2.99997) and (5.00004, 3) join in (5, 3). A candidate that
    // is gkBoth already matches neither branch and takes the new guide in unchanged.
    if (existing->Kind == gkVertical && vertical_) {
      existing->SetWorldPoint({existing->World.x, fresh.World.y});
    } else if (existing->Kind == gkHorizontal && horizontal_) {
      existing->SetWorldPoint({fresh.World.x, existing->World.y});
    }
    existing->SetKind(gkBoth);
    return true;
  }
  return false;
}

void TGeoSnap::DrawMarkers(const pnt_2d& point) {
  // Diagonal guides run through the tracked point, so erasing must repeat the same point; it is
  // kept for HideMarkers.
  lastPoint_ = point;
  if (active_ && panel_ && !candidates_.empty()) {
    TFeedbackCanvas canvas(panel_->hwnd());
    const POINT tracked = clientOf(point);
    for (const auto& candidate : candidates_) drawCandidate(canvas, *candidate, tracked);
  }
  // Painting the same marks again under R2_NOTXORPEN restores the pixels, so each call turns shown
  // into hidden or back. The flag flips even with nothing to paint.
  markersDrawn_ = !markersDrawn_;
}

void TGeoSnap::drawCandidate(TFeedbackCanvas& canvas, const TGeoPoint& candidate,
                             POINT tracked) const {
  const std::int32_t handleType =
      panel_->State().VornwinRegistry->Integer(setting::cad::HandleType);
  const std::int32_t handleSize =
      panel_->State().VornwinRegistry->Integer(setting::cad::HandleSize);
  // Handle type 0 shows circles, 1 guides, 2 both. The perpendicular cross counts with the
  // circles, so type 1 leaves it out.
  const bool guides = handleType == 1 || handleType == 2;
  const bool circles = handleType == 0 || handleType == 2;
  const int w = guideLength();
  const POINT at = candidate.Screen;
  if (candidate.Kind == gkPerpendicular) {
    if (!circles) return;
    const int arm = handleSize / 2;
    canvas.SetPen(kGray, R2_NOTXORPEN, candidate.PenWidth);
    canvas.Line({at.x - arm, at.y}, {at.x + arm, at.y});
    canvas.Line({at.x, at.y - arm}, {at.x, at.y + arm});
    return;
  }
  if (guides) {
    canvas.SetPen(kSilver, R2_NOTXORPEN, candidate.PenWidth);
    if (candidate.Kind == gkVertical || candidate.Kind == gkBoth) canvas.Line({at.x, 0}, {at.x, w});
    if (candidate.Kind == gkHorizontal || candidate.Kind == gkBoth)
      canvas.Line({0, at.y}, {w, at.y});
    if (candidate.Kind == gkDiagonal) {
      const auto& d = candidate.Diagonals;
      // Opposite quadrants share one line, so it is drawn once for either flag or both; twice
      // would erase it. Device y grows downwards: with the cursor at (300, 200) and w 1920 the
      // first line runs from (2220, -1720) to (-1620, 2120).
      if (d[0] || d[2]) canvas.Line({tracked.x + w, tracked.y - w}, {tracked.x - w, tracked.y + w});
      if (d[1] || d[3]) canvas.Line({tracked.x - w, tracked.y - w}, {tracked.x + w, tracked.y + w});
    }
  }
  if (circles) {
    const int radius = handleSize / 2 + 1;
    canvas.SetPen(kMarkerColor, R2_NOTXORPEN, candidate.PenWidth);
    canvas.SetSolidBrush(kMarkerColor);
    for (std::size_t i = 0; i < candidate.Count(); ++i) {
      const POINT r = candidate.ReferencePoint(i);
      canvas.Ellipse({r.x - radius, r.y - radius, r.x + radius, r.y + radius});
    }
  }
}

void TGeoSnap::HideMarkers() {
  if (markersDrawn_) DrawMarkers(lastPoint_);
}

void TGeoSnap::Redraw() { DrawMarkers(lastPoint_); }

}  // namespace vorn
