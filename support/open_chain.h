#pragma once
// The records a recursive walk has opened, innermost first, each link living
// on the stack of the call that opened it, so that a record reached again
// through itself (a block inserting itself) is not opened twice.

namespace vorn {

template <class Record>
struct OpenChain {
  const Record* record;
  const OpenChain* enclosing;
};

template <class Record>
bool isOpen(const Record* record, const OpenChain<Record>* open) {
  for (; open; open = open->enclosing)
    if (open->record == record) return true;
  return false;
}

}  // namespace vorn
