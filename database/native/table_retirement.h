#pragma once
// Table records that a file's records replace. A screen context's slots may
// point at a replaced record, so whoever holds the context points them at the
// replacement before the replaced record is freed.

#include "database/kvscreen.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace kv::store {

class Retirements {
 public:
  Retirements() = default;
  Retirements(const Retirements&) = delete;
  Retirements& operator=(const Retirements&) = delete;
  ~Retirements();

  void add(void* replaced, void* replacement, std::function<void()> purge);
  // Points the context's slots that hold a replaced record at its replacement.
  void repoint(scrn_glb& context) const;

 private:
  struct Retired {
    void* replaced;
    void* replacement;
    std::function<void()> purge;
  };
  std::vector<Retired> retired_;
};

// Reads a tables section whose opening tag has been read; replaced records
// are handed to the retirements. 0 read, 1 error.
int32_t readTables(std::FILE* stream, data_area& database, Retirements& retirements);

}  // namespace kv::store
