#pragma once
// The converter as the program reaches it: the built module registered with a store
// of the test's own, its classes created by identifier. Each test gets a scratch
// folder for its files.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "handheld/pvfiles.h"
#include "platform/settings/registry_store.h"
#include "platform/win/tests/scoped_environment.h"

namespace pvfiles::testing {

class ServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static int RunTool(const std::string& arguments);
  static settings::RegistryTree Classes();
  // Null when creation fails (the test then fails).
  static IPVNFileConvert* NewFileConvert();
  static IPVNObjConv* NewObjConv();
  // The module's DllCanUnloadNow.
  static HRESULT CanUnloadNow();

  std::filesystem::path File(const std::string& name) const { return scratch_ / name; }
  static std::u16string Wide(const std::filesystem::path& path);

  static std::filesystem::path root_;
  static std::optional<ScopedEnvironment> configHome_, dataHome_;
  std::filesystem::path scratch_;
};

}  // namespace pvfiles::testing
