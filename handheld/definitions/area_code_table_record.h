#pragma once
// The program's area code table file "VNWDDA1.DAT": the version header, then the
// top-level entries of the table, each with its sub-entries.

#include <array>
#include <cstdint>
#include <vector>

#include "handheld/definitions/area_definition_record.h"

namespace pvfiles {

inline constexpr std::size_t kTableHeaderSize = 54;
inline constexpr std::size_t kProgramVersionSize = 11;
inline constexpr std::size_t kEditorVersionsSize = 42;

class AreaCodeTableRecord : public StreamRecord {
 public:
  AreaCodeTableRecord() = default;
  AreaCodeTableRecord(const AreaCodeTableRecord& other) { Assign(other); }
  AreaCodeTableRecord& operator=(const AreaCodeTableRecord&) = delete;

  // False when the file ends before the entries' list is closed.
  bool Read(HandheldFileReader& stream) override;
  bool Write(HandheldFileWriter& stream) override;
  // Takes the other table's header fields and entries.
  AreaCodeTableRecord CopyFrom(AreaCodeTableRecord other);
  int32_t SetFromParts(const std::array<uint8_t, kTableHeaderSize>& header,
                       const std::array<uint8_t, kProgramVersionSize>& programVersion,
                       const std::array<uint8_t, kEditorVersionsSize>& versions, uint8_t tableFlag);
  int32_t GetParts(std::array<uint8_t, kTableHeaderSize>& header,
                   std::array<uint8_t, kProgramVersionSize>& programVersion,
                   std::array<uint8_t, kEditorVersionsSize>& versions, uint8_t& tableFlag) const;

  // Which optional pieces the file holds.
  bool HasProgramVersion() const { return Flags != 0 && (Flags & 0x10); }
  bool HasEditorVersions() const { return Flags != 0 && (Flags & 0x100); }
  bool HasTableFlag() const { return Flags != 0 && FileVersion > 3; }

  std::array<uint8_t, 11> Signature{};
  uint8_t Version = 0;
  uint32_t Flags = 0;
  uint8_t FileType = 0;
  uint8_t FileVersion = 0;
  std::array<uint8_t, 8> Created{};
  std::array<uint8_t, 10> Creator{};
  std::array<uint8_t, 8> Modified{};
  std::array<uint8_t, 10> Modifier{};
  std::array<uint8_t, 11> ProgramVersion{};
  std::array<uint8_t, 21> CreatorVersion{};
  std::array<uint8_t, 21> ModifierVersion{};
  uint8_t TableFlag = 0;
  std::vector<AreaDefinitionRecord> Children;

 private:
  void Assign(const AreaCodeTableRecord& other);
};

}  // namespace pvfiles
