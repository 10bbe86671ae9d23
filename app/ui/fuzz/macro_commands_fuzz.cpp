// Runs every line of any text as a macro command of a connected client against the
// program with its bound sketch, as the DDE server would (see fuzz_program.h for what
// the texts are kept from). A line "@MESSAGE LPARAM TEXT" is instead a message that the
// partner's window sends the program.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ui/fuzz/fuzz_program.h"
#include "app/ui/macro_commands.h"

namespace {

vfuzz::PartnerMessage partnerMessage(const std::string& line) {
  char* end = nullptr;
  vfuzz::PartnerMessage sent;
  sent.message = UINT(std::strtoul(line.c_str() + 1, &end, 10));
  sent.lParam = LPARAM(std::strtol(end, &end, 10));
  sent.text = *end == ' ' ? end + 1 : end;
  return sent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::TMainForm& frame = vfuzz::program();
  vfuzz::resetProgram();
  frame.SetIntegrationActive(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = vfuzz::confined(std::string(text.substr(start, end - start)));
    if (line.starts_with('@'))
      vfuzz::partner().send({partnerMessage(line)});
    else
      vorn::ExecuteMacroCommand(frame, line);
    start = end + 1;
  }
  return 0;
}
