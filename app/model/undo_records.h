#pragma once
// The engine records an entity's addition as a copy of it as it was then. An outline
// drawn vertex by vertex is added when it starts and grows in place, so its record is
// brought up to date when it is finished: a redo then brings back the finished outline.

#include "database/kvdata.h"

namespace vorn {

// The newest addition record of the entity (by handle) in the data area's undo list
// holds a new copy of it; nothing happens when there is none.
void RenewAdditionRecord(data_area* area, const entity* record);

}  // namespace vorn
