#pragma once
// The records and enumerations that pvfiles and the program exchange. Their layout is
// the interface between the two binaries, so they are packed exactly as declared;
// Text and AreaCode are native pointers, which makes the records that hold them 4 bytes
// longer than on a 32-bit system from the pointer on. Fields are copied by value.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct _COM_FILEHEADER {
  int32_t SavedFileVersion;
  int32_t VersionInfoSize;
};

struct _COM_FILEDATE {
  int32_t Year;
  int32_t Month;
  int32_t Date;
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Milliseconds;
};

struct _COM_VERSIONINFO {
  char16_t SavedAppVersion[48];
  _COM_FILEDATE SavedDate;
  int32_t CreationFileVersion;
  char16_t CreationAppVersion[48];
  _COM_FILEDATE CreationDate;
  int32_t FileSize;
};

struct _COM_FILEINFO {
  _COM_FILEHEADER Header;
  _COM_VERSIONINFO VersionInfo;
};

struct _COM_dPOINT2D {
  double x;
  double y;
};

struct _COM_dLINE2D {
  _COM_dPOINT2D First;
  _COM_dPOINT2D Second;
};

enum COM_ARCDIRECTIONS : int32_t { COM_COUNTERCLOCKWISE = 1, COM_INVALID = 0, COM_CLOCKWISE = -1 };

struct _COM_dARC2D {
  _COM_dLINE2D Chord;
  double Angle;
  int32_t Direction;
};

struct _COM_dCIRCLE2D {
  _COM_dPOINT2D Center;
  double Radius;
};

struct _COM_dBOX2D {
  _COM_dPOINT2D First;
  _COM_dPOINT2D Second;
  _COM_dPOINT2D Third;
  _COM_dPOINT2D Fourth;
};

struct _COM_dUNICODE2D {
  char16_t* Text;
  int32_t Cnum;
  _COM_dPOINT2D Ref;
};

struct _COM_OUTPUT_COLOR {
  uint8_t byRed;
  uint8_t byGreen;
  uint8_t byBlue;
};

enum COM_OUTPUT_LINE_STYLE : int32_t {
  COM_LINE_SOLID_STYLE = 0,
  COM_LINE_DASH_STYLE = 1,
  COM_LINE_INVISIBLE_STYLE = 2,
  COM_LINE_UNKNOWN = 1000
};

struct _COM_OUTPUT_LINE {
  _COM_OUTPUT_COLOR Color;
  int32_t Width;
  int32_t Style;
};

enum COM_OUTPUT_FILL_STYLE : int32_t { COM_FILL_HOLLOW = 0, COM_FILL_SOLID = 1, COM_FILL_UNKNOWN = 1000 };

struct _COM_OUTPUT_FILL {
  _COM_OUTPUT_COLOR Color;
  int32_t Style;
};

struct _COM_OUTPUT_FONT {
  int32_t Height;
  int32_t Width;
  int32_t Angle;
  int32_t Boldness;
  int32_t Italics;
  int32_t Underlined;
  int32_t StrikedOut;
  uint8_t Charset;
  uint8_t OutPrecision;
  uint8_t Quality;
  uint8_t PitchAndFamily;
  uint16_t FaceName[32];
  _COM_OUTPUT_COLOR Color;
};

struct _COM_AREADEFINITION {
  uint16_t AreaType[32];
  uint16_t AreaName[32];
  uint16_t AreaDescription[32];
  int32_t Floor;
  int32_t DimensionType;
  double WallWidth;
  double WallHeight;
  double Multiplier;
  int32_t Positive;
  int32_t AutoSubtract;
  int32_t PostName;
  int32_t PostSize;
  int32_t Hidden;
  uint32_t OtherFlags;
  int32_t UseGlobals;
  _COM_OUTPUT_FONT Dimensions;
  _COM_OUTPUT_FONT Size;
  _COM_OUTPUT_LINE LineStyle;
  _COM_OUTPUT_FILL FillStyle;
};

enum COM_PAGE_CODES : int32_t { COM_DONT_DRAW = -1, COM_ALWAYS_DRAW = 0 };

enum COM_DIMTYPES : int32_t { COM_IMPERIAL = 0, COM_METRIC = 1, COM_DIM_UNKNOWN = 1000 };

enum COM_DIMENSION_IDS : int32_t {
  COM_DEFAULT_DIMENSION = 0,
  COM_SECONDARY_DIMENSION = 1,
  COM_AREA_SQUARE_FOOTAGE = 2,
  COM_AREA_LABEL = 3
};

enum COM_AREA_HEADER_FLAGS : int32_t { CAHF_AREA_OBJECT = 0, CAHF_POLY_OBJECT = 1 };

enum COM_AREATYPES : int32_t { COM_AREALINEOBJECT = 0, COM_AREAARCOBJECT = 1 };

enum COM_OBJECT_TYPES : int32_t {
  COM_OBJECT_GLOBALDATA = 0,
  COM_OBJECT_TEXT_OBJECT = 1,
  COM_OBJECT_TEXT_DIMENSION_OBJECT = 2,
  COM_OBJECT_LINE_OBJECT = 3,
  COM_OBJECT_ARC_OBJECT = 4,
  COM_OBJECT_RECTANGLE_OBJECT = 5,
  COM_OBJECT_CIRCLE_OBJECT = 6,
  COM_OBJECT_AREA_OBJECT = 7,
  COM_OBJECT_AREASEG_OBJECT = 8,
  COM_OBJECT_CLIENT_OTHER_OBJECT = 9
};

struct _COM_GLOBAL_DATA {
  int32_t NumberofPages;
  int32_t Reserved;
  uint32_t Flags;
};

struct _COM_OBJECTDATA {
  int32_t PageNumber;
  int32_t DimensionType;
};

struct _COM_TEXTOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_FONT Font;
  _COM_dUNICODE2D Text;
  _COM_dLINE2D WorldSize;
};

struct _COM_DIMENSIONOBJECT {
  _COM_TEXTOBJECT TextObj;
  int32_t Identifier;
  int32_t OwnerID;
};

struct _COM_LINEOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  _COM_dLINE2D Line;
  int32_t TextNum;
};

struct _COM_ARCOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  _COM_dARC2D Arc;
  int32_t TextNum;
};

struct _COM_BOXOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  _COM_OUTPUT_FILL Brush;
  _COM_dBOX2D Box;
  int32_t TextNum;
};

struct _COM_CIRCLEOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  _COM_OUTPUT_FILL Brush;
  _COM_dCIRCLE2D Circle;
  int32_t TextNum;
};

struct _COM_AREAOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  _COM_OUTPUT_FILL Brush;
  int32_t Closed;
  uint32_t Flags;
  int32_t ObjectNum;
  int32_t TextNum;
  _COM_dPOINT2D EndPoint;
  _COM_AREADEFINITION Defined;
};

struct _COM_AREASEGMENTOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  int32_t Type;
  int32_t TextNum;
  int32_t Direction;
  double Angle;
  _COM_dPOINT2D StartPoint;
};

#pragma pack(pop)

// The record of a client-defined shape (type 9): an owned block of the client's bytes.
struct ClientOtherRecord {
  uint8_t* Data;
  uint32_t OtherSize;
  int32_t OtherType;
};
