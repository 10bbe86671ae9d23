#pragma once
// The started program with the handheld converter registered in the test's own store.

#include <filesystem>
#include <functional>
#include <optional>

#include "app/handheld/handheld_converter.h"
#include "app/handheld/tests/test_registration.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {

// The handheld converter registered in the store of the test's folder, for as long as
// this lives. The converter keeps its own settings; they go into that folder too.
class ConverterRegistration {
 public:
  explicit ConverterRegistration(const std::filesystem::path& root)
      : configHome_("XDG_CONFIG_HOME", root / "xdg_config"),
        dataHome_("XDG_DATA_HOME", root / "xdg_data") {
    RegisterInTestStore(root / "xdg_config", PVFILES_MODULE);
  }

 private:
  ScopedEnvironment configHome_, dataHome_;
};

class HandheldProgramTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    registration.emplace(root);
  }
  void TearDown() override {
    registration.reset();
    FileCommandTest::TearDown();
  }
  std::string file(const char* name) const { return (root / name).string(); }

  // A handheld file of the converter's own making: global data for the pages, then what
  // `records` adds.
  void writePvn(const std::string& name, std::int32_t pages,
                const std::function<void(IPVNFileConvert&)>& records = {}) {
    HandheldConverter converter;
    ASSERT_NE(converter.File, nullptr);
    const _COM_GLOBAL_DATA global{pages, 0, 0};
    converter.File->AddGlobalData(&global);
    if (records) records(*converter.File);
    std::int32_t success = 0;
    converter.File->WriteFile(FileNameText(name).c_str(), &success);
    ASSERT_EQ(success, 1);
  }

  std::optional<ConverterRegistration> registration;
};

}  // namespace vorn
