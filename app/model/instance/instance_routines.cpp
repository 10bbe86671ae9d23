// Binding a sketch window to its sketch: the instance block, the window's first
// page, loading the named file, painting and resizing.

#include "app/model/window_instance.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "app/model/advise.h"
#include "app/model/drawable_page.h"
#include "app/model/entity_drawing.h"
#include "app/model/program_state.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/trace.h"
#include "display/kvviewport.h"
#include "platform/gdi/drawing.h"
#include "platform/stream/filer.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Takes a sketch window from its first setup through painting and resizing to its end.
// InitializeInstance makes the instance block and checks the header of the named file;
// InitializeWindow needs that block, gives it a sketch file with a first page, and then has
// CreateEntities load the file. Painting and resizing meet in the RepaintPending flag: setup and
// resizing raise it, and dllPaintWindow draws nothing without it. Both make the instance's own
// page current for as long as they work on it.
constexpr std::uint8_t kLowestHeaderVersion = 64;

// Runs the body; an exception is logged under the routine's name and passed on.
template <typename Body>
auto logged(const char* routine, Body&& body) {
  try {
    // Returning the call directly also suits a body without a result, such as the one in Resize.
    return body();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in ") + routine + ": " + error.what());
    // An enclosing routine logs the same exception again under its own name, so nested calls leave
    // a trail from the inside out.
    throw;
  }
}

void whiten(HDC dc, const RECT& rectangle) {
  FillRect(dc, &rectangle, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Anything of the name is opened, so that a folder is refused with its reason.
bool fileExists(const std::string& name) {
  // With the error code, a path that cannot be examined counts as missing instead of throwing.
  std::error_code error;
  return !name.empty() && std::filesystem::exists(SketchFileName(name), error);
}

// Drops the dot, keeps at most three characters and puts them in upper case: "plan.dxfx" gives
// "DXF".
std::string extensionOf(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  extension.resize(std::min<std::size_t>(extension.size(), 3));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

TSketchPage* currentPageOf(const InstanceBlock& block) {
  return block.SketchFile ? block.SketchFile->CurrentPage : nullptr;
}

}  // namespace

// False means that the file's header has a version below 64; the header is then set to its
// defaults. A missing name or file counts as success and leaves the new header as it was made.
bool InitializeInstance(WindowInstance& instance, const std::string* fileName) {
  return logged("Dllcore.InitializeInstance", [&] {
    if (!instance.Block) {
      instance.Block = std::make_unique<InstanceBlock>();
      instance.BlockSize = static_cast<std::int32_t>(sizeof(InstanceBlock));
    }
    InstanceBlock& block = *instance.Block;
    block.RepaintPending = 1;
    // During an import the sketch already in the block stays, together with its counters.
    if (!instance.State.ImportingSketch) {
      // A block kept from before would otherwise lose its sketch unfreed.
      delete block.SketchFile;
      block.SketchFile = nullptr;
      block.ChangeCount = 0;
      block.IntegrationFlags = 0;
    }
    block.Header = std::make_unique<TVersionInfo>();
    if (!fileName) return true;
    // CreateEntities later loads the file by this stored name.
    block.InstanceFileName = fileName->substr(0, 255);
    if (!fileExists(*fileName)) return true;
    vstream::MemoryStream content = ReadFileHeaderBytes(SketchFileName(*fileName));
    vstream::Reader reader(content);
    block.Header->ReadHeader(reader);
    if (block.Header->Version >= kLowestHeaderVersion) return true;
    block.Header->InitDefaults();
    return false;
  });
}

bool InitializeWindow(WindowInstance& instance, const RECT* rectangle) {
  return logged("Dllcore.InitializeWindow", [&] {
    InstanceBlock& block = *instance.Block;
    // A window set up without a rectangle uses its whole client area, and only such a window
    // follows later size changes in Resize.
    block.WholeClientArea = rectangle ? 0 : 1;
    if (rectangle)
      block.ClientRect = *rectangle;
    else
      GetClientRect(instance.Window, &block.ClientRect);
    if (instance.Window) {
      HDC dc = GetDC(instance.Window);
      whiten(dc, block.ClientRect);
      ReleaseDC(instance.Window, dc);
    }
    if (!instance.State.ImportingSketch) {
      if (!block.SketchFile) block.SketchFile = new TSketchFile(instance.State);
      auto* page = new TSketchPage(block.SketchFile, instance.Window, rectangle);
      block.SketchFile->Append(page);
      block.SketchFile->CurrentPage = page;
      // The page must be current before the next step, which reads the viewport from
      // CurrentDrawing.
      CurrentPageScope::MakeCurrent(page);
    }
    if (CurrentDrawing()) {
      // Slot 0 serves a page that fills the client area, slot 1 one with a rectangle of its own.
      const vport_tbl* viewport = CurrentDrawing()->vport_slot[block.WholeClientArea ? 0 : 1];
      if (viewport)
        block.ViewportBox = {viewport->device_left, viewport->device_top, viewport->device_right,
                             viewport->device_bottom};
    }
    // Comes last because loading is skipped unless the sketch file has a current page.
    CreateEntities(instance);
    return true;
  });
}

void CreateEntities(WindowInstance& instance) {
  try {
    InstanceBlock& block = *instance.Block;
    const std::string& name = block.InstanceFileName;
    const bool hasPage = block.SketchFile && block.SketchFile->CurrentPage;
    // Nothing is loaded when the file is missing, when there is no page or when the extension is
    // DXF. In the remaining case any result but success is an error.
    if (fileExists(name) && hasPage && extensionOf(name) != "DXF" &&
        Load40File(instance, name) != kLoadSucceeded)
      throw EInvalidFile("The file is not a sketch.");
  } catch (const EInvalidFile&) {
    // Passed on without a log entry here; InitializeWindow logs it when the call came from there.
    throw;
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Dllcore.CreateEntities: ") + error.what());
    throw;
  }
}

bool DestroyInstance(WindowInstance& instance) {
  return logged("Dllcore.DestroyInstance", [&] {
    if (!instance.Block) return false;
    try {
      delete instance.Block->SketchFile;
    } catch (...) {
      // The block goes whatever the sketch's pages left behind.
    }
    // Cleared even when the deletion threw, so the block does not go while still pointing at a
    // deleted sketch.
    instance.Block->SketchFile = nullptr;
    instance.Block.reset();
    return true;
  });
}

bool dllPaintWindow(WindowInstance& instance, HDC dc, bool erase) {
  return logged("DllCore.dllPaintWindow ", [&] {
    if (!instance.Block || !instance.Block->RepaintPending) return false;
    if (erase) whiten(dc, instance.Block->ClientRect);
    // Lowered before drawing, so a drawing that fails is not tried again until something raises
    // the flag anew.
    instance.Block->RepaintPending = 0;
    try {
      return DrawKVEntities(instance, dc, erase);
    } catch (const std::exception&) {
      AdviseMessage("General Exception in dllPaintWindow.");
      return false;
    }
  });
}

bool PaintWindowInstance(WindowInstance& instance, HDC dc) {
  return dllPaintWindow(instance, dc, true);
}

bool DrawKVEntities(WindowInstance& instance, HDC dc, bool full) {
  return logged("Dllcore.DrawKVEntities", [&] {
    if (!instance.Block) return false;
    TSketchPage* page = currentPageOf(*instance.Block);
    // The instance's own page, even when another sketch window is the active one, and
    // the current values given back after.
    const CurrentPageScope scope(page);
    // Having no drawing counts as painted, since there is nothing to show.
    if (!CurrentDrawing()) return true;
    BeginDrawPass(CurrentDrawing(), dc);
    if (page) {
      if (full)
        DrawPageOnScreen(*page);
      else
        DrawPageEntityPass(*page);
    }
    EndDrawPass(CurrentDrawing());
    return true;
  });
}

void ResizeViewports(scrn_glb* drawing, int width, int height) {
  kv_resize_vports(drawing, width, height);
}

void Resize(WindowInstance& instance, int width, int height) {
  logged("Dllcore.Resize", [&] {
    if (!instance.Block || !instance.Block->WholeClientArea) return;
    const CurrentPageScope scope(currentPageOf(*instance.Block));
    if (!CurrentDrawing()) return;
    ResizeViewports(CurrentDrawing(), width, height);
    // Painting whitens this rectangle, so it has to follow the new size. The flag below must be up
    // before the paint message that the invalidation leads to, or dllPaintWindow would return
    // without drawing.
    GetClientRect(instance.Window, &instance.Block->ClientRect);
    instance.Block->RepaintPending = 1;
    InvalidateRect(instance.Window, nullptr, TRUE);
  });
}

}  // namespace vorn
