#pragma once
// Icon files: engine native drawing files whose header carries the icon's placement
// defaults (VNI), and the older stream files of one block (VFI). Icons reach a page as
// blocks that its inserts show.

#include <cstdint>
#include <optional>
#include <string>

#include "app/model/entity_extents.h"
#include "app/model/window_instance.h"
#include "database/kvdata.h"
#include "database/kvscreen.h"

namespace vorn {

struct ProgramState;

// The placement defaults in the engine header. The anchor is 0 when the icon was not
// moved to an anchor, else the cell of a 3 by 3 grid over its extents (1 top left to
// 9 bottom right) whose point was moved to the origin.
inline std::int32_t& IconAnchor(header& record) { return record.angdir; }
inline std::int32_t& IconTransparent(header& record) { return record.attdia; }
inline double& IconWidthFactor(header& record) { return record.chamfera; }
inline double& IconHeightFactor(header& record) { return record.chamferb; }

// The point of the extents that an anchor code names, by rows of a 3 by 3 grid from 1
// top left to 9 bottom right; 0 names the centre as 5 does; none for any other code.
std::optional<pnt_2d> IconAnchorPoint(const Extents& box, int anchor);

// Writes the drawing's data area as a native drawing file; with resetFactors both
// factors become 1 first. The file is replaced only when written
// whole; false when it was not.
bool WriteNativeDrawing(const std::string& fileName, scrn_glb* drawing, bool resetFactors);
// Reads the file into the data area and takes the state's IconScaleX and IconScaleY from
// its header; the reader's result (KVSTORE_READ when read).
std::int32_t ReadNativeDrawing(const std::string& fileName, scrn_glb* drawing, data_area* area,
                               ProgramState& state);

// Adds the icon file's entities to the target as a block named after the file, which
// replaces a block of that name; an icon saved without anchor is centred on the origin.
// 0 on success, else the reader's result, and the target's blocks stay as they were.
std::int32_t InsertIconFileAsBlock(const std::string& fileName, block_ent*& block, Extents& extents,
                                   data_area* target);

inline constexpr std::int32_t kIconFileType = 4;

// Reads an older icon file into a block of CurrentDataArea, unless a block of its name
// is there and force is clear: then that block and its extents. 0 read, 1202 wrong
// signature, 106 a file that could not be read (after a message box; the block made
// is freed and the out block left as it was).
std::int32_t LoadVfiFile(WindowInstance& instance, const std::string& fileName, block_ent*& block,
                         bool force, Extents& extents);

// Writes each older icon file (extension VFI in any case) of the folder beside it as an
// icon file of the same name with the extension VNI, through the current page's drawing,
// which must be the drawing given. The icon keeps its hot spot and transparency; files
// that cannot be read are passed over. The page's entities, blocks and header are left
// as they were. The number of icon files written.
int ConvertOlderIcons(WindowInstance& instance, scrn_glb* drawing, const std::string& folder);

}  // namespace vorn
