#pragma once
// The PVN file: an 8-byte header, a 256-byte version block, then typed records.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "handheld/lists/cursor_list.h"
#include "handheld/pvfiles.h"

namespace pvfiles {

// What the file-convert object keeps of the last file read or written.
struct KeptFileInfo {
  _COM_FILEHEADER Header{};
  std::optional<_COM_VERSIONINFO> VersionBlock;
};

// The frame alone: 1 when the header was accepted, with the file's records appended
// to the item list in file order (ReleaseItems frees them); else 0.
int32_t ReadPvnItems(const char16_t* fileName, CursorList& items, KeptFileInfo* kept);

// 1 when the header was accepted and the records read into the shape list (which is
// replaced); else 0 and the shape list is kept. A record claiming more bytes than the
// file has left holds what is there; a negative size ends the records.
int32_t LoadPvnItems(CursorList& shapes, const char16_t* fileName, KeptFileInfo* kept);

// 1 when the whole file was written and has replaced the target; else 0 and any file
// that was there is left as it was.
int32_t SavePvnItems(const CursorList& shapes, const char16_t* fileName, KeptFileInfo* kept);

// The clock (UTC) and the module file version that written files carry; tests
// replace them, and an empty function or nullopt puts back the system clock and
// the build's version.
void SetSaveClock(std::function<_COM_FILEDATE()> clock);
void SetModuleFileVersion(std::optional<std::string> version);

}  // namespace pvfiles
