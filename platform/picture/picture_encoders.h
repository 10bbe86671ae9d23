#pragma once
// The picture formats that Qt has no writer for. Both take a picture whose colours are
// already reduced: an 8-bit indexed image with at most 2^bitsPerPixel colours below
// 24 bits, a true-colour image at 24.

#include <QImage>

#include <cstdint>
#include <vector>

namespace picture {

// A ZSoft PCX file (version 5, run-length encoded): 1 bit in one plane, 4 bits in four
// planes of one bit, 8 bits with the palette at the end, 24 bits in three planes.
std::vector<std::uint8_t> encodePcx(const QImage& image, int bitsPerPixel);

// A Truevision TGA file, uncompressed: a colour-mapped image of 8-bit indexes below
// 24 bits, true colour at 24.
std::vector<std::uint8_t> encodeTga(const QImage& image, int bitsPerPixel);

}  // namespace picture
