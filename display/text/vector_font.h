#pragma once
// The vector font of a text style, put into the context's font tables and
// kept there, keyed by the style's name, until a text of another style needs
// another file that exists. Each file is read once a run.

#include "database/kvscreen.h"
#include "database/kvtable.h"

namespace kvview {

// The style of that name, or the drawing's current text style for an empty
// name; null when there is none.
const style_tbl* findTextStyle(const scrn_glb* context, const char* name);
// Makes the style's font current: true when a font is current afterwards.
bool selectFont(scrn_glb* context, const char* style);

}  // namespace kvview
