/*
 * Declares the packed records, codes, identifiers and two COM interfaces through which a program
 * and the converter exchange drawings. Shapes go in through one Add method per record type; on the
 * way back StartShapeList and NextShape report a type code that tells which Get method and record
 * fit. The order of fields, enumerators and virtual methods is part of the contract, so a change
 * on one side alone makes the other read wrong bytes or call the wrong slot.
 */
#pragma once
// The records and enumerations that pvfiles and the program exchange. Their layout is
// the interface between the two binaries, so they are packed exactly as declared;
// Text and AreaCode are native pointers, which makes the records that hold them 4 bytes
// longer than on a 32-bit system from the pointer on. Fields are copied by value.

#include <cstddef>
#include <cstdint>

#include "platform/com/com.h"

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

// Comes to 256 bytes: two version texts of 96, two dates of 28 and two int32 values. The header in
// front makes _COM_FILEINFO 264.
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

// The two real directions are 1 and -1, so zeroed memory reads as COM_INVALID. Records keep the
// direction as a plain int32_t, which can also hold values outside this enumeration.
enum COM_ARCDIRECTIONS : int32_t { COM_COUNTERCLOCKWISE = 1, COM_INVALID = 0, COM_CLOCKWISE = -1 };

// Packed to 44 bytes, while ArcRecord builds 48, so the two cannot be copied as one block.
struct _COM_dARC2D {
  _COM_dLINE2D Chord;
  double Angle;
  int32_t Direction;
};

struct _COM_dCIRCLE2D {
  _COM_dPOINT2D Center;
  double Radius;
};

// Four separate points, so the sides need not run along the axes.
struct _COM_dBOX2D {
  _COM_dPOINT2D First;
  _COM_dPOINT2D Second;
  _COM_dPOINT2D Third;
  _COM_dPOINT2D Fourth;
};

// With 8-byte pointers Cnum is at byte 8 and Ref at byte 12, where a double is not aligned. Copy
// the point out instead of keeping a pointer to its coordinates.
struct _COM_dUNICODE2D {
  char16_t* Text;
  int32_t Cnum;
  _COM_dPOINT2D Ref;
};

// Three bytes without padding, which puts whatever follows a colour in these records at an odd
// distance from it.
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

// Width starts at byte 3 here but at byte 4 in the handheld's pen record, so pens are converted
// field by field.
struct _COM_OUTPUT_LINE {
  _COM_OUTPUT_COLOR Color;
  int32_t Width;
  int32_t Style;
};

enum COM_OUTPUT_FILL_STYLE : int32_t {
  COM_FILL_HOLLOW = 0,
  COM_FILL_SOLID = 1,
  COM_FILL_UNKNOWN = 1000
};

struct _COM_OUTPUT_FILL {
  _COM_OUTPUT_COLOR Color;
  int32_t Style;
};

// Takes 99 bytes: seven int32 values, four single bytes, 64 bytes of name and the colour. The
// handheld's form is shorter because PutFont stores Italics, Underlined and StrikedOut as one byte
// each.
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
  // Holds 31 characters and a NUL when filled by SetWideField. A reader must still stop after 32
  // units, since a client may fill the field to the end.
  uint16_t FaceName[32];
  _COM_OUTPUT_COLOR Color;
};

// Comes to 468 bytes. The three texts take the first 192, the same offsets as in the handheld's
// definition, but the two layouts part at the flags, which are int32 here and single bytes there.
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

// Each code has an Add and a Get method in IPVNFileConvert, for example 5 with AddBox and GetBox.
// Zero is a real type, global data, so it cannot be tested for as "no shape".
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

// Stands at offset 0 of the text, line, arc, box, circle, area and segment records, and of the
// dimension record through its TextObj. Page and dimension type can therefore be read the same way
// in these.
struct _COM_OBJECTDATA {
  int32_t PageNumber;
  int32_t DimensionType;
};

// Text follows 8 bytes of data and 99 of font, so its pointer sits at byte 107 and is not aligned.
// Copying the record copies the pointer and not the characters.
struct _COM_TEXTOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_FONT Font;
  _COM_dUNICODE2D Text;
  _COM_dLINE2D WorldSize;
};

// Embeds a whole text record, so the ownership of TextObj.Text.Text is the same as for a plain
// text.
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

// Defined starts at byte 58 and brings its own line and fill style besides Pen and Brush here; the
// two sets are separate values.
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

// Carries a start point but no end, so a segment cannot be drawn from its own record alone.
struct _COM_AREASEGMENTOBJECT {
  _COM_OBJECTDATA Data;
  _COM_OUTPUT_LINE Pen;
  int32_t Type;
  int32_t TextNum;
  int32_t Direction;
  double Angle;
  _COM_dPOINT2D StartPoint;
};

// One entry of the desktop's area code table.
struct _COM_VRN4WIN_AREADEFINITION {
  uint8_t DataType;
  uint8_t AreaCodeLength;  // capacity of AreaCode in characters
  char16_t* AreaCode;
  // Comes right after the pointer, at byte 10 with 8-byte pointers, so it is unaligned like the
  // wall sizes below.
  double Multiplier;
  uint8_t CalcType;
  uint8_t AreaName[21];  // length byte and characters
  uint8_t AreaDescription[21];
  double WallWidth;
  double WallHeight;
  uint8_t SegmentStyle[33];
  uint16_t FillPattern;
  uint16_t LineColor;
  uint16_t FillColor;
  uint8_t PostDescription;
  uint8_t PostArea;
  uint8_t DimensionType;
  uint8_t Hidden;
};

#pragma pack(pop)

// The record of a client-defined shape (type 9): an owned block of the client's bytes.
struct ClientOtherRecord {
  // Declared after the packing ends, so this record has normal alignment. AddOther and GetOther
  // pass its three values singly instead of the record. Data and OtherSize have to change
  // together, as the size is the only measure of the block.
  uint8_t* Data;
  uint32_t OtherSize;
  int32_t OtherType;
};

// The type library's identifiers; this header stands for the library itself.
constexpr GUID LIBID_PVFILESLib = {
    0x335B78F6, 0x2FCC, 0x41F8, {0xB5, 0x9E, 0x03, 0x2C, 0xE3, 0x13, 0x26, 0xB3}};
// The CLSIDs name classes to create and the IIDs the interfaces to ask them for. Clients find both
// by value, so an identifier must not change once programs use it.
constexpr CLSID CLSID_PVNFileConvert = {
    0x15C9C707, 0x549D, 0x4A1A, {0x93, 0xD8, 0x7F, 0x94, 0x03, 0x73, 0x38, 0x27}};
constexpr CLSID CLSID_PVNObjConv = {
    0xB643A35D, 0x5B72, 0x4679, {0x84, 0x41, 0x03, 0x20, 0x85, 0xB4, 0xF2, 0x1D}};
constexpr IID IID_IPVNFileConvert = {
    0x54AEA783, 0x8CC9, 0x43DA, {0x91, 0x04, 0xE9, 0x0C, 0x79, 0x9F, 0x12, 0x7D}};
constexpr IID IID_IPVNObjConv = {
    0x32F0D954, 0xC1DB, 0x4027, {0xB6, 0xAE, 0x69, 0x3C, 0x7D, 0x13, 0xE6, 0xE6}};

// Dispatch ids of the methods, in slot order.
enum class PVNFileConvertDispatch : int32_t {
  // The others count up from here: WriteFile is 0x60010001 and SetFileVersion 0x6001001E. A name
  // put in the middle renumbers those after it, so the order has to follow the interface below.
  ReadFile = 0x60010000,
  WriteFile,
  ClearList,
  AddGlobalData,
  AddText,
  AddDimension,
  AddLine,
  AddArc,
  AddBox,
  AddCircle,
  AddArea,
  AddSegment,
  AddOther,
  ShapesInList,
  StartShapeList,
  NextShape,
  CurrentShape,
  GetGlobalData,
  GetText,
  GetDimension,
  GetLine,
  GetArc,
  GetBox,
  GetCircle,
  GetArea,
  GetSegment,
  GetOther,
  GetLastFileVersion,
  GetFileVersionHeader,
  GetFileVersion,
  SetFileVersion,
};

// Starts again at the same number, as a dispatch id has to be unique only within its own
// interface.
enum class PVNObjConvDispatch : int32_t {
  ConverttoVRN4WinDefinition = 0x60010000,
  ConverttoPVNDefinition,
  ConverttoPVNColor,
  ConverttoVRN4WinColor,
  ConverttoPVNLineStyle,
  ConverttoVRN4WinLineStyle,
  ConverttoPVNFillStyle,
  ConverttoVRN4WinFillStyle,
  ConverttoPVNDimensionType,
  ConverttoVRN4WinDimensionType,
};

// Keeps a list of shapes and reads and writes it as a PVN file. Every method gives
// S_OK and reports through its out parameters; a null pointer skips what needs it.
// Texts handed out by GetText and GetDimension are the caller's, freed with
// CoTaskMemFree.
class IPVNFileConvert : public IUnknown {
 public:
  // Takes the fourth slot, after the three of IUnknown. As S_OK is returned in any case, Success
  // is what tells whether the file was read.
  virtual HRESULT ReadFile(const char16_t* pwszFileName, int32_t* Success) = 0;
  virtual HRESULT WriteFile(const char16_t* pwszFileName, int32_t* Success) = 0;
  virtual HRESULT ClearList() = 0;
  virtual HRESULT AddGlobalData(const _COM_GLOBAL_DATA* GlobalData) = 0;
  virtual HRESULT AddText(const _COM_TEXTOBJECT* Text) = 0;
  virtual HRESULT AddDimension(const _COM_DIMENSIONOBJECT* Dimension) = 0;
  virtual HRESULT AddLine(const _COM_LINEOBJECT* Line) = 0;
  virtual HRESULT AddArc(const _COM_ARCOBJECT* Arc) = 0;
  virtual HRESULT AddBox(const _COM_BOXOBJECT* Box) = 0;
  virtual HRESULT AddCircle(const _COM_CIRCLEOBJECT* Circle) = 0;
  virtual HRESULT AddArea(const _COM_AREAOBJECT* Area) = 0;
  virtual HRESULT AddSegment(const _COM_AREASEGMENTOBJECT* Segment) = 0;
  virtual HRESULT AddOther(const uint8_t* OtherBuffer, uint32_t OtherSize, int32_t OtherType) = 0;
  virtual HRESULT ShapesInList(int32_t* NumberofShapes) = 0;
  // The Get methods take no index, so a client first moves to a shape here or with NextShape,
  // looks at the type and then calls the Get method for it.
  virtual HRESULT StartShapeList(int32_t* ShapeType) = 0;
  virtual HRESULT NextShape(int32_t* ShapeType) = 0;
  virtual HRESULT CurrentShape(int32_t* ShapeType) = 0;
  virtual HRESULT GetGlobalData(_COM_GLOBAL_DATA* GlobalData) = 0;
  virtual HRESULT GetText(_COM_TEXTOBJECT* Text) = 0;
  virtual HRESULT GetDimension(_COM_DIMENSIONOBJECT* Dimension) = 0;
  virtual HRESULT GetLine(_COM_LINEOBJECT* Line) = 0;
  virtual HRESULT GetArc(_COM_ARCOBJECT* Arc) = 0;
  virtual HRESULT GetBox(_COM_BOXOBJECT* Box) = 0;
  virtual HRESULT GetCircle(_COM_CIRCLEOBJECT* Circle) = 0;
  virtual HRESULT GetArea(_COM_AREAOBJECT* Area) = 0;
  virtual HRESULT GetSegment(_COM_AREASEGMENTOBJECT* Segment) = 0;
  virtual HRESULT GetOther(uint8_t* OtherBuffer, uint32_t* OtherSize, int32_t* OtherType) = 0;
  virtual HRESULT GetLastFileVersion(int32_t* Version) = 0;
  virtual HRESULT GetFileVersionHeader(_COM_FILEHEADER* Version) = 0;
  virtual HRESULT GetFileVersion(_COM_FILEINFO* Version) = 0;
  virtual HRESULT SetFileVersion(const _COM_FILEINFO* Version) = 0;

 protected:
  // Protected and not virtual: a client cannot delete through the interface and has to call
  // Release, and no destructor slot is added to the method table.
  ~IPVNFileConvert() = default;
};

// Converts single attributes between the program's and the handheld's forms; holds
// no state. Every method gives S_OK; a null out pointer makes it do nothing.
class IPVNObjConv : public IUnknown {
 public:
  // The result is the first parameter and the source comes after it, as in the other conversions
  // here.
  virtual HRESULT ConverttoVRN4WinDefinition(_COM_VRN4WIN_AREADEFINITION* Vrn4Win,
                                             const _COM_AREADEFINITION* Pvn) = 0;
  virtual HRESULT ConverttoPVNDefinition(_COM_AREADEFINITION* Pvn,
                                         const _COM_VRN4WIN_AREADEFINITION* Vrn4Win) = 0;
  virtual HRESULT ConverttoPVNColor(_COM_OUTPUT_COLOR* Color, int32_t ColorCode) = 0;
  virtual HRESULT ConverttoVRN4WinColor(int32_t* ColorCode, _COM_OUTPUT_COLOR Color) = 0;
  virtual HRESULT ConverttoPVNLineStyle(int32_t* Style, const char16_t* StyleName) = 0;
  virtual HRESULT ConverttoVRN4WinLineStyle(char16_t* StyleName, int32_t BufferLength,
                                            int32_t Style) = 0;
  virtual HRESULT ConverttoPVNFillStyle(int32_t* Style, uint16_t FillPattern) = 0;
  virtual HRESULT ConverttoVRN4WinFillStyle(uint16_t* FillPattern, int32_t Style) = 0;
  virtual HRESULT ConverttoPVNDimensionType(int32_t* Type, uint8_t DimensionType) = 0;
  virtual HRESULT ConverttoVRN4WinDimensionType(uint8_t* DimensionType, int32_t Type) = 0;

 protected:
  ~IPVNObjConv() = default;
};
