#pragma once
// Drawings that blocks reference as external DXF files.

#include "database/kvdxf.h"

#include <string>
#include <string_view>

namespace kv::dxf {

// The name that prefixes what comes from a referenced file: the file name
// without folder and extension.
std::string referenceName(std::string_view path);

// Opens the referenced file: the path up to its first ".", with ".dxf", in the
// folder when one is given. The Windows path is mapped to this machine's.
FILE* openReference(std::string_view path, std::string_view folder);

// Reads the file's entities into the list, their layers (and the block names
// of INSERTs) prefixed; when it held INSERTs, its blocks too, prefixed, into
// the block list unless a block of that name is there. True when at least one
// entity was taken.
bool readReference(FILE* file, std::string_view path, list_hdr* entities, list_hdr* blocks);

}  // namespace kv::dxf
