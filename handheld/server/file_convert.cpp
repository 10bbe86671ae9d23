/*
 * Keeps a file's shapes as an ordered list of typed records behind a COM-style interface. Callers
 * append copies of their records or read a file, then walk the list with StartShapeList and
 * NextShape and fetch the current record through the getter for its type. The list owns its
 * records, so texts are copied on the way in and again on the way out. The file's header and
 * version block lie beside the list in kept_, which is passed to both loading and saving. Each
 * interface method here returns S_OK, so outcomes show only in the out parameters.
 */
#include "handheld/server/file_convert.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "handheld/lists/counted_string.h"
#include "handheld/shapes/shape_records.h"

namespace pvfiles {
namespace {

constexpr int32_t kNewestFileVersion = 1;
constexpr int32_t kVersionBlockSize = 256;

// Units of the target after the NUL keep what they held before. A source without a NUL fills all N
// units, and the target then has none either.
template <std::size_t N>
void CopyUpToNul(char16_t (&to)[N], const char16_t (&from)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    to[i] = from[i];
    if (from[i] == 0) break;
  }
}

// The version block's fields, its texts up to their ends.
void CopyVersionInfo(const _COM_VERSIONINFO& from, _COM_VERSIONINFO& to) {
  CopyUpToNul(to.SavedAppVersion, from.SavedAppVersion);
  to.SavedDate = from.SavedDate;
  to.CreationFileVersion = from.CreationFileVersion;
  CopyUpToNul(to.CreationAppVersion, from.CreationAppVersion);
  to.CreationDate = from.CreationDate;
  to.FileSize = from.FileSize;
}

// A copy of a text in the task allocator, which the receiving module frees.
char16_t* TaskCopy(const char16_t* text) {
  // One more unit for the NUL: "abc" takes 4 units, 8 bytes.
  const std::size_t units = static_cast<std::size_t>(WideLength(text)) + 1;
  auto* copy = static_cast<char16_t*>(CoTaskMemAlloc(units * sizeof(char16_t)));
  if (copy) std::memcpy(copy, text, units * sizeof(char16_t));
  return copy;
}

// A copy of the record that owns a copy of its text.
_COM_TEXTOBJECT* CopyOf(const _COM_TEXTOBJECT& text) {
  auto* copy = new (std::nothrow) _COM_TEXTOBJECT(text);
  if (!copy) return nullptr;
  // The struct copy has taken over the caller's pointer; it is cleared so that the new record
  // never refers to a buffer it does not own.
  copy->Text.Text = nullptr;
  if (text.Text.Text && !(copy->Text.Text = NewWideCopy(text.Text.Text))) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// As for a text, with the pointer one level deeper in TextObj.
_COM_DIMENSIONOBJECT* CopyOf(const _COM_DIMENSIONOBJECT& dimension) {
  auto* copy = new (std::nothrow) _COM_DIMENSIONOBJECT(dimension);
  if (!copy) return nullptr;
  copy->TextObj.Text.Text = nullptr;
  if (dimension.TextObj.Text.Text &&
      !(copy->TextObj.Text.Text = NewWideCopy(dimension.TextObj.Text.Text))) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// Copies member by member; the two overloads above are preferred for texts and dimensions. A
// record type that owns a buffer needs an overload of its own, or the list and the caller would
// share the pointer.
template <typename Record>
Record* CopyOf(const Record& record) {
  return new (std::nothrow) Record(record);
}

}  // namespace

PVNFileConvert::~PVNFileConvert() { ReleaseShapes(shapes_); }

HRESULT PVNFileConvert::ReadFile(const char16_t* pwszFileName, int32_t* Success) {
  if (!pwszFileName) return S_OK;
  // Details of a file read earlier must not mix with those of the new one.
  kept_ = KeptFileInfo{};
  const int32_t accepted = LoadPvnItems(shapes_, pwszFileName, &kept_);
  // No shape is current after a load, so the getters give nothing until StartShapeList is called.
  if (accepted) shapes_.SetCursor(nullptr);
  if (Success) *Success = accepted;
  return S_OK;
}

HRESULT PVNFileConvert::WriteFile(const char16_t* pwszFileName, int32_t* Success) {
  if (!pwszFileName) return S_OK;
  const int32_t written = SavePvnItems(shapes_, pwszFileName, &kept_);
  if (Success) *Success = written;
  return S_OK;
}

HRESULT PVNFileConvert::ClearList() {
  ReleaseShapes(shapes_);
  return S_OK;
}

// A null record or a failed copy adds nothing and still returns S_OK; a caller who needs to know
// can compare ShapesInList before and after.
template <typename Record>
HRESULT PVNFileConvert::Add(const Record* record, int32_t type) {
  if (!record) return S_OK;
  if (Record* copy = CopyOf(*record)) {
    // Appending leaves the cursor where it was.
    CursorListNode* current = shapes_.GetCursor();
    AddShape(shapes_, type, copy);
    shapes_.SetCursor(current);
  }
  return S_OK;
}

HRESULT PVNFileConvert::AddGlobalData(const _COM_GLOBAL_DATA* r) {
  return Add(r, COM_OBJECT_GLOBALDATA);
}
HRESULT PVNFileConvert::AddText(const _COM_TEXTOBJECT* r) { return Add(r, COM_OBJECT_TEXT_OBJECT); }
HRESULT PVNFileConvert::AddDimension(const _COM_DIMENSIONOBJECT* r) {
  return Add(r, COM_OBJECT_TEXT_DIMENSION_OBJECT);
}
HRESULT PVNFileConvert::AddLine(const _COM_LINEOBJECT* r) { return Add(r, COM_OBJECT_LINE_OBJECT); }
HRESULT PVNFileConvert::AddArc(const _COM_ARCOBJECT* r) { return Add(r, COM_OBJECT_ARC_OBJECT); }
HRESULT PVNFileConvert::AddBox(const _COM_BOXOBJECT* r) {
  return Add(r, COM_OBJECT_RECTANGLE_OBJECT);
}
HRESULT PVNFileConvert::AddCircle(const _COM_CIRCLEOBJECT* r) {
  return Add(r, COM_OBJECT_CIRCLE_OBJECT);
}
HRESULT PVNFileConvert::AddArea(const _COM_AREAOBJECT* r) { return Add(r, COM_OBJECT_AREA_OBJECT); }
HRESULT PVNFileConvert::AddSegment(const _COM_AREASEGMENTOBJECT* r) {
  return Add(r, COM_OBJECT_AREASEG_OBJECT);
}

HRESULT PVNFileConvert::AddOther(const uint8_t* OtherBuffer, uint32_t OtherSize,
                                 int32_t OtherType) {
  // Size 0 is accepted with or without a buffer and is stored with null Data, so a record may
  // consist of its type alone.
  if (!OtherBuffer && OtherSize) return S_OK;
  auto* other = new (std::nothrow) ClientOtherRecord{nullptr, OtherSize, OtherType};
  if (!other) return S_OK;
  if (OtherSize) {
    other->Data = new (std::nothrow) uint8_t[OtherSize];
    if (!other->Data) {
      delete other;
      return S_OK;
    }
    std::memcpy(other->Data, OtherBuffer, OtherSize);
  }
  // The cursor is put back as in Add, so a walk in progress goes on from the same shape.
  CursorListNode* current = shapes_.GetCursor();
  AddShape(shapes_, COM_OBJECT_CLIENT_OTHER_OBJECT, other);
  shapes_.SetCursor(current);
  return S_OK;
}

HRESULT PVNFileConvert::ShapesInList(int32_t* NumberofShapes) {
  if (NumberofShapes) *NumberofShapes = static_cast<int32_t>(shapes_.Count());
  return S_OK;
}

HRESULT PVNFileConvert::StartShapeList(int32_t* ShapeType) {
  shapes_.First();
  // With no current shape, as in an empty list, the type is given as -1.
  if (ShapeType) *ShapeType = shapes_.GetCursor() ? shapes_.CurrentNumber() : -1;
  return S_OK;
}

HRESULT PVNFileConvert::NextShape(int32_t* ShapeType) {
  shapes_.Next();
  // -1 ends the walk: the step has left no current shape.
  if (ShapeType) *ShapeType = shapes_.GetCursor() ? shapes_.CurrentNumber() : -1;
  return S_OK;
}

HRESULT PVNFileConvert::CurrentShape(int32_t* ShapeType) {
  if (ShapeType) *ShapeType = shapes_.CurrentNumber();
  return S_OK;
}

// The type check is what makes the getters' casts valid, since the list holds untyped pointers. It
// gives null when no shape is current or the current one is of another type.
void* PVNFileConvert::Current(int32_t type) const {
  return shapes_.GetCursor() && shapes_.CurrentNumber() == type ? shapes_.CurrentData() : nullptr;
}

// On a type mismatch the caller's record stays unchanged and the result is S_OK all the same, so
// the type should be known from StartShapeList, NextShape or CurrentShape first.
template <typename Record>
HRESULT PVNFileConvert::Get(Record* record, int32_t type) {
  if (!record) return S_OK;
  if (const auto* stored = static_cast<const Record*>(Current(type))) *record = *stored;
  return S_OK;
}

HRESULT PVNFileConvert::GetGlobalData(_COM_GLOBAL_DATA* r) { return Get(r, COM_OBJECT_GLOBALDATA); }
HRESULT PVNFileConvert::GetLine(_COM_LINEOBJECT* r) { return Get(r, COM_OBJECT_LINE_OBJECT); }
HRESULT PVNFileConvert::GetArc(_COM_ARCOBJECT* r) { return Get(r, COM_OBJECT_ARC_OBJECT); }
HRESULT PVNFileConvert::GetBox(_COM_BOXOBJECT* r) { return Get(r, COM_OBJECT_RECTANGLE_OBJECT); }
HRESULT PVNFileConvert::GetCircle(_COM_CIRCLEOBJECT* r) { return Get(r, COM_OBJECT_CIRCLE_OBJECT); }
HRESULT PVNFileConvert::GetArea(_COM_AREAOBJECT* r) { return Get(r, COM_OBJECT_AREA_OBJECT); }
HRESULT PVNFileConvert::GetSegment(_COM_AREASEGMENTOBJECT* r) {
  return Get(r, COM_OBJECT_AREASEG_OBJECT);
}

HRESULT PVNFileConvert::GetText(_COM_TEXTOBJECT* Text) {
  const auto* stored =
      Text ? static_cast<const _COM_TEXTOBJECT*>(Current(COM_OBJECT_TEXT_OBJECT)) : nullptr;
  if (!stored) return S_OK;
  // The struct assignment would replace this pointer with the list's own buffer, so it is saved
  // and put back.
  char16_t* callers = Text->Text.Text;
  *Text = *stored;
  Text->Text.Text = callers;
  // Without a stored text the caller's pointer stays as it was.
  if (stored->Text.Text) Text->Text.Text = TaskCopy(stored->Text.Text);
  return S_OK;
}

HRESULT PVNFileConvert::GetDimension(_COM_DIMENSIONOBJECT* Dimension) {
  const auto* stored =
      Dimension
          ? static_cast<const _COM_DIMENSIONOBJECT*>(Current(COM_OBJECT_TEXT_DIMENSION_OBJECT))
          : nullptr;
  if (!stored) return S_OK;
  // The caller's pointer is kept as in GetText.
  char16_t* callers = Dimension->TextObj.Text.Text;
  *Dimension = *stored;
  Dimension->TextObj.Text.Text = callers;
  if (stored->TextObj.Text.Text) Dimension->TextObj.Text.Text = TaskCopy(stored->TextObj.Text.Text);
  return S_OK;
}

// The buffer must have room for the full stored size. A first call with a null buffer gives that
// size, and the cursor does not move between the calls.
HRESULT PVNFileConvert::GetOther(uint8_t* OtherBuffer, uint32_t* OtherSize, int32_t* OtherType) {
  const auto* stored =
      static_cast<const ClientOtherRecord*>(Current(COM_OBJECT_CLIENT_OTHER_OBJECT));
  if (!stored) return S_OK;
  if (OtherBuffer && stored->OtherSize) std::memcpy(OtherBuffer, stored->Data, stored->OtherSize);
  if (OtherSize) *OtherSize = stored->OtherSize;
  if (OtherType) *OtherType = stored->OtherType;
  return S_OK;
}

HRESULT PVNFileConvert::GetLastFileVersion(int32_t* Version) {
  if (Version) *Version = kNewestFileVersion;
  return S_OK;
}

HRESULT PVNFileConvert::GetFileVersionHeader(_COM_FILEHEADER* Version) {
  if (Version) *Version = kept_.Header;
  return S_OK;
}

HRESULT PVNFileConvert::GetFileVersion(_COM_FILEINFO* Version) {
  if (!Version) return S_OK;
  Version->Header = kept_.Header;
  // The header is given in either case; without a version 1 block the caller's VersionInfo stays
  // as it was.
  if (kept_.Header.SavedFileVersion != 1 || !kept_.VersionBlock) return S_OK;
  CopyVersionInfo(*kept_.VersionBlock, Version->VersionInfo);
  return S_OK;
}

HRESULT PVNFileConvert::SetFileVersion(const _COM_FILEINFO* Version) {
  if (!Version) return S_OK;
  kept_.Header = Version->Header;
  // Version 0 with a block size of 256 drops the kept block; with another size, or a version above
  // 1, the block stays. Version 1 replaces it below whatever the size.
  if (Version->Header.SavedFileVersion <= 1 && Version->Header.VersionInfoSize == kVersionBlockSize)
    kept_.VersionBlock.reset();
  if (Version->Header.SavedFileVersion == 1) {
    // Starts from zeros because the texts are copied only up to their NUL; the units after it are
    // then zero in the kept block.
    _COM_VERSIONINFO block{};
    CopyVersionInfo(Version->VersionInfo, block);
    kept_.VersionBlock = block;
  }
  return S_OK;
}

}  // namespace pvfiles
