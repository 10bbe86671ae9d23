#pragma once
// The program takes every item of a polyline's vertex list for a VERTEX entity. The
// engine keeps vertices in compact forms too: a point array (what the DXF reader makes
// of a plain LWPOLYLINE, and what a native drawing file may hold) and compact vertex
// records (an LWPOLYLINE with bulges or widths). Drawings are brought to VERTEX
// entities where they come in, and a page before it is written.

#include "database/kvdata.h"

namespace vorn {

// Every polyline of the data area's entities and of its blocks' entities: each point of
// an array becomes a VERTEX entity with the polyline's common fields and a handle of
// the data area; each compact record becomes a VERTEX in its own entity, whose links
// stay.
void ExpandVertexForms(data_area* area);

}  // namespace vorn
