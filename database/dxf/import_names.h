#pragma once
// The names one import gives to the records of its tables and to the entities'
// references to them. A DXF name may run to 255 characters where a record keeps
// 31, so names that only differ further on would become one name and their
// records one record: each name read during an import gets a stored name that no
// other name of its table has, and the same one wherever it is read again.

#include "database/kvdata.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kv::dxf {

// Stands for the thread's import from its making to its end; the drawings its
// blocks reference are read within it and take their names from the same one.
class ImportNames {
 public:
  ImportNames();
  ~ImportNames();
  ImportNames(const ImportNames&) = delete;
  ImportNames& operator=(const ImportNames&) = delete;

  // The running import's, or null outside one.
  static ImportNames* running();

  // The name the records of table `kind` keep for `name`: the name itself when
  // it fits and no other name took it, its first 31 characters when those are
  // free, else a variant of them of 31 characters ending in "~" and a number.
  // Names are compared without regard to the case of their letters, as the
  // tables merge them.
  const std::string& stored(int32_t kind, std::string_view name);

  // How many names were given another name than their first 31 characters.
  uint64_t renamed() const { return renamed_; }

 private:
  // Both by the names in upper case.
  struct Table {
    std::unordered_map<std::string, std::string> stored;
    std::unordered_set<std::string> taken;
  };
  std::string unused(const Table& table, std::string_view name) const;

  std::unordered_map<int32_t, Table> tables_;
  uint64_t renamed_ = 0;
  ImportNames* outer_;
};

// Characters a record's name keeps before its terminator.
constexpr size_t kNameLength = 31;

// Copies into a record's 32-byte name field the name that table `kind` keeps
// for the value; outside an import, the value's first 31 characters. Blocks
// and their BLOCK_RECORD entries are both of kind TABLE_BLOCK.
void readName(int32_t kind, char (&field)[kNameLength + 1], const char* value);

// A name of a referenced drawing under the reference's name: "PLAN|WALLS", of
// the prefix's first 31 characters and the name's.
std::string prefixed(const char* prefix, const char* name);

// The field's name under the prefix, as table `kind` keeps it.
void prefixName(int32_t kind, const char* prefix, char (&field)[kNameLength + 1]);

}  // namespace kv::dxf
