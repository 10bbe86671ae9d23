#pragma once
// The current page of a sketch saved as a raster picture, each type with its format
// code and quality factor, in the depth of the setting "Auto Save Color Depth". Each
// tells whether the file was written.

#include <string>

namespace vorn {

class SketchWindow;

bool SaveImageBmp(SketchWindow& window, const std::string& fileName);
bool SaveImageJpeg(SketchWindow& window, const std::string& fileName);
bool SaveImagePng(SketchWindow& window, const std::string& fileName);
bool SaveImageTga(SketchWindow& window, const std::string& fileName);
bool SaveImagePcx(SketchWindow& window, const std::string& fileName);
bool SaveImageTif(SketchWindow& window, const std::string& fileName);

// A JPEG goes through the outside converter when one may be run and succeeds, otherwise
// through the picture writer like every other type. An empty file name is reported.
// Whether the file was written; every failure is reported.
bool SavePageImage(SketchWindow& window, const std::string& fileName, int format, int bitsPerPixel,
                   int qualityFactor);

}  // namespace vorn
