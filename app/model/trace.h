#pragma once
// The trace procedure: every "Exception in ..." text of the program passes through
// it before the exception is raised again. It appends the text to the trace log and
// shows nothing.

#include <filesystem>
#include <string_view>

namespace vorn {

void DebugMessage(std::string_view text) noexcept;

// The trace log, in the program's data folder.
std::filesystem::path TraceLogPath();

}  // namespace vorn
