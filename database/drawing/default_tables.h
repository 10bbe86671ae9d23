#pragma once
// The records every new drawing starts with.

#include "database/kvdata.h"

namespace kv {

// Enters the five records under fixed handles below the handle seed, then
// adds the default layer, views, coordinate systems, font styles and
// viewports, each taking a handle from the seed. False, with nothing of the
// fixed records left outside the database, when a fixed record cannot be
// made, indexed or listed; a later record that cannot be made or listed ends
// its group (a font style is only skipped).
bool addDefaultTables(data_area& database);

}  // namespace kv
