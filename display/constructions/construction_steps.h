#pragma once
// What the construction machines share: the event groups, turning a device
// point into a world point, the crosses that mark taken points, the inverting
// pen of the rubber bands, the orthogonal rule and the step that adds a
// finished entity.

#include "display/kvconstruct.h"
#include "display/pending_scope.h"

#include "database/kvdata.h"

#include <optional>

namespace kvview::construct {

bool isArm(int32_t event);
bool isPlace(int32_t event);
bool isMove(int32_t event);
// Codes that end a polyline, or disarm the line machine with 4, 12 and 13.
bool isFinish(int32_t event);
bool isDisarm(int32_t event);
// The last events after which a rubber band is shown anew.
bool showsBand(int32_t event);

constexpr device_pnt kUnset{-1, -1};
inline bool isUnset(device_pnt point) { return point.x < 0 && point.y < 0; }
inline bool operator==(device_pnt a, device_pnt b) { return a.x == b.x && a.y == b.y; }

// The drawing of the context when it has a header, else null.
data_area* drawingOf(const scrn_glb* context);
// The drawing's elevation; 0 without a drawing or header.
double elevationOf(const scrn_glb* context);
inline pnt_2d flat(const pnt_3d& p) { return {p.x, p.y}; }

// Whether a world point goes to the device clipped to the current viewport.
enum class Clip { kClipped, kUnclipped };

struct Taken {
  pnt_3d world;
  device_pnt device;
};

// The device point of a world point in the current viewport; unset when the
// clipped form finds it outside.
device_pnt deviceOf(scrn_glb* context, const pnt_3d& world, Clip clip = Clip::kClipped);
// The world point under a device point at the drawing's elevation, moved onto
// the snap grid of the viewport under it when `snap` asks; none outside every
// viewport.
std::optional<Taken> fromDevice(scrn_glb* context, int32_t x, int32_t y, bool snap,
                                Clip clip = Clip::kClipped);
// The object-snap point when one waits; taking it clears the flag.
std::optional<Taken> takeSnapPoint(scrn_glb* context, Clip clip = Clip::kClipped);
// A typed point with its device point.
Taken typed(scrn_glb* context, const pnt_3d& world, Clip clip = Clip::kClipped);

// A cross of 10 pixels to each side of the point, left on the screen.
void drawCross(scrn_glb* context, device_pnt at);
inline void markTaken(scrn_glb* context, int32_t blip_mode, device_pnt at) {
  if (blip_mode == 1) drawCross(context, at);
}

// For its lifetime the context draws with the stock black pen in R2_NOT into
// its own device context, or into one borrowed from the window that goes
// back at the end; R2_COPYPEN follows.
class InvertingPen {
 public:
  explicit InvertingPen(scrn_glb* context);
  ~InvertingPen();
  InvertingPen(const InvertingPen&) = delete;
  InvertingPen& operator=(const InvertingPen&) = delete;
  HDC dc() const { return context_->hdc; }

 private:
  scrn_glb* context_;
  bool borrowed_;
  HGDIOBJ old_pen_ = nullptr;
};

// A band of four device values (a line x0, y0, x1, y1) drawn inverted; all
// zeros is a band not shown, which drawing leaves alone.
bool isShown(const int32_t* band, int count);
void invertLine(scrn_glb* context, const int32_t band[4]);
// Sets the band to the segment between two world points and draws it.
void showLine(scrn_glb* context, int32_t band[4], const pnt_3d& from, const pnt_3d& to);

// Turns p2 about p1 onto the nearest axis direction at the same distance.
void orthogonalize(const pnt_2d& p1, pnt_2d& p2);

using kvview::PendingScope;

// Adds a built entity to the drawing, completes the slot and lets the next
// draw pass draw only it: 1, or 0 for none.
int32_t addToDrawing(scrn_glb* context, int32_t* tool, entity* built);

}  // namespace kvview::construct
