/*
 * Exercises the engine's file calls on a real file: open, write, flush, close, seek and read, and
 * the results they give on failure. Each test gets a path in the temporary folder that carries its
 * own name, and the file is removed before and after it. Within a test the steps depend on one
 * another, since the file position and the bytes already written carry over.
 */
#include "kernel/kvlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path =
        fs::temp_directory_path() /
        ("kvfiles_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A file left by an aborted run would let the "rt" open succeed where a failure is expected.
    fs::remove(path);
  }
  void TearDown() override { fs::remove(path); }
  fs::path path;
};

TEST_F(FilesTest, WriteSeekReadRoundTrip) {
  FILE* out = kv_open_file(path.c_str(), "wt");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(kv_write_file(out, "0123456789", 10), 10);
  EXPECT_EQ(kv_flush_file(out), 0);
  EXPECT_EQ(kv_close_file(out), 0);
  EXPECT_EQ(fs::file_size(path), 10u);

  FILE* in = kv_open_file(path.c_str(), "r+b");
  ASSERT_NE(in, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(kv_seek_file(in, 4, 0), 0);
  EXPECT_EQ(kv_read_file(in, buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "456");
  // The read of bytes 4 to 6 left the position at 7; one further is 8, hence "89".
  EXPECT_EQ(kv_seek_file(in, 1, 1), 0);
  EXPECT_EQ(kv_read_file(in, buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "89");
  // Three back from the end of 10 is 7, so "AB" replaces bytes 7 and 8.
  EXPECT_EQ(kv_seek_file(in, -3, 2), 0);
  EXPECT_EQ(kv_write_file(in, "AB", 2), 2);  // a seek between reading and writing is all it takes
  EXPECT_EQ(kv_seek_file(in, 0, 0), 0);
  EXPECT_EQ(kv_read_file(in, buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), "0123456A");
  EXPECT_EQ(kv_read_file(in, buffer, 8), 0);  // only two bytes left: the block is not whole
  EXPECT_EQ(kv_close_file(in), 0);
}

TEST_F(FilesTest, FailuresArePassedOn) {
  EXPECT_EQ(kv_open_file(path.c_str(), "rt"), nullptr);
  EXPECT_EQ(kv_open_file((path / "sub").c_str(), "w"), nullptr);

  // Append mode creates the missing file, which the "rb" open below relies on.
  FILE* in = kv_open_file(path.c_str(), "a+t");
  ASSERT_NE(in, nullptr);
  char byte;
  EXPECT_EQ(kv_read_file(in, &byte, 1), 0);
  EXPECT_EQ(kv_seek_file(in, -5, 0), -1);
  EXPECT_EQ(kv_close_file(in), 0);

  FILE* readOnly = kv_open_file(path.c_str(), "rb");
  ASSERT_NE(readOnly, nullptr);
  EXPECT_EQ(kv_write_file(readOnly, "x", 1), 0);
  EXPECT_EQ(kv_flush_file(readOnly), -1);  // the failed write set the error indicator
  EXPECT_EQ(kv_close_file(readOnly), 0);
}

}  // namespace
