// Saving puts a new file in place only when every write succeeded; a save
// that fails part-way leaves the old file and no temporary beside it.

#include "database/native/tests/sample_drawing.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes beyond the limit fail (EFBIG) while the guard lives.
class FileSizeLimit {
 public:
  // The signal has to be ignored before the limit drops, because SIGXFSZ ends the process by
  // default. Only the soft limit is lowered, so that the destructor may raise it again.
  explicit FileSizeLimit(rlim_t bytes) {
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse, so the signal stays ignored for as long as the low limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

// Each test starts with a target of 100 bytes of 0xAB, which no saved drawing could be mistaken
// for.
class AtomicSave : public ::testing::Test {
 protected:
  void SetUp() override { writeFile(target, old_bytes); }
  // The second check is what finds a forgotten temporary: the folder may hold nothing but the
  // target.
  void expectOldFileAlone() {
    EXPECT_EQ(fileBytes(target), old_bytes);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"plan.kvs"});
  }

  TempFolder folder;
  std::filesystem::path target = folder / "plan.kvs";
  const Bytes old_bytes = Bytes(100, 0xAB);
  SampleDrawing sample;
};

TEST_F(AtomicSave, WholeFileSaveReplacesTarget) {
  ASSERT_EQ(kv_write_kvstore(target.c_str(), sample.context), 1);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"plan.kvs"});
  // A complete drawing is longer than the old 100 bytes, so the size alone shows that the target
  // was replaced.
  EXPECT_EQ(fileBytes(target).size() > old_bytes.size(), true);
}

TEST_F(AtomicSave, DrawingWithoutBlocksOrEntitiesIsWrittenWhole) {
  data_area* db = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = db;
  ASSERT_EQ(kv_write_kvstore(target.c_str(), context), 1);
  data_area* fresh = kv_create_data_area();
  scrn_glb* read_context = kv_create_scrn_glb();
  EXPECT_EQ(kv_read_kvstore(target.c_str(), fresh, read_context), KVSTORE_READ);
  const Bytes tail = fileBytes(target);
  const Bytes screen_end = {0x2E, 0x23, 0, 0, 0, 0, 0, 0};  // 9006, 0
  // Comparing from the back checks the last eight bytes: the code 9006, which is 0x232E and so
  // stored as 2E 23, and a zero word. A file cut short would lack them.
  EXPECT_TRUE(std::equal(screen_end.rbegin(), screen_end.rend(), tail.rbegin()));
  for (scrn_glb* c : {context, read_context}) kv_purge_scrn_glb(c);
  for (data_area* d : {db, fresh}) kv_purge_data_area(d);
}

TEST_F(AtomicSave, FailingWholeFileSaveLeavesOldFile) {
  {
    // The limit lies well above the old 100 bytes, so the save starts normally and fails part-way.
    // The inner block lifts the limit before the folder is examined.
    FileSizeLimit limit(3000);
    EXPECT_EQ(kv_write_kvstore(target.c_str(), sample.context), 0);
  }
  expectOldFileAlone();
}

// The main program's own sequence ignores the writers' results: the close
// catches the failure.
TEST_F(AtomicSave, FailingProgramSequenceLeavesOldFile) {
  {
    FileSizeLimit limit(3000);
    FILE* stream = kv_open_kvstore(target.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    kv_write_version_control(stream);
    kv_write_header_tbl(stream, sample.db->header);
    kv_write_tables(stream, sample.db);
    kv_write_blocks(stream, sample.db);
    kv_write_entities(stream, sample.db);
    kv_write_kvsg(stream, sample.context);
    // Closing commits the temporary, so this is the one result in the sequence that has to report
    // the failed writes.
    EXPECT_NE(kv_close_kvstore(stream), 0);
  }
  expectOldFileAlone();
}

// Root may write any file, so a file without a write permission bit stands for one the
// user may not write. A killed save's leftover is named as any save names it.
TEST_F(AtomicSave, ReadOnlyIsRefusedWhileModeLinkAndLeftoversAreHandled) {
  namespace fs = std::filesystem;
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_EQ(kv_write_kvstore(target.c_str(), sample.context), 0);
  expectOldFileAlone();
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read);

  const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(target, privateMode);
  const fs::path link = folder / "link.kvs";
  fs::create_symlink("plan.kvs", link);
  // The child exits at once and is waited for, which yields the id of a process that has ended.
  // The leftover below carries that id in its name.
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  // _exit skips the exit handlers and buffers the child inherited from the test program.
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  writeFile(folder / ("plan.kvs.tmp" + std::to_string(gone) + "-1").c_str(), old_bytes);
  // Saving through the link must replace the file it points to, keep the link itself and the
  // file's mode, and clear away the leftover.
  ASSERT_EQ(kv_write_kvstore(link.c_str(), sample.context), 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(target).permissions(), privateMode);
  EXPECT_GT(fileBytes(target).size(), old_bytes.size());
  std::vector<std::string> names = folder.names();
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"link.kvs", "plan.kvs"}));
}

TEST_F(AtomicSave, OpenArguments) {
  EXPECT_EQ(kv_open_kvstore(nullptr, "wb"), nullptr);
  EXPECT_EQ(kv_open_kvstore(target.c_str(), nullptr), nullptr);
  // The temporary cannot be created in a folder that does not exist, so the failure shows at
  // opening and not at closing.
  EXPECT_EQ(kv_open_kvstore((folder / "no/such/folder.kvs").c_str(), "wb"), nullptr);
  EXPECT_EQ(kv_close_kvstore(nullptr), 0);
  FILE* stream = kv_open_kvstore(target.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  // kv_dxf_close is an alias of kv_close_kvstore, so either may close a stream from
  // kv_open_kvstore. Closing a file opened for reading commits nothing.
  EXPECT_EQ(kv_dxf_close(stream), 0);
  expectOldFileAlone();
}

}  // namespace
