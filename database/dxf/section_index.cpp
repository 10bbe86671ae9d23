// The one pass over a file under import that notes where its sections start.

#include "database/dxf/section_index.h"

#include "database/dxf/dxf_io.h"

#include <cstring>

namespace kv::dxf {

namespace {

// Head of this thread's chain of living indexes, linked through outer_.
thread_local const SectionIndex* innermost = nullptr;

// Drawings have at most seven sections.
constexpr size_t kMostSections = 64;

}  // namespace

SectionIndex::SectionIndex(FILE* file) : file_(file), outer_(innermost) {
  innermost = this;
  if (!file || kv_dxf_bof(file) != 0) return;
  int32_t code = -1;
  char value[kValueSize];
  bool after_section = false;
  while (kv_dxfi_read_grpval(file, &code, value) == 0) {
    if (after_section && code == 2 && complete_) {
      // The 65th section finds 64 stored and clears complete_, after which no more are stored. The
      // loop still runs to the end for any_ and open_.
      complete_ = sections_.size() < kMostSections;
      if (complete_) sections_.push_back({value, ftello(file)});
    }
    after_section = code == 0 && std::strcmp(value, "SECTION") == 0;
    if (after_section) any_ = open_ = true;
    if (code == 0 && std::strcmp(value, "ENDSEC") == 0) open_ = false;
  }
}

// This restores the previous head, so indexes must end in reverse order of their creation, as
// nested locals do.
SectionIndex::~SectionIndex() { innermost = outer_; }

const SectionIndex* SectionIndex::of(FILE* file) {
  for (const SectionIndex* index = innermost; index; index = index->outer_)
    if (index->file_ == file) return index->complete_ ? index : nullptr;
  return nullptr;
}

int32_t SectionIndex::seek(std::string_view name, bool exact) const {
  // The first match in file order wins, even if its seek fails.
  for (const Section& section : sections_)
    if (exact ? section.name == name : section.name.starts_with(name))
      return fseeko(file_, section.after_name, SEEK_SET) == 0 ? 0 : 1;
  kv_dxf_eof(file_);
  return 2;
}

}  // namespace kv::dxf
