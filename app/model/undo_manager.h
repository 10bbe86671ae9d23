#pragma once
// Undo in a sketch is the engine's own. After each undo the page's areas are brought
// back in line with the entities: an area whose outline went is parked in the page's
// pool, and a parked area takes a closed outline that came back and no area owns.

#include <cstdint>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"

namespace vorn {

// Parks the areas of the list whose outline is no longer in the data area's entity
// list, then gives closed polylines that no area owns to the pool's areas: each to the
// area that had it (by handle, as the areas' parked side labels record), else to an area
// parked with no such record, last parked first; each is appended to the list.
void RelinkAreasAfterUndo(data_area* area, TDrawableAreaList* list, TDrawableAreaList& pool);

// The engine's undo or redo on the current page, then its areas relinked. The engine
// frees the entities the step takes off the page: the side labels of an outline that
// went wait with its area under the outline's handle, and come back with that outline;
// the labels of other vertices that went leave the page's texts and go with them. An
// area that had an outline before the step keeps its place in the list, and an area
// that took an outline is measured again; it goes back to its place in the list with its
// name and size labels, fill and aux entity, which wait with it while it is parked.
using EngineHistoryStep = std::int32_t (*)(data_area*);
void StepPageHistory(TSketchPage& page, EngineHistoryStep step);

// Deletes the area. While undo is on, its entities go as one step of the page's history
// and the area waits in the page's pool with its labels, so that an undo gives it back
// whole, at its place in the list; without undo it is freed.
void DeleteAreaForUndo(TSketchPage& page, TDrawableArea* area);

// A change made in place of the whole page (mirrored, moved, turned) leaves every copy
// that the page's history holds of an entity as it stood before it: the history ends
// with the change, so that no undo or redo brings back a sketch that never was.
void EndPageHistory(TSketchPage& page);

// An edit made in place of areas' outlines (a side deleted, the areas moved), recorded
// as one step of the page's history while undo is on: undone, each outline comes back as
// it was before, with its side labels as they were. Made before the edit; Record once
// it is done. What it took and did not record goes with it.
class OutlineEdit {
 public:
  explicit OutlineEdit(const std::vector<TDrawableArea*>& areas);
  ~OutlineEdit();
  OutlineEdit(const OutlineEdit&) = delete;
  OutlineEdit& operator=(const OutlineEdit&) = delete;

  // The outlines still on the page are recorded as replaced; an area keeps the labels
  // its outline had until an undo gives them back.
  void Record();

 private:
  struct Before {
    TDrawableArea* area;
    entity* outline;  // a copy, in no list
    std::vector<TStListNode*> labels;
  };
  data_area* page_ = nullptr;
  std::vector<Before> before_;
};

// A snapshot of a page (texts, areas, entities, blocks); it releases what it holds
// when cleared or freed.
class TUndoManager {
 public:
  TUndoManager() = default;
  ~TUndoManager() { Clear(); }
  TUndoManager(const TUndoManager&) = delete;
  TUndoManager& operator=(const TUndoManager&) = delete;

  void Clear();

  TDrawableTextList* SnapshotTexts = nullptr;
  TDrawableAreaList* SnapshotAreas = nullptr;
  list_hdr* SnapshotEntities = nullptr;
  list_hdr* SnapshotBlocks = nullptr;
};

}  // namespace vorn
