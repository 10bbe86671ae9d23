// The program's DDE instance identifier and the text of the SketchFile item.

#include "app/model/dde_status.h"

#include "platform/stream/filer.h"

namespace vorn {
namespace {

constexpr std::size_t kStatusLength = 150;
std::string statusText;

}  // namespace

std::uint32_t DdeInstanceId = 0;

void SetDdeStatusText(const std::string& text) {
  statusText = vstream::cutToCharacters(text, kStatusLength);
}

const std::string& DdeStatusText() { return statusText; }

}  // namespace vorn
