#pragma once
// What binds a sketch window to its sketch: the instance kept in the window's panel
// and the block it points at.

#include <cstdint>
#include <memory>
#include <string>

#include "app/model/version_header.h"
#include "platform/win/types.h"

namespace vorn {

class TSketchFile;

// Bits of InstanceBlock::IntegrationFlags.
inline constexpr std::uint32_t kBoundToDdeClient = 1u << 0;

struct InstanceBlock {
  std::uint8_t WholeClientArea = 0;
  RECT ViewportBox{};
  std::uint8_t RepaintPending = 0;
  TSketchFile* SketchFile = nullptr;  // owned by the instance routines
  std::unique_ptr<TVersionInfo> Header;
  std::uint32_t IntegrationFlags = 0;
  RECT ClientRect{};
  std::string InstanceFileName;  // at most 255 characters
  std::int32_t ChangeCount = 0;
};

struct WindowInstance {
  HWND Window = nullptr;
  std::unique_ptr<InstanceBlock> Block;
  std::int32_t BlockSize = 0;
};

}  // namespace vorn
