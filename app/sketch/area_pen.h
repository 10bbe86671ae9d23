#pragma once
// The pen of the current drawing that new entities and vertices take: from the
// definition of an area about to be drawn, or back to the neutral defaults.

namespace vorn {

class TDDA;
class TDrawableArea;

// The definition's colour, line type and width; nothing changes for an unknown code.
void SetPenFromArea(const TDrawableArea& area);
// The pen of a definition: colour, line type and width in the sketch's unit.
void SetPenFromDefinition(const TDDA& definition);
void ResetPen();

}  // namespace vorn
