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

// The form the forms program prints on, set by a macro; 1 at start.
extern std::int32_t FormsProgramFormId;
bool IsFormsProgramPageForm();

// The areas come from the sketch, the pictures from the window bound to the client.
ItemBytes WritePageListStream(TSketchFile& sketch, SketchWindow& pictures);
// nullopt when it would be longer than a text item may be; without a bound window no pages.
std::optional<ItemBytes> FormatPageListText(TSketchFile& sketch, SketchWindow* bound);

}  // namespace vorn
