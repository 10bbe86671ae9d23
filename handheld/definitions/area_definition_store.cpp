/*
 * Keeps a flat list of heap-allocated definition blocks and fills it either from the area code
 * table or from the define file. On the table path LoadAreaCodeTable comes first, then
 * LoadTopLevel or LoadAllLevels turns entries into blocks and sets built_; until then FindCode and
 * LoadCodeChildren find nothing. On the file path the blocks gather in a temporary list that
 * replaces the present one only when complete. The list holds untyped pointers and a cursor of its
 * own, so blocks are deleted by hand here and each walk moves the cursor.
 */
#include "handheld/definitions/area_definition_store.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "handheld/definitions/definition_conversions.h"
#include "handheld/definitions/file_messages.h"
#include "handheld/records/record_bytes.h"

namespace pvfiles {
namespace {

constexpr int32_t kAreaDefinesVersion = 1;
constexpr int32_t kHeaderSize = 12;

// Joins folder and name without adding a separator, so the names passed in start with their own
// backslash. When no folder comes back, the name alone is the result.
CountedWideString InModuleDirectory(const char16_t* fileName) {
  std::unique_ptr<CountedWideString> folder(ModuleDirectory());
  CountedWideString name;
  if (folder) name.AssignString(*folder);
  name.Append(fileName);
  return name;
}

// Tests an entry before its children and those before the next sibling. The result points into the
// table's own vectors, so it goes stale when the table is replaced.
const AreaDefinitionRecord* FindIn(const std::vector<AreaDefinitionRecord>& records,
                                   std::u16string_view code) {
  for (const AreaDefinitionRecord& record : records) {
    // An entry without a code never matches, not even an empty search text, but its children are
    // still searched.
    if (record.AreaCode.Length() > 0 && WidenText(record.AreaCode.Text()) == code) return &record;
    if (const AreaDefinitionRecord* found = FindIn(record.Children, code)) return found;
  }
  return nullptr;
}

// Deletes the blocks during the walk and the nodes only afterwards, since Next still needs the
// nodes to advance.
void FreeBlocks(CursorList& list) {
  for (void* block = list.First(); block; block = list.Next())
    delete static_cast<HandheldAreaDefinition*>(block);
  list.Clear();
}

}  // namespace

AreaDefinitionStore::AreaDefinitionStore()
    : areaDefineName_(InModuleDirectory(u"\\AreaDefines.dat")),
      tableName_(InModuleDirectory(u"\\VNWDDA1.DAT")) {}

AreaDefinitionStore::~AreaDefinitionStore() { ClearDefinitions(); }

void AreaDefinitionStore::LoadAreaDefines(bool showMessages) {
  HandheldFileReader file;
  file.SetFileName(areaDefineName_.Text());
  if (!file.Open()) {
    if (showMessages) ShowFileMessage("Unable to read from file:", file);
    return;
  }
  std::vector<uint8_t> header(kHeaderSize);
  const int32_t got = file.Read(header.data(), kHeaderSize);
  // A failed read can give a negative count, which becomes an empty span; a short one exposes just
  // the bytes that arrived.
  const RecordReader in(
      std::span<const uint8_t>(header.data(), static_cast<std::size_t>(got > 0 ? got : 0)));
  const int32_t version = in.I32(0);
  const int32_t recordSize = in.I32(4);
  const int32_t count = in.I32(8);
  // Both values must match: version 1 with 400-byte records is refused just as version 2 is.
  if (version == kAreaDefinesVersion && recordSize == static_cast<int32_t>(kAreaDefinitionSize)) {
    // Blocks are taken only when every one the header counts is there.
    CursorList read;
    while (static_cast<int32_t>(read.Count()) < count) {
      auto* block = new (std::nothrow) HandheldAreaDefinition{};
      if (!block || file.Read(block->data(), kAreaDefinitionSize) !=
                        static_cast<int32_t>(kAreaDefinitionSize)) {
        // The block may be null here or only partly filled; it is not in the list yet, so
        // FreeBlocks would not reach it.
        delete block;
        break;
      }
      read.AddTail(block, 0);
    }
    // A count of 0 or less keeps the present list instead of emptying it. With 3 announced and 2
    // read, the two go to FreeBlocks below.
    if (count > 0 && static_cast<int32_t>(read.Count()) == count) {
      ClearDefinitions();
      definitions_.Append(read);
      // The blocks now belong to definitions_. Dropping the nodes here, without deleting blocks,
      // leaves FreeBlocks nothing to free; otherwise it would delete blocks that definitions_
      // still uses.
      read.Clear();
    }
    FreeBlocks(read);
  } else if (showMessages) {
    ShowFileMessage("Error", "Incompatible area define file version.");
  }
  file.Close();
}

// Writes the 12-byte header and then the blocks in list order, so three definitions make 12 + 3 *
// 448 = 1356 bytes. The walk moves the list's cursor.
void AreaDefinitionStore::SaveAreaDefines() {
  HandheldFileWriter file;
  file.SetFileName(areaDefineName_.Text());
  if (!file.Open()) {
    ShowFileMessage("Unable to write to file:", file);
    return;
  }
  RecordWriter header(kHeaderSize);
  header.I32(0, kAreaDefinesVersion);
  header.I32(4, static_cast<int32_t>(kAreaDefinitionSize));
  header.I32(8, static_cast<int32_t>(definitions_.Count()));
  const auto headerBytes = header.Take();
  file.Write(headerBytes.data(), kHeaderSize);
  for (void* block = definitions_.First(); block; block = definitions_.Next())
    file.Write(static_cast<const HandheldAreaDefinition*>(block)->data(), kAreaDefinitionSize);
  if (!file.Close()) ShowFileMessage("Unable to write to file:", file);
}

bool AreaDefinitionStore::LoadAreaCodeTable() {
  HandheldFileReader file;
  file.SetFileName(tableName_.Text());
  if (!file.Open()) return false;
  // Reading into a local record keeps a half-read file away from table_. The list and built_ are
  // not touched, so definitions made from the former table stay until one of the loads below runs.
  AreaCodeTableRecord read;
  const bool whole = read.Read(file);
  file.Close();
  if (whole) table_.CopyFrom(read);
  return whole;
}

bool AreaDefinitionStore::SaveAreaCodeTable() {
  HandheldFileWriter file;
  file.SetFileName(tableName_.Text());
  if (!file.Open()) return false;
  const bool written = table_.Write(file);
  // Close stands first so that it runs even after a failed write.
  return file.Close() && written;
}

void AreaDefinitionStore::ClearDefinitions() { FreeBlocks(definitions_); }

// The caller deletes the copied blocks as well as the list. Null means the list itself could not
// be allocated.
CursorList* AreaDefinitionStore::CopyDefinitions() const {
  auto* copy = new (std::nothrow) CursorList;
  if (!copy) return nullptr;
  // First and Next move the cursor even though the contents stay as they are; the cursor is saved
  // here and put back after the walk, so a caller in the middle of its own walk is not disturbed.
  CursorList& source = const_cast<CursorList&>(definitions_);
  CursorListNode* cursor = source.GetCursor();
  for (void* block = source.First(); block; block = source.Next())
    if (auto* duplicate =
            new (std::nothrow) HandheldAreaDefinition(*static_cast<HandheldAreaDefinition*>(block)))
      copy->AddTail(duplicate, 0);
  source.SetCursor(cursor);
  return copy;
}

const AreaDefinitionRecord* AreaDefinitionStore::FindCode(const char16_t* code) const {
  if (!built_ || !code || table_.Children.empty()) return nullptr;
  return FindIn(table_.Children, code);
}

void AreaDefinitionStore::AddDefinition(const AreaDefinitionRecord& record) {
  auto* block = new (std::nothrow) HandheldAreaDefinition(ToPVNDefinition(record));
  if (!block) return;
  // Handheld areas are drawn hollow whatever the table's fill.
  _COM_AREADEFINITION definition = AreaDefinitionToCom(*block);
  definition.FillStyle.Style = COM_FILL_HOLLOW;
  *block = AreaDefinitionFromCom(definition);
  // The count tells whether the list took the block. If it did not grow, nothing else holds the
  // block and it is deleted here.
  const uint32_t before = definitions_.Count();
  definitions_.AddTail(block, 0);
  if (definitions_.Count() == before) delete block;
}

// Parent first, then each child with its own subtree, so GLA is followed directly by GLA1.
void AreaDefinitionStore::AddSubtree(const AreaDefinitionRecord& record) {
  AddDefinition(record);
  for (const AreaDefinitionRecord& child : record.Children) AddSubtree(child);
}

// An unknown code or one without children returns before the list is cleared. The record found
// lies in table_, not in the list, so clearing does not affect it.
bool AreaDefinitionStore::LoadCodeChildren(const char16_t* code) {
  const AreaDefinitionRecord* record = FindCode(code);
  if (!record || record->Children.empty()) return false;
  ClearDefinitions();
  for (const AreaDefinitionRecord& child : record->Children) AddDefinition(child);
  return true;
}

// An empty table returns false and leaves both the list and built_ as they were.
bool AreaDefinitionStore::LoadTopLevel() {
  if (table_.Children.empty()) return false;
  ClearDefinitions();
  for (const AreaDefinitionRecord& entry : table_.Children) AddDefinition(entry);
  built_ = true;
  return true;
}

bool AreaDefinitionStore::LoadAllLevels() {
  if (table_.Children.empty()) return false;
  ClearDefinitions();
  for (const AreaDefinitionRecord& entry : table_.Children) AddSubtree(entry);
  built_ = true;
  return true;
}

}  // namespace pvfiles
