#pragma once
// The page list items: every page of the sketch as a picture with the measurements of
// its areas, as one stream (PageList) or as placeable metafile files listed in text
// (PageListText).

#include <cstdint>
#include <optional>

#include "app/integration/dde_items.h"

namespace vorn {

class SketchWindow;
class TSketchFile;

// Whether the forms program prints on one of its own page forms.
bool IsFormsProgramPageForm(std::int32_t formsProgramFormId);

// The areas come from the sketch, the pictures from the window bound to the client, on
// the form the forms program prints on.
ItemBytes WritePageListStream(TSketchFile& sketch, SketchWindow& pictures,
                              std::int32_t formsProgramFormId);
// The pages the choice lists; nullopt when it would be longer than a text item may be;
// without a bound window no pages.
std::optional<ItemBytes> FormatPageListText(TSketchFile& sketch, SketchWindow* bound,
                                            std::uint16_t listPage);

}  // namespace vorn
