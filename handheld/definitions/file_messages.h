#pragma once
// The boxes the definition files show: without owner, brought to the front and kept
// on top.

#include <string_view>

#include "handheld/file/file_streams.h"

namespace pvfiles {

// Caption and text are the program's own texts; the file's full name is shown as
// this machine names it.
void ShowFileMessage(const char* caption, const HandheldFileStream& file);
void ShowFileMessage(const char* caption, const char* text);

}  // namespace pvfiles
