// External references: opening the referenced file and taking its entities
// and blocks under the reference's prefix.

#include "database/dxf/references.h"

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/dxf/import_names.h"
#include "platform/win/cp1252.h"
#include "platform/win/path_map.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <cstring>

namespace kv::dxf {

namespace {

// Cuts at the first dot, so PLAN.OLD.DXF gives PLAN. Without a dot, find returns npos and substr
// keeps the whole path.
std::string_view base(std::string_view path) { return path.substr(0, path.find('.')); }

// The names are compared in upper case on local copies, so neither record is changed.
bool sameUpperName(const char* a, const char* b) {
  char x[32], y[32];
  kv_strcpy(x, sizeof x, a);
  kv_strcpy(y, sizeof y, b);
  toUpper(x);
  toUpper(y);
  return std::strcmp(x, y) == 0;
}

bool hasBlockNamed(const list_hdr* blocks, const char* name) {
  for (const list_item* item : vorn::items(blocks))
    if (sameUpperName(static_cast<const block_ent*>(item->data)->name, name)) return true;
  return false;
}

// The blocks are read into a list of their own first, because their names must carry the prefix
// before they can be compared with those in the target list.
void takeBlocks(FILE* file, const std::string& prefix, list_hdr* blocks) {
  list_hdr* staged = ll_create_list();
  if (!staged) return;
  // References inside the referenced file are marked and not followed, so a
  // file that leads back to itself is read once.
  if (kv_dxfi_find_blocks_section(file, 0) == 0) readAllBlocks(nullptr, file, staged, 0);
  while (staged->head) {
    // Popping takes the block out of the staged list, so it ends up either purged or in the target
    // list. As that list grows during the loop, a second staged block of the same name is purged
    // too.
    auto* block = static_cast<block_ent*>(ll_pop_list(staged));
    kv::dxf::prefixName(TABLE_BLOCK, prefix.c_str(), block->name);
    if (hasBlockNamed(blocks, block->name))
      kv_purge_block(block);
    else
      ll_add_list_item(blocks, LL_TAIL, block, TABLE_BLOCK);
  }
  ll_purge_list(staged);
}

}  // namespace

// For C:\WORK\PLAN.DXF the cut leaves C:\WORK\PLAN and the result is PLAN. Both kinds of slash end
// a folder.
std::string referenceName(std::string_view path) {
  const std::string_view b = base(path);
  const size_t slash = b.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? b : b.substr(slash + 1));
}

FILE* openReference(std::string_view path, std::string_view folder) {
  std::string name(folder);
  // Folder and path are joined with a single backslash: one is added when neither has it and one
  // is dropped when both do.
  const bool folder_slash = !name.empty() && name.back() == '\\';
  const bool path_slash = path.starts_with('\\');
  if (!name.empty() && !folder_slash && !path_slash) name += '\\';
  if (folder_slash && path_slash) name.pop_back();
  name += base(path);
  if (name.empty()) return nullptr;
  name += ".dxf";
  return kv_dxf_open(win::mapPath(win::cp1252ToUtf8(name)).c_str(), 0);
}

bool readReference(FILE* file, std::string_view path, list_hdr* entities, list_hdr* blocks) {
  if (kv_dxfi_find_entity_section(file, 0) != 0) {
    kv_display_msg("NOENTITIES", 0, "kv_dxfi_read_entities_section");
    return false;
  }
  const std::string prefix = referenceName(path);
  // Code and value live outside the loop because each call gets them back as the last one left
  // them; value also tells the loop when the section ends.
  int32_t code = -1;
  char value[kValueSize] = "";
  int taken = 0;
  int inserts = 0;
  while (!startsWith(value, "ENDSEC") && !startsWith(value, "EOF")) {
    entity* record = kv_create_entity();
    if (!record) break;
    const int32_t type = kv_dxfi_getnxt_entity(file, record, &code, value);
    if (type <= 0) {
      // No list has taken this record yet, so it is purged here. A negative type ends the reading,
      // while zero skips just this one.
      kv_purge_entity(record);
      if (type < 0) break;
      continue;
    }
    if (type == ENTITY_INSERT) {
      // The INSERT must get the same prefix as the blocks in takeBlocks, or it would no longer
      // name its block.
      kv::dxf::prefixName(TABLE_BLOCK, prefix.c_str(),
                          static_cast<insert_ent*>(record->geometry)->name);
      ++inserts;
    }
    kv::dxf::prefixName(TABLE_LAYER, prefix.c_str(), record->layer);
    ll_add_list_item(entities, LL_TAIL, record, type);
    ++taken;
  }
  // The blocks are read only after the entity loop, since finding their section moves the file.
  if (inserts > 0 && blocks) takeBlocks(file, prefix, blocks);
  return taken > 0;
}

}  // namespace kv::dxf

int32_t kv_dxfi_load_xref_block(const char* path, list_hdr* entities, list_hdr* blocks) {
  if (!path) return 0;
  if (!*path) return -2;
  char copy[128];
  kv_strcpy(copy, sizeof copy, path);
  // Every space goes, inner ones too: MY PLAN.DXF becomes MYPLAN.DXF. std::remove only shifts the
  // characters, so the string must be ended anew.
  char* end = std::remove(copy, copy + std::strlen(copy), ' ');
  *end = '\0';
  if (!copy[0]) return -1;
  FILE* file = kv::dxf::openReference(copy, "");
  if (!file) return -3;
  // This is tested after opening, so an unopenable file gives -3 even without a list, and the file
  // must be closed here.
  if (!entities) {
    kv_dxf_close(file);
    return -4;
  }
  // The result is dropped: 1 means the file was opened, not that entities were taken.
  kv::dxf::readReference(file, copy, entities, blocks);
  kv_dxf_close(file);
  return 1;
}

int32_t kv_dxfi_read_xref_entities(FILE* file, const char* path, list_hdr* entities,
                                   list_hdr* blocks) {
  return file && path && entities && kv::dxf::readReference(file, path, entities, blocks) ? 1 : 0;
}
