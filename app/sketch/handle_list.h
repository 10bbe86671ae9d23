#pragma once
// The grips of the selected items: small red squares and blue triangles drawn on the
// panel with a not-XOR pen, so that drawing one twice leaves the panel as it was. Items
// sharing a point share its grip, which counts them and goes with the last.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/types.h"

namespace vorn {

class TSketchPanel;

enum GripShape : std::uint8_t { gsSquare = 0, gsTriangle = 1 };

class THandleNode {
 public:
  THandleNode(TSketchPanel* panel, std::uint8_t shape, POINT at)
      : Shape(shape), X(at.x), Y(at.y), panel_(panel) {}
  // A drawn grip is erased, unless its panel is going.
  ~THandleNode();
  THandleNode(const THandleNode&) = delete;
  THandleNode& operator=(const THandleNode&) = delete;

  // Draws the shape once: it appears, or goes when it was on the panel.
  void Draw();
  // On the panel again, unless it is there.
  void Redraw();
  void hnDrawSquare();
  void hnDrawTriangle();
  // The panel is going: nothing is drawn any more.
  void Forget() { panel_ = nullptr; }

  std::uint8_t Shape;
  LONG X;
  LONG Y;
  std::uint16_t Count = 1;
  bool Drawn = false;

 private:
  TSketchPanel* panel_;
};

class THandleList {
 public:
  explicit THandleList(TSketchPanel* panel) : panel_(panel) {}
  // The panel goes with the list: nothing is erased.
  ~THandleList();
  THandleList(const THandleList&) = delete;
  THandleList& operator=(const THandleList&) = delete;

  // A point (0, 0) makes no grip.
  void AddGrip(std::uint8_t shape, POINT at);
  void RemoveGrip(std::uint8_t shape, POINT at);
  THandleNode* FindGrip(POINT at, std::uint8_t shape) const;
  void ToggleAll();
  // A repaint of the panel wiped every grip.
  void MarkWiped();
  void RedrawAll();
  // Frees every grip, erasing those drawn.
  void Clear();
  std::size_t Count() const { return grips_.size(); }
  const THandleNode& Grip(std::size_t index) const { return *grips_[index]; }

 private:
  TSketchPanel* panel_;
  std::vector<std::unique_ptr<THandleNode>> grips_;
};

}  // namespace vorn
