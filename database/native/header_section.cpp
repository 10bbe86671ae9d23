// The identification record that opens every native drawing file, and the
// header section of system variables.

#include "database/drawing/record_forms.h"
#include "database/kvstore.h"
#include "database/native/store_io.h"

#include <cstring>

namespace {

constexpr std::size_t kIdentificationSize = 68;
constexpr int32_t kVersion = 60;
constexpr char kFileText[32] = "KV-CAD DBASE";
// The maker's notice: at most 31 characters, the same in every file.
constexpr char kNotice[32] = "Vorn drawing engine";

}  // namespace

extern "C" {

int32_t kv_write_version_control(FILE* stream) {
  if (!stream) return 0;
  return kv::store::writeForm<kIdentificationSize>(stream, [](kv::FormWriter& w) {
    w.text(kFileText);
    w.text(kNotice);
    w.i32(kVersion);
  });
}

int32_t kv_read_version_control(FILE* stream) {
  if (!stream) return 0;
  char text[32];
  char notice[32];
  int32_t version = 0;
  const bool read = kv::store::readForm<kIdentificationSize>(stream, [&](kv::FormReader& r) {
    r.text(text);
    r.text(notice);
    r.i32(version);
  });
  if (!read || std::strcmp(text, kFileText) != 0 || std::strcmp(notice, kNotice) != 0) return 0;
  return version;
}

int32_t kv_write_header_tbl(FILE* stream, const header* record) {
  if (!stream || !record) return 0;
  std::array<uint8_t, KV_HEADER_FORM_SIZE> form;
  kv::writeHeaderForm(*record, form);
  return kv::store::writeTag(stream, KVSTORE_HEADER, 0) &&
         kv::store::writeBytes(stream, form.data(), form.size()) &&
         kv::store::writeTag(stream, KVSTORE_END, 0);
}

// The header is read whole before it replaces the database's, so a short or
// broken one changes nothing.
int32_t kv_read_header_tbl(FILE* stream, header* record) {
  if (!stream || !record) return 0;
  std::array<uint8_t, KV_HEADER_FORM_SIZE> form;
  if (!kv::store::readBytes(stream, form.data(), form.size())) return 0;
  header read = *record;
  if (!kv::readHeaderForm(form, read)) return 0;
  *record = read;
  return 1;
}

}  // extern "C"
