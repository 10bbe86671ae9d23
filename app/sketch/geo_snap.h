#pragma once
// Alignment guides: while a line or outline is drawn, the panel shows where the cursor
// lies level with, plumb with or diagonal to a vertex or side midpoint of the page's
// polylines, or at the foot of a perpendicular from the rubber band's anchor. The
// guides only show; they never move the cursor. Markers are drawn in not-XOR, so a
// second drawing removes them.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/kvanalytic.h"
#include "platform/gdi/gdi.h"

namespace vorn {

class TSketchPanel;
class TDrawableAreaList;
class TFeedbackCanvas;
class TGeoSnap;

enum GeoKind : std::uint8_t {
  gkVertical = 1,
  gkHorizontal = 2,
  gkBoth = 3,
  gkDiagonal = 5,
  gkPerpendicular = 8
};

// One alignment found: its point and the screen points of the vertices or midpoints it
// refers to.
class TGeoPoint {
 public:
  static constexpr std::size_t kMaxReferences = 10;

  void SetKind(std::uint8_t kind) { Kind = kind; }
  // Also moves the screen point; a point off the drawing keeps the old one.
  void SetWorldPoint(const pnt_2d& point);
  void AddReferencePoint(const pnt_2d& world, const TGeoSnap& owner);
  // Copies another candidate's references into this one.
  void MergeReferences(const TGeoPoint& other);
  POINT ReferencePoint(std::size_t index) const { return references_[index]; }
  std::size_t Count() const { return count_; }
  bool HoldsReference(POINT client) const;

  POINT Screen{};
  std::uint8_t Kind = 0;
  pnt_2d World{};
  std::int32_t PenWidth = 1;
  bool Merging = false;
  std::array<bool, 4> Diagonals{};  // quadrants 1..4 in which a diagonal guide runs

 private:
  void addReference(POINT client, const TGeoSnap* owner);

  std::array<POINT, kMaxReferences> references_{};
  std::size_t count_ = 0;
};

class TGeoSnap {
 public:
  static constexpr std::size_t kMaxCandidates = 30;

  explicit TGeoSnap(TSketchPanel* panel);
  ~TGeoSnap();
  TGeoSnap(const TGeoSnap&) = delete;
  TGeoSnap& operator=(const TGeoSnap&) = delete;

  void Activate(HDC dc, TDrawableAreaList* areas);
  void Deactivate();
  // Reads the alignment switches from the settings.
  void InitVars();
  void TrackPoint(const pnt_2d& point);
  // With perpendicular feet from the anchor.
  void TrackPointFrom(const pnt_2d& point, const pnt_2d& anchor);
  // Draws the markers of every candidate for the point; a second drawing removes them.
  void DrawMarkers(const pnt_2d& point);
  void HideMarkers();
  // Draws the markers again at the last point, after a repaint wiped them.
  void Redraw();
  void ClearCandidates();

  bool Active() const { return active_; }
  bool MarkersDrawn() const { return markersDrawn_; }
  // A repaint of the panel removed the markers from the screen.
  void MarkersWiped() { markersDrawn_ = false; }
  std::size_t Count() const { return candidates_.size(); }
  const TGeoPoint& Candidate(std::size_t index) const { return *candidates_[index]; }
  bool HoldsReference(POINT client) const;

 private:
  void track(const pnt_2d& point, const pnt_2d* anchor);
  void examine(const pnt_2d& b, const pnt_2d& a, const pnt_2d& point, const pnt_2d* anchor,
               bool inner);
  void AddCandidate(GeoKind kind, const pnt_2d& at, const pnt_2d* reference, int quadrant = 0);
  bool absorbed(TGeoPoint& candidate);
  void drawCandidate(TFeedbackCanvas& canvas, const TGeoPoint& candidate, POINT tracked) const;

  TSketchPanel* panel_;
  bool vertical_ = false;
  bool horizontal_ = false;
  bool midpoints_ = false;
  bool perpendicular_ = false;
  bool diagonal_ = false;
  HDC dc_ = nullptr;
  TDrawableAreaList* areas_ = nullptr;
  pnt_2d lastPoint_{};
  bool active_ = false;
  std::vector<std::unique_ptr<TGeoPoint>> candidates_;
  bool markersDrawn_ = false;
};

}  // namespace vorn
