#pragma once
// The palette entry of a picture's point lit through a face's material.

#include "database/kvscreen.h"
#include "database/kvtable.h"
#include "kernel/kvsolid.h"

namespace kvview {

// The lighting model's colour dimmed by the material's transparency, found
// or added in the picture's palette.
int32_t litPaletteIndex(const scrn_glb* context, picture_area& picture,
                        const material_tbl& material, const pnt_3d& point, const pnt_3d& normal);

// Painting shows palette entries: the colours the picture gained since
// `known` reach the context's palette before a pixel uses them.
void showAddedColours(scrn_glb* context, const picture_area& picture, int32_t& known);

}  // namespace kvview
