// A page-output source that reaches across into the handheld files beside it.

#include "app/handheld/handheld_import.h"
#include "app/model/area.h"
