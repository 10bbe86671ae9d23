// Importing a whole DXF file into a drawing database: its sections, the
// drawings its blocks reference, and the completion of the database.

#include "database/drawing/data_area_alloc.h"
#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/dxf/import_completion.h"
#include "database/dxf/import_names.h"
#include "database/dxf/references.h"
#include "database/dxf/section_index.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Binary DXF, which is not read, starts with this sentinel.
bool isBinary(FILE* file) {
  // The literal's closing zero is left out of the comparison: 18 letters and spaces plus three
  // control characters make the 21 bytes read. A file shorter than that gives a smaller count and
  // is taken as not binary.
  static constexpr char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";
  char start[sizeof kBinarySentinel] = {};
  kv_dxf_bof(file);
  const size_t n = fread(start, 1, sizeof kBinarySentinel - 1, file);
  return n == sizeof kBinarySentinel - 1 && std::memcmp(start, kBinarySentinel, n) == 0;
}

// The field is measured with a bound, so it need not be terminated. A folder that is empty or
// longer than 115 characters comes back as an empty string, which makes both reference passes open
// no file.
std::string folderOf(const data_area& d) {
  const size_t n = strnlen(d.header->block_file_dir, sizeof d.header->block_file_dir);
  return n >= 1 && n <= 115 ? std::string(d.header->block_file_dir, n) : std::string();
}

// The drawing's folder is tried first, so a file found there wins over one found by the bare path.
FILE* openWithFolder(const char* path, const std::string& folder) {
  FILE* file = kv::dxf::openReference(path, folder);
  return file ? file : kv::dxf::openReference(path, "");
}

// Works in two passes because readReference is handed d.blocks and may append to it; the list is
// walked to its end before the first reference is read.
int32_t loadReferencedEntities(data_area& d) {
  const std::string folder = folderOf(d);
  std::vector<block_ent*> references;
  for (list_item* item : vorn::items(d.blocks)) {
    auto* block = static_cast<block_ent*>(item->data);
    if (!(block->flags & 32) && block->xref[0]) references.push_back(block);
  }
  // New blocks join at the tail; the ones collected above stay where they are.
  for (block_ent* block : references) {
    if (!block->entities && !(block->entities = ll_create_list())) continue;
    // Bit 32 is set again only after the file has been read: flags of 4 become 20 here and 52 on
    // success. A block whose file opens but does not read stays at 20, and the load goes on.
    block->flags = (block->flags | 16) & ~32;
    if (folder.empty()) continue;
    FILE* file = openWithFolder(block->xref, folder);
    // The first file that cannot be opened ends the pass, leaving later references unread.
    if (!file) return DXF_XREF_ENTITIES_MISSING;
    if (kv::dxf::readReference(file, block->xref, block->entities, d.blocks)) block->flags |= 32;
    kv_dxf_close(file);
  }
  return DXF_LOADED;
}

void mergeReferencedTables(data_area& d, FILE* file, const std::string& prefix) {
  list_hdr* staged = ll_create_list();
  if (!staged) return;
  // The casts below go by kind, so the staged list must hold records of this one kind on each
  // turn.
  for (const int32_t kind : {TABLE_LAYER, TABLE_LTYPE, TABLE_STYLE, TABLE_DIMSTYLE}) {
    if (kv_dxfi_find_table_section(file, 0) == 0) kv_dxfi_load_tables(file, staged, kind);
    // Records of a referenced file never keep its handles.
    for (list_item* item : vorn::items(staged)) {
      auto& name = kind == TABLE_LAYER   ? static_cast<layer_tbl*>(item->data)->name
                   : kind == TABLE_LTYPE ? static_cast<ltype_tbl*>(item->data)->name
                   : kind == TABLE_STYLE ? static_cast<style_tbl*>(item->data)->name
                                         : static_cast<dimstyle_tbl*>(item->data)->name;
      // The prefix has to be on before the merge, which goes by name: layer WALLS of reference
      // PLAN arrives as "PLAN|WALLS" and stays apart from the drawing's own WALLS.
      kv::dxf::prefixName(kind, prefix.c_str(), name);
      *static_cast<uint32_t*>(item->data) = 0;
    }
    kv_dxfi_merge_tables(&d, staged, kind);
  }
  ll_purge_list(staged);
}

int32_t mergeReferencedTables(data_area& d) {
  std::vector<std::string> paths;
  for (list_item* item : vorn::items(d.blocks)) {
    char* xref = static_cast<block_ent*>(item->data)->xref;
    *std::remove(xref, xref + strnlen(xref, 128), ' ') = '\0';
    // Several blocks may name one file; its tables are merged once, in the order the paths first
    // appear.
    if (xref[0] && std::find(paths.begin(), paths.end(), xref) == paths.end())
      paths.emplace_back(xref);
  }
  const std::string folder = folderOf(d);
  int32_t result = DXF_LOADED;
  for (const std::string& path : paths) {
    if (folder.empty()) continue;
    FILE* file = openWithFolder(path.c_str(), folder);
    if (!file) {
      // Unlike the entity pass, a missing file is only remembered here, and the tables of the
      // remaining references are still merged.
      result = DXF_XREF_TABLES_MISSING;
      continue;
    }
    mergeReferencedTables(d, file, kv::dxf::referenceName(path));
    kv_dxf_close(file);
  }
  return result;
}

// Entities left out for a number that is no finite number are told once,
// with their count.
void reportRefused(uint64_t count) {
  if (count > 0)
    kv_display_msg("BADNUMBER", static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX)),
                   "kv_dxfi_load_dxf_file");
}

// Names kept apart under names of their own are told once, with their count.
void reportRenamed(uint64_t count) {
  if (count > 0)
    kv_display_msg("LONGNAMES", static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX)),
                   "kv_dxfi_load_dxf_file");
}

int32_t loadSections(FILE* file, data_area& d, const kv::dxf::SectionIndex& sections) {
  // The counter runs on across imports, so only the difference belongs to this one: 5 before and 8
  // after report 3.
  const uint64_t refused = kv::dxf::refusedEntities();
  // Must be taken before the tables are read; afterwards the file's own layers would count as held
  // and keep their names unchanged.
  const std::unordered_set<std::string> held = kv::dxf::layerNames(d);
  kv_dxfi_read_header_section(file, d.header);
  kv_dxfi_read_tables_section(file, &d);
  kv_dxfi_read_entities_section(file, &d);
  kv_dxfi_read_blocks_section(file, &d);
  kv::dxf::numberSubEntities(d);
  const int32_t references = loadReferencedEntities(d);
  // Reported ahead of the early returns, so the count is told even when a reference is missing.
  reportRefused(kv::dxf::refusedEntities() - refused);
  if (references != DXF_LOADED) return DXF_XREF_ENTITIES_MISSING;
  if (mergeReferencedTables(d) != DXF_LOADED) return DXF_XREF_TABLES_MISSING;
  // Defaults come after the merge, so they fill only what neither the file nor its references
  // supplied.
  kv::dxf::addDefaultTables(d);
  kv::dxf::makePaperViewports(d);
  kv::dxf::activateViewport(d);
  kv::dxf::fixEntityLayers(d, held);
  kv::dxf::fillFaces(d);
  // A cut file is still completed with what it held, and a missing reference takes precedence over
  // this result.
  return sections.cut() ? DXF_TRUNCATED : DXF_LOADED;
}

}  // namespace

extern "C" {

int32_t kv_dxfi_load_dxf_file(FILE* file, data_area* database) {
  if (!database || !database->header || !database->blocks || !database->entities)
    return DXF_NOTHING_READ;
  const bool binary = file && isBinary(file);
  const std::optional<kv::dxf::SectionIndex> sections =
      file && !binary ? std::make_optional<kv::dxf::SectionIndex>(file) : std::nullopt;
  if (!sections || !sections->any()) {
    kv_display_msg("NOENTITIES", 0, "kv_dxfi_read_entities_section");
    return binary ? DXF_BINARY : DXF_NOTHING_READ;
  }
  // Has to outlive loadSections: names are looked up through the running import, so the drawing
  // and its references share one set of stored names.
  kv::dxf::ImportNames names;
  const int32_t result = loadSections(file, *database, *sections);
  reportRenamed(names.renamed());
  return result;
}

data_area* kv_import_dxf_file(FILE* file) {
  data_area* database = kv_alloc_data_area();
  // Any result but DXF_LOADED discards the database, a truncated file's included. The file stays
  // open for the caller to close.
  if (database && kv_dxfi_load_dxf_file(file, database) != DXF_LOADED) {
    kv_purge_data_area(database);
    return nullptr;
  }
  return database;
}

}  // extern "C"
