#pragma once
// The selection set of a sketch window: the picked engine entities, polyline sides and
// texts of the current page, each with its grips, and the flag telling that a grip
// hands its item to an editing command.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/sketch/handle_list.h"
#include "platform/win/types.h"

struct entity;

namespace vorn {

class TDrawableArea;
class TDrawableAreaList;
class TSketchPage;
class TSketchPanel;
class TStListNode;

class TSelectionNode {
 public:
  static constexpr std::uint8_t kEntity = 1;
  static constexpr std::uint8_t kText = 2;

  // A side: an entity item whose entity is a polyline.
  bool IsSide() const;

  std::uint8_t Kind = kEntity;
  TStListNode* TextNode = nullptr;
  entity* Entity = nullptr;
  entity* FirstVertex = nullptr;
  entity* SecondVertex = nullptr;
};

class TSelection {
 public:
  explicit TSelection(TSketchPanel* panel) : panel_(panel), grips_(panel) {}

  void SetWindow(HWND window) { window_ = window; }
  HWND Window() const { return window_; }
  std::int16_t Count() const { return static_cast<std::int16_t>(items_.size()); }
  // None outside 0..Count() - 1.
  TSelectionNode* Item(int index) const;
  const THandleList& Grips() const { return grips_; }
  THandleList& Grips() { return grips_; }

  // Each removes the thing when it is selected, else adds it; the count after.
  std::int16_t ToggleEntity(entity* record);
  // A side matches in either vertex order.
  std::int16_t ToggleSide(entity* first, entity* second, entity* polyline);
  std::int16_t ToggleText(TStListNode* node);
  // The thing at a 1-based position of the page's entity list counting each vertex: a
  // vertex stands for the side from it to the next vertex.
  void ToggleByVertexIndex(std::int32_t index);

  TSelectionNode* FindEntity(const entity* record) const;
  TSelectionNode* FindSide(const entity* first, const entity* second, const entity* polyline) const;
  TSelectionNode* FindText(const TStListNode* node) const;

  // The item with its grips; nothing when it is not in the set.
  void Remove(TSelectionNode* item);
  // Every item naming the entity, as entity or vertex; the grips stay.
  void RemoveAllOf(const entity* record);
  // A vertex is gone: sides ending at it keep their start and show no grips.
  void ForgetVertex(const entity* vertex);
  void Clear();
  // The grips anew from the items, after the view or the geometry changed.
  void ShowHandles();
  // A repaint of the panel wiped the grips.
  void HandlesWiped() { grips_.MarkWiped(); }
  // The grips not on the panel are drawn; the command set asks after every repaint,
  // and at times without one, when the grips are still there.
  void RedrawHandles();

  // Cuts every link of the current page's areas to the label; true when one was found.
  bool UnlinkLabel(TStListNode* node);
  TSelectionNode* FirstText() const;
  bool HasText() const { return FirstText() != nullptr; }
  // The areas whose outline is wholly selected: a circle as an entity, a polyline with
  // every vertex at a selected side.
  std::vector<TDrawableArea*> AreasOfSelection(const TDrawableAreaList& areas) const;

  // The font dialog preset from the first text; on OK every text takes its font.
  void ChangeTextFont();
  // Sets the kind of the selected sides' labels and label texts, making missing ones;
  // with hide, deletes them.
  void EditDimensions(bool hide, DimensionTypes kind);

  void SelectAllLabels(TSketchPage& page, bool dimensions, bool surveyCalls);
  void SelectAllIcons(TSketchPage& page);
  void SelectAllAreas(TSketchPage& page);
  void SelectAllFreeFormLines(TSketchPage& page);
  void SelectAll(TSketchPage& page);

  bool GripEdit = false;

 private:
  using Grip = std::pair<std::uint8_t, POINT>;
  // In the order they are added; none when a point cannot be placed on the panel.
  std::vector<Grip> gripsOf(const TSelectionNode& item) const;
  std::int16_t toggle(TSelectionNode* found, const TSelectionNode& item);
  void addGrips(const TSelectionNode& item);
  void removeGrips(const TSelectionNode& item);
  // Adds every side of the polyline that is not selected yet, the last vertex to the
  // first too.
  void addAllSides(entity* polyline);
  TSketchPage* page() const;
  void editSideLabel(TSelectionNode& side, bool hide, DimensionTypes kind);

  TSketchPanel* panel_;
  HWND window_ = nullptr;
  std::vector<std::unique_ptr<TSelectionNode>> items_;
  THandleList grips_;
};

}  // namespace vorn
