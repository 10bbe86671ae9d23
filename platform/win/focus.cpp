/*
 * Keeps the one installed focus provider and asks it again at each GetFocus call, caching no
 * handle.
 */
#include "platform/win/focus.h"

#include <utility>

namespace win {
namespace {
FocusProvider& provider() {
  static FocusProvider instance;
  return instance;
}
}  // namespace

void setFocusProvider(FocusProvider p) { provider() = std::move(p); }

}  // namespace win

HWND GetFocus() {
  auto& p = win::provider();
  return p ? p() : nullptr;
}
