#pragma once
// The header that opens every stream file of the system (sketch files, the area code
// table, older icon files): signature, kind and version of the body, who made and
// last saved the file and when, and with which program versions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/model/file_stamp.h"
#include "app/model/sketch_versions.h"
#include "platform/gdi/objects.h"
#include "platform/stream/filer.h"

namespace vorn {

inline constexpr const char* kStreamSignature = "VRN4WIN";
// The version of the sketch file body that stored files, other installations and forms
// programs read: every sketch that holds nothing more is written in it.
inline constexpr std::int32_t kSketchFileVersion = kWrittenSketchVersions.front();
// The newest version the program reads and writes (kSketchVersions says what each adds).
inline constexpr std::int32_t kNewestSketchFileVersion = kWrittenSketchVersions.back();

class TVersionInfo {
 public:
  // Flag bits: ProgramVersion, and the two product versions, are in the file.
  static constexpr std::int32_t kHasProgramVersion = 16;
  static constexpr std::int32_t kHasProductVersions = 256;

  TVersionInfo() { InitDefaults(); }

  void InitDefaults();
  // Every field of the source, the signature and the versions cut to their widths.
  void Assign(const TVersionInfo& source);
  // Never fails: a wrong signature leaves FileVersion 0; a stream that ends inside
  // the header keeps what was read and leaves the rest as it was.
  void ReadHeader(vstream::Reader& reader) noexcept;
  // Always the longest header: both flag bits set.
  void WriteHeader(vstream::Writer& writer);
  void StampModifiedBy();
  void StampModified();
  // The length of a header with both flag bits set, which no header passes.
  static constexpr std::size_t kLongestSize = 107;
  // The length of a header without the two product versions.
  static constexpr std::int32_t Size() { return 65; }

  std::uint8_t Version = 0;
  std::int32_t Flags = 0;
  std::string Signature;
  std::uint8_t FileType = 0;
  std::uint8_t FileVersion = 0;
  std::string ProgramVersion;
  FileStamp Created;
  std::string CreatedBy;
  std::string ProductVersion;
  FileStamp Modified;
  std::string ModifiedBy;
  std::string Product2Version;
};

// The 50-byte 16-bit font record of older text records and the page-font file.
void ReadLogFont16FromReader(vstream::Reader& reader, LOGFONTA& font);
void ReadLogFont16(vstream::Stream& file, LOGFONTA& font);

}  // namespace vorn
