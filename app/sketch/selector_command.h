#pragma once
// The selector: mouse picks, Ctrl, Shift and Alt clicks and window drags change the
// selection set; a press on a grip hands its item to an editing command; Delete removes
// what is selected, or with nothing selected the newest free-form segment or reopens an
// area. Every pick ends the selector.

#include <array>
#include <cstdint>
#include <vector>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber.h"

struct entity;

namespace vorn {

class TDrawableArea;
class TSelection;
class TSelectionNode;
class TStListNode;

class TSelectorCommand : public TDCCommandProcessor {
 public:
  explicit TSelectorCommand(TCommandSet* owner);

  // Whether an item at the point was picked; never in free-form mode.
  bool PickEntityByPoint(const pnt_2d& point);
  // Exactly one of the point and the window is given.
  bool PickEntity(const pnt_2d* point, const rect_2d* window);
  // A selection box grows from the corner until the button is released.
  void StartWindow(const pnt_2d& corner);
  void SelectWindowEx2(const pnt_2d& first, const pnt_2d& second);
  // Shift: every position of the entity list (or the text list) from the last item to
  // the thing at the point.
  void ExtendSelection(const pnt_2d& point);
  // Alt: every side of each area with a side at the point.
  void PickArea(const pnt_2d& point);
  // Whether a grip of the selection at the point started an editing command.
  bool PickHandle(const pnt_2d& point);

  // True when items were deleted.
  bool DeleteSelection();
  void DeleteItem(int index);
  void DeleteEntity(entity* record);
  void DeleteDimension(entity* vertex);
  // The newest two-vertex polyline after the first entity, made the list's current item.
  bool FindLastSegment();
  void DeleteLastSegment();

  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  bool Terminate() override;
  void Invalidate() override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  bool Found = false;
  // Every item under the cursor is taken, not only the first.
  bool TakeAll = false;
  TSelection* Selection = nullptr;
  // 0 none, 2 a window is dragged, 1 between its end and the selector's.
  std::int32_t WindowState = 0;
  // Off, the hit tests find without changing the selection.
  bool AddEnabled = true;
  TRubberBox RubberBox;
  // The free-form Delete switches, set by the line command's Delete.
  bool DeleteRemovesSegment = true;
  bool DeleteEndsCommand = true;

 private:
  // The entity hit (for a polyline the first vertex of the last side hit), or none.
  entity* TestKvEntityForPick(entity* record, const pnt_2d* point, const rect_2d* window);
  entity* pickPolylineSides(entity* polyline, const pnt_2d* point, const rect_2d* window);
  // The hit tests of one kind each: with a point, near it by the tolerance or within the
  // entity's box; with a window, inside it.
  bool SelectLine2(const pnt_2d& start, const pnt_2d& end, const pnt_2d* point,
                   const rect_2d* window, double tolerance);
  bool SelectArc2(const pnt_2d& start, const pnt_2d& end, const pnt_2d* point,
                  const rect_2d* window, double tolerance);
  bool SelectCircle(entity* circle, const pnt_2d* point, const rect_2d* window);
  bool SelectArc1(entity* arc, const pnt_2d* point, const rect_2d* window);
  // Never a fill's insert.
  bool SelectInsert(entity* insert, const pnt_2d* point, const rect_2d* window);
  bool SelectKvEntity(entity* record, const pnt_2d* point, const rect_2d* window);
  bool SelectText(const pnt_2d* point, const rect_2d* window, TStListNode* node);
  bool PointOnText(const pnt_2d& point, TStListNode* node);
  // The text's corners and anchor on the screen and the point's pixel; false when the
  // text has no box there or the point lies off the screen's coordinates.
  bool textOnScreen(TStListNode* node, const pnt_2d& point, std::array<POINT, 4>& corners,
                    POINT& anchor, POINT& at);
  // The first hit of each scan (the last when every item is taken), or none.
  entity* PickEntities(const pnt_2d* point, const rect_2d* window);
  TStListNode* PickTexts(const pnt_2d* point, const rect_2d* window);
  void SelectAreaSides(TDrawableArea* area);
  bool PickHandleOnEntity(const TSelectionNode& item, const pnt_2d& point, double tolerance);
  bool PickdHandleOnLine(entity* line, const pnt_2d& point, double tolerance);
  bool PickHandleOnCircle(entity* circle, const pnt_2d& point, double tolerance);
  bool PickHandleOnArc(entity* arc, const pnt_2d& point, double tolerance);
  bool PickHandleOnPLine(const TSelectionNode& side, const pnt_2d& point, double tolerance);
  bool PickHandleOnInsert(entity* insert, const pnt_2d& point, double tolerance);
  bool PickHandleOnText(TStListNode* node, const pnt_2d& point, double tolerance);
  // Runs the pick and ends the selector, also when the pick raises.
  template <typename Body>
  decltype(auto) terminating(const char* where, Body&& body);
  // The grip-edit flag goes up and the selector ends before the editing command starts.
  void takeGrip();
  void deleteSide(entity* polyline, entity* vertex);
  // The polyline goes whole; the areas it outlines go with it, kept for an undo.
  void deleteOutline(entity* polyline, const std::vector<TDrawableArea*>& outlined);
  std::vector<TDrawableArea*> areasOutlinedBy(const entity* record);
  // The text, when the selection holds it, leaves the selection.
  void forgetText(const TStListNode* node);
  double pickTolerance() const;
  double boxMargin() const;
};

}  // namespace vorn
