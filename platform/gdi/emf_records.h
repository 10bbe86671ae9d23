#pragma once
// The enhanced metafile format: records of a 32-bit type and a 32-bit size in bytes
// (a multiple of four), the header first and an EOF record last.

#include <cstdint>

namespace gdi::emf {

constexpr std::uint32_t HEADER = 1;
constexpr std::uint32_t POLYGON = 3;
constexpr std::uint32_t POLYLINE = 4;
constexpr std::uint32_t POLYPOLYGON = 8;
constexpr std::uint32_t SETWINDOWEXTEX = 9;
constexpr std::uint32_t SETWINDOWORGEX = 10;
constexpr std::uint32_t SETVIEWPORTEXTEX = 11;
constexpr std::uint32_t SETVIEWPORTORGEX = 12;
constexpr std::uint32_t EOF_RECORD = 14;
constexpr std::uint32_t SETPIXELV = 15;
constexpr std::uint32_t SETMAPMODE = 17;
constexpr std::uint32_t SETBKMODE = 18;
constexpr std::uint32_t SETPOLYFILLMODE = 19;
constexpr std::uint32_t SETROP2 = 20;
constexpr std::uint32_t SETSTRETCHBLTMODE = 21;
constexpr std::uint32_t SETTEXTALIGN = 22;
constexpr std::uint32_t SETTEXTCOLOR = 24;
constexpr std::uint32_t SETBKCOLOR = 25;
constexpr std::uint32_t MOVETOEX = 27;
constexpr std::uint32_t INTERSECTCLIPRECT = 30;
constexpr std::uint32_t SAVEDC = 33;
constexpr std::uint32_t RESTOREDC = 34;
constexpr std::uint32_t SELECTOBJECT = 37;
constexpr std::uint32_t CREATEPEN = 38;
constexpr std::uint32_t CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t DELETEOBJECT = 40;
constexpr std::uint32_t ELLIPSE = 42;
constexpr std::uint32_t RECTANGLE = 43;
constexpr std::uint32_t ARC = 45;
constexpr std::uint32_t CHORD = 46;
constexpr std::uint32_t PIE = 47;
constexpr std::uint32_t LINETO = 54;
constexpr std::uint32_t EXTSELECTCLIPRGN = 75;
constexpr std::uint32_t BITBLT = 76;
constexpr std::uint32_t STRETCHDIBITS = 81;
constexpr std::uint32_t EXTCREATEFONTINDIRECTW = 82;
constexpr std::uint32_t EXTTEXTOUTW = 84;

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kVersion = 0x10000;
constexpr std::uint32_t kHeaderBytes = 108;  // with both extensions of the header
constexpr std::uint32_t kCompatibleGraphics = 1;
constexpr std::uint32_t kRegionCopy = 5;          // the region replaces the clip
constexpr std::uint32_t kRegionHeaderBytes = 32;  // before the region's rectangles
constexpr std::uint32_t kRegionRectangles = 1;

}  // namespace gdi::emf
