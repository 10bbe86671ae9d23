/*
 * A caller fills the object through the Add methods or with ReadFile, then walks it:
 * StartShapeList and NextShape move the cursor and report a shape type, and the Get method for
 * that type copies the record out. Results come back through out pointers, so success of a file
 * call is read from Success. The shape list and the kept file information are separate state, and
 * SetFileVersion changes only the latter.
 */
#pragma once
// PVNFileConvert: a list of shapes with a cursor, read from and written to PVN files,
// and the header and version block of the last file read or written.

#include "handheld/file/pvn_file.h"
#include "handheld/lists/cursor_list.h"
#include "handheld/pvfiles.h"
#include "handheld/server/com_object.h"

namespace pvfiles {

class PVNFileConvert final : public ComObject<IPVNFileConvert, IID_IPVNFileConvert> {
 public:
  PVNFileConvert() = default;
  ~PVNFileConvert() override;

  HRESULT ReadFile(const char16_t* pwszFileName, int32_t* Success) override;
  HRESULT WriteFile(const char16_t* pwszFileName, int32_t* Success) override;
  HRESULT ClearList() override;
  HRESULT AddGlobalData(const _COM_GLOBAL_DATA* GlobalData) override;
  HRESULT AddText(const _COM_TEXTOBJECT* Text) override;
  HRESULT AddDimension(const _COM_DIMENSIONOBJECT* Dimension) override;
  HRESULT AddLine(const _COM_LINEOBJECT* Line) override;
  HRESULT AddArc(const _COM_ARCOBJECT* Arc) override;
  HRESULT AddBox(const _COM_BOXOBJECT* Box) override;
  HRESULT AddCircle(const _COM_CIRCLEOBJECT* Circle) override;
  HRESULT AddArea(const _COM_AREAOBJECT* Area) override;
  HRESULT AddSegment(const _COM_AREASEGMENTOBJECT* Segment) override;
  HRESULT AddOther(const uint8_t* OtherBuffer, uint32_t OtherSize, int32_t OtherType) override;
  HRESULT ShapesInList(int32_t* NumberofShapes) override;
  // Gives -1 when the list is empty, as NextShape does at the end, whereas CurrentShape gives 0
  // when there is no current shape.
  HRESULT StartShapeList(int32_t* ShapeType) override;
  HRESULT NextShape(int32_t* ShapeType) override;
  HRESULT CurrentShape(int32_t* ShapeType) override;
  HRESULT GetGlobalData(_COM_GLOBAL_DATA* GlobalData) override;
  HRESULT GetText(_COM_TEXTOBJECT* Text) override;
  HRESULT GetDimension(_COM_DIMENSIONOBJECT* Dimension) override;
  HRESULT GetLine(_COM_LINEOBJECT* Line) override;
  HRESULT GetArc(_COM_ARCOBJECT* Arc) override;
  HRESULT GetBox(_COM_BOXOBJECT* Box) override;
  HRESULT GetCircle(_COM_CIRCLEOBJECT* Circle) override;
  HRESULT GetArea(_COM_AREAOBJECT* Area) override;
  HRESULT GetSegment(_COM_AREASEGMENTOBJECT* Segment) override;
  // Works with a null buffer and still gives size and type, so a caller asks for the size,
  // allocates, and calls again for the bytes.
  HRESULT GetOther(uint8_t* OtherBuffer, uint32_t* OtherSize, int32_t* OtherType) override;
  HRESULT GetLastFileVersion(int32_t* Version) override;
  HRESULT GetFileVersionHeader(_COM_FILEHEADER* Version) override;
  HRESULT GetFileVersion(_COM_FILEINFO* Version) override;
  HRESULT SetFileVersion(const _COM_FILEINFO* Version) override;

 private:
  // A null record adds nothing, and adding never moves the cursor.
  template <typename Record>
  HRESULT Add(const Record* record, int32_t type);
  // When the current shape has another type the caller's record stays untouched, so the reported
  // type has to be checked first.
  template <typename Record>
  HRESULT Get(Record* record, int32_t type);
  // The current shape's record when it has this type, else none.
  void* Current(int32_t type) const;

  // Keeps its shapes and its cursor when ReadFile fails on a missing file.
  CursorList shapes_;
  KeptFileInfo kept_;
};

}  // namespace pvfiles
