// Damaged and hostile definition files: every cut of the program's table, random
// bytes and claims of sizes the file does not have. Nothing crashes, hangs or reads
// beyond its buffers (the sanitizers watch), and what was loaded stays.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "handheld/definitions/area_definition_store.h"
#include "handheld/definitions/text_library.h"
#include "handheld/file/tests/pvn_test_support.h"
#include "platform/settings/locations.h"

namespace pvfiles {
namespace {

using testing::Ints;
using testing::Join;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

class HostileDefinitionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::overrideLocations(folder_.Path());
    std::filesystem::create_directories(settings::dataFolder());
    program_ = ReadBytes(VORN_SOURCE_DIR "/app/model/code_table/tests/data/vnwdda1.dat");
    WriteBytes(Table(), program_);
    store_.emplace();  // names its files in the folder set above
    ASSERT_TRUE(store_->LoadAreaCodeTable());
    ASSERT_TRUE(store_->LoadAllLevels());
    categories_ = store_->Table().Children.size();
    definitions_ = store_->Definitions().Count();
    store_->SaveAreaDefines();
    library_.FileName.AssignText(testing::WideName(folder_.File("texts.lib")).c_str());
    library_.Texts.AddTail(NewWideCopy(u"kept"), 0);
  }
  void TearDown() override { settings::overrideLocations(std::nullopt); }

  std::filesystem::path Table() const { return settings::dataFolder() / "VNWDDA1.DAT"; }
  std::filesystem::path AreaDefines() const { return settings::dataFolder() / "AreaDefines.dat"; }

  // Loads each file as it stands; the store and library keep what they had.
  void LoadAllAndExpectKept() {
    EXPECT_FALSE(store_->LoadAreaCodeTable());
    EXPECT_EQ(store_->Table().Children.size(), categories_);
    store_->LoadAreaDefines(false);
    EXPECT_EQ(store_->Definitions().Count(), definitions_);
    library_.LoadTextLibrary(false);
    ASSERT_EQ(library_.Texts.Count(), 1u);
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(library_.Texts.First())), u"kept");
  }
  void WriteAll(const std::vector<uint8_t>& bytes) {
    WriteBytes(Table(), bytes);
    WriteBytes(AreaDefines(), bytes);
    WriteBytes(folder_.File("texts.lib"), bytes);
  }

  ScratchFolder folder_;
  std::vector<uint8_t> program_;
  std::optional<AreaDefinitionStore> store_;
  TextLibrary library_;
  std::size_t categories_ = 0;
  uint32_t definitions_ = 0;
};

TEST_F(HostileDefinitionFiles, CutsOfTheTable) {
  // Every cut through the header and the first records, then cuts at a stride that
  // lands at every offset of a record in turn (7 and the record sizes share no factor).
  for (std::size_t length = 0; length < program_.size(); length += length < 400 ? 1 : 7) {
    SCOPED_TRACE(length);
    WriteBytes(Table(), std::vector<uint8_t>(program_.begin(),
                                             program_.begin() + static_cast<long>(length)));
    EXPECT_FALSE(store_->LoadAreaCodeTable());
    EXPECT_EQ(store_->Table().Children.size(), categories_);
  }
}

TEST_F(HostileDefinitionFiles, CutsOfTheOtherFiles) {
  const auto defines = ReadBytes(AreaDefines());
  for (std::size_t length = 0; length < defines.size(); length += 37) {
    WriteBytes(AreaDefines(),
               std::vector<uint8_t>(defines.begin(), defines.begin() + static_cast<long>(length)));
    store_->LoadAreaDefines(false);
    EXPECT_EQ(store_->Definitions().Count(), definitions_) << length;
  }
  const auto texts = Join({Ints({1, 2, 2, 3}), {'a', 0, 'b', 0, 'c', 0}, Ints({2, 1}), {'d', 0}});
  for (std::size_t length = 0; length < texts.size(); ++length) {
    WriteBytes(folder_.File("texts.lib"),
               std::vector<uint8_t>(texts.begin(), texts.begin() + static_cast<long>(length)));
    library_.LoadTextLibrary(false);
    EXPECT_EQ(library_.Texts.Count(), 1u) << length;
  }
}

TEST_F(HostileDefinitionFiles, ClaimsBeyondTheFile) {
  const std::vector<std::vector<uint8_t>> files = {
      Ints({1, 448, 0x7FFFFFFF}),                             // a count no file holds
      Join({Ints({1, 1}), Ints({2, 0x7FFFFFFF}), {'a', 0}}),  // characters beyond the bytes left
      Join({Ints({1, 1}),
            Ints({0x40000000, 4}),
            {'a', 0}}),                               // a size whose product overflows 32 bits
      Join({Ints({1, 1}), Ints({-2, 4}), {'a', 0}}),  // a negative size
      Join({Ints({1, 0x7FFFFFFF}), Ints({2, 1}), {'a', 0}}),  // more entries than the file has
  };
  for (const auto& file : files) {
    WriteAll(file);
    LoadAllAndExpectKept();
  }
}

TEST_F(HostileDefinitionFiles, NestingBeyondTheBound) {
  // A table header with Flags 0, then records that each open a child list forever.
  std::vector<uint8_t> file(54, 0);
  file[17] = 4;
  file.push_back(1);
  for (int level = 0; level < 5000; ++level) {
    file.insert(file.end(), {6, 0});
    file.insert(file.end(), 109 + 1 + 2, 0);
    file.push_back(1);
  }
  WriteBytes(Table(), file);
  EXPECT_FALSE(store_->LoadAreaCodeTable());
  EXPECT_EQ(store_->Table().Children.size(), categories_);
}

TEST_F(HostileDefinitionFiles, RandomBytes) {
  std::mt19937 random(80);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes(random() % 700);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    // Valid headers now and then, so the readers get past them.
    if (round % 3 == 1 && bytes.size() >= 12) {
      const auto header =
          round % 2 ? Ints({1, 448}) : Ints({1, static_cast<int32_t>(random() % 4)});
      std::copy(header.begin(), header.end(), bytes.begin());
    }
    if (round % 3 == 2 && bytes.size() > 60)
      std::copy(program_.begin(), program_.begin() + 54, bytes.begin());
    WriteAll(bytes);
    store_->LoadAreaCodeTable();
    store_->LoadAreaDefines(false);
    library_.LoadTextLibrary(false);
  }
  // Whatever random files were taken, the program's table reads again.
  WriteBytes(Table(), program_);
  EXPECT_TRUE(store_->LoadAreaCodeTable());
  EXPECT_EQ(store_->Table().Children.size(), categories_);
}

}  // namespace
}  // namespace pvfiles
