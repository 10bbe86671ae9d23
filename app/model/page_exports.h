#pragma once
// A page rendered into a Windows metafile, an enhanced metafile or a picture file,
// each exactly as its printout at the page's print scale, with the brand stamp that
// every exported page picture carries.

#include <cstdint>
#include <string>

#include "app/model/sketch_page.h"
#include "platform/gdi/gdi.h"

namespace vorn {

// A white background and the line "Sketch by Vornay Windows™" at the bottom left.
void BrandImageDC(HDC dc, int width, int height);
// Writes the bitmap as a picture file in the format (its code) and frees the bitmap;
// failures are shown in message boxes. Whether the file was written.
bool SaveDibAsImageFile(HBITMAP bitmap, const std::string& fileName, int format, int bitsPerPixel,
                        int qualityFactor);

// The page in screen pixels, each page inch the screen's pixels per inch.
int PageScreenWidth(const TSketchPage& page);
int PageScreenHeight(const TSketchPage& page);

// A Windows metafile, also copied to the file unless in memory only. The picture
// receives mapping mode 8, the extents in 1/13 pixels and a copy of the metafile,
// which the caller owns; it is left untouched when nothing was drawn. False when the
// file could not be written, which the user is told with the reason.
bool SaveAsMetafile(TSketchPage& page, const std::string& fileName, bool inMemoryOnly,
                    METAFILEPICT& picture);
// An enhanced metafile file in screen pixels, framed at the screen's resolution; the
// closed metafile, which the caller deletes, or null (always without a file name).
HENHMETAFILE SaveAsScreenEnhMetafile(TSketchPage& page, const std::string& fileName);
// An enhanced metafile file that plays back at the page's physical size, without the
// brand line.
void SaveAsEnhMetafile(TSketchPage& page, const std::string& fileName);
// A picture "Image Size Multiplier" times the page's screen size, showing the same
// part of the drawing. Whether the file was written; failures are shown.
bool SaveAsRasterImage(TSketchPage& page, const std::string& fileName, int format, int option1,
                       int option2);

}  // namespace vorn
