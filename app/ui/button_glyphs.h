#pragma once
// The glyphs of the frame's bar and palette buttons, drawn as vector shapes so that
// they stay crisp at every size and screen scale.

#include <QIcon>

namespace vorn {

// The glyph of the button with the object name; a null icon for a name without one.
QIcon ButtonGlyph(const QString& button);

}  // namespace vorn
