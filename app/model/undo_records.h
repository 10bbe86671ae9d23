#pragma once
// The engine records an entity's addition as a copy of it as it was then. An outline
// drawn vertex by vertex is added when it starts and grows in place, so its record is
// brought up to date when it is finished: a redo then brings back the finished outline.
// An entity edited in place leaves no record of its own; it is recorded afterwards as
// the entity as it was replaced by the entity as it is.

#include <utility>
#include <vector>

#include "database/kvdata.h"

namespace vorn {

// The newest addition record of the entity (by handle) in the data area's undo list,
// alone or in the newest group, holds a new copy of it; nothing happens when there is
// none.
void RenewAdditionRecord(data_area* area, const entity* record);

// Every change recorded while it lives, on the data area it was made for, is one step of
// that area's history: one undo takes them all back, one redo makes them all again, and
// the ten steps the history holds are not used up by one command's many entities. A
// step made inside another joins it; a step that recorded nothing leaves no trace.
class HistoryStep {
 public:
  explicit HistoryStep(data_area* area);
  ~HistoryStep();
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

 private:
  data_area* area_ = nullptr;  // none when undo is off or the step joined an outer one
  list_hdr* group_ = nullptr;
};

// Records, while undo is on, one step that replaced each copy taken before an edit
// (second) by the entity of the data area edited since (first), and ends what could be
// redone. The edited entity takes a new handle: the copy keeps the old one, under which
// older records find it when it comes back. The copies pass to the record; without undo
// they are freed. Inside a HistoryStep the replacements join that step.
void RecordReplacements(data_area* area, const std::vector<std::pair<entity*, entity*>>& edits);

}  // namespace vorn
