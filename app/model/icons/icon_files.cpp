// Writing and reading icon files (VNI drawings with placement defaults) and reading the
// older one-block VFI stream files.

#include "app/model/icon_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/model/entity_lists.h"
#include "app/model/entity_stream.h"
#include "app/model/entity_tables.h"
#include "app/model/entity_transforms.h"
#include "app/model/program_state.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_store.h"
#include "app/model/temporary_drawing.h"
#include "app/model/drawing_record.h"
#include "app/model/vertex_forms.h"
#include "database/kvstore.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// Moves icons between files and the block list of a drawing. A native file is read into a hidden
// temporary drawing, whose entity list is then handed to a new block, while an older stream file
// is parsed straight into a block of CurrentDataArea. For a newly read icon the extents are
// reported as they were before its entities are shifted to an anchor. Conversion joins the two
// formats: it loads an older file as a block, lends the block's entities to the page and writes
// the page out as a native file. A block under construction belongs to a BlockHolder, so an early
// exit frees it.
constexpr char kCentreAnchor = 5;
constexpr std::int32_t kNotInserted = KVSTORE_NOT_READ;

using BlockHolder = std::unique_ptr<block_ent, decltype(&kv_purge_block)>;

// Clears all 32 bytes and copies at most 31, so the name stays null-terminated and a longer one is
// cut.
void setName(char (&field)[32], const std::string& name) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name.data(), std::min(name.size(), sizeof field - 1));
}

// The older icon file's block, after its header; the block of that name already in
// CurrentDataArea unless forced.
block_ent* readOlderIcon(vstream::Reader& reader, const TVersionInfo& header, bool force,
                         Extents& extents, const ProgramState& state) {
  const std::int32_t version = header.FileVersion;
  if (version >= 2) {
    // Two numbers of the older program's, which nothing uses.
    reader.readFloat();
    reader.readFloat();
  }
  const std::string name = reader.readString();
  // A block found here is returned before the file's entities are read. Its extents are those of
  // the entities as they stand now, after any earlier anchor shift.
  if (block_ent* found = FindBlockByName(name.c_str()); found && !force) {
    GetEntityListExtents(extents, found->entities);
    return found;
  }
  BlockHolder block(kv_create_block_ent(), &kv_purge_block);
  if (!block) throw std::bad_alloc();
  setName(block->name, name);
  // Version 1 stores no anchor and counts as centred. The reads must follow the file's order:
  // anchor, transparency, then the entities.
  const char anchor = version >= 2 ? reader.readChar() : kCentreAnchor;
  block->alt_name[kBlockAnchorByte] = anchor;
  block->alt_name[kBlockTransparencyByte] = version >= 3 ? reader.readChar() : 0;
  // The block's lists nest as a sketch page's do, so they are bounded as a sketch's are.
  RecordTally tally(true);
  EntityStreamRules rules = SketchReadRules(header, state);
  rules.Tally = &tally;
  block->entities = ReadEntityList(reader, rules, nullptr, ListContent::Entities);
  // Measured before the shift below, so the caller gets the extents in the file's own coordinates.
  GetEntityListExtents(extents, block->entities);
  // A code outside 0 to 9 gives no point, and the entities then keep the file's coordinates.
  if (const auto point = IconAnchorPoint(extents, anchor))
    OffsetEntityList(block->entities, *point);
  ClearEntityListColors(block->entities);
  // Without a current data area, or one with a block list, the block is still returned but stands
  // in no list.
  if (CurrentDataArea() && CurrentDataArea()->blocks)
    kv_update_block_list(CurrentDataArea(), 0, block.get());
  return block.release();
}

}  // namespace

// The code splits into a column and a row: 6 gives 5 % 3 = 2 and 5 / 3 = 1, the middle of the
// right edge. The box holds minimum x, y, z and then maximum x, y, z with y pointing up, so row 0
// takes box[4] and row 2 takes box[1].
std::optional<pnt_2d> IconAnchorPoint(const Extents& box, int anchor) {
  if (anchor == 0) anchor = kCentreAnchor;
  if (anchor < 1 || anchor > 9) return std::nullopt;
  const int column = (anchor - 1) % 3;
  const int row = (anchor - 1) / 3;
  return pnt_2d{column == 0   ? box[0]
                : column == 1 ? (box[0] + box[3]) / 2
                              : box[3],
                row == 0   ? box[4]
                : row == 1 ? (box[1] + box[4]) / 2
                           : box[1]};
}

bool WriteNativeDrawing(const std::string& fileName, scrn_glb* drawing, bool resetFactors) {
  data_area* area = DrawingDataArea(drawing);
  if (!area || !area->header) return false;
  // This changes the drawing's own header, not a copy, so the factors stay 1 after the call;
  // ConvertOlderIcons puts the page's values back itself.
  if (resetFactors) {
    IconWidthFactor(*area->header) = 1.0;
    IconHeightFactor(*area->header) = 1.0;
  }
  bool written = false;
  if (FILE* stream = kv_open_kvstore(win::mapPath(fileName).c_str(), "wb")) {
    // A failed write leaves the stream in error, and closing then keeps the old file.
    kv_write_version_control(stream);
    kv_write_header_tbl(stream, area->header);
    kv_write_tables(stream, area);
    kv_write_blocks(stream, area);
    kv_write_entities(stream, area);
    kv_write_kvsg(stream, drawing);
    // The results of the single writes are not looked at, because the close reports for all of
    // them.
    written = kv_close_kvstore(stream) == 0;
  }
  return written;
}

std::int32_t ReadNativeDrawing(const std::string& fileName, scrn_glb* drawing, data_area* area,
                               ProgramState& state) {
  const std::int32_t result = kv_read_kvstore(win::mapPath(fileName).c_str(), area, drawing);
  ExpandVertexForms(area);
  // The scales are taken whenever the area has a header, whatever the read returned, so the caller
  // has to look at the result before using them.
  if (area && area->header) {
    state.IconScaleX = IconWidthFactor(*area->header);
    state.IconScaleY = IconHeightFactor(*area->header);
  }
  return result;
}

// The target is touched only after the last early return. The block's name is the file name
// without folder and extension.
std::int32_t InsertIconFileAsBlock(const std::string& fileName, block_ent*& block, Extents& extents,
                                   data_area* target) {
  const std::string path = win::mapPath(fileName);
  TemporaryDrawing temporary;
  temporary.Form = MakeHiddenForm(100, 100);
  temporary.Area = kv_create_data_area();
  if (!temporary.Area || !InitTemporaryDrawing(temporary, {1, 1})) return kNotInserted;
  SetUpPageDrawing(temporary.Drawing, temporary.Area);
  // A file that is damaged or missing must not replace a block of the page.
  const std::int32_t read = kv_read_kvstore(path.c_str(), temporary.Area, temporary.Drawing);
  if (read != KVSTORE_READ) return read;
  ExpandVertexForms(temporary.Area);
  if (!target || !temporary.Area->header) return kNotInserted;
  BlockHolder made(kv_create_block_ent(), &kv_purge_block);
  list_hdr* empty = ll_create_list();
  // The list has no holder of its own, so it is freed by hand when the block could not be made.
  if (!made || !empty) {
    if (empty) ll_purge_list(empty);
    return kNotInserted;
  }
  setName(made->name, std::filesystem::path(path).stem().string());
  // The empty list takes the place of the entities, so the temporary area no longer refers to what
  // the block now owns.
  made->entities = std::exchange(temporary.Area->entities, empty);
  made->alt_name[kBlockTransparencyByte] = IconTransparent(*temporary.Area->header) != 0;
  // Mode 2 takes a block out of the list and mode 0 adds one. The old block goes first, while its
  // name still finds it and not the new one.
  if (block_ent* old = FindBlockByName(target, made->name)) kv_update_block_list(target, 2, old);
  block = made.release();
  kv_update_block_list(target, 0, block);
  extents = EmptyExtents;
  GetEntityListExtents(extents, block->entities);
  // Any other anchor means that the drawing was moved before it was saved. A rectangle from (10,
  // 20) to (30, 30) has its centre at (20, 25) and ends up from (-10, -5) to (10, 5). Code 5
  // always names a point, so the optional has a value here.
  if (IconAnchor(*temporary.Area->header) == 0)
    OffsetEntityList(block->entities, *IconAnchorPoint(extents, kCentreAnchor));
  return 0;
}

std::int32_t LoadVfiFile(WindowInstance& instance, const std::string& fileName, block_ent*& block,
                         bool force, Extents& extents) {
  extents = EmptyExtents;
  InstanceBlock& data = *instance.Block;
  // The sketch's own header is set aside while the icon's header is read into its place. It goes
  // back after the try block, on success and on failure.
  std::unique_ptr<TVersionInfo> own = std::exchange(data.Header, std::make_unique<TVersionInfo>());
  instance.State.LoadingFileType = kIconFileType;
  std::int32_t result = 0;
  try {
    vstream::FileStream file(win::mapPath(fileName), vstream::FileStream::Mode::Read);
    vstream::Reader reader(file);
    data.Header->ReadHeader(reader);
    if (data.Header->Signature != kStreamSignature)
      result = kWrongSignature;
    else
      block = readOlderIcon(reader, *data.Header, force, extents, instance.State);
  } catch (const std::exception& error) {
    // A wrong signature is reported by the result alone; the message box is for exceptions, such
    // as a file that ends too early.
    MessageBoxA(nullptr, error.what(), "LoadVfiFile", MB_OK | MB_ICONERROR);
    result = kFileError;
  }
  data.Header = std::move(own);
  instance.State.LoadingFileType = 0;
  return result;
}

// The page serves as the carrier: its header fields, block list and entity list are lent to each
// icon in turn. The drawing must be the current one because LoadVfiFile adds its block to
// CurrentDataArea.
int ConvertOlderIcons(WindowInstance& instance, scrn_glb* drawing, const std::string& folder) {
  data_area* area = DrawingDataArea(drawing);
  if (!area || area != CurrentDataArea() || !area->header || !area->blocks) return 0;
  // The names are collected before anything is written, so new files in the folder cannot disturb
  // the walk through it. A folder that cannot be opened leaves the list empty.
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(win::mapPath(folder), error)) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == ".VFI") files.push_back(entry.path());
  }
  // Sorting makes the order independent of the order in which the folder lists its files.
  std::sort(files.begin(), files.end());

  header& fields = *area->header;
  const std::int32_t anchor = IconAnchor(fields), transparent = IconTransparent(fields);
  const double width = IconWidthFactor(fields), height = IconHeightFactor(fields);
  int written = 0;
  for (const std::filesystem::path& file : files) {
    // The icon's block goes to a working list of its own, so the page's blocks are
    // never written into the icon and the block leaves the page afterwards.
    list_hdr* working = ll_create_list();
    // Leaving the loop here still reaches the lines that restore the header.
    if (!working) break;
    list_hdr* pageBlocks = std::exchange(area->blocks, working);
    block_ent* block = nullptr;
    Extents extents{};
    if (LoadVfiFile(instance, file.string(), block, true, extents) == 0 && block) {
      // The block's entities already stand at its anchor, so the icon file records that
      // anchor instead of the page's, which would centre the icon again on insertion.
      IconAnchor(fields) = block->alt_name[kBlockAnchorByte];
      IconTransparent(fields) = block->alt_name[kBlockTransparencyByte];
      std::swap(area->entities, block->entities);
      std::filesystem::path target = file;
      target.replace_extension(".VNI");
      if (WriteNativeDrawing(target.string(), drawing, true)) ++written;
      // The page's entities return before the block is removed, since the block holds them until
      // this swap.
      std::swap(area->entities, block->entities);
      kv_update_block_list(area, UPDATE_REMOVE, block);
    }
    // Reached after a failed load too, so the page has its own list back before the working one is
    // freed.
    area->blocks = pageBlocks;
    ll_purge_list(working);
  }
  IconAnchor(fields) = anchor;
  IconTransparent(fields) = transparent;
  IconWidthFactor(fields) = width;
  IconHeightFactor(fields) = height;
  return written;
}

}  // namespace vorn
