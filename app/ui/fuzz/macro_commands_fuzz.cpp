// Runs every line of any text as a macro command of a connected client against the
// program with its bound sketch, as the DDE server would (see fuzz_program.h for what
// the texts are kept from).

#include <cstdint>
#include <string>
#include <string_view>

#include "app/ui/fuzz/fuzz_program.h"
#include "app/ui/macro_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::TMainForm& frame = vfuzz::program();
  vfuzz::resetProgram();
  frame.SetIntegrationActive(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    vorn::ExecuteMacroCommand(frame, vfuzz::confined(std::string(text.substr(start, end - start))));
    start = end + 1;
  }
  return 0;
}
