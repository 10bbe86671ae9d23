/*
 * Moves an area code table between its fields, a set of fixed-size byte pieces and a stream. The
 * 54-byte header comes first, and its Flags and FileVersion decide which optional pieces follow it
 * before the list of entries. Reading and writing ask the same questions in the same order, so a
 * change to one needs the matching change in the other. SetFromParts and GetParts hold the byte
 * layout, and copying a table goes through them too.
 */
#include "handheld/definitions/area_code_table_record.h"

#include <algorithm>

#include "handheld/records/record_bytes.h"

namespace pvfiles {
namespace {

// The size of the destination sets how many bytes are copied. The caller must see that at + N
// stays within the source, as nothing here checks it.
template <std::size_t N, std::size_t M>
void Take(const std::array<uint8_t, M>& from, std::size_t at, std::array<uint8_t, N>& to) {
  std::copy_n(from.begin() + at, N, to.begin());
}

template <std::size_t N, std::size_t M>
void Put(std::array<uint8_t, M>& to, std::size_t at, const std::array<uint8_t, N>& from) {
  std::copy(from.begin(), from.end(), to.begin() + at);
}

// A piece counts as read only when all N bytes arrived.
template <std::size_t N>
bool ReadPiece(HandheldFileReader& stream, std::array<uint8_t, N>& piece) {
  return stream.Read(piece.data(), N) == static_cast<int32_t>(N);
}

template <std::size_t N>
void WritePiece(HandheldFileWriter& stream, const std::array<uint8_t, N>& piece) {
  stream.Write(piece.data(), N);
}

}  // namespace

// The fields fill the header without gaps, from Signature at 0 to Modifier at 44 through 53.
// Children are left alone.
int32_t AreaCodeTableRecord::SetFromParts(
    const std::array<uint8_t, kTableHeaderSize>& header,
    const std::array<uint8_t, kProgramVersionSize>& programVersion,
    const std::array<uint8_t, kEditorVersionsSize>& versions, uint8_t tableFlag) {
  const RecordReader in(header);
  Take(header, 0, Signature);
  Version = in.U8(11);
  Flags = in.U32(12);
  FileType = in.U8(16);
  FileVersion = in.U8(17);
  Take(header, 18, Created);
  Take(header, 26, Creator);
  Take(header, 36, Modified);
  Take(header, 44, Modifier);
  ProgramVersion = programVersion;
  Take(versions, 0, CreatorVersion);
  Take(versions, 21, ModifierVersion);
  TableFlag = tableFlag;
  return 1;
}

int32_t AreaCodeTableRecord::GetParts(std::array<uint8_t, kTableHeaderSize>& header,
                                      std::array<uint8_t, kProgramVersionSize>& programVersion,
                                      std::array<uint8_t, kEditorVersionsSize>& versions,
                                      uint8_t& tableFlag) const {
  Put(header, 0, Signature);
  header[11] = Version;
  // The lowest byte goes first: Flags of 0x110 is stored as 10 01 00 00 in hex.
  for (int i = 0; i < 4; ++i) header[12 + i] = static_cast<uint8_t>(Flags >> (8 * i));
  header[16] = FileType;
  header[17] = FileVersion;
  Put(header, 18, Created);
  Put(header, 26, Creator);
  Put(header, 36, Modified);
  Put(header, 44, Modifier);
  programVersion = ProgramVersion;
  Put(versions, 0, CreatorVersion);
  Put(versions, 21, ModifierVersion);
  tableFlag = TableFlag;
  return 1;
}

// The argument and the result are both passed by value, so the entries are copied again for the
// result.
AreaCodeTableRecord AreaCodeTableRecord::CopyFrom(AreaCodeTableRecord other) {
  Assign(other);
  return *this;
}

// Header fields travel as bytes, so a new field must be added to both SetFromParts and GetParts or
// copies will lose it.
void AreaCodeTableRecord::Assign(const AreaCodeTableRecord& other) {
  std::array<uint8_t, kTableHeaderSize> header{};
  std::array<uint8_t, kProgramVersionSize> programVersion{};
  std::array<uint8_t, kEditorVersionsSize> versions{};
  uint8_t tableFlag = 0;
  other.GetParts(header, programVersion, versions, tableFlag);
  SetFromParts(header, programVersion, versions, tableFlag);
  Children = other.Children;
}

bool AreaCodeTableRecord::Read(HandheldFileReader& stream) {
  std::array<uint8_t, kTableHeaderSize> header{};
  std::array<uint8_t, kProgramVersionSize> programVersion{};
  std::array<uint8_t, kEditorVersionsSize> versions{};
  uint8_t tableFlag = 0;
  Children.clear();
  // Zeroed parts clear what an earlier read left, so a header cut short leaves an empty table.
  SetFromParts(header, programVersion, versions, tableFlag);
  if (!ReadPiece(stream, header)) return false;
  // The fields must be set before the tests below, which look at Flags and FileVersion. With Flags
  // 0x10 and FileVersion 4, 11 bytes and then 1 byte follow the header.
  SetFromParts(header, programVersion, versions, tableFlag);
  bool whole = true;
  if (HasProgramVersion()) whole = ReadPiece(stream, programVersion);
  if (whole && HasEditorVersions()) whole = ReadPiece(stream, versions);
  if (whole && HasTableFlag()) whole = stream.Read(&tableFlag, 1) == 1;
  // Runs even after a short piece, so the pieces that did arrive are kept.
  SetFromParts(header, programVersion, versions, tableFlag);
  // The entries take the table's FileVersion as their record version, which decides their own
  // optional pieces.
  return whole && ReadChildList(stream, Children, FileVersion, 0);
}

bool AreaCodeTableRecord::Write(HandheldFileWriter& stream) {
  std::array<uint8_t, kTableHeaderSize> header{};
  std::array<uint8_t, kProgramVersionSize> programVersion{};
  std::array<uint8_t, kEditorVersionsSize> versions{};
  uint8_t tableFlag = 0;
  GetParts(header, programVersion, versions, tableFlag);
  WritePiece(stream, header);
  if (HasProgramVersion()) WritePiece(stream, programVersion);
  if (HasEditorVersions()) WritePiece(stream, versions);
  if (HasTableFlag()) stream.Write(&tableFlag, 1);
  return WriteChildList(stream, Children);
}

}  // namespace pvfiles
