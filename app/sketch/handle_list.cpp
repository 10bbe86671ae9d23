// Grips drawn with a not-XOR pen and counted by the items that share them.

#include "app/sketch/handle_list.h"

#include <algorithm>
#include <array>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/feedback_canvas.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

// Keeps a list of grips on the panel, one for each pair of shape and point, and draws and erases
// them with the same call. A drawing flips the pixels and the grip's Drawn flag together, so the
// flag must match what is on the screen. Adding a grip that exists only raises its count, and a
// grip destroyed while drawn erases itself, which is how removal and clearing reach the screen.
// After a repaint, MarkWiped has to come before RedrawAll, which passes over grips still marked as
// drawn.
constexpr COLORREF kSquareColor = RGB(255, 0, 0);
constexpr COLORREF kTriangleColor = RGB(0, 0, 255);

// Half the side in pixels, rounded down; only the low byte of the setting counts, so 9 gives 4. It
// is read at each drawing, and a second drawing erases the first only if the size is still the
// same.
LONG halfSize(const TSketchPanel& panel) {
  const TVornwinRegistry* settings = panel.State().VornwinRegistry;
  return settings ? (settings->Integer(setting::cad::HandleSize) & 0xFF) / 2 : 4;
}

// The outline with single segments, then the same corners filled.
template <std::size_t N>
void drawShape(TSketchPanel* panel, COLORREF colour, const std::array<POINT, N>& outline,
               const std::array<POINT, N>& filled) {
  TFeedbackCanvas canvas(panel->hwnd());
  canvas.SetPen(colour, R2_NOTXORPEN);
  canvas.SetSolidBrush(colour);
  canvas.MoveTo(outline.front());
  for (std::size_t i = 1; i < N; ++i) canvas.LineTo(outline[i]);
  canvas.LineTo(outline.front());
  if (canvas.Handle()) Polygon(canvas.Handle(), filled.data(), static_cast<int>(N));
}

}  // namespace

THandleNode::~THandleNode() {
  if (Drawn && panel_) Handled("Vnwhandl.THandleNode.Destroy", [&] { Draw(); });
}

void THandleNode::Draw() {
  if (!panel_) return;
  if (Shape == gsSquare)
    hnDrawSquare();
  else if (Shape == gsTriangle)
    hnDrawTriangle();
  Drawn = !Drawn;
}

void THandleNode::Redraw() {
  if (!Drawn) Draw();
}

void THandleNode::hnDrawSquare() {
  Traced("VnwHandle.THandleNode.hnDrawSquare ", [&] {
    const LONG h = halfSize(*panel_);
    const std::array<POINT, 4> corners{POINT{X - h, Y - h}, POINT{X + h, Y - h},
                                       POINT{X + h, Y + h}, POINT{X - h, Y + h}};
    drawShape(panel_, kSquareColor, corners, corners);
  });
}

void THandleNode::hnDrawTriangle() {
  Traced("Vnwhandl.THandleNode.hnDrawTriangle ", [&] {
    const LONG h = halfSize(*panel_);
    const POINT top{X, Y - h};
    drawShape(panel_, kTriangleColor,
              std::array<POINT, 3>{top, POINT{X - h, Y + h}, POINT{X + h, Y + h}},
              std::array<POINT, 3>{top, POINT{X + h, Y + h}, POINT{X - h, Y + h}});
  });
}

THandleList::~THandleList() {
  // Must run before the vector frees the nodes, or their destructors would draw on the panel.
  for (auto& grip : grips_) grip->Forget();
}

void THandleList::AddGrip(std::uint8_t shape, POINT at) {
  if (at.x == 0 && at.y == 0) return;
  if (THandleNode* grip = FindGrip(at, shape)) {
    ++grip->Count;
    return;
  }
  grips_.push_back(std::make_unique<THandleNode>(panel_, shape, at));
  grips_.back()->Draw();
}

void THandleList::RemoveGrip(std::uint8_t shape, POINT at) {
  auto found = std::find_if(grips_.begin(), grips_.end(), [&](const auto& grip) {
    return grip->X == at.x && grip->Y == at.y && grip->Shape == shape;
  });
  if (found == grips_.end()) return;
  // With two items on one point Count is 2: the first removal leaves 1 and the grip stays, the
  // second reaches 0 and the node's destructor erases the drawing.
  if (--(*found)->Count == 0) grips_.erase(found);
}

THandleNode* THandleList::FindGrip(POINT at, std::uint8_t shape) const {
  for (const auto& grip : grips_)
    if (grip->X == at.x && grip->Y == at.y && grip->Shape == shape) return grip.get();
  return nullptr;
}

void THandleList::ToggleAll() {
  for (auto& grip : grips_) grip->Draw();
}

void THandleList::MarkWiped() {
  for (auto& grip : grips_) grip->Drawn = false;
}

void THandleList::RedrawAll() {
  for (auto& grip : grips_) grip->Redraw();
}

void THandleList::Clear() { grips_.clear(); }

}  // namespace vorn
