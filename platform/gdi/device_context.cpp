/*
 * Keeps the state that drawing works with, a stack of its saved copies, and a process-wide list of
 * live contexts. Construction and destruction keep that list current, so asking whether an object
 * is selected can search each context's present state. Saved copies are not searched.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/stock_objects.h"

#include <algorithm>

namespace gdi {
namespace {

// Never destroyed, like the handle table whose contexts it lists.
std::vector<const DeviceContext*>& liveContexts() {
  static auto* contexts = new std::vector<const DeviceContext*>;
  return *contexts;
}

}  // namespace

DeviceContext::DeviceContext(DWORD type, std::unique_ptr<Device> device, std::optional<HWND> window)
    : Object(type), device_(std::move(device)), window_(window) {
  state_.pen = stock<Pen>(BLACK_PEN);
  state_.brush = stock<Brush>(WHITE_BRUSH);
  state_.font = stock<Font>(SYSTEM_FONT);
  state_.palette = stock<Palette>(DEFAULT_PALETTE);
  if (type == OBJ_MEMDC) state_.bitmap = defaultBitmap();
  liveContexts().push_back(this);
}

DeviceContext::~DeviceContext() { std::erase(liveContexts(), this); }

int DeviceContext::save() {
  saved_.push_back(state_);
  return int(saved_.size());
}

bool DeviceContext::restore(int saved) {
  int depth = int(saved_.size());
  // -1 names the newest save: with three saves it becomes 3 + 1 - 1 = 3, so the third copy returns
  // and two remain. Saves above the restored level are dropped with it.
  int level = saved < 0 ? depth + 1 + saved : saved;
  if (saved == 0 || level < 1 || level > depth) return false;
  state_ = std::move(saved_[level - 1]);
  saved_.resize(level - 1);
  return true;
}

bool DeviceContext::isSelected(const Object& object) {
  return std::ranges::any_of(liveContexts(),
                             [&](const DeviceContext* dc) { return dc->state_.holds(object); });
}

bool DcState::holds(const Object& object) const {
  return pen.get() == &object || brush.get() == &object || font.get() == &object ||
         palette.get() == &object || bitmap.get() == &object;
}

}  // namespace gdi
