#pragma once
// One entry of the program's area code table with its sub-entries, read from and
// written to a stream in the table file's own record format.

#include <array>
#include <cstdint>
#include <vector>

#include "handheld/file/file_streams.h"
#include "handheld/lists/counted_string.h"

namespace pvfiles {

class ReadableRecord {
 public:
  virtual ~ReadableRecord() = default;
  virtual bool Read(HandheldFileReader& stream) = 0;
};

class WritableRecord {
 public:
  virtual ~WritableRecord() = default;
  virtual bool Write(HandheldFileWriter& stream) = 0;
};

class StreamRecord : public ReadableRecord, public WritableRecord {};

// The fields from Multiplier to DimensionType, as they lie in the file (109 bytes).
inline constexpr std::size_t kDefinitionBlockSize = 109;
using DefinitionBlock = std::array<uint8_t, kDefinitionBlockSize>;

// Sub-entries nest no deeper than this; a deeper file is refused.
inline constexpr int kMaxDefinitionDepth = 64;

class AreaDefinitionRecord : public StreamRecord {
 public:
  AreaDefinitionRecord() = default;
  explicit AreaDefinitionRecord(uint8_t version) : RecordVersion(version) {}
  AreaDefinitionRecord(const AreaDefinitionRecord& other) { CopyFrom(other); }
  AreaDefinitionRecord& operator=(const AreaDefinitionRecord& other) { return CopyFrom(other); }

  // Reads one record with its children; false when the stream ends before the
  // record's child list is closed or the nesting is too deep.
  bool Read(HandheldFileReader& stream) override;
  bool ReadAtDepth(HandheldFileReader& stream, int depth);
  AreaDefinitionRecord& CopyFrom(const AreaDefinitionRecord& other);
  // The pieces of the stream format: {DataType, code length}, the code, the block,
  // Hidden, {SubtractFromTag, SubtractFrom length}, SubtractFrom. Texts are cut to 255 bytes.
  int32_t SetFromParts(const std::array<uint8_t, 2>& part1, const char* code,
                       const DefinitionBlock& block, uint8_t hidden,
                       const std::array<uint8_t, 2>& part5, const char* subtractFrom);
  // Hands out the record's own texts, not copies.
  int32_t GetParts(std::array<uint8_t, 2>& part1, const char*& code, DefinitionBlock& block,
                   uint8_t& hidden, std::array<uint8_t, 2>& part5, const char*& subtractFrom) const;
  bool Write(HandheldFileWriter& stream) override;

  uint8_t DataType = 0;
  CountedNarrowString AreaCode;
  double Multiplier = 0;
  uint8_t CalcType = 0;
  std::array<uint8_t, 21> AreaName{};
  std::array<uint8_t, 21> AreaDescription{};
  double WallWidth = 0;
  double WallHeight = 0;
  std::array<uint8_t, 33> SegmentStyle{};
  uint16_t FillPattern = 0;
  uint16_t LineColor = 0;
  uint16_t FillColor = 0;
  uint8_t PostDescription = 0;
  uint8_t PostArea = 0;
  uint8_t DimensionType = 0;
  uint8_t Hidden = 0;
  // The byte before SubtractFrom's length: 0 in records made here; the program's own
  // files carry its value type there, which is written back as it was read.
  uint8_t SubtractFromTag = 0;
  CountedNarrowString SubtractFrom;
  std::vector<AreaDefinitionRecord> Children;
  uint8_t RecordVersion = 4;

 private:
  DefinitionBlock Block() const;
  void SetBlock(const DefinitionBlock& block);
  void Reset();
};

// A child list: the byte 1, the records, the byte 0. Reading appends to the list and
// is false when the opening byte is missing or the stream ends inside the list.
bool ReadChildList(HandheldFileReader& stream, std::vector<AreaDefinitionRecord>& list,
                   uint8_t version, int depth);
bool WriteChildList(HandheldFileWriter& stream, std::vector<AreaDefinitionRecord>& list);

}  // namespace pvfiles
