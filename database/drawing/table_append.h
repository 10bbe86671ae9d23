#pragma once
// Adding a table record whose name its table is known not to hold.

#include "database/kvdata.h"

namespace kv {

// What the table's update adds, without looking for the name first: for a new
// drawing's default records, whose names differ by construction. False, with
// the record freed, when its list has no room for it. Defined for line types,
// layers, styles, UCSs, views and viewports.
template <class Record>
bool appendNewTableRecord(data_area& database, Record* record);

}  // namespace kv
