#pragma once
// A DXF file read into a page's drawing through the engine's DXF reader.

#include <string>

struct data_area;

namespace vorn {

// Loads a DXF file into a page's data area, every polyline's vertices as VERTEX
// entities, rescaled to the sketch's units, each entity's box measured; an entity that
// the rescaling takes beyond what a number holds is left out, the user told. The reader's
// result.
int ImportDxfFile(const std::string& fileName, data_area* area);

}  // namespace vorn
