// The advise routine: messages to a bound DDE client, else in a message box.

#include "app/model/advise.h"

#include <algorithm>
#include <string_view>

#include "app/model/dde_status.h"
#include "app/model/program_state.h"
#include "app/model/sketch_window.h"
#include "platform/stream/filer.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr std::string_view kAdvisePrefix = "ADVISE:15001 ";

// Commands of a forms program under way with a window bound to it.
int clientCommands = 0;

bool boundToDdeClient() {
  SketchWindow* window = ActiveSketchWindow();
  const WindowInstance* instance = window ? window->Instance() : nullptr;
  const InstanceBlock* block = instance ? instance->Block.get() : nullptr;
  if (!block || !(block->IntegrationFlags & kBoundToDdeClient)) return false;
  // A bound window whose client never connected still shows its texts.
  return instance->State.DdeInstanceId != 0 && instance->State.IntegrationActive;
}

// The text cut after its last sentence that fits, or else after its last word that
// fits: a forms program shows what it gets, and a name cut in two names another file.
std::string fitting(const std::string& text, std::size_t length) {
  const std::string cut = vstream::cutToCharacters(text, length);
  if (cut.size() >= text.size()) return text;
  std::size_t sentenceEnd = 0;
  std::size_t wordEnd = 0;
  // The text goes on behind the cut: a blank right after it ends a word that fits.
  for (std::size_t at = 1; at <= cut.size(); ++at) {
    if (text[at] != ' ') continue;
    wordEnd = at;
    if (std::string_view(".?!").find(text[at - 1]) != std::string_view::npos) sentenceEnd = at;
  }
  const std::size_t end = sentenceEnd ? sentenceEnd : wordEnd;
  if (end == 0) return cut;
  return text.substr(0, text.find_last_not_of(' ', end) + 1);
}

}  // namespace

void AdviseMessage(const std::string& text) {
  if (boundToDdeClient() || clientCommands > 0) {
    AdviseClient(text);
    return;
  }
  MessageBoxA(nullptr, win::utf8ToCp1252(text).c_str(), kApplicationTitle, MB_OK);
}

void AdviseClient(const std::string& text) {
  SetDdeStatusText(std::string(kAdvisePrefix) +
                   fitting(text, kDdeStatusLength - kAdvisePrefix.size()));
}

ClientCommandScope::ClientCommandScope(bool windowBound) : counted_(windowBound) {
  if (counted_) ++clientCommands;
}

ClientCommandScope::~ClientCommandScope() {
  if (counted_) --clientCommands;
}

bool StringListContains(const std::string& text, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace vorn
