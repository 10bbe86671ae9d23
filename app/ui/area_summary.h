#pragma once
// The status bar's summary of the current page's areas: one line per area with its
// code, name and size, in the order of the area code table.

#include <string>

class QComboBox;

namespace vorn {

class TArea;
class TDDA;
class TDrawableAreaList;

// The size column of a complete area: its net size in whole square units, or in acres
// for a LAND or SITE area above the setting "Threshhold".
std::string AreaSizeText(const TArea& area, const TDDA& definition, int unit);

// Rebuilds the box from the list (the current page's, or none).
void FillAreaComboBox(QComboBox* box, const TDrawableAreaList* areas);

}  // namespace vorn
