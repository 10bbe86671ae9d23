#pragma once
// Names of table records change in place only through the records' setters,
// which count every change, so that an index of a table's names can tell it
// has to look again.

#include <cstdint>

namespace kv {

// How many times a record's name has changed in place, in the whole process.
uint64_t renamedRecords();

// Counts a change of names made in place by other means than the setters.
void noteRenamedRecords();

// Copies the name into a record's 32-byte field, counting it when it differs.
void renameRecord(char (&field)[32], const char* name);

}  // namespace kv
