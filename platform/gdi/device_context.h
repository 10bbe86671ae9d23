#pragma once
// A device context: the drawing state of GDI over a device.

#include "platform/gdi/device.h"

#include <memory>
#include <optional>
#include <vector>

namespace gdi {

class DeviceContext final : public Object {
 public:
  static bool is(DWORD type) {
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
  }

  // `window` is set for a context that the windowing layer hands out (GetDC, BeginPaint):
  // the window it draws on, null for the screen. Those go back with ReleaseDC.
  DeviceContext(DWORD type, std::unique_ptr<Device> device,
                std::optional<HWND> window = std::nullopt);
  ~DeviceContext() override;

  DcState& state() { return state_; }
  Device& device() { return *device_; }
  std::optional<HWND> window() const { return window_; }
  bool fromWindowSystem() const { return window_.has_value(); }

  int save();
  bool restore(int saved);

  // Whether any live device context has the object selected now.
  static bool isSelected(const Object& object);

 private:
  std::unique_ptr<Device> device_;
  std::optional<HWND> window_;
  DcState state_;
  std::vector<DcState> saved_;
};

}  // namespace gdi
