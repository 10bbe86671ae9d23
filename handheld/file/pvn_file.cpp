/*
 * Converts between a file of typed records and a list of shapes, with an item list as the step in
 * between. Loading checks the header, collects the records as items and turns them into shapes;
 * saving turns shapes into items and writes them behind a fresh header and version block.
 * KeptFileInfo carries the header and version block from one call to the next, so a file's
 * creation details survive being saved again. The clock and the module version can be replaced
 * through process-wide settings, which affect saving only.
 */
#include "handheld/file/pvn_file.h"

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "handheld/file/file_streams.h"
#include "handheld/lists/wide_text.h"
#include "handheld/records/field_records.h"
#include "handheld/records/pvn_item.h"
#include "handheld/records/record_bytes.h"
#include "handheld/shapes/shape_conversion.h"

#ifndef PVFILES_FILE_VERSION
#error "the build fixes the module's file version"
#endif

namespace pvfiles {

namespace {

constexpr int32_t kHeaderSize = 8;
constexpr int32_t kVersionBlockSize = 256;
constexpr std::size_t kAppVersionUnits = 48;

std::function<_COM_FILEDATE()>& SaveClock() {
  // A local static is built on first use, so it is ready even when another file's static
  // initializer sets the clock. An empty function stands for the system clock.
  static std::function<_COM_FILEDATE()> clock;
  return clock;
}

std::optional<std::string>& FileVersionOverride() {
  static std::optional<std::string> version;
  return version;
}

_COM_FILEDATE SystemUtcDate() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  // tm counts years from 1900 and months from 0, hence the corrections. Milliseconds are cut, not
  // rounded: 1999999 ns gives 1.
  return {utc.tm_year + 1900,
          utc.tm_mon + 1,
          utc.tm_mday,
          utc.tm_hour,
          utc.tm_min,
          utc.tm_sec,
          static_cast<int32_t>(now.tv_nsec / 1000000)};
}

_COM_FILEDATE Now() { return SaveClock() ? SaveClock()() : SystemUtcDate(); }

std::string ModuleFileVersion() { return FileVersionOverride().value_or(PVFILES_FILE_VERSION); }

// The 48 units of a text field of the block, through its bytes (the packed
// record leaves them unaligned).
std::u16string UnitsOf(const _COM_VERSIONINFO& block, std::size_t field) {
  std::u16string units(kAppVersionUnits, u'\0');
  std::memcpy(units.data(), reinterpret_cast<const unsigned char*>(&block) + field,
              2 * kAppVersionUnits);
  return units;
}

// Up to 48 units of text; the rest of the field zero.
void SetUnits(_COM_VERSIONINFO& block, std::size_t field, std::u16string_view text) {
  std::u16string units(text.substr(0, kAppVersionUnits));
  units.resize(kAppVersionUnits, u'\0');
  std::memcpy(reinterpret_cast<unsigned char*>(&block) + field, units.data(), 2 * kAppVersionUnits);
}

std::u16string UpToNul(std::u16string_view units) {
  // Without a NUL, find returns npos and substr keeps all the units.
  return std::u16string(units.substr(0, units.find(u'\0')));
}

// Texts of the block are copied unit by unit, so a kept block goes back out as it came.
void GetUnits(const RecordReader& in, std::size_t at, _COM_VERSIONINFO& block, std::size_t field) {
  std::u16string units;
  for (std::size_t i = 0; i < kAppVersionUnits; ++i)
    units.push_back(static_cast<char16_t>(in.U8(at + 2 * i) | in.U8(at + 2 * i + 1) << 8));
  SetUnits(block, field, units);
}

void PutUnits(RecordWriter& out, std::size_t at, const _COM_VERSIONINFO& block, std::size_t field) {
  const std::u16string units = UnitsOf(block, field);
  for (std::size_t i = 0; i < kAppVersionUnits; ++i) {
    out.U8(at + 2 * i, static_cast<uint8_t>(units[i]));
    out.U8(at + 2 * i + 1, static_cast<uint8_t>(units[i] >> 8));
  }
}

_COM_FILEDATE GetDate(const RecordReader& in, std::size_t at) {
  return {in.I32(at),      in.I32(at + 4),  in.I32(at + 8), in.I32(at + 12),
          in.I32(at + 16), in.I32(at + 20), in.I32(at + 24)};
}

void PutDate(RecordWriter& out, std::size_t at, const _COM_FILEDATE& date) {
  const int32_t fields[] = {date.Year,   date.Month,  date.Date,        date.Hour,
                            date.Minute, date.Second, date.Milliseconds};
  for (std::size_t i = 0; i < 7; ++i) out.I32(at + 4 * i, fields[i]);
}

// The offsets follow from the field sizes: a text takes 48 * 2 = 96 bytes and a date 7 * 4 = 28,
// so the fields start at 0, 96, 124, 128, 224 and 252, and the block ends at 256.
// VersionBlockBytes uses the same offsets, and the two must change together.
_COM_VERSIONINFO VersionBlockFromBytes(std::span<const uint8_t> bytes) {
  const RecordReader in(bytes);
  _COM_VERSIONINFO block{};
  GetUnits(in, 0, block, offsetof(_COM_VERSIONINFO, SavedAppVersion));
  block.SavedDate = GetDate(in, 96);
  block.CreationFileVersion = in.I32(124);
  GetUnits(in, 128, block, offsetof(_COM_VERSIONINFO, CreationAppVersion));
  block.CreationDate = GetDate(in, 224);
  block.FileSize = in.I32(252);
  return block;
}

std::vector<uint8_t> VersionBlockBytes(const _COM_VERSIONINFO& block) {
  RecordWriter out(kVersionBlockSize);
  PutUnits(out, 0, block, offsetof(_COM_VERSIONINFO, SavedAppVersion));
  PutDate(out, 96, block.SavedDate);
  out.I32(124, block.CreationFileVersion);
  PutUnits(out, 128, block, offsetof(_COM_VERSIONINFO, CreationAppVersion));
  PutDate(out, 224, block.CreationDate);
  out.I32(252, block.FileSize);
  return out.Take();
}

bool Accepted(const _COM_FILEHEADER& header) {
  // Versions of 0 and below pass too. The block size must match exactly, because the reader takes
  // a block of fixed length and expects the records right behind it.
  return header.SavedFileVersion <= 1 && header.VersionInfoSize == kVersionBlockSize;
}

_COM_VERSIONINFO NewVersionBlock(const _COM_FILEHEADER& header, const KeptFileInfo* kept) {
  _COM_VERSIONINFO block{};
  constexpr std::size_t saved = offsetof(_COM_VERSIONINFO, SavedAppVersion);
  constexpr std::size_t creation = offsetof(_COM_VERSIONINFO, CreationAppVersion);
  // At most 47 characters, so the 48th unit holds the NUL.
  const std::u16string writer = Utf8ToUtf16("PVFiles - " + ModuleFileVersion());
  SetUnits(block, saved, std::u16string_view(writer).substr(0, kAppVersionUnits - 1));
  block.SavedDate = Now();
  // A creation version of 0 counts as no creation details, and the file being written then becomes
  // its own origin.
  if (kept && kept->VersionBlock && kept->VersionBlock->CreationFileVersion != 0) {
    const _COM_VERSIONINFO& old = *kept->VersionBlock;
    block.CreationFileVersion = old.CreationFileVersion;
    // Whatever followed the NUL in the old field is dropped and written as zeros; the cut at 47
    // units leaves room for a NUL.
    SetUnits(block, creation, UpToNul(UnitsOf(old, creation)).substr(0, kAppVersionUnits - 1));
    block.CreationDate = old.CreationDate;
  } else {
    block.CreationFileVersion = header.SavedFileVersion;
    SetUnits(block, creation, UnitsOf(block, saved));
    // The date is copied rather than asked for again, so both dates of a new file are identical.
    block.CreationDate = block.SavedDate;
  }
  block.FileSize = 0;
  return block;
}

// The header to write: a kept one only when reading would accept it, so the
// converter never reports success for a file it could not read back.
_COM_FILEHEADER HeaderToWrite(const KeptFileInfo* kept) {
  // A default KeptFileInfo has version 0 and so gets the standard header. A kept {2, 256} is also
  // replaced by {1, 256}, since Accepted refuses version 2.
  if (kept && kept->Header.SavedFileVersion != 0 && Accepted(kept->Header)) return kept->Header;
  return {1, kVersionBlockSize};
}

bool WriteAll(HandheldFileWriter& writer, std::span<const uint8_t> bytes) {
  return bytes.empty() || writer.Write(bytes.data(), static_cast<int32_t>(bytes.size())) ==
                              static_cast<int32_t>(bytes.size());
}

}  // namespace

void SetSaveClock(std::function<_COM_FILEDATE()> clock) { SaveClock() = std::move(clock); }

void SetModuleFileVersion(std::optional<std::string> version) {
  FileVersionOverride() = std::move(version);
}

int32_t ReadPvnItems(const char16_t* fileName, CursorList& items, KeptFileInfo* kept) {
  HandheldFileReader reader;
  reader.SetFileName(fileName);
  reader.Open();

  // The zeros stand in for bytes that are not read. If the file cannot be opened or is empty, the
  // block size stays 0 and Accepted refuses it, so the results of Open and Read need no check of
  // their own.
  uint8_t headerBytes[kHeaderSize] = {};
  reader.Read(headerBytes, kHeaderSize);
  const RecordReader headerIn(headerBytes);
  const _COM_FILEHEADER header{headerIn.I32(0), headerIn.I32(4)};
  // The header is recorded even when it is refused, while the version block is set only after
  // acceptance.
  if (kept) kept->Header = header;
  if (!Accepted(header)) return 0;

  // A file that ends inside the block is still accepted, with the rest of the block read as zeros.
  uint8_t block[kVersionBlockSize] = {};
  reader.Read(block, kVersionBlockSize);
  if (kept) kept->VersionBlock = VersionBlockFromBytes(block);

  const int64_t fileSize = reader.Size();
  for (;;) {
    uint8_t recordHeader[8];
    // Fewer than 8 bytes cannot hold a record header, so this is also the normal end of the file.
    if (reader.Read(recordHeader, 8) != 8) break;
    const RecordReader in(recordHeader);
    const int32_t type = in.I32(0), size = in.I32(4);
    if (size < 0) break;
    const int64_t left = fileSize - reader.Seek(0);
    if (type < 0 || type > kLastRecordType) {
      // A record of unknown type is skipped by its size; if it claims more than is left, no
      // further record can follow.
      if (size > left) break;
      reader.Seek(size);
      continue;
    }
    // The buffer is limited to what the file still holds: a claim of 0x7FFFFFFF with 3 bytes left
    // allocates 3. The inner max keeps the upper bound from falling below 0, which std::clamp
    // requires.
    std::vector<uint8_t> data(
        static_cast<std::size_t>(std::clamp<int64_t>(size, 0, std::max<int64_t>(left, 0))));
    // If the read comes up short, the item keeps only the bytes that arrived.
    data.resize(
        static_cast<std::size_t>(reader.Read(data.data(), static_cast<int32_t>(data.size()))));
    AddItem(items, type, std::move(data));
  }
  return 1;
}

int32_t LoadPvnItems(CursorList& shapes, const char16_t* fileName, KeptFileInfo* kept) {
  CursorList items;
  const int32_t accepted = ReadPvnItems(fileName, items, kept);
  // The shape list is touched only after acceptance, so a refused file leaves it as it was.
  if (accepted) ItemsToShapes(shapes, items);
  ReleaseItems(items);
  return accepted;
}

int32_t SavePvnItems(const CursorList& shapes, const char16_t* fileName, KeptFileInfo* kept) {
  HandheldFileWriter writer;
  writer.SetFileName(fileName);
  if (!writer.Open()) return 0;

  const _COM_FILEHEADER header = HeaderToWrite(kept);
  if (kept) kept->Header = header;
  bool whole = WriteAll(
      writer, Int32Record(std::vector<int32_t>{header.SavedFileVersion, header.VersionInfoSize}));

  // This must run before kept->VersionBlock is overwritten, because it takes the creation details
  // from there.
  const _COM_VERSIONINFO block = NewVersionBlock(header, kept);
  // Only a block that is already there is updated; a caller who kept none does not gain one.
  if (kept && kept->VersionBlock) kept->VersionBlock = block;
  whole = whole && WriteAll(writer, VersionBlockBytes(block));

  CursorList items;
  ShapesToItems(shapes, items);
  // The walk stops at the first failed write, as the file will be discarded anyway.
  for (void* d = items.First(); d && whole; d = items.Next()) {
    const auto* item = static_cast<const PvnItem*>(d);
    whole = WriteAll(writer, Int32Record(std::vector<int32_t>{
                                 item->Type, static_cast<int32_t>(item->Size())})) &&
            WriteAll(writer, item->Data);
  }
  // The items are released before the early return, so a failed save frees them too.
  ReleaseItems(items);
  if (!whole) return 0;  // the writer discards the partial file
  writer.Close();
  // Close returns true even when the commit fails, so success is read from Committed().
  return writer.Committed() ? 1 : 0;
}

}  // namespace pvfiles
