#pragma once
// Pages and area summaries drawn by the page printer into metafiles and other targets.

#include <cstdint>

#include "app/output/partner_rendering.h"
#include "platform/gdi/gdi.h"

namespace vorn {

class SketchWindow;

// Draws the page of the index (-1: the current page; beyond the sketch pages, the
// addendum pages) into a new metafile of the page's size in screen pixels and sets the
// index to the number of pages there are. The picture, whose metafile the caller owns,
// is all zero when there is no such page. Pages rendered for the integration partner
// take the partner's forms, and with the option bit of its pictures its mapping.
void BuildPageMetafile(SketchWindow& window, std::int32_t& pageIndex, std::uint32_t options,
                       METAFILEPICT& picture, const PartnerRendering& partner = {});

// The area summary with the area breakdown of the whole sketch beside it, from (x, y)
// inches; the extent used in device units, which also becomes the target's window
// extent.
void DrawAreaSummaryBlock(HDC target, SketchWindow& window, std::int32_t lines, double x, double y,
                          bool blockFlag, SIZE& extent);

}  // namespace vorn
