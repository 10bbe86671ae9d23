#pragma once
// Files from AC1021 on carry their texts in UTF-8; the engine keeps
// Windows-1252, and a file names the other characters by the escape \U+XXXX.

#include <cstdio>
#include <string>
#include <string_view>

namespace kv::dxf {

// The file's $ACADVER is AC1021 or later; reads the stream from where it stands.
bool holdsUtf8(FILE* file);

// UTF-8 text as the engine's: characters that Windows-1252 lacks become
// \U+XXXX; bytes that are no UTF-8 stay as they are.
std::string utf8ToEngineText(std::string_view text);

}  // namespace kv::dxf
