// Saving and loading the sketch file on disk: the version header and the compressed body,
// through a temporary file on save and a new sketch on load.

#include "app/model/sketch_container.h"

#include <QCoreApplication>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <utility>

#include "app/model/drawing_releaser.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_stream.h"
#include "app/model/program_state.h"
#include "app/model/sketch_versions.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_store.h"
#include "database/kvdata.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

constexpr const char* kDefaultExtension = ".VN2";
constexpr std::uint8_t kSketchFileType = 1;
constexpr std::int32_t kFirstVersion = 1;
constexpr std::uint8_t kCurrentHeaderVersion = 64;

void runQueuedMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void showError(const std::string& text, const char* caption) {
  MessageBoxA(nullptr, text.c_str(), caption, MB_OK | MB_ICONERROR);
}

// Version-1 files saved from 31 January 1997 on follow the rules of version 2.
std::int32_t versionRulesOf(std::int32_t fileVersion, FileDate date) {
  if (fileVersion != kFirstVersion) return fileVersion;
  const std::time_t time = std::chrono::system_clock::to_time_t(date);
  std::tm local{};
  localtime_r(&time, &local);
  const bool from31January1997 = local.tm_year == 97 && (local.tm_mon > 0 || local.tm_mday >= 31);
  return from31January1997 ? 2 : 1;
}

// While a sketch is read: the reading flag, and the program-wide values that a
// failed read gives back.
class ReadingScope {
 public:
  ReadingScope(ProgramState& state, TSketchFile* openSketch)
      : state_(state), openSketch_(openSketch), version_(state.CurrentFileVersion) {
    state_.LoadingFileType = kSketchFileType;
  }
  ~ReadingScope() {
    state_.LoadingFileType = 0;
    if (succeeded_) {
      page_.Keep();
      return;
    }
    state_.CurrentFileVersion = version_;
    if (openSketch_ && openSketch_->CurrentPage) {
      page_.Keep();
      CurrentPageScope::MakeCurrent(openSketch_->CurrentPage);
    }
  }
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;
  void Succeeded() { succeeded_ = true; }

 private:
  ProgramState& state_;
  TSketchFile* openSketch_;
  std::int32_t version_;
  CurrentPageScope page_{nullptr};
  bool succeeded_ = false;
};

// A version-1 file keeps its engine lists after all pages; they go to the last page.
// Without pages of its own the file is refused: the current records are then those of
// the sketch already open.
void readFirstVersionEntities(vstream::Reader& reader, const TVersionInfo& header,
                              const std::vector<TSketchPage*>& pages, RecordTally& tally) {
  if (pages.empty()) throw EInvalidFile("The file holds engine entities but no page.");
  CurrentPageScope::MakeRecordsCurrent(*pages.back());
  if (!CurrentDataArea()) throw Exception("The page's drawing could not be made.");
  EntityStreamRules rules = SketchReadRules(header, pages.back()->State());
  rules.Tally = &tally;
  std::vector<TStListNode*> texts;
  for (TStListNode* node = CurrentTextList() ? CurrentTextList()->Head : nullptr; node;
       node = node == CurrentTextList()->Tail ? nullptr : node->FNext)
    texts.push_back(node);
  rules.SetTexts(std::move(texts));
  const std::pair<list_hdr**, ListContent> lists[] = {
      {&CurrentDataArea()->entities, ListContent::Entities},
      {&CurrentDataArea()->blocks, ListContent::Blocks}};
  for (const auto& [list, content] : lists) {
    ClearEntityList(*list, true);
    *list = ReadEntityList(reader, rules, *list, content);
    ClearEntityListColors(*list);
  }
}

// Each page's links name its own entities and texts; in a version-1 file the entities
// after the pages are the last page's.
void finishPagesAfterLoad(TSketchFile& sketch) {
  for (TSketchPage* page : sketch.Pages()) FinishPageAfterLoad(*page);
}

TStListNode* nodeOf(const TSketchFile& sketch, const TSketchPage* page) {
  for (TStListNode* node = sketch.Head; node; node = node == sketch.Tail ? nullptr : node->FNext)
    if (node->Data == page) return node;
  return nullptr;
}

// The pages read go to the end of the open sketch, which first drops its empty pages.
void importPages(TSketchFile& open, TSketchFile& read) {
  const auto kept =
      std::ranges::count_if(open.Pages(), [](const TSketchPage* page) { return !page->IsEmpty(); });
  CheckPagesRead(static_cast<std::int32_t>(kept) + read.Count);
  for (TSketchPage* page : open.Pages())
    if (page->IsEmpty()) {
      if (open.CurrentPage == page) open.CurrentPage = nullptr;
      open.Delete(nodeOf(open, page));
    }
  for (TSketchPage* page : read.Pages()) {
    TStListNode* node = nodeOf(read, page);
    read.Unlink(node);
    delete node;
    page->Owner = &open;
    open.Append(page);
  }
}

// The bytes as the inflater inflates them, or as they are when they hold no DEFLATE
// data.
template <class Inflater>
vstream::MemoryStream contentOf(std::vector<std::uint8_t> bytes, Inflater inflater) {
  std::optional<std::vector<std::uint8_t>> inflated;
  try {
    inflated = inflater(bytes);
  } catch (const vstream::StreamError& error) {
    throw EInvalidFile(error.what());
  }
  return vstream::MemoryStream(inflated ? std::move(*inflated) : std::move(bytes));
}

template <class Map>
std::string withSketchExtension(const std::string& fileName, Map map) {
  std::string name = map(fileName);
  if (std::filesystem::path(name).has_extension()) return name;
  return map(name + kDefaultExtension);
}

// A name that opens as written, as nearly every name does, is read without first
// asking the file system whether it exists; any other is looked up as SketchFileName
// looks it up, and read, or refused with its reason, as it was then.
vstream::FileContent readSketchFile(const std::string& fileName) {
  try {
    return vstream::readFile(withSketchExtension(fileName, win::mapPathAsWritten));
  } catch (const vstream::StreamError&) {
    return vstream::readFile(SketchFileName(fileName));
  }
}

}  // namespace

vstream::MemoryStream ReadFileContent(const std::string& path) {
  return contentOf(vstream::loadFile(path), InflateRaw);
}

vstream::MemoryStream ReadFileHeaderBytes(const std::string& path) {
  return contentOf(vstream::loadFile(path), [](std::span<const std::uint8_t> bytes) {
    return InflateRawStart(bytes, TVersionInfo::kLongestSize);
  });
}

std::string SketchFileName(const std::string& fileName) {
  return withSketchExtension(fileName, win::mapPath);
}

void SaveSketchToStream(WindowInstance& instance, vstream::Stream& stream) {
  InstanceBlock& block = *instance.Block;
  if (!block.Header) block.Header = std::make_unique<TVersionInfo>();
  if (!block.SketchFile) throw Exception("The window holds no sketch.");
  // Decided for the sketch before anything is written: what it holds sets the version.
  const SketchToStore ready = ReadySketchToStore(*block.SketchFile);
  TVersionInfo& header = *block.Header;
  header.StampModifiedBy();
  header.StampModified();
  header.FileType = kSketchFileType;
  header.FileVersion = static_cast<std::uint8_t>(ready.version);
  vstream::Writer writer(stream);
  header.WriteHeader(writer);
  StoreTSketchFile(writer, *block.SketchFile, ready);
}

void Save40File(WindowInstance& instance, const std::string& fileName) {
  try {
    DeflatingStream content;
    SaveSketchToStream(instance, content);
    const std::filesystem::path path = std::filesystem::absolute(win::mapPath(fileName));
    vstream::saveAtomically(path, content.finish());
    instance.Block->InstanceFileName = path.string();
    if (!instance.State.AutoSaving) instance.Block->ChangeCount = 0;
  } catch (const std::exception& error) {
    showError(error.what(), "Save40File");
  }
}

std::int32_t Load40File(WindowInstance& instance, const std::string& fileName) {
  runQueuedMessages();
  // A file that cannot be opened passes on with its reason (a folder, no permission);
  // content that is no sketch is an invalid file. The date is that of the file read.
  vstream::FileContent file = readSketchFile(fileName);
  vstream::MemoryStream content = contentOf(std::move(file.bytes), InflateRaw);
  std::int32_t result = kLoadSucceeded;
  try {
    result = LoadSketchFromStream(instance, content, file.modified);
  } catch (const ENewerThenSupported& error) {
    showError(error.what(), "Load40File");
    throw;
  } catch (const EInvalidFile&) {
    throw;
  } catch (const ERefusedFile& error) {
    showError(error.what(), "Load40File");
    throw EInvalidFile(error.what());
  } catch (const std::exception& error) {
    throw EInvalidFile(error.what());
  }
  runQueuedMessages();
  return result;
}

std::int32_t LoadSketchFromStream(WindowInstance& instance, vstream::Stream& stream,
                                  FileDate fileDate) {
  // A load allocates as fast as the releaser's thread frees, and beside it the two
  // would wait on the heap's lock longer than either works (four times the load's
  // time): the drawings of a sketch just closed are freed first.
  DrawingReleaser::Global().Wait();
  InstanceBlock& block = *instance.Block;
  ReadingScope scope(instance.State, block.SketchFile);
  vstream::Reader reader(stream);
  auto header = std::make_unique<TVersionInfo>();
  header->ReadHeader(reader);
  if (header->FileVersion > kNewestSketchFileVersion) throw ENewerThenSupported();
  if (header->Signature != kStreamSignature) return kWrongSignature;
  std::int32_t& version = instance.State.CurrentFileVersion;
  version = versionRulesOf(header->FileVersion, fileDate);
  RecordTally tally(true);
  std::unique_ptr<TSketchFile> sketch =
      LoadTSketchFile(reader, *header, instance.Window, tally, instance.State);
  const std::vector<TSketchPage*> pages = sketch->Pages();
  sketch->CurrentPage = pages.empty() ? nullptr : pages.front();
  if (version == kFirstVersion) readFirstVersionEntities(reader, *header, pages, tally);
  // Pages of later versions were finished, cleaned up and their outlines checked as they
  // were read.
  if (!Holds(version, FormatChange::PageValues)) {
    finishPagesAfterLoad(*sketch);
    sketch->CleanUpPages();
    for (const TSketchPage* page : pages) RequireMeasurableOutlines(*page);
  }
  if (!pages.empty()) CurrentPageScope::MakeCurrent(pages.front());
  if (instance.State.ImportingSketch && block.SketchFile) {
    importPages(*block.SketchFile, *sketch);
    if (!block.SketchFile->CurrentPage)
      block.SketchFile->CurrentPage = pages.empty() ? nullptr : pages.front();
  } else {
    delete block.SketchFile;
    block.SketchFile = sketch.release();
  }
  block.Header = std::move(header);
  scope.Succeeded();
  return kLoadSucceeded;
}

std::int32_t ReadSketchFileHeader(SketchPreview& preview, const std::string& fileName) {
  try {
    vstream::MemoryStream content = ReadFileContent(SketchFileName(fileName));
    vstream::Reader reader(content);
    preview.Header = std::make_unique<TVersionInfo>();
    preview.Header->ReadHeader(reader);
    if (preview.Header->Signature != kStreamSignature) {
      preview.Header->InitDefaults();
      return kWrongSignature;
    }
    if (preview.Header->Version != kCurrentHeaderVersion) return kUnknownHeaderVersion;
    preview.Sketch = LoadTSketchFileSubject(reader, preview.State);
    return kLoadSucceeded;
  } catch (const std::exception& error) {
    showError(error.what(), "Load40File");
    return kFileError;
  }
}

}  // namespace vorn
