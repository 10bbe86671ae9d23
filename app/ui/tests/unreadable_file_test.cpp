// Files that cannot be read as a sketch: each is refused with a word, and no other
// window changes.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <filesystem>
#include <random>

#include "app/model/raw_deflate.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

constexpr const char* kInvalid = "File invalid.  Contents could not be restored.";

std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(generator());
  return bytes;
}

std::vector<std::uint8_t> concatenated(std::vector<std::uint8_t> head,
                                       const std::vector<std::uint8_t>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

struct Damage {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

class UnreadableFileTest : public FileCommandTest {
 protected:
  // A saved sketch with two areas, still open, maximised and active.
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    other = active();
    drawSquare(other, 0, 10, "GLA1", "First Floor");
    drawSquare(other, 20, 12, "GAR", "Garage");
    saves.push_back((root / "house").string());
    frame->mnuSaveClick();
    saved = vstream::loadFile(root / "house.VN2");
    const std::optional<std::vector<std::uint8_t>> inflated = InflateRaw(saved);
    ASSERT_TRUE(inflated);
    plain = *inflated;
    ASSERT_TRUE(other->Window()->isMaximized());
  }

  std::vector<Damage> damages() const {
    // The second half of the body overwritten, deflated again as the program would.
    std::vector<std::uint8_t> damagedBody = plain;
    std::fill(damagedBody.begin() + static_cast<std::ptrdiff_t>(damagedBody.size() / 2),
              damagedBody.end(), 0xEE);
    const std::vector<std::uint8_t> garbage = randomBytes(400, 7);
    return {{"empty", {}},
            {"random bytes", randomBytes(900, 1)},
            {"cut deflated",
             {saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(saved.size() / 2)}},
            {"cut plain",
             {plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 2)}},
            {"cut in the header", {plain.begin(), plain.begin() + 20}},
            {"garbage after a valid start",
             concatenated(
                 {plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 3)},
                 garbage)},
            {"damaged inflated body", DeflateRaw(damagedBody)}};
  }

  std::filesystem::path write(const Damage& damage) const {
    const std::filesystem::path file = root / "damaged.VN2";
    vstream::saveAtomically(file, damage.bytes);
    return file;
  }

  void expectRefused(const std::vector<std::string>& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(frame->Windows().SketchForms(), std::vector<TSketchForm*>{other});
    EXPECT_EQ(active(), other);
    EXPECT_TRUE(other->Window()->isMaximized());
    EXPECT_EQ(sketchOf(other).CurrentPage->AreaList.Areas().size(), 2u);
    boxes.clear();
  }

  TSketchForm* other = nullptr;
  std::vector<std::uint8_t> saved, plain;
};

TEST_F(UnreadableFileTest, FileOpenRefusesEachDamagedFileAndLeavesTheOtherWindowMaximised) {
  for (const Damage& damage : damages()) {
    opens.push_back({write(damage).string()});
    frame->mnuOpenClick();
    QApplication::processEvents();
    expectRefused({kInvalid}, damage.what);
  }
}

TEST_F(UnreadableFileTest, TheCommandLineRefusesEachDamagedFile) {
  for (const Damage& damage : damages()) {
    const std::string file = write(damage).string();
    program.reset();
    boxes.clear();
    startWith({file});
    SCOPED_TRACE(damage.what);
    EXPECT_EQ(boxes, std::vector<std::string>{kInvalid});
    EXPECT_TRUE(frame->Windows().SketchForms().empty());
  }
}

// A folder is no sketch: opening one gives the reason, never an empty window of its name.
TEST_F(UnreadableFileTest, AFolderNamedLikeASketchIsRefusedWithTheReason) {
  const std::filesystem::path folder = root / "x.VN2";
  std::filesystem::create_directory(folder);
  const std::string reason = "Cannot open file \"" + folder.string() + "\". Is a directory";
  opens.push_back({folder.string()});
  frame->mnuOpenClick();
  QApplication::processEvents();
  expectRefused({reason}, "File, Open");

  program.reset();
  boxes.clear();
  startWith({folder.string()});
  EXPECT_EQ(boxes, std::vector<std::string>{reason});
  EXPECT_TRUE(frame->Windows().SketchForms().empty());
}

}  // namespace
}  // namespace vorn
