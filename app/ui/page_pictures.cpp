// A sketch window's page written as a picture or a metafile.

#include "app/ui/page_pictures.h"

#include "app/model/page_exports.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "platform/gdi/metafiles.h"
#include "platform/picture/picture_files.h"

namespace vorn {
namespace {

// Writes one page of a sketch window to a file, as a raster image or as a metafile. Every entry
// point first finds its page here, going from the form's panel to the sketch file, and writes
// nothing when there is no page. Numbers count from 1: with three pages, 3 gives pages[2], while
// 0, -1 or 4 falls back to the current page. The raster functions share one path and differ in the
// format alone.
TSketchPage* pageOf(TSketchForm& form, int pageNumber) {
  const InstanceBlock* block = form.Panel ? form.Panel->Instance.Block.get() : nullptr;
  TSketchFile* sketch = block ? block->SketchFile : nullptr;
  if (!sketch) return nullptr;
  const std::vector<TSketchPage*> pages = sketch->Pages();
  if (pageNumber > 0 && static_cast<std::size_t>(pageNumber) <= pages.size())
    return pages[static_cast<std::size_t>(pageNumber) - 1];
  return sketch->CurrentPage;
}

void saveImage(TSketchForm& form, const std::string& fileName, int format) {
  // The depth is read at each save, so a changed setting applies to the next picture; without
  // settings it is 24.
  const int depth = VornwinRegistry ? VornwinRegistry->Integer("Printing", "Auto Save Color Depth") : 24;
  if (TSketchPage* page = pageOf(form, 0)) SaveAsRasterImage(*page, fileName, format, depth, 0);
}

}  // namespace

void SaveImagePng(TSketchForm& form, const std::string& fileName) { saveImage(form, fileName, picture::kPng); }
void SaveImageJpeg(TSketchForm& form, const std::string& fileName) { saveImage(form, fileName, picture::kJpeg); }
void SaveImageBmp(TSketchForm& form, const std::string& fileName) { saveImage(form, fileName, picture::kBmp); }
void SaveImagePcx(TSketchForm& form, const std::string& fileName) { saveImage(form, fileName, picture::kPcx); }
void SaveImageTif(TSketchForm& form, const std::string& fileName) { saveImage(form, fileName, picture::kTiff); }
void SaveImageTga(TSketchForm& form, const std::string& fileName) { saveImage(form, fileName, picture::kTga); }

void SavePageAsPlaceableWmf(TSketchForm& form, int pageNumber, const std::string& fileName) {
  TSketchPage* page = pageOf(form, pageNumber);
  if (!page) return;
  // Zeroed so that hMF is null if the export sets no handle, and the deletion below is then
  // skipped.
  METAFILEPICT picture{};
  SaveAsMetafile(*page, fileName, false, picture);
  // This frees the metafile handle handed back by the export; the file on disk stays.
  if (picture.hMF) DeleteMetaFile(picture.hMF);
}

void SavePageAsEmf(TSketchForm& form, int pageNumber, const std::string& fileName) {
  if (TSketchPage* page = pageOf(form, pageNumber)) SaveAsEnhMetafile(*page, fileName);
}

}  // namespace vorn
