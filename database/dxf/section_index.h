#pragma once
// Where the sections of a file under import start, found in one pass over its
// pairs, so that each section reader of the import seeks to its section
// instead of reading the file again from its start.

#include "database/kvdxf.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kv::dxf {

class SectionIndex {
 public:
  // Reads every pair of the file from its start. While the index lives, the
  // section finders of this thread seek in this file by it.
  explicit SectionIndex(FILE* file);
  ~SectionIndex();
  SectionIndex(const SectionIndex&) = delete;
  SectionIndex& operator=(const SectionIndex&) = delete;

  // A pair 0 "SECTION" was read.
  bool any() const { return any_; }
  // No pair 0 "ENDSEC" follows the last 0 "SECTION".
  bool cut() const { return open_; }

  // The index of the file, if one is alive on this thread and holds every
  // section of the file: a file of more sections than any drawing has is
  // read from its start each time, so that the index stays small.
  static const SectionIndex* of(FILE* file);
  // Moves the file to where a reader from its start stands after the name
  // pair of the first section so named, compared as findSection compares: 0
  // found, 1 failed seek, 2 no such section, the file then at its end.
  int32_t seek(std::string_view name, bool exact) const;

 private:
  struct Section {
    std::string name;
    off_t after_name;
  };
  FILE* file_;
  const SectionIndex* outer_;
  std::vector<Section> sections_;
  bool complete_ = true;
  bool any_ = false;
  bool open_ = false;
};

}  // namespace kv::dxf
