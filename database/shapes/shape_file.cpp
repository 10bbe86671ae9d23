// Loading a compiled shape file: a sequence of shape definitions, each a zero
// marker, the code, a 32-byte name, five parameters, the opcode count, a
// factor and the opcode records, all little-endian.

#include "database/kvshape.h"
#include "database/shapes/shape_records.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "kernel/support/record_alloc.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char kMalformed[] = "Font or Shape File Not defined properly.";
constexpr int kNameBytes = 32;

enum class Step { Entered, EndOfFile, Malformed, OutOfMemory };

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ShapeListPurger {
  void operator()(list_hdr* list) const { kv::purgeShapeList(list); }
};
using ShapeList = std::unique_ptr<list_hdr, ShapeListPurger>;

class Reader {
 public:
  explicit Reader(std::FILE* file) : file_(file) {}

  bool bytes(void* buffer, std::size_t n) { return std::fread(buffer, 1, n, file_) == n; }

  bool int16(int16_t& value) {
    unsigned char b[2];
    if (!bytes(b, 2)) return false;
    value = static_cast<int16_t>(b[0] | (b[1] << 8));
    return true;
  }

  bool real(double& value) {
    unsigned char b[8];
    if (!bytes(b, 8)) return false;
    uint64_t bits = 0;
    for (int k = 7; k >= 0; --k) bits = (bits << 8) | b[k];
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }

 private:
  std::FILE* file_;
};

// The opcode records that follow a header, appended to the list.
Step readOpcodes(Reader& in, int16_t count, list_hdr* list) {
  for (int16_t k = 0; k < count; ++k) {
    int16_t opcode;
    if (!in.int16(opcode)) return Step::Malformed;
    kv::ShapeOpcode op;
    if (!kv::shapeOpcode(opcode, op)) continue;
    unsigned char operands[8];
    if (!in.bytes(operands, static_cast<std::size_t>(op.operands))) return Step::Malformed;
    void* record = nullptr;
    if (op.kind != 0) {
      record = kv_create_shape_type(op.kind);
      if (!record) return Step::OutOfMemory;
      std::memcpy(record, operands, static_cast<std::size_t>(op.operands));
    }
    ll_add_list_item(list, LL_TAIL, record, opcode);
  }
  return Step::Entered;
}

// Puts a whole definition into its slots, freeing what held them.
void enter(int16_t code, const char* name, ShapeList shape, list_hdr** shapes, char** names) {
  kv::purgeShapeList(shapes[code]);
  shapes[code] = shape.release();
  kv::freeRecord(names[code]);
  const int32_t length = static_cast<int32_t>(strnlen(name, kNameBytes - 1));
  names[code] = kv_create_char_array(length);
  if (names[code]) kv_strcpy(names[code], length + 1, name);
}

// One definition after its marker. It enters the tables only when it was read
// whole: a definition cut short or naming a code outside the tables makes the
// file malformed.
Step readDefinition(Reader& in, list_hdr** shapes, char** names) {
  int16_t code;
  char name[kNameBytes];
  shape_header fields{};
  int16_t count;
  if (!in.int16(code) || code < 0 || code >= KV_SHAPE_CODES || !in.bytes(name, kNameBytes) ||
      !in.int16(fields.param1) || !in.int16(fields.param2) || !in.int16(fields.param3) ||
      !in.int16(fields.param4) || !in.int16(fields.param5) || !in.int16(count) ||
      !in.real(fields.factor))
    return Step::Malformed;
  fields.code = code;
  ShapeList shape(ll_create_list());
  if (!shape) return Step::OutOfMemory;
  auto* head = static_cast<shape_header*>(kv_create_shape_type(SHAPE_HEADER_KIND));
  if (!head) return Step::OutOfMemory;
  *head = fields;
  ll_add_list_item(shape.get(), LL_TAIL, head, 0);
  const Step step = readOpcodes(in, count, shape.get());
  if (step != Step::Entered) return step;
  name[kNameBytes - 1] = '\0';
  enter(code, name, std::move(shape), shapes, names);
  return Step::Entered;
}

Step readNext(Reader& in, bool any_read, list_hdr** shapes, char** names) {
  int16_t marker;
  if (!in.int16(marker)) return any_read ? Step::EndOfFile : Step::Malformed;
  if (marker != 0) return Step::Malformed;
  return readDefinition(in, shapes, names);
}

}  // namespace

extern "C" {

int32_t kv_get_shape_table(const char* file_name, list_hdr** shapes, char** names, int32_t) {
  for (int slot = 0; slot < KV_SHAPE_CODES; ++slot) {
    shapes[slot] = nullptr;
    names[slot] = nullptr;
  }
  std::unique_ptr<std::FILE, FileCloser> file(file_name ? std::fopen(file_name, "rb") : nullptr);
  if (!file) return 1;
  Reader in(file.get());
  for (bool any_read = false;; any_read = true) {
    switch (readNext(in, any_read, shapes, names)) {
      case Step::Entered: continue;
      case Step::EndOfFile: return 0;
      case Step::OutOfMemory: return -1;
      case Step::Malformed: MessageBoxA(GetFocus(), kMalformed, "KV-CAD Message", MB_OK); return -1;
    }
  }
}

}  // extern "C"
