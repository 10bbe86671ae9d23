// The program's DDE instance identifier and the text of the SketchFile item.

#include "app/model/dde_status.h"

#include <QCoreApplication>

#include "platform/stream/filer.h"

namespace vorn {
namespace {

std::string statusText = "NO SKETCH";
Announcer<> statusChanges;

}  // namespace

Subscription SubscribeToDdeStatusText(std::function<void()> listener) {
  return statusChanges.Subscribe(std::move(listener));
}

void SetDdeStatusText(const std::string& text) {
  statusText = vstream::cutToCharacters(text, kDdeStatusLength);
  statusChanges.Announce();
}

const std::string& DdeStatusText() { return statusText; }

void SetDdeStatusRequestClose() { statusText = "REQUESTCLOSE"; }

void PostDdeStatusClose() {
  SetDdeStatusText("CLOSE");
  // The client fetches "CLOSE" now, before the text moves on.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  statusText = "NO SKETCH";
}

void PostDdeStatusError() { SetDdeStatusText("ERROR"); }

}  // namespace vorn
