// The advise routine: messages to a bound DDE client, else in a message box.

#include "app/model/advise.h"

#include <algorithm>

#include "app/model/dde_status.h"
#include "app/model/program_state.h"
#include "app/model/sketch_window.h"
#include "platform/stream/filer.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr const char* kAdvisePrefix = "ADVISE:15001 ";
constexpr std::size_t kAdviseLength = 255;

bool boundToDdeClient() {
  SketchWindow* window = ActiveSketchWindow();
  const WindowInstance* instance = window ? window->Instance() : nullptr;
  const InstanceBlock* block = instance ? instance->Block.get() : nullptr;
  if (!block || !(block->IntegrationFlags & kBoundToDdeClient)) return false;
  // A bound window whose client never connected still shows its texts.
  return instance->State.DdeInstanceId != 0 && instance->State.IntegrationActive;
}

}  // namespace

void AdviseMessage(const std::string& text) {
  if (boundToDdeClient()) {
    SetDdeStatusText(vstream::cutToCharacters(kAdvisePrefix + text, kAdviseLength));
    return;
  }
  MessageBoxA(nullptr, win::utf8ToCp1252(text).c_str(), kApplicationTitle, MB_OK);
}

bool StringListContains(const std::string& text, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace vorn
