#pragma once
// Where a text stands: its two points moved by world_offset, and the origin
// O from which it is written (the insertion point for left/baseline, Aligned
// and Fit text, the alignment point otherwise).

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <optional>

namespace kvview {

struct TextPlacement {
  pnt_3d first, second;
  pnt_2d origin;
};

// The result of a text that is not drawn: 2 null context or entity, 0 hidden
// or frozen, 3 no TEXT record, 0 no string; none for a text to draw, the first slot of
// whose layer (layerSlotOf) goes to layer_slot.
std::optional<int32_t> textEntryResult(scrn_glb* context, const entity* record,
                                       int32_t& layer_slot);

TextPlacement placeText(const scrn_glb* context, const text_ent& text);
// The style's fixed height when it has one, else the text's height.
double drawnHeight(const scrn_glb* context, const text_ent& text);
// Draws the closed box O, O + (L, 0), O + (L, h), O + (0, h) through the glyph
// matrix; only transformed while measuring.
void drawTextBox(scrn_glb* context, pnt_2d origin, double length, double height);

}  // namespace kvview
