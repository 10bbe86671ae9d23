// Writing and reading the body of a sketch file, reading each field as its version has it.

#include "app/model/sketch_store.h"

#include <algorithm>
#include <array>

#include "app/model/entity_stream.h"
#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_versions.h"

namespace vorn {

namespace {

// Tested as a mask against the header's Flags, so 16 and 48 both select it while 32 does not.
constexpr std::int32_t kLongPointNumbers = 16;

// The subject's fields in the order the file keeps them.
constexpr std::array<TSubjectInformation::Field, TSubjectInformation::FieldCount> kSubjectOrder = {
    TSubjectInformation::FileNo,        TSubjectInformation::Borrower,
    TSubjectInformation::CaseNo,        TSubjectInformation::PropertyAddress,
    TSubjectInformation::City,          TSubjectInformation::County,
    TSubjectInformation::State,         TSubjectInformation::Zip,
    TSubjectInformation::LenderClient,  TSubjectInformation::LenderAddress,
    TSubjectInformation::AppraiserName, TSubjectInformation::AppraiserAddress};

void StoreTSubjectInformation(vstream::Writer& writer, const TSubjectInformation& subject) {
  for (TSubjectInformation::Field field : kSubjectOrder) writer.writeString(subject.Fields[field]);
}

// Each string is read in full and only then cut to its field's maximum, so an overlong value loses
// its tail but the next field still starts at the right place.
TSubjectInformation LoadTSubjectInformation(vstream::Reader& reader) {
  TSubjectInformation subject;
  for (TSubjectInformation::Field field : kSubjectOrder)
    subject.Fields[field] =
        vstream::cutToCharacters(reader.readString(), TSubjectInformation::kMaximumLengths[field]);
  return subject;
}

void StoreTCommentInfo(vstream::Writer& writer, const TCommentInfo& comments) {
  WriteStringList(writer, comments.CommentLines);
}

TCommentInfo LoadTCommentInfo(vstream::Reader& reader) {
  TCommentInfo comments;
  comments.CommentLines = ReadStringList(reader);
  return comments;
}

// These three values come first and are read without a version check, which lets the full load and
// the subject-only load share this code. The order has to match the first three writes of
// StoreTSketchFile.
std::unique_ptr<TSketchFile> loadSketchValues(vstream::Reader& reader, ProgramState& state) {
  auto sketch = std::make_unique<TSketchFile>(state);
  sketch->Subject = LoadTSubjectInformation(reader);
  sketch->SketchComments = LoadTCommentInfo(reader);
  sketch->CommentTable = LoadTCommentInfo(reader);
  return sketch;
}

}  // namespace

// The state's LoadingFileType and CurrentFileVersion must already be set for the file being read,
// since the rules are built from their values at this moment.
EntityStreamRules SketchReadRules(const TVersionInfo& header, const ProgramState& state) {
  return EntityStreamRules(state.LoadingFileType, state.CurrentFileVersion,
                           (header.Flags & kLongPointNumbers) != 0);
}

void WriteStringList(vstream::Writer& writer, const std::vector<std::string>& lines) {
  // The count is stored in 16 bits: 65536 lines would be written as 0, and a reader would take the
  // strings for the fields that follow. The check comes before the first write, so a refused list
  // leaves nothing in the stream.
  if (lines.size() > 65535) throw ERangeError();
  writer.writeUInt16(static_cast<std::uint16_t>(lines.size()));
  for (const std::string& line : lines) writer.writeString(line);
}

std::vector<std::string> ReadStringList(vstream::Reader& reader) {
  // Read outside the try, so a stream that fails here passes its error on. If the count says 5 and
  // the fourth string fails, the caller gets three lines and no error.
  const std::uint16_t count = reader.readUInt16();
  std::vector<std::string> lines;
  try {
    for (std::uint16_t i = 0; i < count; ++i) lines.push_back(reader.readString());
  } catch (const vstream::StreamError&) {
    // The strings read so far are the list.
  }
  return lines;
}

std::string MaximumPagesText() {
  return "A sketch has at most " + std::to_string(kMaximumPages) + " pages.";
}

// Takes the total that would result, not the present one, so exactly kMaximumPages still passes.
void CheckPagesRead(std::int32_t pages) {
  if (pages > kMaximumPages)
    throw Exception("A sketch has at most " + std::to_string(kMaximumPages) +
                    " pages; the file would make more.");
}

// Writes nothing, so a sketch that is refused here leaves the output untouched. The version starts
// at kSketchFileVersion and only rises to the highest a page needs. Entries in ready.pages follow
// the order of Pages(), which StoreTSketchFile relies on to pair them.
SketchToStore ReadySketchToStore(TSketchFile& sketch) {
  if (sketch.Count > kMaximumPages) throw Exception(MaximumPagesText());
  RecordTally tally(false);
  SketchToStore ready;
  std::int32_t version = kSketchFileVersion;
  for (TSketchPage* page : sketch.Pages()) {
    const PageToStore& readyPage = ready.pages.emplace_back(ReadyToStore(*page));
    // One tally runs across all pages, so the records are counted for the sketch as a whole.
    tally.Add(readyPage.summary.records);
    version = std::max(version, readyPage.summary.version);
  }
  ready.version = WrittenVersionHolding(version);
  return ready;
}

// Pages must not be added, removed or reordered after ReadySketchToStore. An extra page makes at()
// throw, but a changed order would pair pages with the wrong entries unnoticed.
void StoreTSketchFile(vstream::Writer& writer, TSketchFile& sketch, const SketchToStore& ready) {
  StoreTSubjectInformation(writer, sketch.Subject);
  StoreTCommentInfo(writer, sketch.SketchComments);
  StoreTCommentInfo(writer, sketch.CommentTable);
  writer.writeInt32(sketch.FormId);
  writer.writeUInt8(static_cast<std::uint8_t>(sketch.Measurement));
  writer.writeUInt8(sketch.StaticSketch);
  writer.writeInt32(sketch.NextAreaSerial);
  writer.writeListBegin();
  std::size_t written = 0;
  for (TSketchPage* page : sketch.Pages())
    StoreTDrawableSketchPage(writer, *page, ready.version, ready.pages.at(written++));
  writer.writeListEnd();
}

std::unique_ptr<TSketchFile> LoadTSketchFile(vstream::Reader& reader, const TVersionInfo& header,
                                             HWND window, RecordTally& tally, ProgramState& state) {
  std::unique_ptr<TSketchFile> sketch = loadSketchValues(reader, state);
  // Decides which of the next fields exist in the stream. Reading one the file lacks would shift
  // everything after it. Without their fields, Measurement becomes feet and NextAreaSerial 0,
  // while FormId and StaticSketch keep what the new sketch began with.
  const std::int32_t version = state.CurrentFileVersion;
  if (Holds(version, FormatChange::FormId)) sketch->FormId = reader.readInt32();
  sketch->Measurement = Holds(version, FormatChange::Measurement) ? reader.readUInt8() : kUnitFeet;
  if (Holds(version, FormatChange::StaticSketch)) sketch->StaticSketch = reader.readUInt8();
  sketch->NextAreaSerial = Holds(version, FormatChange::AreaSerial) ? reader.readInt32() : 0;
  reader.readListBegin();
  while (!reader.endOfList()) {
    // Checked before the page is read, so a file with too many pages stops at the first one over
    // the limit.
    CheckPagesRead(sketch->Count + 1);
    sketch->Append(LoadTDrawableSketchPage(reader, *sketch, header, window, tally).release());
  }
  reader.readListEnd();
  return sketch;
}

// Stops before the version-dependent fields, so it needs no CurrentFileVersion, and the sketch it
// returns has had no pages read into it.
std::unique_ptr<TSketchFile> LoadTSketchFileSubject(vstream::Reader& reader, ProgramState& state) {
  return loadSketchValues(reader, state);
}

}  // namespace vorn
