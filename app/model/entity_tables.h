#pragma once
// Layers and blocks of the current page by name, and the removal of blocks no insert
// names.

#include <cstddef>
#include <vector>

#include "database/kvscreen.h"
#include "database/kvdata.h"
#include "database/kvtable.h"

namespace vorn {

// A hatch fill's block is named this and a number.
inline constexpr const char* kFillBlockPrefix = "kvFILL";

// The bytes of a block record's second name that keep an icon's anchor code and
// transparency flag (0: opaque, its inserts' boxes are blanked).
inline constexpr std::size_t kBlockAnchorByte = 1;
inline constexpr std::size_t kBlockTransparencyByte = 2;

// The layers every page's drawing makes for itself, on, in this order.
inline constexpr const char* kPageLayers[] = {"Default", "Default-Layer", "S1"};

// A new layer, on and assigned in the drawing; null when it could not be made.
layer_tbl* CreateLayer(scrn_glb* drawing, const char* name);
// The area's layers that a sketch file keeps: those its entities and its blocks' entities
// name, but for the page's own and the UCS icon's, which a page read makes again.
std::vector<const layer_tbl*> KeptLayers(const data_area* area);
// Whether a kept layer is in a state that a page read without its layer table does not
// give it: frozen, off or locked, or in a colour or line type of its own.
bool KeptLayersHaveStates(const data_area* area);
// Layers read from a sketch file: the area's layer of each name takes the state read
// (flag word, colour and line type), and a name it lacks is added as read.
void RestoreLayers(data_area* area, const std::vector<layer_tbl>& layers);
// Every layer the drawing's entities and blocks name gets a record where it has none: a
// copy of the one of that name in `states` (whose layers are on or off as the user left
// them), else a layer that is on. Then every layer of the drawing gets a slot, as an
// entity whose layer has none is never drawn; the current layer stays current.
void ShowEntityLayers(scrn_glb* drawing, const data_area* states);
// Among the layers assigned to CurrentDrawing, the last of exactly this name.
layer_tbl* FindLayerByName(const char* name);
// In CurrentDataArea's block list, the last of this name in any case.
block_ent* FindBlockByName(const char* name);
// The same in the data area's blocks.
block_ent* FindBlockByName(const data_area* area, const char* name);
// Removes the block when no insert of CurrentDataArea's entity list names it, nor an
// insert inside a block that one names, however deep.
bool PurgeBlockIfUnused(block_ent* block);
// The same for each block of the area, by the area's own inserts.
void PurgeUnusedBlocks(data_area* area);

}  // namespace vorn
