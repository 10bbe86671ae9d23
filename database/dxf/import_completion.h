#pragma once
// The steps that complete a database after the sections of a DXF file have
// been read into it.

#include "database/kvdxf.h"

#include <string>
#include <unordered_set>

namespace kv::dxf {

// VERTEX entities and the attributes of INSERTs that came with a handle get
// one of their own: a file's handles of them are never checked against the
// drawing's, and vertices made from one LWPOLYLINE share its handle.
void numberSubEntities(data_area& database);

// Adds each default record that is missing.
void addDefaultTables(data_area& database);
// Viewports of the file's paper space become VPORT records.
void makePaperViewports(data_area& database);
// VPORT "0" becomes active over the drawing's limits when none is.
void activateViewport(data_area& database);
// The names of the layers a database holds.
std::unordered_set<std::string> layerNames(const data_area& database);
// Names to upper case, colour 7 to the engine's 0, a layer for every layer
// name in use. The layers the database held before the load, and the
// entities' layer names that name one of them exactly, keep their names.
void fixEntityLayers(data_area& database, const std::unordered_set<std::string>& held);
// SOLID and TRACE are filled solid when the file's FILLMODE is on.
void fillFaces(data_area& database);

}  // namespace kv::dxf
