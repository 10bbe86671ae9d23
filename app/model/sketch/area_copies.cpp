// Copies of areas and of area lists. A copy owns what it holds: its entities are
// copies of the source's, and so are the labels of its outline's vertices and its name
// and size labels, so that freeing the copy or the source leaves the other whole.

#include <limits>
#include <unordered_map>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_copies.h"
#include "app/model/entity_lists.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "database/kvdata.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

std::uint16_t entityPosition(std::int64_t value) {
  if (value < 0 || value > std::numeric_limits<std::uint16_t>::max()) throw ERangeError();
  return static_cast<std::uint16_t>(value);
}

std::int32_t currentEntityCount() {
  return CurrentDataArea() && CurrentDataArea()->entities ? CurrentDataArea()->entities->count : 0;
}

// A copy that is not in the data area's list joins it; its place is the new count.
// Without a current page it stays out, and the area frees it.
std::uint16_t addToCurrentPage(entity* copy) {
  if (!copy || !CurrentDataArea()) return 0;
  return entityPosition(kv_update_entity_list(CurrentDataArea(), 0, copy));
}

entity* copyOf(const entity* source) { return source ? DuplicateEntity(source) : nullptr; }

// The items of a polyline's vertex list that hold a vertex, in order.
std::vector<list_item*> vertexItems(const entity* polyline) {
  std::vector<list_item*> items;
  if (!polyline || polyline->entity_type != ENTITY_POLYLINE || !polyline->geometry) return items;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(polyline)->vertices))
    if (item->data) items.push_back(item);
  return items;
}

void placeLabel(TStListNode* label) {
  if (label && CurrentTextList()) CurrentTextList()->AppendNode(label);
}

}  // namespace

// The places of the current page's entities, and the entities a copy of its list holds
// at the same places.
class EntityCounterparts {
 public:
  explicit EntityCounterparts(const list_hdr* copy) {
    std::size_t position = 0;
    for (list_item* item : ListItems(CurrentDataArea() ? CurrentDataArea()->entities : nullptr))
      positions_.emplace(item->data, position++);
    for (list_item* item : ListItems(copy)) copies_.push_back(static_cast<entity*>(item->data));
  }

  // The copy's entity at the source's place, which becomes the index; null, and the
  // index 0, when the page does not hold the source or the copy is the source itself.
  entity* of(const entity* source, std::uint16_t& index) const {
    index = 0;
    const auto found = source ? positions_.find(source) : positions_.end();
    if (found == positions_.end() || found->second >= copies_.size()) return nullptr;
    entity* copy = copies_[found->second];
    if (copy == source) return nullptr;
    index = entityPosition(static_cast<std::int64_t>(found->second));
    return copy;
  }

 private:
  std::unordered_map<const void*, std::size_t> positions_;
  std::vector<entity*> copies_;
};

TStListNode* CopyLabelNode(const TStListNode* node) {
  if (!node || !node->Data) return nullptr;
  const auto* source = static_cast<const TWindowsText*>(node->Data);
  TWindowsText* copy = nullptr;
  if (dynamic_cast<const TWindowsDimension*>(source))
    copy = new TWindowsDimension;
  else
    copy = new TDrawableWindowsText;
  copy->Assign(*source);
  return new TStListNode(copy);
}

void OwnOutlineCopy(const entity* source, entity* copy) {
  const std::vector<list_item*> copied = vertexItems(copy);
  if (copied.empty()) return;
  list_hdr* vertices = GeometryOf<polyline_ent>(copy)->vertices;
  vertices->head->prev = vertices->tail;
  const std::vector<list_item*> originals = vertexItems(source);
  for (std::size_t i = 0; i < copied.size() && i < originals.size(); ++i) {
    TStListNode* label = VertexLabelNode(static_cast<entity*>(originals[i]->data));
    if (!label) continue;
    TStListNode* own = CopyLabelNode(label);
    static_cast<TWindowsDimension*>(own->Data)->SetOwner(copied[i]);
    SetVertexLabelNode(static_cast<entity*>(copied[i]->data), own);
  }
}

void TArea::copyValues(const TArea& source) {
  AreaType = source.AreaType;
  Closed = source.Closed;
  Multiplier = source.Multiplier;
  SqFt = source.SqFt;
  Perimeter = source.Perimeter;
  AvgWallHeight = source.AvgWallHeight;
  WallArea = source.WallArea;
  CalcType = source.CalcType;
  PosNeg = source.PosNeg;
  Line_S = source.Line_S;
  AreaName = vstream::cutToCharacters(source.AreaName, kAreaNameLength);
  FillPattern = source.FillPattern;
  FillColor = source.FillColor;
  Orientation = source.Orientation;
  CalcStatus = source.CalcStatus;
  BreakdownCount = source.BreakdownCount;
}

// An outline without geometry is a new area's placeholder: the copy makes its own.
void TArea::copyEntities(const TArea& source) {
  releaseEntities();
  Outline = source.Outline && source.Outline->geometry ? DuplicateEntity(source.Outline) : nullptr;
  if (Outline)
    OwnOutlineCopy(source.Outline, Outline);
  else
    Outline = kv_create_default_entity(CurrentDataArea());
  AuxEntity = copyOf(source.AuxEntity);
  FillEntity = copyOf(source.FillEntity);
}

void TArea::Assign(const TArea& source) {
  if (&source == this) return;
  copyValues(source);
  copyEntities(source);
  if (Outline && Outline->geometry) OutlineIndex = addToCurrentPage(Outline);
  if (AuxEntity) AuxIndex = addToCurrentPage(AuxEntity);
  if (FillEntity) FillIndex = addToCurrentPage(FillEntity);
}

void TArea::CopyFrom(const TArea& source) {
  if (&source == this) return;
  copyValues(source);
  if (SnapshotOutlineIndex == -1) return;
  copyEntities(source);
  OutlineIndex = AuxIndex = FillIndex = entityPosition(currentEntityCount());
}

// The drawing values (not the redo list) and copies of the name and size labels of a
// drawable source, which is returned. The copies are the area's own until whoever places
// the area hands them to a page's texts.
const TDrawableArea* TDrawableArea::copyDrawing(const TArea& source) {
  const auto* drawable = dynamic_cast<const TDrawableArea*>(&source);
  if (!drawable) return nullptr;
  CodeReplaced = drawable->CodeReplaced;
  ReplacedCode = drawable->ReplacedCode;
  OutlinePenWidth = drawable->OutlinePenWidth;
  ShowBreakdown = drawable->ShowBreakdown;
  SelectedPiece = drawable->SelectedPiece;
  CurrentColor = drawable->CurrentColor;
  HatchMode = drawable->HatchMode;
  ShowSiteBreakdown = drawable->ShowSiteBreakdown;
  AllPiecesSilver = drawable->AllPiecesSilver;
  PieceNumber = drawable->PieceNumber;
  dropLabel(NameLabel);
  dropLabel(SizeLabel);
  NameLabel = CopyLabelNode(drawable->NameLabel);
  SizeLabel = CopyLabelNode(drawable->SizeLabel);
  return drawable;
}

void TDrawableArea::Assign(const TArea& source) {
  if (&source == this) return;
  TArea::Assign(source);
  if (const TDrawableArea* drawable = copyDrawing(source)) {
    NameLabelIndex = drawable->NameLabelIndex;
    SizeLabelIndex = drawable->SizeLabelIndex;
  }
}

void TDrawableArea::CopyFrom(const TArea& source) {
  if (&source == this) return;
  TArea::CopyFrom(source);
  copyDrawing(source);
}

void TDrawableArea::CopyFromLists(const TDrawableArea& source, const list_hdr* fillEntities,
                                  const list_hdr* entities) {
  bindToCopies(source, EntityCounterparts(fillEntities), EntityCounterparts(entities));
}

void TDrawableArea::bindToCopies(const TDrawableArea& source, const EntityCounterparts& fills,
                                 const EntityCounterparts& entities) {
  if (&source == this) return;
  copyValues(source);
  releaseEntities();
  Outline = entities.of(source.Outline, OutlineIndex);
  OwnOutlineCopy(source.Outline, Outline);
  AuxEntity = entities.of(source.AuxEntity, AuxIndex);
  FillEntity = fills.of(source.FillEntity, FillIndex);
}

void TDrawableAreaList::Assign(const TDrawableAreaList& source) {
  Clear();
  SetCurrentArea(nullptr);
  const list_hdr* pageEntities = CurrentDataArea() ? CurrentDataArea()->entities : nullptr;
  for (TDrawableArea* original : source.Areas()) {
    auto* copy = new TDrawableArea(original->State);
    copy->SnapshotOutlineIndex = -1;
    copy->CopyFrom(*original);
    copy->SnapshotOutlineIndex = EntityIndex(pageEntities, original->Outline, true);
    Append(copy);
    placeLabel(copy->NameLabel);
    placeLabel(copy->SizeLabel);
  }
}

void TDrawableAreaList::CloneFrom(const TDrawableAreaList* source) {
  if (!source) throw Exception("Cannot Clone a non-StList to TAreaList.");
  Clear();
  SetCurrentArea(nullptr);
  for (TDrawableArea* original : source->Areas()) {
    auto* copy = new TDrawableArea(original->State);
    copy->CopyFrom(*original);
    Append(copy);
  }
}

void TDrawableAreaList::CloneWithLists(const TDrawableAreaList* source,
                                       const list_hdr* fillEntities, const list_hdr* entities) {
  Clear();
  SetCurrentArea(nullptr);
  if (!source) return;
  const EntityCounterparts fills(fillEntities);
  const EntityCounterparts copies(entities);
  for (TDrawableArea* original : source->Areas()) {
    auto* copy = new TDrawableArea(original->State);
    copy->bindToCopies(*original, fills, copies);
    copy->SnapshotOutlineIndex = original->SnapshotOutlineIndex;
    Append(copy);
  }
}

}  // namespace vorn
