#pragma once
// The view a drawing's viewport record holds, as the zoom command reads it, keeps a
// copy of and puts back.

#include "database/kvdata.h"
#include "database/kvtable.h"

namespace vorn {

pnt_2d ViewportCentre(const vport_tbl& viewport);
// The world window shown.
rect_2d ViewportShownWindow(const vport_tbl& viewport);
// The world window the last zoom asked for.
rect_2d ViewportRequestedWindow(const vport_tbl& viewport);
// Whether the zoom value differs from 1.
bool ViewportZoomed(const vport_tbl& viewport);
double ViewportViewHeight(const vport_tbl& viewport);
// Writes every field of the saved view back, the shown and requested windows and the
// zoom value with them; the viewport keeps its place on the device.
void RestoreViewport(const vport_tbl& saved, vport_tbl& current);

}  // namespace vorn
