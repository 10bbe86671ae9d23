#pragma once
// A DXF file of AC1021 on, read through a stream that turns its UTF-8 texts
// into the engine's code page a piece at a time, so that a large drawing is
// never held whole beside the records it is read into.

#include <cstdio>

namespace kv::dxf {

// The stream takes over the source, open for reading at its start, and closes
// it with itself. It reads and seeks as a file holding the turned text would;
// seeking back turns the source again from its start. Null when no stream
// can be made; the source is then closed.
FILE* openTurned(FILE* source);

}  // namespace kv::dxf
