#pragma once
// The view a drawing's viewport record holds, as the zoom command reads it.

#include "database/kvdata.h"
#include "database/kvtable.h"

namespace vorn {

pnt_2d ViewportCentre(const vport_tbl& viewport);
// The world window the last zoom asked for.
rect_2d ViewportRequestedWindow(const vport_tbl& viewport);
// Whether the zoom value differs from 1.
bool ViewportZoomed(const vport_tbl& viewport);
double ViewportViewHeight(const vport_tbl& viewport);

}  // namespace vorn
