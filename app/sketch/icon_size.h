#pragma once
// "Size Icon" as the symbol command and the icon's properties open it: the width and
// height of an icon turned into its x and y scale. The frame installs the dialog.

#include <functional>

#include "app/model/entity_extents.h"

namespace vorn {

// The scale that gives an extent the size; an extent without length keeps the scale
// it had, so that a one-line icon never gets an infinite or undefined scale.
double IconScaleFor(double size, double extent, double previous);

// The scales in and out, and the extents of the icon's entities; true on OK.
using IconSizeRunner = std::function<bool(double& xScale, double& yScale, const Extents& extents)>;

// An empty runner: sizing is refused as a cancel.
void SetIconSizeRunner(IconSizeRunner runner);
bool AskIconSize(double& xScale, double& yScale, const Extents& extents);

}  // namespace vorn
