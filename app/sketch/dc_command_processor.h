#pragma once
// Commands that draw at once through a device context of the sketch window, and the
// operations with which they change the page's engine drawing: outline vertices,
// free-form lines, polylines, circles and ellipses, texts and the side labels.

#include <string>

#include "app/sketch/command_processor.h"
#include "platform/win/types.h"

struct entity;

namespace vorn {

class TStListNode;

class TDCCommandProcessor : public TCommandProcessor {
 public:
  // A processor that holds no device context yet.
  explicit TDCCommandProcessor(TCommandSet* owner) : TCommandProcessor(owner) {}

  bool Terminate() override;

  // Acquires the context of the current drawing's window once; releases it.
  void GetSketchDC();
  void PutSketchDC();
  HDC SketchDC() const { return dc_; }

  void DrawEntity(entity* record);
  void DrawEntityDC(entity* record);
  // The newest entity, unless it is a polyline of fewer than two vertices.
  void DrawLastEntity();
  void DrawText(TStListNode* node);
  void DrawTextDC(TStListNode* node);
  // Draws the entity in the background colour.
  void EraseEntity(entity* record);
  // The bulge of the outline's last vertex for an included angle, negated unless `left`.
  void SetLastVertexBulge(bool left, double angle);
  void AppendVertex(const pnt_2d& point);
  // True, appending nothing, when the point is the outline's first vertex.
  bool AppendOrCloseVertex(const pnt_2d& point);
  void AddFreeFormLine(const pnt_2d& from, const pnt_2d& to, double bulge);
  void BeginPolyline();
  // The newest entity goes when it is a polyline of fewer than two vertices.
  void DiscardNewestEmptyPolyline();
  void AddFreeFormCircle(const pnt_2d& centre, double radius);
  void AddFreeFormEllipse(const pnt_2d& p1, const pnt_2d& p2, const pnt_2d& p3, const pnt_2d& p4);
  void AddFreeFormText(const std::string& text, const pnt_2d& point, double angle,
                       std::uint8_t justification, COLORREF color, HFONT font);
  void AppendFreeFormText(const std::string& text, const pnt_2d& point, TStListNode* node,
                          double angle, std::uint8_t justification, COLORREF color, HFONT font);
  void PutNewText(const pnt_2d& point, const std::string& text, double angle, TStListNode* node,
                  std::uint8_t justification, HFONT font, COLORREF color);
  void ModifyFreeFormLine();
  void ModifyFreeFormText();
  // Moves the label of the side from `start` to `end` kept on `start` (from `end` for
  // the second) to the side's middle, turned with the side under "Auto-Rotate".
  void UpdateLineDim(entity* start, entity* end);
  void UpdateLineDimFromEnd(entity* start, entity* end);
  // As UpdateLineDim, without erasing, turning or a context of its own.
  void MoveLineDim(entity* start, entity* end);

 private:
  void placeLineLabel(TStListNode* label, entity* start, entity* end, bool full);
  void recordGrown();
  HDC dc_ = nullptr;
  HWND dcWindow_ = nullptr;
  // The free-form polyline begun last, while it may still grow.
  entity* grown_ = nullptr;
};

// The base of the commands whose picks change area geometry: a pick drops every area's
// computed values first.
class TEffectDCCommandProcessor : public TDCCommandProcessor {
 public:
  using TDCCommandProcessor::TDCCommandProcessor;
  void Pick(const SketchCursor& cursor) override;
};

}  // namespace vorn
