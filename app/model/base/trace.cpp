// The trace procedure: each exception text appended to the trace log before it is raised again.

#include "app/model/trace.h"

#include <fstream>

#include "platform/settings/locations.h"

namespace vorn {

std::filesystem::path TraceLogPath() { return settings::dataFolder() / "trace.log"; }

void DebugMessage(std::string_view text) noexcept {
  try {
    std::filesystem::path path = TraceLogPath();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream log(path, std::ios::app | std::ios::binary);
    log << text << '\n';
  } catch (...) {
    // A trace that cannot be written must not disturb the caller's handling.
  }
}

}  // namespace vorn
