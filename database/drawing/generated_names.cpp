// Names that replace "NONAME" for records added without a name of their own:
// a prefix per kind and the kind's counter in the header.

#include "database/kvdata.h"

#include <charconv>
#include <cstring>

namespace {

struct NameKind {
  int32_t kind;
  const char* prefix;
  int32_t header::*counter;
};

constexpr NameKind kNameKinds[] = {
    {3, "kvVPORT", &header::vport_seq},        {4, "kvLTYPE", &header::ltype_seq},
    {5, "kvLAYER", &header::layer_seq},        {6, "kvSTYLE", &header::style_seq},
    {7, "kvVIEW", &header::view_seq},          {8, "kvUCS", &header::ucs_seq},
    {9, "kvFILL", &header::fill_seq},          {11, "kvAPPID", &header::appid_seq},
    {12, "kvDIMSTYLE", &header::dimstyle_seq}, {13, "kvMLSTYLE", &header::mlstyle_seq},
    {14, "kvMATERIAL", &header::material_seq},
};

}  // namespace

extern "C" {

int32_t kv_get_next_name(data_area* database, int32_t kind, char* buffer) {
  for (const auto& name_kind : kNameKinds) {
    if (name_kind.kind != kind) continue;
    int32_t& counter = database->header->*name_kind.counter;
    const std::size_t prefix_length = std::strlen(name_kind.prefix);
    std::memcpy(buffer, name_kind.prefix, prefix_length);
    char* end = std::to_chars(buffer + prefix_length, buffer + prefix_length + 11, counter).ptr;
    *end = '\0';
    // The counter wraps rather than overflow; a name still fits its field.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
    return static_cast<int32_t>(end - buffer);
  }
  return 0;
}

}  // extern "C"
