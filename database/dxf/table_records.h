#pragma once
// The record loop every table reader runs.

#include "database/dxf/dxf_io.h"
#include "database/dxf/import_names.h"

#include <cstring>

namespace kv::dxf {

// Reads the records of one table whose first group 0 has just been read: each
// record is created "NONAME", takes its groups through store, and is finished
// into the list at the next group 0 naming the table's word, or at "ENDTAB".
// The end of the file drops the record in hand.
template <class Record, class Store, class Finish>
void readTableRecords(FILE* file, list_hdr* list, std::string_view word,
                      Record* (*create)(const char*), void (*purge)(Record*), Store store,
                      Finish finish) {
  if (!list) return;
  int32_t code = -1;
  char value[kValueSize];
  for (Record* record = create("NONAME"); record;) {
    if (kv_dxfi_read_grpval(file, &code, value) != 0) {
      purge(record);
      return;
    }
    if (code != 0) {
      store(*record, code, value);
      continue;
    }
    const bool next = startsWith(value, word);
    if (next || startsWith(value, "ENDTAB"))
      finish(*record);
    else
      purge(record);
    if (!next) return;
    record = create("NONAME");
  }
}

}  // namespace kv::dxf
