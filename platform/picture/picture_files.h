#pragma once
// Picture files from a device-independent bitmap: BMP, JPEG, PNG, TIFF, PCX and TGA.
//
// The colours are first reduced to what the depth asked for holds: black and white for
// 1 bit, the sixteen colours of a standard 4-bit display for 4 bits, up to 256 colours
// of the picture's own for 8 bits, all of them for 24 bits. They are then stored in the
// smallest depth the format has that keeps them: BMP and PCX store every depth as asked;
// PNG and TIFF store 4 bits as an 8-bit palette; TGA stores 1 and 4 bits as an 8-bit
// palette; JPEG, which has no palette, stores the depths below 24 bits as 8-bit grey.
// Files are written whole or not at all.

#include "platform/gdi/bitmaps.h"

#include <string>

namespace picture {

// The formats, by the codes the program passes.
constexpr int kPcx = 1;
constexpr int kTiff = 3;
constexpr int kTga = 4;
constexpr int kBmp = 6;
constexpr int kJpeg = 21;
constexpr int kPng = 75;

// What writePicture answers.
constexpr int kWritten = 1;
constexpr int kNotABitmap = -1;  // the header or colour table cannot be read
constexpr int kUnknownFormat = -2;
constexpr int kUnsupportedDepth = -3;  // depths are 1, 4, 8 and 24
constexpr int kTooLarge = -4;          // beyond the 65535 pixels that PCX and TGA can say
constexpr int kNotWritten = -5;        // the file could not be written
constexpr int kNoMemory = -6;          // the picture does not fit into memory

// Writes the DIB (its information header and colour table, and its rows) as a picture
// file (a path of this machine). The quality factor counts for JPEG only: 2 keeps the
// most detail, 255 makes the smallest file; 0 takes the writer's own. A failure's reason
// goes to `reason` when one is given: the system's, naming the file, when the file could
// not be written.
int writePicture(const BITMAPINFO* info, const void* bits, const std::string& fileName, int format,
                 int bitsPerPixel, int qualityFactor, std::string* reason = nullptr);

}  // namespace picture
