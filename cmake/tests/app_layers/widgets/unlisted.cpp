// A folder that the list of layers does not name.

#include "app/model/area.h"
