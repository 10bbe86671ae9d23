#pragma once
// The reader state of an entity whose groups nest (paths, edges, counted
// runs): a pair that ends a run can be handed back, so that the reader of the
// enclosing level reads it again instead of losing it.

#include "database/dxf/dxf_io.h"

#include <string>
#include <utility>
#include <vector>

namespace kv::dxf {

class PairCursor {
 public:
  PairCursor(FILE* file, int32_t* code, char* value) : file_(file), code_(code), value_(value) {}

  // The next pair, or the last one handed back; false at the end of the file.
  bool next() {
    if (!held_.empty()) {
      *code_ = held_.back().first;
      kv_strcpy(value_, kValueSize, held_.back().second.c_str());
      held_.pop_back();
      return true;
    }
    if (ended_) return false;
    ended_ = kv_dxfi_read_grpval(file_, code_, value_) != 0;
    return !ended_;
  }

  // The current pair is read again by the next call of next().
  void handBack() { handBack(*code_, value_); }
  // Pairs handed back are read again last one first.
  void handBack(int32_t code, const char* value) { held_.emplace_back(code, value); }

  int32_t code() const { return *code_; }
  const char* value() const { return value_; }
  bool fileEnded() const { return ended_; }
  // A group 0 ends the entity at every level of it.
  bool entityEnded() const { return ended_ || *code_ == 0; }

  // Reads the next pair and keeps it when its code is the one asked for;
  // otherwise hands it back. False also at the end of the entity.
  bool nextIs(int32_t code) {
    if (!next()) return false;
    if (*code_ == code) return true;
    handBack();
    return false;
  }

 private:
  FILE* file_;
  int32_t* code_;
  char* value_;
  bool ended_ = false;
  std::vector<std::pair<int32_t, std::string>> held_;
};

}  // namespace kv::dxf
