// A page's list of areas: choosing one (or a SITE area) for a command, relinking after a load,
// dropping areas that lost their outline, removing fill blocks, and adding new areas.

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

bool hasName(const block_ent* block, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(block->name[i])) != prefix[i]) return false;
  return true;
}

// Takes the area and every link to it out of the list, telling no one.
void removeArea(TDrawableAreaList& list, TDrawableArea* area) {
  TStListNode* node = nullptr;
  for (TStListNode* n = list.Head; n; n = n == list.Tail ? nullptr : n->FNext) {
    auto* other = static_cast<TDrawableArea*>(n->Data);
    if (other->SubtractFromPtr == area) other->SubtractFromPtr = nullptr;
    if (other == area) node = n;
  }
  if (area == list.CurrentArea) list.CurrentArea = nullptr;
  if (node) list.Delete(node);
}

bool hasOutline(const TDrawableArea& area) { return area.Outline && area.Outline->geometry; }

// True when there were any. The list is walked in place.
bool removeAreasWithoutOutline(TDrawableAreaList& list) {
  bool removed = false;
  for (TStListNode* node = list.Head; node;) {
    TStListNode* next = node == list.Tail ? nullptr : node->FNext;
    auto* area = static_cast<TDrawableArea*>(node->Data);
    if (!hasOutline(*area)) {
      removeArea(list, area);
      removed = true;
    }
    node = next;
  }
  return removed;
}

}  // namespace

TDrawableAreaList::TDrawableAreaList(const ProgramState& state, TSketchPage* page)
    : TStList([](void* area) { delete static_cast<TDrawableArea*>(area); }),
      state_(state),
      page_(page) {}

void TDrawableAreaList::announce() const {
  if (page_) AnnounceAreasChanged(*page_);
}

void TDrawableAreaList::SetCurrentArea(TDrawableArea* area) {
  if (area == CurrentArea) return;
  CurrentArea = area;
  announce();
}

std::vector<TDrawableArea*> TDrawableAreaList::Areas() const {
  std::vector<TDrawableArea*> areas;
  areas.reserve(static_cast<std::size_t>(std::max(Count, 0)));
  ForEach([&](void* area) { areas.push_back(static_cast<TDrawableArea*>(area)); });
  return areas;
}

TDrawableArea* TDrawableAreaList::SelectArea(const AreaChooser& chooser) {
  if (Count == 0) throw EAreaNotFound();
  if (Count == 1) {
    auto* only = static_cast<TDrawableArea*>(Head->Data);
    if (only == GetCurrentArea()) throw ENoClosedAreasFound();
    return only;
  }
  return chooser(*this);
}

TDrawableArea* TDrawableAreaList::SelectSiteArea(const AreaChooser& chooser) {
  if (Count == 0) throw EAreaNotFound();
  if (Count == 1) return static_cast<TDrawableArea*>(Head->Data);
  return chooser(*this);
}

// Areas read from a file hold no outline yet, only the stored positions of their
// entities and labels.
void TDrawableAreaList::RelinkAfterLoad() {
  // Positions resolve through one index per list, not a walk per link.
  const list_hdr* entities = CurrentDataArea() ? CurrentDataArea()->entities : nullptr;
  std::vector<entity*> entityAt;
  entityAt.reserve(entities ? static_cast<std::size_t>(std::max(entities->count, 0)) : 0);
  for (list_item* item : ListItems(entities))
    if (!OnIconLayer(item)) entityAt.push_back(static_cast<entity*>(item->data));
  const TTextList* texts = CurrentTextList();
  std::vector<TStListNode*> labelAt;
  labelAt.reserve(texts ? static_cast<std::size_t>(std::max(texts->Count, 0)) : 0);
  for (TStListNode* node = texts ? texts->Head : nullptr; node;
       node = node == texts->Tail ? nullptr : node->FNext)
    labelAt.push_back(node);
  const auto labelOf = [texts](const list_item* vertex) {
    return texts ? texts->VertexLabel(static_cast<const entity*>(vertex->data)) : nullptr;
  };
  const auto at = [](const auto& items, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(items.size()) ? items[index] : nullptr;
  };
  // Each entity belongs to one link at most: a damaged file may name one twice.
  std::vector<bool> claimed(entityAt.size());
  auto claim = [&](std::int32_t index) -> entity* {
    entity* record = at(entityAt, index);
    // Entities that the clean-up after loading removes are no link's target.
    if (!record || record->entity_type == 0 || !record->geometry) return nullptr;
    if (record->entity_type == ENTITY_POLYLINE) {
      const list_hdr* vertices = GeometryOf<polyline_ent>(record)->vertices;
      if (!vertices || !vertices->head) return nullptr;
    }
    if (claimed[static_cast<std::size_t>(index)]) return nullptr;
    claimed[static_cast<std::size_t>(index)] = true;
    return record;
  };
  // Each text is one label at most, and the vertices took theirs as they were read;
  // where the texts link no vertex, no vertex is looked at.
  std::unordered_set<const TStListNode*> labelsTaken;
  for (list_item* item : ListItems(texts && texts->HasVertexLabels() ? entities : nullptr)) {
    const auto* record = static_cast<const entity*>(item->data);
    if (!record || record->entity_type != ENTITY_POLYLINE || !record->geometry) continue;
    for (list_item* vertex : ListItems(GeometryOf<polyline_ent>(record)->vertices))
      if (TStListNode* label = labelOf(vertex)) labelsTaken.insert(label);
  }
  // Where no vertex holds a label, no outline's vertices are looked at for one again.
  const bool sideLabels = !labelsTaken.empty();
  auto claimLabel = [&](std::int32_t index) -> TStListNode* {
    TStListNode* label = at(labelAt, index);
    return label && labelsTaken.insert(label).second ? label : nullptr;
  };
  for (TDrawableArea* area : Areas()) {
    if (area->Outline) continue;
    area->Outline = claim(area->OutlineIndex);
    if (area->Outline && area->Outline->entity_type == ENTITY_POLYLINE && area->Outline->geometry) {
      list_hdr* vertices = GeometryOf<polyline_ent>(area->Outline)->vertices;
      if (vertices && vertices->count > 1) vertices->head->prev = vertices->tail;
      if (sideLabels)
        for (list_item* item : ListItems(vertices))
          if (TStListNode* label = labelOf(item))
            static_cast<TWindowsDimension*>(label->Data)->SetOwner(item);
    }
    if (area->FillIndex != 0) area->FillEntity = claim(area->FillIndex);
    if (area->AuxIndex != 0) area->AuxEntity = claim(area->AuxIndex);
    if (area->NameLabelIndex != 0) area->NameLabel = claimLabel(area->NameLabelIndex);
    if (area->SizeLabelIndex != 0) area->SizeLabel = claimLabel(area->SizeLabelIndex);
    area->CalcSize();
  }
}

void TDrawableAreaList::RemoveFillBlocks(data_area* area) {
  if (!area || !area->blocks) return;
  const void* saved = area->blocks->current ? area->blocks->current->data : nullptr;
  std::vector<block_ent*> fills;
  for (list_item* item : ListItems(area->blocks))
    if (item->data && hasName(static_cast<block_ent*>(item->data), "KVFILL"))
      fills.push_back(static_cast<block_ent*>(item->data));
  bool savedGone = false;
  for (block_ent* block : fills) {
    savedGone = savedGone || block == saved;
    kv_update_block_list(area, 2, block);
  }
  if (!area->blocks) return;
  area->blocks->current = area->blocks->head;
  if (!savedGone)
    for (list_item* item : ListItems(area->blocks))
      if (item->data == saved) area->blocks->current = item;
}

TDrawableAreaList::~TDrawableAreaList() {
  // The areas outlive the set while the base list frees them.
  ForEach([this](void* area) {
    static_cast<TDrawableArea*>(area)->StopWatchingSizeLabelFor(sizeLabelsDue_);
  });
}

void TDrawableAreaList::memberLinked(TStListNode& node) {
  CountAreaLinkChange();
  static_cast<TDrawableArea*>(node.Data)->WatchSizeLabelFor(sizeLabelsDue_);
}

void TDrawableAreaList::memberUnlinked(TStListNode& node) {
  CountAreaLinkChange();
  static_cast<TDrawableArea*>(node.Data)->StopWatchingSizeLabelFor(sizeLabelsDue_);
}

bool TDrawableAreaList::dropAreasWithoutOutline() {
  TDrawableArea* pending = std::exchange(outlinePending_, nullptr);
  bool removed = false;
  if (outlinedAt_ == AreaLinkChanges()) {
    // No link changed and no area came or went since every area but the pending one was
    // seen to have its outline.
    if (pending && !hasOutline(*pending)) {
      removeArea(*this, pending);
      removed = true;
    }
  } else {
    removed = removeAreasWithoutOutline(*this);
  }
  outlinedAt_ = AreaLinkChanges();
  return removed;
}

void TDrawableAreaList::DropAreasWithoutOutline() {
  if (dropAreasWithoutOutline()) announce();
}

void TDrawableAreaList::ForEachSizeLabelDue(const std::string& way,
                                            const std::function<void(TDrawableArea&)>& visit) {
  const std::vector<TArea*> marked = sizeLabelsDue_.Take();
  std::vector<TDrawableArea*> due;
  if (sizeLabelsWrittenAs_ != way || valueTextChangesSeen_ != AreaValueTextChanges()) {
    due = Areas();
  } else {
    due.reserve(marked.size());
    for (TArea* area : marked) due.push_back(static_cast<TDrawableArea*>(area));
  }
  for (TDrawableArea* area : due)
    if (area->SizeLabel) visit(*area);
  sizeLabelsWrittenAs_ = way;
  valueTextChangesSeen_ = AreaValueTextChanges();
}

void TDrawableAreaList::ClearAllCalculations() {
  for (TDrawableArea* area : Areas()) area->ClearCalculations();
}

bool TDrawableAreaList::IsAreaFinished(TDrawableArea* area) const {
  return area->GetClosed() || area != GetCurrentArea();
}

bool TDrawableAreaList::AddArea(const std::string& name, const std::string& code, std::uint8_t sign,
                                const std::string& subtractName, TDrawableArea* subtractTarget,
                                double multiplier) {
  // The areas left without outline go with the one change.
  dropAreasWithoutOutline();
  auto* area = new TDrawableArea(state_);
  area->AreaName = vstream::cutToCharacters(name, kAreaNameLength);
  area->AreaType = code;
  area->PosNeg = sign;
  if (page_ && page_->Owner) area->AreaSerial = page_->Owner->NextAreaSerial++;
  if (subtractTarget) {
    if (subtractTarget->SubtractFromPtr) subtractTarget->SubtractFrom = subtractName;
    subtractTarget->SubtractFromPtr = area;
  }
  area->Multiplier = multiplier;
  Append(area);
  CurrentArea = area;
  // The new area has no outline yet; the others are as they were seen.
  outlinedAt_ = AreaLinkChanges();
  outlinePending_ = area;
  announce();
  return true;
}

void TDrawableAreaList::DeleteArea(TDrawableArea* area) {
  {
    // The area's entities and labels leave its own page, whichever page is current.
    const CurrentPageScope records(nullptr);
    if (page_) CurrentPageScope::MakeRecordsCurrent(*page_);
    removeArea(*this, area);
  }
  announce();
}

void TDrawableAreaList::AppendArea(std::unique_ptr<TDrawableArea> area) {
  Append(area.release());
  announce();
}

void TDrawableAreaList::RenameArea(TDrawableArea& area, const std::string& name,
                                   const std::string& code, std::uint8_t sign) {
  area.AreaName = name;
  area.AreaType = code;
  area.PosNeg = sign;
  announce();
}

void TDrawableAreaList::ReplaceOutline(TDrawableArea& area, entity* outline) {
  if (area.Outline) kv_purge_entity(area.Outline);
  area.Outline = outline;
  announce();
}

void TDrawableAreaList::ReopenArea(TDrawableArea& area) {
  if (IsClosedPolyline(area.Outline)) {
    GeometryOf<polyline_ent>(area.Outline)->flags &= ~1;
    area.Closed = false;
  } else {
    area.RemoveLastVertex();
  }
  announce();
}

void TDrawableAreaList::MeasureReshapedAreas(const std::vector<TDrawableArea*>& areas) {
  for (TDrawableArea* area : areas)
    if (area->Closed) area->CalcSize();
  announce();
}

TDrawableArea* FindPageAreaByCode(const TDrawableAreaList& list, const std::string& code) {
  for (TDrawableArea* area : list.Areas())
    if (area->AreaType == code) return area;
  return nullptr;
}

TDrawableArea* FindAreaByOutline(const TDrawableAreaList& list, const entity* outline) {
  for (TDrawableArea* area : list.Areas())
    if (area->Outline == outline) return area;
  return nullptr;
}

TDrawableArea* FindAreaByLabel(const TDrawableAreaList& list, const void* text) {
  for (TDrawableArea* area : list.Areas())
    if ((area->NameLabel && area->NameLabel->Data == text) ||
        (area->SizeLabel && area->SizeLabel->Data == text))
      return area;
  return nullptr;
}

AreaOutlineIndex::AreaOutlineIndex(const TDrawableAreaList& list) {
  areas_.reserve(static_cast<std::size_t>(list.Count));
  list.ForEach([&](void* data) {
    auto* area = static_cast<TDrawableArea*>(data);
    if (area->Outline) areas_.emplace(area->Outline, area);
  });
}

TDrawableArea* AreaOutlineIndex::Find(const entity* outline) const {
  const auto found = areas_.find(outline);
  return found == areas_.end() ? nullptr : found->second;
}

double AreaTotalOfDefinition(const TDrawableAreaList& list, const std::string& code) {
  double total = 0;
  for (TDrawableArea* area : list.Areas())
    if (area->AreaType == code) total += area->SignedSqFt();
  return total;
}

bool RefreshAreaValueLabels(TSketchPage& page) {
  const TVornwinRegistry& settings = *page.State().VornwinRegistry;
  std::string suffix;
  PrefixBlankIfLetter(settings.Text(setting::cad::AreaSqftSuffix), suffix);
  const std::int32_t decimals = settings.Integer(setting::survey::SurveyUnitOfPrecision);
  bool changed = false;
  // Each area closed asks for this pass: an area's net size is what it was last measured
  // at, and a label whose area and text are as the pass last left them shows it still.
  page.AreaList.ForEachSizeLabelDue(
      std::to_string(decimals) + '\n' + suffix, [&](const TDrawableArea& area) {
        auto* label = static_cast<TWindowsText*>(area.SizeLabel->Data);
        const std::string text = FormatFixed(area.NetSize(), decimals) + suffix;
        if (label->Text != text) changed = true;
        label->SetText(text);
        label->ShowsAreaValue = true;
      });
  return changed;
}

}  // namespace vorn
