// The spare icon blocks, shared by every thread that frees or makes drawings.

#include "database/drawing/icon_block_spares.h"

#include <array>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Two icons: the blank page's and one more, for a sketch opened while another closes.
constexpr std::size_t kKept = 12;

class IconBlockSpares {
 public:
  // Keeps the block; gives back the one it takes the place of when there is no room, so
  // that no block is kept for ever.
  block_ent* keep(block_ent* block) {
    const std::lock_guard lock(mutex_);
    if (count_ < blocks_.size()) {
      blocks_[count_++] = block;
      return nullptr;
    }
    next_ = (next_ + 1) % blocks_.size();
    return std::exchange(blocks_[next_], block);
  }
  block_ent* take(const char* name) {
    const std::lock_guard lock(mutex_);
    for (std::size_t i = count_; i-- > 0;)
      if (std::strncmp(blocks_[i]->name, name, sizeof blocks_[i]->name) == 0) {
        block_ent* block = blocks_[i];
        blocks_[i] = blocks_[--count_];
        return block;
      }
    return nullptr;
  }

 private:
  std::mutex mutex_;
  std::array<block_ent*, kKept> blocks_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

constinit IconBlockSpares spares;

}  // namespace

namespace kv {

bool keepIconBlock(block_ent* block) {
  constexpr char kIcon[] = "ZIZEVORUD";
  if (!block || std::strncmp(block->layer, kIcon, sizeof block->layer) != 0 ||
      std::strncmp(block->name, kIcon, sizeof kIcon - 1) != 0)
    return false;
  kv_purge_block(spares.keep(block));
  return true;
}

block_ent* takeIconBlock(const char* name) { return spares.take(name); }

}  // namespace kv
