// The page and the file name of a page export.

#include "app/output/export_target.h"

#include <vector>

#include "app/model/advise.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_window.h"

namespace vorn {

// The window may have no instance, the instance no block and the block no sketch file; any of
// these gives null before the page number is looked at.
TSketchPage* SketchPageOf(SketchWindow& window, int pageNumber) {
  WindowInstance* instance = window.Instance();
  TSketchFile* sketch = instance && instance->Block ? instance->Block->SketchFile : nullptr;
  if (!sketch) return nullptr;
  if (pageNumber == 0) return sketch->CurrentPage;
  const std::vector<TSketchPage*> pages = sketch->Pages();
  // With three pages, 3 gives pages[2], while 4 and -1 give null. The sign is tested before the
  // cast, which would turn a negative number into a huge one.
  return pageNumber > 0 && std::size_t(pageNumber) <= pages.size()
             ? pages[std::size_t(pageNumber) - 1]
             : nullptr;
}

bool FileNameGiven(const std::string& fileName) {
  if (fileName.empty()) AdviseMessage("File name not specified.");
  return !fileName.empty();
}

}  // namespace vorn
