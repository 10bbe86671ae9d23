/*
 * Reads and writes one area definition and, by recursion, the tree of definitions below it. A
 * record is a run of pieces, some present only from a certain RecordVersion on, followed by a
 * child list between an opening and a closing byte. ReadAtDepth and ReadChildList call each other
 * and pass the depth along, while Write and WriteChildList do the same without one. The fixed
 * fields pass through a packed block whose offsets are kept by Block and SetBlock.
 */
#include "handheld/definitions/area_definition_record.h"

#include <algorithm>
#include <string>

#include "handheld/records/record_bytes.h"

namespace pvfiles {
namespace {

// The closing byte stands where the next record's DataType would be, so a record in a list needs a
// DataType other than 0, or reading takes it for the end.
constexpr uint8_t kListOpen = 1;
constexpr uint8_t kListClose = 0;
constexpr std::size_t kMaxTextLength = 255;

// The length is stored in one byte. Without the cut a text of 256 bytes would be written with
// length 0; with it, 300 becomes 255.
uint8_t CutLength(const CountedNarrowString& text) {
  return static_cast<uint8_t>(
      std::min<std::size_t>(static_cast<std::size_t>(text.Length()), kMaxTextLength));
}

// An empty piece succeeds without touching the stream, so a text of length 0 does not count as a
// failed read.
bool ReadExactly(HandheldFileReader& stream, void* buffer, int32_t count) {
  return count == 0 || stream.Read(buffer, count) == count;
}

bool WriteExactly(HandheldFileWriter& stream, const void* buffer, int32_t count) {
  return count == 0 || stream.Write(buffer, count) == count;
}

// A counted text of n bytes from the stream; the bytes up to a zero among them.
bool ReadText(HandheldFileReader& stream, uint8_t length, std::string& text) {
  // The text gets its full size first, because the stream writes straight into its buffer.
  text.assign(length, '\0');
  return ReadExactly(stream, text.data(), length);
}

}  // namespace

// RecordVersion is kept on purpose: ReadAtDepth calls this first and then needs the version to
// know which pieces to expect.
void AreaDefinitionRecord::Reset() {
  DataType = 0;
  AreaCode.AssignText(nullptr);
  SetBlock(DefinitionBlock{});
  Hidden = 0;
  SubtractFromTag = 0;
  SubtractFrom.AssignText(nullptr);
  Children.clear();
}

// The fields are packed without padding, so WallWidth, a double, starts at the odd offset 51. This
// is why each is placed by offset; the last, at 108, completes the 109 bytes.
DefinitionBlock AreaDefinitionRecord::Block() const {
  RecordWriter out(kDefinitionBlockSize);
  out.F64(0, Multiplier);
  out.U8(8, CalcType);
  out.Bytes(9, AreaName);
  out.Bytes(30, AreaDescription);
  out.F64(51, WallWidth);
  out.F64(59, WallHeight);
  out.Bytes(67, SegmentStyle);
  out.U16(100, FillPattern);
  out.U16(102, LineColor);
  out.U16(104, FillColor);
  out.U8(106, PostDescription);
  out.U8(107, PostArea);
  out.U8(108, DimensionType);
  DefinitionBlock block{};
  const auto bytes = out.Take();
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

// These offsets must stay the same as in Block, since files and copies both depend on the two
// agreeing.
void AreaDefinitionRecord::SetBlock(const DefinitionBlock& block) {
  const RecordReader in(block);
  Multiplier = in.F64(0);
  CalcType = in.U8(8);
  std::copy_n(block.begin() + 9, AreaName.size(), AreaName.begin());
  std::copy_n(block.begin() + 30, AreaDescription.size(), AreaDescription.begin());
  WallWidth = in.F64(51);
  WallHeight = in.F64(59);
  std::copy_n(block.begin() + 67, SegmentStyle.size(), SegmentStyle.begin());
  FillPattern = in.U16(100);
  LineColor = in.U16(102);
  FillColor = in.U16(104);
  PostDescription = in.U8(106);
  PostArea = in.U8(107);
  DimensionType = in.U8(108);
}

// RecordVersion is copied as well, so the copy is written with the same optional pieces. Children
// are copied with everything below them.
AreaDefinitionRecord& AreaDefinitionRecord::CopyFrom(const AreaDefinitionRecord& other) {
  if (&other == this) return *this;
  DataType = other.DataType;
  AreaCode.AssignString(other.AreaCode);
  SetBlock(other.Block());
  Hidden = other.Hidden;
  SubtractFromTag = other.SubtractFromTag;
  SubtractFrom.AssignString(other.SubtractFrom);
  Children = other.Children;
  RecordVersion = other.RecordVersion;
  return *this;
}

int32_t AreaDefinitionRecord::SetFromParts(const std::array<uint8_t, 2>& part1, const char* code,
                                           const DefinitionBlock& block, uint8_t hidden,
                                           const std::array<uint8_t, 2>& part5,
                                           const char* subtractFrom) {
  DataType = part1[0];
  // The text ends at the given length or at its first zero byte, whichever comes first: length 3
  // with "ABCDE" gives "ABC". A null pointer with a length counts as empty.
  AreaCode.AssignText(part1[1] ? std::string(code ? code : "", 0, part1[1]).c_str() : nullptr);
  SetBlock(block);
  Hidden = hidden;
  SubtractFromTag = part5[0];
  SubtractFrom.AssignText(
      part5[1] ? std::string(subtractFrom ? subtractFrom : "", 0, part5[1]).c_str() : nullptr);
  return 1;
}

// The pointers hold only while the record's texts stay unchanged. A text may be longer than its
// length byte says, so callers must go by the length.
int32_t AreaDefinitionRecord::GetParts(std::array<uint8_t, 2>& part1, const char*& code,
                                       DefinitionBlock& block, uint8_t& hidden,
                                       std::array<uint8_t, 2>& part5,
                                       const char*& subtractFrom) const {
  part1 = {DataType, CutLength(AreaCode)};
  code = AreaCode.Text();
  block = Block();
  hidden = Hidden;
  part5 = {SubtractFromTag, CutLength(SubtractFrom)};
  subtractFrom = SubtractFrom.Text();
  return 1;
}

bool AreaDefinitionRecord::Read(HandheldFileReader& stream) { return ReadAtDepth(stream, 0); }

// The depth is that of this record, and its child list is read one level deeper.
bool AreaDefinitionRecord::ReadAtDepth(HandheldFileReader& stream, int depth) {
  Reset();
  std::array<uint8_t, 2> part1{};
  std::array<uint8_t, 2> part5{};
  std::string code;
  std::string subtractFrom;
  DefinitionBlock block{};
  uint8_t hidden = 0;
  bool whole = ReadExactly(stream, part1.data(), 2) && ReadText(stream, part1[1], code) &&
               ReadExactly(stream, block.data(), kDefinitionBlockSize);
  // Version 1 ends with the block, version 2 adds Hidden, and version 3 adds SubtractFrom with its
  // tag and length.
  if (whole && RecordVersion > 1) whole = ReadExactly(stream, &hidden, 1);
  if (whole && RecordVersion > 2)
    whole = ReadExactly(stream, part5.data(), 2) && ReadText(stream, part5[1], subtractFrom);
  // Done even when the record was cut short, so the pieces that were read are kept and the others
  // are zero or empty.
  SetFromParts(part1, code.c_str(), block, hidden, part5, subtractFrom.c_str());
  return whole && ReadChildList(stream, Children, RecordVersion, depth + 1);
}

bool AreaDefinitionRecord::Write(HandheldFileWriter& stream) {
  std::array<uint8_t, 2> part1{};
  std::array<uint8_t, 2> part5{};
  const char* code = nullptr;
  const char* subtractFrom = nullptr;
  DefinitionBlock block{};
  uint8_t hidden = 0;
  GetParts(part1, code, block, hidden, part5, subtractFrom);
  WriteExactly(stream, part1.data(), 2);
  // Exactly as many bytes as the length byte says are written, so a reader finds the block right
  // after them.
  WriteExactly(stream, code, part1[1]);
  WriteExactly(stream, block.data(), kDefinitionBlockSize);
  // These version tests must match those in ReadAtDepth, or every byte after this point would be
  // read out of place.
  if (RecordVersion > 1) WriteExactly(stream, &hidden, 1);
  if (RecordVersion > 2) {
    WriteExactly(stream, part5.data(), 2);
    WriteExactly(stream, subtractFrom, part5[1]);
  }
  return WriteChildList(stream, Children);
}

bool ReadChildList(HandheldFileReader& stream, std::vector<AreaDefinitionRecord>& list,
                   uint8_t version, int depth) {
  uint8_t marker = 0;
  if (stream.Read(&marker, 1) != 1 || marker != kListOpen) return false;
  // The depth is tested before any record is read, which bounds the recursion. Top entries have
  // depth 0, so 64 levels can be read; a record at depth 64 fails because its own list, even an
  // empty one, would be at 65.
  if (depth > kMaxDefinitionDepth) return false;
  uint8_t next = 0;
  if (stream.Read(&next, 1) != 1) return false;
  while (next != kListClose) {
    // The byte just read was the record's DataType, not the end of the list, so it is put back for
    // the record to read.
    stream.Seek(-1);
    AreaDefinitionRecord record(version);
    const bool whole = record.ReadAtDepth(stream, depth);
    // Added before the check below, so a record cut short stays in the list with what it holds.
    list.push_back(record);
    // A record cut short leaves the stream inside it: the list cannot go on.
    if (!whole || stream.Read(&next, 1) != 1) return false;
  }
  return true;
}

// A list without records still takes two bytes, 1 and 0, which reading expects after every record.
bool WriteChildList(HandheldFileWriter& stream, std::vector<AreaDefinitionRecord>& list) {
  if (stream.Write(&kListOpen, 1) != 1) return false;
  for (AreaDefinitionRecord& child : list) child.Write(stream);
  return stream.Write(&kListClose, 1) == 1;
}

}  // namespace pvfiles
