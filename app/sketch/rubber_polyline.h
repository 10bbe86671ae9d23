#pragma once
// The rubber segments of an outline as far as the polyline command needs them before
// the rubber-band feedback draws them: their ends, activation, the closing-segment
// mode and the length text of the side being drawn. They keep geometry only.

#include <string>

#include "app/model/bulge_geometry.h"
#include "app/model/label_helpers.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/unit_tables.h"
#include "app/sketch/rubber.h"
#include "platform/win/types.h"

namespace vorn {

class TSketchPanel;

class TRubberLine : public TRubberPrimative {
 public:
  explicit TRubberLine(TSketchPanel* = nullptr) {}
  void Activate(HDC dc) {
    DC = dc;
    active_ = true;
  }
  void Deactivate() { active_ = false; }
  bool Active() const { return active_; }
  void SetAnchor(const pnt_2d& p) {
    Previous = Anchor;
    Anchor = p;
    if (Origin.x == 0 && Origin.y == 0) Origin = p;
  }
  void Size(const pnt_2d& p) { Current = p; }
  void SetShowLength(bool on) { ShowLength = on; }
  // The side's length (to the first anchor with `fromOrigin`) with the sketch's suffix.
  void UpdateLengthText(bool fromOrigin, std::string& text) const {
    const double length = PointDistance(Anchor, fromOrigin ? Origin : Current);
    std::string number;
    StripDimensionZeros(FormatFixed(length, VornwinRegistry->Integer("Survey", "Survey Unit of Precision")), number);
    const bool metres = ActiveSketchUnit() == kUnitMetres;
    text = number + VornwinRegistry->Text("CAD", metres ? "Convert Dimension Text" : "Dimension Suffix");
  }

  HDC DC = nullptr;
  double Angle = 0;  // included angle of the arc in degrees; 0 is a straight segment
  bool Direction = true;
  bool ShowLength = false;

 private:
  bool active_ = false;
};

class TRubberPolyLine : public TRubberPrimative {
 public:
  explicit TRubberPolyLine(TSketchPanel* = nullptr) {}
  void Activate(HDC dc) {
    DrawingLine.Activate(dc);
    active_ = true;
  }
  void Deactivate() {
    DrawingLine.Deactivate();
    ClosingLine.Deactivate();
    active_ = false;
  }
  bool Active() const { return active_; }
  void SetPolyLineMode(bool on) {
    PolyLineMode = on;
    if (on) ClosingLine.Activate(DrawingLine.DC);
  }
  void SetActive(bool) {}
  void ClearSegments() {}
  void DrawSegments() {}
  void Offset(const pnt_2d& d) {
    for (TRubberLine* line : {&DrawingLine, &ClosingLine})
      for (pnt_2d* p : {&line->Previous, &line->Anchor, &line->Current, &line->Origin}) {
        p->x -= d.x;
        p->y -= d.y;
      }
  }
  void SnapSize(const pnt_2d& point, const pnt_2d&) {
    DrawingLine.Size(point);
    ClosingLine.Size(point);
  }

  bool PolyLineMode = false;
  TRubberLine DrawingLine;
  TRubberLine ClosingLine;

 private:
  bool active_ = false;
};

}  // namespace vorn
