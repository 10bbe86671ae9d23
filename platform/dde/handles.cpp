/*
 * Keeps process-wide tables of names, data blocks and formats, and implements the DDE calls that
 * create, read and free their handles. A handle is a table key cast to a pointer type and is never
 * dereferenced, so an unknown or freed one is simply not found. Names are counted and go with
 * their last reference, data goes at its first free, and formats stay for the life of the process.
 * The instance is only tested for zero when a handle is created; it does not separate the tables.
 */
#include "platform/dde/handles.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/dde/frames.h"
#include "platform/dde/service_folder.h"

namespace dde {
namespace {

struct Name {
  std::string text;
  int references = 0;
};

struct Data {
  std::vector<std::uint8_t> bytes;
  // Stored as given, without adding a reference to the name.
  HSZ item = nullptr;
  UINT format = 0;
};

// Handles are numbers from these bases up, so that a callback's small result (1,
// DDE_FACK) is never taken for one.
constexpr std::uintptr_t kFirstName = 0x10000;
constexpr std::uintptr_t kFirstData = 0x20000000;
constexpr UINT kFirstFormat = 0xC000;

// Built at first use, so the table is ready however early a caller needs it.
std::map<std::uintptr_t, Name>& names() {
  static std::map<std::uintptr_t, Name> table;
  return table;
}
std::map<std::uintptr_t, Data>& data() {
  static std::map<std::uintptr_t, Data> table;
  return table;
}
std::vector<std::string>& formats() {
  static std::vector<std::string> table;
  return table;
}

std::uintptr_t number(HSZ name) { return reinterpret_cast<std::uintptr_t>(name); }
std::uintptr_t number(HDDEDATA handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

// The first spelling is kept: after "Sales", asking for "SALES" returns the same handle with two
// references, and its text stays "Sales". Numbers are not reused, so a freed handle does not come
// to mean a later name.
HSZ acquireName(std::string_view text) {
  const std::string lower = lowerName(text);
  for (auto& [id, name] : names())
    if (lowerName(name.text) == lower) {
      ++name.references;
      return reinterpret_cast<HSZ>(id);
    }
  static std::uintptr_t next = kFirstName;
  names()[next] = Name{std::string(text), 1};
  return reinterpret_cast<HSZ>(next++);
}

void releaseName(HSZ name) {
  auto found = names().find(number(name));
  if (found != names().end() && --found->second.references <= 0) names().erase(found);
}

std::string nameText(HSZ name) {
  auto found = names().find(number(name));
  return found == names().end() ? std::string() : found->second.text;
}

HDDEDATA makeData(std::vector<std::uint8_t> bytes, HSZ item, UINT format) {
  static std::uintptr_t next = kFirstData;
  data()[next] = Data{std::move(bytes), item, format};
  return reinterpret_cast<HDDEDATA>(next++);
}

// The pointer leads into the table. Adding or freeing other data leaves it valid, since map
// entries do not move; freeing this handle ends it.
std::vector<std::uint8_t>* dataBytes(HDDEDATA handle) {
  auto found = data().find(number(handle));
  return found == data().end() ? nullptr : &found->second.bytes;
}

// Undoes RegisterClipboardFormat: 0xC001 gives the second registered name. A number without a name
// becomes text such as "#5".
std::string formatName(UINT format) {
  if (format == CF_TEXT) return "CF_TEXT";
  if (format >= kFirstFormat && format - kFirstFormat < formats().size())
    return formats()[format - kFirstFormat];
  return "#" + std::to_string(format);
}

const char* errorName(UINT code) {
  static const char* const kNames[] = {"DMLERR_ADVACKTIMEOUT",       "DMLERR_BUSY",
                                       "DMLERR_DATAACKTIMEOUT",      "DMLERR_DLL_NOT_INITIALIZED",
                                       "DMLERR_DLL_USAGE",           "DMLERR_EXECACKTIMEOUT",
                                       "DMLERR_INVALIDPARAMETER",    "DMLERR_LOW_MEMORY",
                                       "DMLERR_MEMORY_ERROR",        "DMLERR_NOTPROCESSED",
                                       "DMLERR_NO_CONV_ESTABLISHED", "DMLERR_POKEACKTIMEOUT",
                                       "DMLERR_POSTMSG_FAILED",      "DMLERR_REENTRANCY",
                                       "DMLERR_SERVER_DIED",         "DMLERR_SYS_ERROR",
                                       "DMLERR_UNADVACKTIMEOUT",     "DMLERR_UNFOUND_QUEUE_ID"};
  if (code == DMLERR_NO_ERROR) return "DMLERR_NO_ERROR";
  // The names must stay in the order of the codes, without gaps, as the offset is the index:
  // DMLERR_BUSY, 0x4001, gives entry 1.
  if (code >= DMLERR_ADVACKTIMEOUT && code <= DMLERR_UNFOUND_QUEUE_ID)
    return kNames[code - DMLERR_ADVACKTIMEOUT];
  return nullptr;
}

}  // namespace dde

using namespace dde;

HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int) {
  if (instance == 0 || !text || std::strlen(text) > kMaxName) return nullptr;
  return acquireName(text);
}

BOOL DdeFreeStringHandle(DWORD, HSZ name) {
  // releaseName ignores an unknown handle silently, so the failure has to be found here.
  if (!names().count(number(name))) return FALSE;
  releaseName(name);
  return TRUE;
}

DWORD DdeQueryString(DWORD, HSZ name, char* text, DWORD size, int) {
  const std::string found = nameText(name);
  // Without a buffer the result is the length needed, not counting the closing zero. With one,
  // size includes that zero: "Orders" into 4 bytes gives "Ord" and returns 3.
  if (!text) return DWORD(found.size());
  if (size == 0) return 0;
  const std::size_t copied = std::min<std::size_t>(found.size(), size - 1);
  std::memcpy(text, found.data(), copied);
  text[copied] = 0;
  return DWORD(copied);
}

int DdeCmpStringHandles(HSZ first, HSZ second) {
  if (first == second) return 0;
  // A handle that is no name compares as empty text, so two different unknown handles count as
  // equal.
  const int order = lowerName(nameText(first)).compare(lowerName(nameText(second)));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* source, DWORD size, DWORD offset, HSZ item,
                             UINT format, UINT) {
  if (instance == 0) return nullptr;
  // The bytes before offset stay zero: size 3 at offset 2 makes a block of 5. Widening first keeps
  // the sum from wrapping at 32 bits. A null source leaves the whole block zero.
  std::vector<std::uint8_t> bytes(std::size_t(offset) + size);
  if (source && size) std::memcpy(bytes.data() + offset, source, size);
  return makeData(std::move(bytes), item, format);
}

BYTE* DdeAccessData(HDDEDATA handle, DWORD* size) {
  std::vector<std::uint8_t>* bytes = dataBytes(handle);
  // *size is left untouched here, so callers set it to 0 beforehand.
  if (!bytes) return nullptr;
  if (size) *size = DWORD(bytes->size());
  return bytes->data();
}

BOOL DdeFreeDataHandle(HDDEDATA handle) { return data().erase(number(handle)) ? TRUE : FALSE; }

UINT RegisterClipboardFormat(LPCSTR name) {
  if (!name || !*name) return 0;
  if (lowerName(name) == "cf_text") return CF_TEXT;
  auto& table = formats();
  // The number is the position in the table, so entries must not be removed or reordered: the
  // first name gets 0xC000, the next 0xC001.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (lowerName(table[i]) == lowerName(name)) return kFirstFormat + UINT(i);
  table.emplace_back(name);
  return kFirstFormat + UINT(table.size() - 1);
}

BOOL OpenClipboard(HWND) { return TRUE; }
BOOL CloseClipboard() { return TRUE; }
