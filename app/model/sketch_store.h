#pragma once
// The body of a sketch file: the subject, the comments, the sketch's own values and
// its pages with their areas, texts, block entries, print values and engine
// entities. Writing gives version 23 unless the sketch holds more than it can carry; reading
// follows the version of the file being read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/model/entity_stream.h"
#include "app/model/sketch_file.h"
#include "app/model/version_header.h"
#include "platform/stream/filer.h"
#include "platform/win/types.h"

namespace vorn {

struct ProgramState;
class TSketchPage;
class TArea;
class TDrawableAreaList;
class EntityStreamRules;
class RecordTally;

// The page indicator numbers pages by a byte, 255 meaning none. Every page costs an
// engine drawing of its own, so a file of a few bytes a page must not make more.
inline constexpr std::int32_t kMaximumPages = 255;
// "A sketch has at most 255 pages.", what a save or a new page beyond them is told.
std::string MaximumPagesText();

// The rules of the file being read: the state's LoadingFileType and CurrentFileVersion,
// and its header's point width.
EntityStreamRules SketchReadRules(const TVersionInfo& header, const ProgramState& state);

// What a page made ready to store writes: the records it writes and the version of
// kSketchVersions that makes the last change they use (one its entities and blocks use, or
// a layer in a state of its own; 0 for none of those versions 24 on make), and the items its
// entity list writes (WrittenItems).
struct PageToStore {
  WrittenSummary summary;
  std::vector<list_item*> items;
};
// A sketch made ready to store: the version it is written in and what each page writes, in
// the order of its pages.
struct SketchToStore {
  std::int32_t version = 0;
  std::vector<PageToStore> pages;
};

// Makes every page ready to store and gives the version the sketch is written in: the
// lowest of kWrittenSketchVersions that holds what its pages hold (ReadyToStore). A
// sketch of more than kMaximumPages pages or kMaximumRecords records fails, before
// anything is written.
SketchToStore ReadySketchToStore(TSketchFile& sketch);
// A sketch made ready to store, unchanged since, in the version it was given.
void StoreTSketchFile(vstream::Writer& writer, TSketchFile& sketch, const SketchToStore& ready);
// Fails the read of a file that would leave a sketch of more than kMaximumPages pages.
void CheckPagesRead(std::int32_t pages);
// New pages are made for the window; `header` is that of the file being read, whose
// records the tally counts; the sketch is made in the state.
std::unique_ptr<TSketchFile> LoadTSketchFile(vstream::Reader& reader, const TVersionInfo& header,
                                             HWND window, RecordTally& tally, ProgramState& state);
// Only the subject and the two comment lists.
std::unique_ptr<TSketchFile> LoadTSketchFileSubject(vstream::Reader& reader, ProgramState& state);

// Makes the page what the file keeps of it (areas with an outline, vertices as VERTEX
// records, no unused blocks) and gives what StoreTDrawableSketchPage then writes.
PageToStore ReadyToStore(TSketchPage& page);
// A page made ready to store, in the version given.
void StoreTDrawableSketchPage(vstream::Writer& writer, TSketchPage& page, std::int32_t version,
                              const PageToStore& ready);
// A page the file puts anything on is left current with its drawing; an empty one
// gets no drawing and leaves the current values alone.
std::unique_ptr<TSketchPage> LoadTDrawableSketchPage(vstream::Reader& reader, TSketchFile& sketch,
                                                     const TVersionInfo& header, HWND window,
                                                     RecordTally& tally);
// Once a page's entities are read, its areas take the entities and labels their
// stored positions name (CleanUpPage then drops what stayed unbound).
// The page is left current; a page without a drawing has nothing to finish.
void FinishPageAfterLoad(TSketchPage& page);

void WriteStringList(vstream::Writer& writer, const std::vector<std::string>& lines);
// An error inside the strings ends the list with those read so far.
std::vector<std::string> ReadStringList(vstream::Reader& reader);

// Fails the read of a page whose area reaches a billion units or more from the origin, or
// bows a side round a circle that large: the area breakdown would measure it 0.
void RequireMeasurableOutlines(const TSketchPage& page);

// Resolves the stored SubtractFromIndex positions of a list just read.
void LinkSubtractFromAreas(TDrawableAreaList& list);

}  // namespace vorn
