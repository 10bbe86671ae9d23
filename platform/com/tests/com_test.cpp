// The runtime against a hermetic store: classes are found only through their keys,
// and every way creation can fail gives a code, never a crash.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/com/com.h"
#include "platform/com/tests/test_counter.h"
#include "platform/settings/registry_store.h"
#include "platform/win/tests/scoped_environment.h"

namespace {

// Each test gets its own folder, named by process and test, so parallel runs do not share keys.
// SetUp clears leftovers before the variable points there.
class ComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("com_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    // The server's own copy of the store reads the same variable.
    configHome_.emplace("XDG_CONFIG_HOME", root_);
  }
  void TearDown() override {
    configHome_.reset();
    std::filesystem::remove_all(root_);
  }

  // The caller quotes paths inside the arguments. Zero means the tool ran and succeeded; a shell
  // that cannot start it gives another value too.
  static int runTool(const std::string& arguments) {
    return std::system(("\"" REGSVR_TOOL "\" " + arguments + " >/dev/null 2>&1").c_str());
  }
  // A new store is opened for each call, since the tool changes the keys from another process.
  static settings::RegistryTree classes() {
    return *settings::RegistryStore(settings::Hive::ClassesRoot).read();
  }
  // Writes just the library's path, so a test can point the class at a file that is no working
  // server.
  static void registerPath(const std::string& path) {
    settings::RegistryStore(settings::Hive::ClassesRoot).update([&](settings::RegistryTree& tree) {
      tree.setValue("CLSID\\" + com::guidText(CLSID_TestCounter) + "\\InprocServer32", "", path);
    });
  }

  std::filesystem::path root_;
  std::optional<ScopedEnvironment> configHome_;
};

TEST(ComGuid, TextIsBracedUpperCaseHexadecimal) {
  // The first two bytes of the array, 93 and D8, form the fourth group, and the other six form the
  // last.
  const GUID guid = {0x15C9C707, 0x549D, 0x4A1A, {0x93, 0xD8, 0x7F, 0x94, 0x03, 0x73, 0x38, 0x27}};
  EXPECT_EQ(com::guidText(guid), "{15C9C707-549D-4A1A-93D8-7F9403733827}");
}

TEST(ComAllocator, BlocksPassBetweenModules) {
  auto* block = static_cast<char*>(CoTaskMemAlloc(16));
  ASSERT_NE(block, nullptr);
  // Twelve bytes are the eleven characters and the terminating zero that the comparison needs.
  std::memcpy(block, "handed over", 12);
  EXPECT_STREQ(block, "handed over");
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
  // A request for zero bytes must still give a block, where malloc would be free to return null.
  void* empty = CoTaskMemAlloc(0);
  EXPECT_NE(empty, nullptr);
  CoTaskMemFree(empty);
}

TEST_F(ComTest, FailuresGiveCodes) {
  // Starts as a non-null value, so the checks below prove that a failure clears the pointer.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
      REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);

  // The failures move one step further each time: no key, then a key whose file is missing, then a
  // library that loads without an entry point.
  registerPath((root_ / "missing.so").string());
  EXPECT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
      E_MODULE_NOT_FOUND);
  EXPECT_EQ(object, nullptr);

  registerPath(EMPTY_LIBRARY);
  EXPECT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
      E_PROC_NOT_FOUND);
  EXPECT_EQ(object, nullptr);
  // The key still names the empty library, so this code shows that the null pointer is noticed
  // before the entry point is looked for.
  EXPECT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
      E_POINTER);
}

TEST_F(ComTest, ToolRegistersAndCreationGoesThroughTheFactory) {
  ASSERT_EQ(runTool("\"" TEST_SERVER "\""), 0);
  const std::string classKey = "CLSID\\" + com::guidText(CLSID_TestCounter);
  // The tool must record the resolved absolute path, however the build spelled the one it was
  // given.
  EXPECT_EQ(classes().text(classKey + "\\InprocServer32", "", ""),
            std::filesystem::canonical(TEST_SERVER).string());

  void* object = nullptr;
  ASSERT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter, &object),
      S_OK);
  auto* counter = static_cast<ITestCounter*>(object);
  int32_t total = 0;
  // The sum 2 + 5 = 7 shows that both calls reach one object that keeps its total.
  counter->Add(2, &total);
  counter->Add(5, &total);
  EXPECT_EQ(total, 7);
  counter->Release();

  // Here the class is found but lacks the interface, and the pointer must be cleared just the
  // same.
  const IID unknownInterface = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  object = reinterpret_cast<void*>(1);
  EXPECT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, unknownInterface, &object),
      E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);

  ASSERT_EQ(runTool("/u \"" TEST_SERVER "\""), 0);
  EXPECT_FALSE(classes().keyExists(classKey));
  EXPECT_FALSE(classes().keyExists("ComTest.TestCounter.1"));
  // Other classes live under this parent key, so removing one class must leave it.
  EXPECT_TRUE(classes().keyExists("CLSID"));
  EXPECT_EQ(
      CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
      REGDB_E_CLASSNOTREG);
}

TEST_F(ComTest, ToolRefusesWhatIsNoServer) {
  EXPECT_NE(runTool(""), 0);
  EXPECT_NE(runTool("\"" EMPTY_LIBRARY "\""), 0);
  EXPECT_NE(runTool("/u \"" + (root_ / "missing.so").string() + "\""), 0);
}

}  // namespace
