// Writing and reading the version header that opens every stream file of the system.

#include "app/model/version_header.h"

#include <cstring>
#include <functional>
#include <vector>

#include "app/model/program_version.h"

namespace vorn {
namespace {

// Writes and reads a header of 107 bytes whose fields have fixed widths and a fixed order, so
// writer and reader must be changed together. Reading takes the fields one by one through
// readField and stops at the first one the stream cuts short; later fields then keep what they
// held. The flags, read early, decide whether version strings follow. A wrong signature is
// reported only through FileVersion 0. Two further functions read a font record with 16-bit
// numbers into a LOGFONTA.
constexpr std::size_t kSignatureWidth = 10;
// As a short string the text has a length byte before it, so a width of 10 takes 11 bytes and one
// of 20 takes 21.
constexpr std::size_t kProgramVersionWidth = 10;
constexpr std::size_t kProductVersionWidth = 20;
// Names are zero-terminated and have no length byte: the field takes exactly these 10 bytes.
constexpr std::size_t kNameWidth = 10;

// Date first, then Time, 4 bytes each; readStamp relies on the same order.
void writeStamp(vstream::Writer& writer, const FileStamp& stamp) {
  writer.writeInt32(stamp.Date);
  writer.writeInt32(stamp.Time);
}

FileStamp readStamp(vstream::Reader& reader) {
  FileStamp stamp;
  stamp.Date = reader.readInt32();
  stamp.Time = reader.readInt32();
  return stamp;
}

// Reads one field as the header reads it: when the stream ends inside the field, the
// bytes that were left replace the start of the field's current bytes, the field takes
// the result and false tells that reading ends here.
bool readField(vstream::Reader& reader, const std::function<void(vstream::Writer&)>& current,
               const std::function<void(vstream::Reader&)>& assign) {
  // Writing the current value first serves two ends: it tells how many bytes the field takes and
  // supplies the bytes that stay when the stream runs out.
  vstream::MemoryStream held;
  vstream::Writer writer(held);
  current(writer);
  std::vector<std::uint8_t> bytes = held.bytes();
  bool whole = true;
  try {
    reader.readBytes(bytes);
  } catch (const vstream::StreamError&) {
    // Not raised again, because a partly filled field is still assigned below. With Flags 272,
    // bytes 10 01 00 00 in hex, and a single 00 left in the stream, the field becomes 00 01 00 00,
    // that is 256.
    whole = false;
  }
  vstream::MemoryStream field(std::move(bytes));
  vstream::Reader fieldReader(field);
  assign(fieldReader);
  return whole;
}

// Compares the raw length byte and the letters after it, not the padding. The caller must hand in
// at least one byte more than the signature has letters.
bool isSignature(const std::vector<std::uint8_t>& bytes) {
  std::size_t length = std::strlen(kStreamSignature);
  return bytes[0] == length && std::memcmp(bytes.data() + 1, kStreamSignature, length) == 0;
}

}  // namespace

// Both version bits are set, which makes Flags 272, so a header written from these defaults
// announces the strings it carries.
void TVersionInfo::InitDefaults() {
  const VersionStrings& strings = ProgramVersionStrings();
  Version = 64;
  Flags = kHasProgramVersion | kHasProductVersions;
  Signature = kStreamSignature;
  FileType = 0;
  FileVersion = 0;
  ProgramVersion = vstream::cutToCharacters(strings.FileVersion, kProgramVersionWidth);
  ProductVersion = vstream::cutToCharacters(strings.ProductVersion, kProductVersionWidth);
  Product2Version = ProductVersion;
  Created = StampNow();
  CreatedBy = kStreamSignature;
  // Copied from Created and not taken from the clock again, so a new header has two equal stamps
  // even if the second changes in between.
  Modified = Created;
  ModifiedBy = CreatedBy;
}

// Signature and the three version strings are cut to their field widths, so "SIGNATURE-LONG"
// arrives as "SIGNATURE-". CreatedBy and ModifiedBy are copied at full length.
void TVersionInfo::Assign(const TVersionInfo& source) {
  Version = source.Version;
  Flags = source.Flags;
  Signature = vstream::cutToCharacters(source.Signature, kSignatureWidth);
  FileType = source.FileType;
  FileVersion = source.FileVersion;
  ProgramVersion = vstream::cutToCharacters(source.ProgramVersion, kProgramVersionWidth);
  Created = source.Created;
  CreatedBy = source.CreatedBy;
  ProductVersion = vstream::cutToCharacters(source.ProductVersion, kProductVersionWidth);
  Modified = source.Modified;
  ModifiedBy = source.ModifiedBy;
  Product2Version = vstream::cutToCharacters(source.Product2Version, kProductVersionWidth);
}

// Does not throw: a stream that ends early shows in fields that kept their old values, so a caller
// should set up the header before reading into it.
void TVersionInfo::ReadHeader(vstream::Reader& reader) noexcept {
  try {
    std::vector<std::uint8_t> signature(1 + kSignatureWidth);
    bool whole = readField(
        reader, [&](vstream::Writer& w) { w.writeShortString(Signature, kSignatureWidth); },
        [&](vstream::Reader& r) {
          // The raw bytes are kept beside the decoded text, because isSignature needs the length
          // byte, which the decoded string no longer shows.
          signature = std::vector<std::uint8_t>(r.stream().size());
          r.readBytes(signature);
          // Back to the start, since taking the raw bytes has moved the field's stream to its end.
          r.stream().seek(0);
          Signature = r.readShortString(kSignatureWidth);
        });
    if (!whole || !isSignature(signature)) {
      // The sign to the caller that this is no header of ours. Signature already holds what was
      // read; the other fields are untouched.
      FileVersion = 0;
      return;
    }
    using W = vstream::Writer;
    using R = vstream::Reader;
    // These helpers pair the writing and reading of one kind of field. Both halves must use the
    // same width, or the field would take the wrong number of bytes from the stream.
    auto byteField = [&](std::uint8_t& field) {
      return readField(
          reader, [&](W& w) { w.writeUInt8(field); }, [&](R& r) { field = r.readUInt8(); });
    };
    auto stampField = [&](FileStamp& field) {
      return readField(
          reader, [&](W& w) { writeStamp(w, field); }, [&](R& r) { field = readStamp(r); });
    };
    auto nameField = [&](std::string& field) {
      return readField(
          reader, [&](W& w) { w.writeZeroTerminated(field, kNameWidth); },
          [&](R& r) { field = r.readZeroTerminated(kNameWidth); });
    };
    auto versionField = [&](std::string& field, std::size_t width) {
      return readField(
          reader, [&](W& w) { w.writeShortString(field, width); },
          [&](R& r) { field = r.readShortString(width); });
    };
    // The order of the operands is the order of the fields in the stream, and && ends the reading
    // at the first field cut short.
    bool complete =
        byteField(Version) &&
        readField(
            reader, [&](W& w) { w.writeInt32(Flags); }, [&](R& r) { Flags = r.readInt32(); }) &&
        byteField(FileType) && byteField(FileVersion) && stampField(Created) &&
        nameField(CreatedBy) && stampField(Modified) && nameField(ModifiedBy);
    if (!complete) return;
    // Tests the Flags just read from the stream, not those the header had before. A string that is
    // not announced takes no bytes and gets a placeholder.
    if (Flags & kHasProgramVersion) {
      if (!versionField(ProgramVersion, kProgramVersionWidth)) return;
    } else {
      ProgramVersion = "Unknown";
    }
    if (Flags & kHasProductVersions) {
      // The second string is tried only when the first was whole; otherwise the stream is already
      // at its end.
      if (versionField(ProductVersion, kProductVersionWidth))
        versionField(Product2Version, kProductVersionWidth);
    } else {
      ProductVersion = "N/A";
      Product2Version = "N/A";
    }
  } catch (...) {
    // The caller's next read meets whatever went wrong here.
  }
}

// Changes the header as well as the stream. With Flags 7, a header made by this program gets
// exactly 272, while one made by another keeps its own bits and gets 7 + 272 = 279.
void TVersionInfo::WriteHeader(vstream::Writer& writer) {
  // All 107 bytes are written, so both bits must say so, or the next reader would
  // take the version fields for the body.
  if (CreatedBy == kStreamSignature)
    Flags = kHasProgramVersion | kHasProductVersions;
  else
    Flags |= kHasProgramVersion | kHasProductVersions;
  writer.writeShortString(Signature, kSignatureWidth);
  writer.writeUInt8(Version);
  writer.writeInt32(Flags);
  writer.writeUInt8(FileType);
  writer.writeUInt8(FileVersion);
  writeStamp(writer, Created);
  writer.writeZeroTerminated(CreatedBy, kNameWidth);
  writeStamp(writer, Modified);
  writer.writeZeroTerminated(ModifiedBy, kNameWidth);
  writer.writeShortString(ProgramVersion, kProgramVersionWidth);
  writer.writeShortString(ProductVersion, kProductVersionWidth);
  writer.writeShortString(Product2Version, kProductVersionWidth);
}

// Separate from StampModified, which leaves ModifiedBy alone: a caller that wants both name and
// time renewed needs both calls.
void TVersionInfo::StampModifiedBy() { ModifiedBy = kStreamSignature; }

void TVersionInfo::StampModified() {
  Modified = StampNow();
  std::string product =
      vstream::cutToCharacters(ProgramVersionStrings().ProductVersion, kProductVersionWidth);
  // The time is already renewed here; with no product version to offer, the two strings stay as
  // they are.
  if (product.empty()) return;
  // Only a missing version is filled in, so the one a file was created with survives later saves.
  // Product2Version follows the saving program each time.
  if (ProductVersion == "N/A" || ProductVersion.empty()) ProductVersion = product;
  Product2Version = product;
}

void ReadLogFont16FromReader(vstream::Reader& reader, LOGFONTA& font) {
  LONG* widened[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation,
                     &font.lfWeight};
  // Read as signed 16-bit numbers and widened, so a negative height such as -12 stays negative.
  for (LONG* field : widened) *field = reader.readInt16();
  // Eight single-byte fields and the face name, read in one go. After the five numbers this makes
  // 10 + 8 + 32 = 50 bytes for the record.
  std::uint8_t rest[8 + LF_FACESIZE];
  reader.readBytes(rest);
  // Listed in the order of the bytes in the stream, because the loop below pairs them by index.
  BYTE* bytes[] = {&font.lfItalic,  &font.lfUnderline,     &font.lfStrikeOut,
                   &font.lfCharSet, &font.lfOutPrecision,  &font.lfClipPrecision,
                   &font.lfQuality, &font.lfPitchAndFamily};
  for (std::size_t i = 0; i < 8; ++i) *bytes[i] = rest[i];
  std::memcpy(font.lfFaceName, rest + 8, LF_FACESIZE);
}

// Reads from the stream's current position and lets a StreamError pass to the caller when the
// record is cut short; fields read before that have already changed.
void ReadLogFont16(vstream::Stream& file, LOGFONTA& font) {
  vstream::Reader reader(file);
  ReadLogFont16FromReader(reader, font);
}

}  // namespace vorn
