#pragma once
// Files from AC1021 on carry their texts in UTF-8; the engine keeps
// Windows-1252, and a file names the other characters by the escape \U+XXXX.

#include <cstdio>
#include <string>
#include <string_view>

namespace kv::dxf {

// The file's $ACADVER is AC1021 or later; reads the stream from where it stands.
bool holdsUtf8(FILE* file);

// Appends the characters of UTF-8 text that start before end as the engine's:
// characters that Windows-1252 lacks become \U+XXXX; bytes that are no UTF-8
// stay as they are. The last character may run on past end, so text that goes
// on 3 bytes past end turns as it would whole. Returns where the next
// character starts.
size_t appendEngineText(std::string_view text, size_t end, std::string& out);

}  // namespace kv::dxf
