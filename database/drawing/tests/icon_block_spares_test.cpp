// The icon blocks that freed drawings leave for the next icons.

#include "database/drawing/icon_block_spares.h"
#include "database/tests/database_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

block_ent* blockNamed(const char* name, const char* layer) {
  block_ent* block = kv_create_block_ent();
  kv_strcpy(block->name, sizeof block->name, name);
  kv_strcpy(block->layer, sizeof block->layer, layer);
  return block;
}

// Only the icon's blocks are kept, a dozen at most: more take the place of some kept
// before, which are freed.
TEST(IconBlockSpares, OnlyAFewOfTheIconsBlocksAreKept) {
  const char* names[] = {"ZIZEVORUD", "ZIZEVORUD_LEFT"};
  for (const char* name : names)
    while (block_ent* spare = kv::takeIconBlock(name)) kv_purge_block(spare);
  for (const auto& [name, layer] : {std::pair{"ZIZEVORUD", "0"}, std::pair{"CHAIR", "ZIZEVORUD"}}) {
    block_ent* block = blockNamed(name, layer);
    EXPECT_FALSE(kv::keepIconBlock(block)) << name << " on " << layer;
    kv_purge_block(block);
  }
  EXPECT_FALSE(kv::keepIconBlock(nullptr));
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(kv::keepIconBlock(blockNamed(names[i % 2], "ZIZEVORUD"))) << i;
  int kept = 0;
  for (const char* name : names)
    while (block_ent* spare = kv::takeIconBlock(name)) {
      EXPECT_STREQ(spare->name, name);
      kv_purge_block(spare);
      ++kept;
    }
  EXPECT_EQ(kept, 12);
}

}  // namespace
