#pragma once
// The scale an icon's size gives, as "Size Icon" and the icon dialogs turn a width and
// height into an icon's x and y scale.

namespace vorn {

// The scale that gives an extent the size; an extent without length keeps the scale
// it had, so that a one-line icon never gets an infinite or undefined scale.
double IconScaleFor(double size, double extent, double previous);

}  // namespace vorn
