/*
 * Forwards keyboard and pointer queries to process-wide services that can be replaced at run time;
 * an empty service gives the neutral answer.
 */
#include "platform/win/input_state.h"

#include <utility>

namespace win {
namespace {

KeyStateService& keyState() {
  static KeyStateService instance;
  return instance;
}

PointerService& pointer() {
  static PointerService instance;
  return instance;
}

}  // namespace

void setKeyStateService(KeyStateService service) { keyState() = std::move(service); }

void setPointerService(PointerService service) { pointer() = std::move(service); }

}  // namespace win

SHORT GetKeyState(int virtualKey) {
  const auto& service = win::keyState();
  return service ? service(virtualKey) : SHORT(0);
}

BOOL GetCursorPos(POINT* point) {
  const auto& service = win::pointer();
  // Position and move are tested separately, so a service may supply just one of them. On FALSE
  // the caller's point stays untouched.
  if (!point || !service.position) return FALSE;
  *point = service.position();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  const auto& service = win::pointer();
  if (!service.move) return FALSE;
  service.move({x, y});
  return TRUE;
}
