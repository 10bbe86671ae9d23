#pragma once
// The rubber primitives: feedback that follows the cursor while a command draws. Each
// keeps its geometry in world points, converts it to the current page's pixels when it
// draws, and draws with a raster operation that is its own inverse, so that drawing
// the same image twice leaves the panel as it was. Erasing is always a second drawing:
// nothing underneath is ever repainted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sketch/feedback_canvas.h"
#include "kernel/kvanalytic.h"
#include "platform/gdi/gdi.h"

namespace vorn {

class TSketchPanel;
class TRubberText;

inline constexpr COLORREF kRubberColor = RGB(213, 0, 0);
inline constexpr COLORREF kSecondaryRubberColor = RGB(128, 128, 128);  // clGray
// The largest polygon the vertex array holds.
inline constexpr std::int32_t kMaxPolygonSides = 1001;

// The drawing procedures: not-XOR pens on the panel's surface, device points.
void DrawRubberRect(TSketchPanel* panel, const RECT& rectangle);
void DrawRubberPanLine(TSketchPanel* panel, POINT p1, POINT p2, COLORREF colour);
// An arc whose box would leave -32700..32700 is drawn as its chord.
void DrawRubberArcEx(TSketchPanel* panel, POINT p1, POINT p2, COLORREF colour, bool direction,
                     double angle);
void DrawRubberCircleEx(TSketchPanel* panel, const RECT& rectangle, COLORREF colour);

// While one lives, the drawing procedures on its panel share its one canvas instead of each
// getting and releasing the window's device context: a rubber of many sides redraws them
// all at every move of the mouse. The innermost one alive is used.
class TRubberStrokes {
 public:
  explicit TRubberStrokes(TSketchPanel* panel);
  ~TRubberStrokes();
  TRubberStrokes(const TRubberStrokes&) = delete;
  TRubberStrokes& operator=(const TRubberStrokes&) = delete;

  // The canvas of the innermost one alive when it is on the window; null otherwise.
  static TFeedbackCanvas* Shared(HWND window);

 private:
  HWND window_;
  TFeedbackCanvas canvas_;
  TRubberStrokes* enclosing_;
};

class TRubberBase {
 public:
  // A primitive without a panel draws nothing and keeps its directions unsnapped.
  explicit TRubberBase(TSketchPanel* panel = nullptr) : panel_(panel) {}
  virtual ~TRubberBase() = default;

  virtual void Initvars();
  virtual void Activate();
  virtual void Deactivate();
  virtual void Offset(const pnt_2d&) {}
  // Exempts the primitive from ortho snapping.
  void SetOption(bool noOrtho) { NoOrtho = noOrtho; }
  bool Active() const { return active_; }
  TSketchPanel* Panel() const { return panel_; }

  bool Erased = true;   // no image of the primitive is on the screen
  bool Hidden = false;  // Draw, Clear and Repaint do nothing
  pnt_2d Origin{};      // the first anchor ever given
  bool NoOrtho = false;

 protected:
  TSketchPanel* panel_;
  bool active_ = false;
};

class TRubberPrimative : public TRubberBase {
 public:
  using TRubberBase::TRubberBase;

  void Deactivate() override;
  void Offset(const pnt_2d& displacement) override;
  void SetAnchor(const pnt_2d& point);
  bool HasExtent() const { return Anchor.x != Current.x || Anchor.y != Current.y; }
  virtual void Size(const pnt_2d& point) { SizeEx(point, nullptr, false); }
  // `reference` is the raw cursor point; the snap shows the page's alignment guides.
  virtual void SnapSize(const pnt_2d& point, const pnt_2d& reference) {
    SizeEx(point, &reference, true);
  }
  virtual void SizeEx(const pnt_2d& point, const pnt_2d* reference, bool snap);
  virtual void Rotate(const pnt_2d& point);
  virtual void RotateEntity(const pnt_2d&, double) {}
  virtual void Move(const pnt_2d& anchor, const pnt_2d& point);
  void SnapMove(const pnt_2d& anchor, const pnt_2d& point, const pnt_2d& reference);
  // Draws again after a repaint of the panel wiped the image.
  virtual void Repaint();
  virtual void Draw() {}
  virtual void Clear();

  pnt_2d Previous{};
  pnt_2d Anchor{};
  pnt_2d Current{};
  double LastAngle = 0;

 protected:
  // Ortho, unless the cursor was placed by the program or the primitive is exempt.
  void snapToOrtho(const pnt_2d& base, pnt_2d& point) const;
  void showGuides(const pnt_2d& point, const pnt_2d& anchor) const;
  // Anchor and current as device points; false when there is nothing to draw: hidden,
  // no extent, or a point the page cannot place.
  bool deviceEnds(POINT& anchor, POINT& current) const;
};

class TDCRubberPrimative : public TRubberPrimative {
 public:
  using TRubberPrimative::Activate;
  using TRubberPrimative::TRubberPrimative;
  void Initvars() override;
  virtual void Activate(HDC dc);

  HDC DC = nullptr;  // the command's context for XOR output, not owned
};

class TRubberBox : public TRubberPrimative {
 public:
  using TRubberPrimative::TRubberPrimative;
  ~TRubberBox() override;
  void Draw() override;
  void Clear() override;
  void Repaint() override;
  // Turns both corners about their midpoint; the box stays axis-aligned.
  void SetAngle(double angle);

  double BoxAngle = 0;
  bool Drawn = false;
};

class TRubberLine : public TDCRubberPrimative {
 public:
  explicit TRubberLine(TSketchPanel* panel = nullptr);
  ~TRubberLine() override;
  using TDCRubberPrimative::Activate;

  void Initvars() override;
  void Activate(HDC dc) override;
  void Deactivate() override;
  void Offset(const pnt_2d& displacement) override;
  void SizeEx(const pnt_2d& point, const pnt_2d* reference, bool snap) override;
  void RotateEntity(const pnt_2d& centre, double angle) override;
  void Repaint() override;
  void Draw() override;
  void Clear() override;

  void SetBulge(double angle) { Angle = angle; }
  void SetShowLength(bool on);
  void UpdateLengthText(bool fromOrigin, std::string& text) const;
  void UpdateLengthLabel();
  TRubberText* LengthLabel() const { return lengthLabel_.get(); }

  double Angle = 0;       // included angle of the arc in degrees; 0 is a straight segment
  bool Direction = true;  // the arc runs from anchor to current
  bool ShowLength = false;
  double DrawnAngle = 0;
  bool DrawnDirection = true;
  COLORREF Color = kRubberColor;

 private:
  void makeLabel(const std::string& text);
  void freeLabel();

  std::unique_ptr<TRubberText> lengthLabel_;
};

class TRubberCircle : public TRubberPrimative {
 public:
  using TRubberPrimative::TRubberPrimative;
  void SetRadius(double radius);
  void RotateEntity(const pnt_2d& centre, double angle) override;
  void Draw() override;

  bool ByRadius = false;  // the anchor is the centre; otherwise the two points span the box
  double Radius = 0;
};

class TRubberPolygon : public TRubberPrimative {
 public:
  explicit TRubberPolygon(TSketchPanel* panel = nullptr);
  void Deactivate() override;
  void Offset(const pnt_2d& displacement) override;
  void Draw() override;
  // Raises ERangeError for a count outside 0..1001 and keeps the polygon as it was.
  void SetSides(std::int32_t sides);
  void SetFixedLength(double length) { FixedLength = length; }
  void SetAngle(double angle);
  // Places the polygon with its fixed side length at the point.
  void SetLength(const pnt_2d& point);
  std::int32_t Sides() const { return static_cast<std::int32_t>(Vertices.size()); }

  double ExtraAngle = 0;  // added to every side's direction
  std::vector<pnt_2d> Vertices;
  double FixedLength = 0;  // 0: the side is as long as anchor to current
};

// The side being drawn from the last vertex to the cursor and, in polyline mode, the
// closing side from the first vertex to the cursor.
class TRubberPolyLine : public TDCRubberPrimative {
 public:
  explicit TRubberPolyLine(TSketchPanel* panel = nullptr);
  using TDCRubberPrimative::Activate;

  void Activate(HDC dc) override;
  void Deactivate() override;
  void Offset(const pnt_2d& displacement) override;
  void Rotate(const pnt_2d& point) override;
  void SetPolyLineMode(bool on);
  // Both segments count as erased (true) or shown (false).
  void SetActive(bool erased);
  bool IsErased() const { return DrawingLine.Erased; }
  // The pair's own erase of its segments. It hides the primitive's Clear without
  // overriding it: through a primitive, the pair clears as every primitive does.
  struct Segments {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  void Clear(Segments = {});
#pragma GCC diagnostic pop
  void SnapSize(const pnt_2d& point, const pnt_2d& reference) override {
    SizeEx(point, &reference, true);
  }
  void SizeEx(const pnt_2d& point, const pnt_2d* reference, bool snap) override;
  void RepaintSegments();
  // Of two collinear overlapping segments only one is drawn: their XOR images would
  // cancel each other.
  void DrawSegments();

  bool PolyLineMode = false;
  TRubberLine DrawingLine;
  TRubberLine ClosingLine;

 private:
  // Which segments the last DrawSegments put on the screen, so that erasing and
  // repainting touch the same ones.
  bool drawingShown_ = false;
  bool closingShown_ = false;
};

}  // namespace vorn
