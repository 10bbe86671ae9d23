// A dialog may include both folders of the layer below it, and the model under them.

#include "app/handheld/area_dimensions.h"
#include "app/model/area.h"
#include "app/output/page_printer.h"
