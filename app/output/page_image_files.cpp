// The current page of a sketch saved as a raster picture.

#include "app/output/page_image_files.h"

#include "app/model/page_exports.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_window.h"
#include "app/output/export_target.h"
#include "app/output/jpeg_converter.h"
#include "platform/picture/picture_files.h"

namespace vorn {
namespace {

// The picture writer's quality factors: 0 takes its own, 3 keeps nearly every detail.
constexpr int kOwnQuality = 0;
constexpr int kFineQuality = 3;

// The format and quality are the caller's, while the colour depth comes from the auto-save setting
// for every format. The instance is tested first because the settings are reached through it.
bool saveImage(SketchWindow& window, const std::string& fileName, int format, int qualityFactor) {
  const WindowInstance* instance = window.Instance();
  if (!instance) return false;
  const TVornwinRegistry& settings = *instance->State.VornwinRegistry;
  return SavePageImage(window, fileName, format,
                       settings.Integer(setting::printing::AutoSaveColorDepth), qualityFactor);
}

}  // namespace

bool SaveImageBmp(SketchWindow& window, const std::string& fileName) {
  return saveImage(window, fileName, picture::kBmp, kOwnQuality);
}
// The quality given here counts only when the outside converter fails and SavePageImage writes the
// picture itself.
bool SaveImageJpeg(SketchWindow& window, const std::string& fileName) {
  return saveImage(window, fileName, picture::kJpeg, kFineQuality);
}
bool SaveImagePng(SketchWindow& window, const std::string& fileName) {
  return saveImage(window, fileName, picture::kPng, kFineQuality);
}
bool SaveImageTga(SketchWindow& window, const std::string& fileName) {
  return saveImage(window, fileName, picture::kTga, kOwnQuality);
}
bool SaveImagePcx(SketchWindow& window, const std::string& fileName) {
  return saveImage(window, fileName, picture::kPcx, kOwnQuality);
}
bool SaveImageTif(SketchWindow& window, const std::string& fileName) {
  return saveImage(window, fileName, picture::kTiff, kOwnQuality);
}

// The name is checked before the page, so an empty one is reported even when the window has no
// sketch. A missing page gives false without a message from here.
bool SavePageImage(SketchWindow& window, const std::string& fileName, int format, int bitsPerPixel,
                   int qualityFactor) {
  if (!FileNameGiven(fileName)) return false;
  TSketchPage* page = SketchPageOf(window, 0);
  if (!page) return false;
  // A converter that is absent, refused, too slow or unsuccessful does not fail the export: the
  // raster writer below then makes the JPEG. When the converter succeeds, bitsPerPixel and
  // qualityFactor have no effect, since it is not given them.
  if (format == picture::kJpeg && ConvertPageToJpeg(*page, fileName)) return true;
  return SaveAsRasterImage(*page, fileName, format, bitsPerPixel, qualityFactor);
}

}  // namespace vorn
