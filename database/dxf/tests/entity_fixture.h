#pragma once
// One entity read from group pairs by the dispatch, freed with the fixture,
// and the pairs a writer prints for it.

#include "database/dxf/tests/dxf_fixture.h"
#include "database/kvdata.h"

#include <string>
#include <vector>

namespace dxftest {

class ReadEntity {
 public:
  // The pairs of one entity; "0 EOF" is added after them.
  explicit ReadEntity(const std::string& text)
      : dxf_(text + pairs({"0", "EOF"})), record_(kv_create_entity()) {
    type_ = kv_dxfi_getnxt_entity(dxf_.get(), record_, &code_, value_);
  }
  ~ReadEntity() { kv_purge_entity(record_); }
  ReadEntity(const ReadEntity&) = delete;
  ReadEntity& operator=(const ReadEntity&) = delete;

  int32_t type() const { return type_; }
  entity* get() const { return record_; }
  template <class Record>
  Record& as() const {
    return *static_cast<Record*>(record_->geometry);
  }
  // The pair left current for the dispatch.
  int32_t code() const { return code_; }
  std::string value() const { return value_; }
  // The next entity of the same file.
  int32_t readNext(entity* record) {
    return kv_dxfi_getnxt_entity(dxf_.get(), record, &code_, value_);
  }

 private:
  OpenDxf dxf_;
  entity* record_;
  int32_t code_ = -1;
  char value_[256] = "";
  int32_t type_ = 0;
};

// A writer's output as its lines, without line ends.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    result.push_back(text.substr(start, end - start));
  return result;
}

// The values written under a group code, in order.
inline std::vector<std::string> groupValues(const std::string& text, const std::string& code) {
  const std::vector<std::string> all = lines(text);
  std::vector<std::string> values;
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    std::string written_code = all[i];
    written_code.erase(0, written_code.find_first_not_of(' '));
    if (written_code == code) values.push_back(all[i + 1]);
  }
  return values;
}

inline std::string written(entity* record) {
  return printed([record](FILE* file) { kv_dxfo_put_entity(file, record); });
}

}  // namespace dxftest
