/*
 * Checks that opening a store with a null path gives null.
 */
#include "database/kvstore.h"

#include <gtest/gtest.h>

TEST(StoreFile, Placeholder) { EXPECT_EQ(kv_open_kvstore(nullptr, "rb"), nullptr); }
