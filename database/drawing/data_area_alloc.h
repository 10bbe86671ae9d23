#pragma once
// A database with its lists and spare records but none of the default table
// records; null when memory runs out.

#include "database/kvdata.h"

data_area* kv_alloc_data_area();
