#pragma once
// The current page of a sketch saved as a raster picture, each type with its format
// code and quality factor, in the depth of the setting "Auto Save Color Depth".

#include <string>

namespace vorn {

class SketchWindow;

void SaveImageBmp(SketchWindow& window, const std::string& fileName);
void SaveImageJpeg(SketchWindow& window, const std::string& fileName);
void SaveImagePng(SketchWindow& window, const std::string& fileName);
void SaveImageTga(SketchWindow& window, const std::string& fileName);
void SaveImagePcx(SketchWindow& window, const std::string& fileName);
void SaveImageTif(SketchWindow& window, const std::string& fileName);

// A JPEG goes through the outside converter when one may be run and succeeds, otherwise
// through the picture writer like every other type. An empty file name is reported.
void SavePageImage(SketchWindow& window, const std::string& fileName, int format, int bitsPerPixel,
                   int qualityFactor);

}  // namespace vorn
