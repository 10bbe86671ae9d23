#pragma once
// An insert's attributes drawn as texts at the world points stored in them.

#include "database/kvscreen.h"

namespace kvview {

// Draws each visible attribute of the list (ATTRIB entities) that has a
// value; the caller has left the block transform.
void drawAttributeTexts(scrn_glb* context, const list_hdr* attributes);

}  // namespace kvview
