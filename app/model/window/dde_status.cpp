// The program's DDE instance identifier and the text of the SketchFile item.

#include "app/model/dde_status.h"

#include <QCoreApplication>

#include "platform/stream/filer.h"

namespace vorn {
namespace {

constexpr std::size_t kStatusLength = 150;
std::string statusText = "NO SKETCH";
std::function<void()> advisePoster;

void post() {
  if (advisePoster) advisePoster();
}

}  // namespace

std::uint32_t DdeInstanceId = 0;
bool DdeOpenReady = false;

void SetSketchFileAdvisePoster(std::function<void()> poster) { advisePoster = std::move(poster); }

void SetDdeStatusText(const std::string& text) {
  statusText = vstream::cutToCharacters(text, kStatusLength);
  post();
}

const std::string& DdeStatusText() { return statusText; }

void SetDdeStatusRequestClose() { statusText = "REQUESTCLOSE"; }

void PostDdeStatusClose() {
  SetDdeStatusText("CLOSE");
  DdeOpenReady = true;
  // The client fetches "CLOSE" now, before the text moves on.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  statusText = "NO SKETCH";
}

void PostDdeStatusError() { SetDdeStatusText("ERROR"); }

}  // namespace vorn
