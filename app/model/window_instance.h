#pragma once
// What binds a sketch window to its sketch: the instance kept in the window's panel
// and the block it points at.

#include <cstdint>
#include <memory>
#include <string>

#include "app/model/version_header.h"
#include "platform/gdi/objects.h"
#include "platform/win/types.h"

struct scrn_glb;

namespace vorn {

struct ProgramState;
class TSketchFile;

// Bits of InstanceBlock::IntegrationFlags.
inline constexpr std::uint32_t kBoundToDdeClient = 1u << 0;
// Pages go to the printer without the print dialog.
inline constexpr std::uint32_t kBatchPrint = 1u << 1;
// The client asks to be asked before the sketch closes.
inline constexpr std::uint32_t kLockedByClient = 1u << 2;
inline constexpr std::uint32_t kBoundToWindowIntegration = 1u << 3;
// Opened for the forms program of an INI exchange file, which gets the answer.
inline constexpr std::uint32_t kOpenedByIniIntegration = 1u << 5;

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
  // The instance of a window of the program whose state it is given: the sketch it makes
  // is made in that state.
  explicit WindowInstance(ProgramState& state) : State(state) {}

  ProgramState& State;
  HWND Window = nullptr;
  std::unique_ptr<InstanceBlock> Block;
  std::int32_t BlockSize = 0;
};

// The routines that bind a sketch window to its sketch. Each logs an exception
// with its own name before passing it on, unless said otherwise.

// Makes the block when there is none and gives it a new default header; without
// ImportingSketch also no sketch, no changes and no integration flags. A named
// file's header is read when the file exists; false (the header back at its
// defaults) when its Version is below 64.
bool InitializeInstance(WindowInstance& instance, const std::string* fileName);
// The drawing rectangle, or the window's whole client area; without
// ImportingSketch a first page on the window, made current, in a sketch made
// when there is none; then the named file is loaded (CreateEntities).
bool InitializeWindow(WindowInstance& instance, const RECT* rectangle);
// Loads the named file into the instance when it exists and is no DXF file;
// EInvalidFile passes on unlogged.
void CreateEntities(WindowInstance& instance);
// Frees the sketch, the header and the block; false when there was none.
bool DestroyInstance(WindowInstance& instance);
// Only when a repaint is pending: clears it and draws the current page (with
// erase the client rectangle whitened and the full screen pass). A failure while
// drawing is advised and gives false.
bool dllPaintWindow(WindowInstance& instance, HDC dc, bool erase);
bool PaintWindowInstance(WindowInstance& instance, HDC dc);
// The current page on CurrentDrawing: the full screen pass, or the entity pass.
bool DrawKVEntities(WindowInstance& instance, HDC dc, bool full);
// An instance on the whole client area follows the window's new size.
void Resize(WindowInstance& instance, int width, int height);
// The drawing's viewports take the window's new size.
void ResizeViewports(scrn_glb* drawing, int width, int height);

}  // namespace vorn
