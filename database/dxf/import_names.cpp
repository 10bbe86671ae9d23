// Names made unique within one import, where 31 characters of them do not tell
// them apart.

#include "database/dxf/import_names.h"

#include <cstring>

namespace kv::dxf {
namespace {

thread_local ImportNames* running_import = nullptr;

// Names are one name whatever the case of their letters, as the tables merge them.
std::string upper(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

ImportNames::ImportNames() : outer_(running_import) { running_import = this; }

ImportNames::~ImportNames() { running_import = outer_; }

ImportNames* ImportNames::running() { return running_import; }

std::string ImportNames::unused(const Table& table, std::string_view name) const {
  std::string cut(name.substr(0, kNameLength));
  for (uint64_t n = 1; table.taken.contains(upper(cut)); ++n) {
    std::string suffix = std::to_string(n);
    suffix.insert(suffix.begin(), '~');
    // A number of at most 20 digits leaves the name ten characters of its own.
    const size_t kept = suffix.size() < kNameLength ? kNameLength - suffix.size() : 0;
    cut = std::string(name.substr(0, kept)) + suffix;
  }
  return cut;
}

const std::string& ImportNames::stored(int32_t kind, std::string_view name) {
  Table& table = tables_[kind];
  std::string key = upper(name);
  if (const auto found = table.stored.find(key); found != table.stored.end()) return found->second;
  std::string given = unused(table, name);
  if (given != name.substr(0, kNameLength)) ++renamed_;
  table.taken.insert(upper(given));
  return table.stored.emplace(std::move(key), std::move(given)).first->second;
}

// Every name a long name is given has 31 characters, so a shorter name keeps
// its own without being looked up.
void readName(int32_t kind, char (&field)[kNameLength + 1], const char* value) {
  ImportNames* names = ImportNames::running();
  const bool shorter = strnlen(value, kNameLength) < kNameLength;
  kv_strcpy(field, sizeof field, names && !shorter ? names->stored(kind, value).c_str() : value);
}

std::string prefixed(const char* prefix, const char* name) {
  std::string joined(prefix, strnlen(prefix, kNameLength));
  joined += '|';
  return joined.append(name, strnlen(name, kNameLength));
}

void prefixName(int32_t kind, const char* prefix, char (&field)[kNameLength + 1]) {
  readName(kind, field, prefixed(prefix, field).c_str());
}

}  // namespace kv::dxf
