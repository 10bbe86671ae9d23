// The exchange records are the interface between pvfiles and the program: every size
// and offset is checked when this file compiles, so a layout change fails the build.

#include <cstddef>

#include "handheld/pvfiles.h"

namespace {

// The record's name is the message of the assertion, so a failed build says which layout moved. AT
// joins record and field, as in "_COM_dPOINT2D.y".
#define LAYOUT(record, size) static_assert(sizeof(record) == (size), #record)
#define AT(record, field, offset) \
  static_assert(offsetof(record, field) == (offset), #record "." #field)

LAYOUT(_COM_FILEHEADER, 8);
AT(_COM_FILEHEADER, VersionInfoSize, 4);
LAYOUT(_COM_FILEDATE, 28);
AT(_COM_FILEDATE, Milliseconds, 24);
LAYOUT(_COM_VERSIONINFO, 256);
// A date takes 28 bytes, so SavedDate runs from 96 to 124 and CreationDate from 224 to 252, each
// ending where the next field starts.
AT(_COM_VERSIONINFO, SavedDate, 96);
AT(_COM_VERSIONINFO, CreationFileVersion, 124);
AT(_COM_VERSIONINFO, CreationAppVersion, 128);
AT(_COM_VERSIONINFO, CreationDate, 224);
AT(_COM_VERSIONINFO, FileSize, 252);
LAYOUT(_COM_FILEINFO, 264);
AT(_COM_FILEINFO, VersionInfo, 8);

LAYOUT(_COM_dPOINT2D, 16);
AT(_COM_dPOINT2D, y, 8);
LAYOUT(_COM_dLINE2D, 32);
AT(_COM_dLINE2D, Second, 16);
// Two points, an 8-byte angle and a 4-byte direction make 32 + 8 + 4 = 44. Natural alignment would
// pad this to 48, so the size also proves that the records are packed.
LAYOUT(_COM_dARC2D, 44);
AT(_COM_dARC2D, Angle, 32);
AT(_COM_dARC2D, Direction, 40);
LAYOUT(_COM_dCIRCLE2D, 24);
AT(_COM_dCIRCLE2D, Radius, 16);
LAYOUT(_COM_dBOX2D, 64);
AT(_COM_dBOX2D, Second, 16);
AT(_COM_dBOX2D, Third, 32);
AT(_COM_dBOX2D, Fourth, 48);
// The native pointer makes these records 4 bytes longer from it on.
LAYOUT(_COM_dUNICODE2D, 28);
// An 8-byte pointer, a 4-byte count and a 16-byte point add up to 28. These numbers hold for a
// 64-bit build only.
AT(_COM_dUNICODE2D, Cnum, 8);
AT(_COM_dUNICODE2D, Ref, 12);

LAYOUT(_COM_OUTPUT_COLOR, 3);
AT(_COM_OUTPUT_COLOR, byGreen, 1);
AT(_COM_OUTPUT_COLOR, byBlue, 2);
// Three colour bytes and two 4-byte fields, which puts Width and Style at unaligned offsets. The
// odd length carries over into every record that holds a pen.
LAYOUT(_COM_OUTPUT_LINE, 11);
AT(_COM_OUTPUT_LINE, Width, 3);
AT(_COM_OUTPUT_LINE, Style, 7);
LAYOUT(_COM_OUTPUT_FILL, 7);
AT(_COM_OUTPUT_FILL, Style, 3);
LAYOUT(_COM_OUTPUT_FONT, 99);
AT(_COM_OUTPUT_FONT, Width, 4);
AT(_COM_OUTPUT_FONT, Angle, 8);
AT(_COM_OUTPUT_FONT, Boldness, 12);
AT(_COM_OUTPUT_FONT, Italics, 16);
AT(_COM_OUTPUT_FONT, Underlined, 20);
AT(_COM_OUTPUT_FONT, StrikedOut, 24);
AT(_COM_OUTPUT_FONT, Charset, 28);
AT(_COM_OUTPUT_FONT, OutPrecision, 29);
AT(_COM_OUTPUT_FONT, Quality, 30);
AT(_COM_OUTPUT_FONT, PitchAndFamily, 31);
AT(_COM_OUTPUT_FONT, FaceName, 32);
AT(_COM_OUTPUT_FONT, Color, 96);

LAYOUT(_COM_AREADEFINITION, 468);
AT(_COM_AREADEFINITION, AreaName, 64);
AT(_COM_AREADEFINITION, AreaDescription, 128);
AT(_COM_AREADEFINITION, Floor, 192);
AT(_COM_AREADEFINITION, DimensionType, 196);
AT(_COM_AREADEFINITION, WallWidth, 200);
AT(_COM_AREADEFINITION, WallHeight, 208);
AT(_COM_AREADEFINITION, Multiplier, 216);
AT(_COM_AREADEFINITION, Positive, 224);
AT(_COM_AREADEFINITION, AutoSubtract, 228);
AT(_COM_AREADEFINITION, PostName, 232);
AT(_COM_AREADEFINITION, PostSize, 236);
AT(_COM_AREADEFINITION, Hidden, 240);
AT(_COM_AREADEFINITION, OtherFlags, 244);
AT(_COM_AREADEFINITION, UseGlobals, 248);
// Nested records follow one another without gaps: two fonts of 99 bytes lead from 252 to 351 and
// 450, a line style of 11 to 461, and a fill style of 7 to the end at 468.
AT(_COM_AREADEFINITION, Dimensions, 252);
AT(_COM_AREADEFINITION, Size, 351);
AT(_COM_AREADEFINITION, LineStyle, 450);
AT(_COM_AREADEFINITION, FillStyle, 461);

LAYOUT(_COM_GLOBAL_DATA, 12);
AT(_COM_GLOBAL_DATA, Reserved, 4);
AT(_COM_GLOBAL_DATA, Flags, 8);
LAYOUT(_COM_OBJECTDATA, 8);
AT(_COM_OBJECTDATA, DimensionType, 4);
// Object data, font, text and world size: 8 + 99 + 28 + 32 = 167. A dimension is this whole record
// plus two 4-byte fields, hence 175 and Identifier at 167.
LAYOUT(_COM_TEXTOBJECT, 167);
AT(_COM_TEXTOBJECT, Font, 8);
AT(_COM_TEXTOBJECT, Text, 107);
AT(_COM_TEXTOBJECT, WorldSize, 135);
LAYOUT(_COM_DIMENSIONOBJECT, 175);
AT(_COM_DIMENSIONOBJECT, Identifier, 167);
AT(_COM_DIMENSIONOBJECT, OwnerID, 171);
LAYOUT(_COM_LINEOBJECT, 55);
AT(_COM_LINEOBJECT, Pen, 8);
AT(_COM_LINEOBJECT, Line, 19);
AT(_COM_LINEOBJECT, TextNum, 51);
LAYOUT(_COM_ARCOBJECT, 67);
AT(_COM_ARCOBJECT, Arc, 19);
AT(_COM_ARCOBJECT, TextNum, 63);
// Data, pen, brush, four corners and the count: 8 + 11 + 7 + 64 + 4 = 94.
LAYOUT(_COM_BOXOBJECT, 94);
AT(_COM_BOXOBJECT, Brush, 19);
AT(_COM_BOXOBJECT, Box, 26);
AT(_COM_BOXOBJECT, TextNum, 90);
LAYOUT(_COM_CIRCLEOBJECT, 54);
AT(_COM_CIRCLEOBJECT, Brush, 19);
AT(_COM_CIRCLEOBJECT, Circle, 26);
AT(_COM_CIRCLEOBJECT, TextNum, 50);
// The area definition of 468 bytes comes last, from 58 on, so any change to its size shows here
// too: 58 + 468 = 526.
LAYOUT(_COM_AREAOBJECT, 526);
AT(_COM_AREAOBJECT, Brush, 19);
AT(_COM_AREAOBJECT, Closed, 26);
AT(_COM_AREAOBJECT, Flags, 30);
AT(_COM_AREAOBJECT, ObjectNum, 34);
AT(_COM_AREAOBJECT, TextNum, 38);
AT(_COM_AREAOBJECT, EndPoint, 42);
AT(_COM_AREAOBJECT, Defined, 58);
// As long as a line object, 55 bytes, but ordered differently after the pen. The size alone would
// not tell the two apart; the offsets do.
LAYOUT(_COM_AREASEGMENTOBJECT, 55);
AT(_COM_AREASEGMENTOBJECT, Pen, 8);
AT(_COM_AREASEGMENTOBJECT, Type, 19);
AT(_COM_AREASEGMENTOBJECT, TextNum, 23);
AT(_COM_AREASEGMENTOBJECT, Direction, 27);
AT(_COM_AREASEGMENTOBJECT, Angle, 31);
AT(_COM_AREASEGMENTOBJECT, StartPoint, 39);

// Packed as well: CalcType is a single byte at 18, and the two 21-byte fields after it put
// WallWidth at the odd offset 61.
LAYOUT(_COM_VRN4WIN_AREADEFINITION, 120);
AT(_COM_VRN4WIN_AREADEFINITION, AreaCode, 2);
AT(_COM_VRN4WIN_AREADEFINITION, Multiplier, 10);
AT(_COM_VRN4WIN_AREADEFINITION, CalcType, 18);
AT(_COM_VRN4WIN_AREADEFINITION, AreaName, 19);
AT(_COM_VRN4WIN_AREADEFINITION, AreaDescription, 40);
AT(_COM_VRN4WIN_AREADEFINITION, WallWidth, 61);
AT(_COM_VRN4WIN_AREADEFINITION, WallHeight, 69);
AT(_COM_VRN4WIN_AREADEFINITION, SegmentStyle, 77);
AT(_COM_VRN4WIN_AREADEFINITION, FillPattern, 110);
AT(_COM_VRN4WIN_AREADEFINITION, LineColor, 112);
AT(_COM_VRN4WIN_AREADEFINITION, FillColor, 114);
AT(_COM_VRN4WIN_AREADEFINITION, PostDescription, 116);
AT(_COM_VRN4WIN_AREADEFINITION, DimensionType, 118);
AT(_COM_VRN4WIN_AREADEFINITION, Hidden, 119);

// Thirty-one and ten methods, numbered from the first dispatch id.
static_assert(static_cast<int32_t>(PVNFileConvertDispatch::GetOther) == 0x60010000 + 26);
// Counting starts at 0, so the last of the thirty-one methods is 30 above the first id. A caller
// that uses dispatch ids reaches a method by its number, so a method put in or taken out further
// up would send it to the wrong one.
static_assert(static_cast<int32_t>(PVNFileConvertDispatch::SetFileVersion) == 0x60010000 + 30);
static_assert(static_cast<int32_t>(PVNObjConvDispatch::ConverttoVRN4WinLineStyle) ==
              0x60010000 + 5);
static_assert(static_cast<int32_t>(PVNObjConvDispatch::ConverttoVRN4WinDimensionType) ==
              0x60010000 + 9);

// The size of an enum can depend on the compiler and its options, so it is fixed here at four
// bytes.
static_assert(sizeof(COM_OBJECT_TYPES) == 4 && sizeof(COM_ARCDIRECTIONS) == 4);

// These values are also the node numbers of a shape list, by which ReleaseShape picks the type to
// delete.
static_assert(COM_OBJECT_GLOBALDATA == 0 && COM_OBJECT_TEXT_DIMENSION_OBJECT == 2 &&
              COM_OBJECT_AREASEG_OBJECT == 8 && COM_OBJECT_CLIENT_OTHER_OBJECT == 9);
// Zero is the invalid direction, so a record that was only zeroed does not claim to turn either
// way.
static_assert(COM_COUNTERCLOCKWISE == 1 && COM_INVALID == 0 && COM_CLOCKWISE == -1);
static_assert(COM_LINE_DASH_STYLE == 1 && COM_LINE_INVISIBLE_STYLE == 2 &&
              COM_LINE_UNKNOWN == 1000);
static_assert(COM_FILL_SOLID == 1 && COM_FILL_UNKNOWN == 1000);
// Here zero is a real setting: a zeroed field means always draw, not unknown.
static_assert(COM_DONT_DRAW == -1 && COM_ALWAYS_DRAW == 0);
static_assert(COM_METRIC == 1 && COM_DIM_UNKNOWN == 1000);
static_assert(COM_AREA_SQUARE_FOOTAGE == 2 && COM_AREA_LABEL == 3);
static_assert(CAHF_POLY_OBJECT == 1 && COM_AREAARCOBJECT == 1);

}  // namespace
