// DXF files: opening, positioning, and the one pair reader and one
// text writer everything else goes through. A file opened for reading is read
// from disk, rewound by the section readers again and again; a file whose
// texts need turning into the engine's code page is turned as it is read.
// One opened for writing is the native file's temporary beside its target,
// renamed over it by kv_dxf_close.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/dxf/text_encoding.h"
#include "database/dxf/turned_file.h"
#include "database/kvstore.h"

#include <cstring>

namespace {

FILE* openForReading(const char* name) {
  FILE* file = fopen(name, "rb");
  if (!file) return nullptr;
  const bool utf8 = kv::dxf::holdsUtf8(file);
  if (ferror(file) || fseek(file, 0, SEEK_SET) != 0) {
    fclose(file);
    return nullptr;
  }
  return utf8 ? kv::dxf::openTurned(file) : file;
}

// The text-mode letter of the open modes has no meaning here.
const char* openMode(int32_t mode) {
  switch (mode) {
    case 1: return "wb";
    case 2: return "ab";
    case 3: return "r+b";
    case 4: return "w+b";
    case 5: return "a+b";
    default: return nullptr;
  }
}

}  // namespace

void kv_dxfi_trim_line(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) text[--n] = '\0';
}

extern "C" {

FILE* kv_dxf_open(const char* name, int32_t mode) {
  FILE* file = nullptr;
  if (name) {
    try {
      file = mode == 0 ? openForReading(name)
                       : (openMode(mode) ? kv_open_kvstore(name, openMode(mode)) : nullptr);
    } catch (...) {
      file = nullptr;
    }
  }
  if (!file) kv_display_msg("NOFILE", 1, "kv_dxf_open");
  return file;
}

int32_t kv_dxf_bof(FILE* file) { return file ? fseek(file, 0, SEEK_SET) : 1; }

int32_t kv_dxf_eof(FILE* file) { return file ? fseek(file, 0, SEEK_END) : 1; }

int32_t kv_dxfi_read_grpval(FILE* file, int32_t* code, char* value) {
  using kv::dxf::kValueSize;
  if (!file || !kv::dxf::readLine(file, value, kValueSize)) return 1;
  *code = kv::dxf::toInt(value);
  return kv::dxf::readLine(file, value, kValueSize) ? 0 : 1;
}

int32_t kv_dxfo_put_grpval(FILE* file, int32_t code, const char* value) {
  if (!file) return 1;
  kv::dxf::Writer(file).text(code, value ? value : "");
  return 0;
}

}  // extern "C"
