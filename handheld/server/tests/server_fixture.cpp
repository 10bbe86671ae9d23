/*
 * Registers the built module in a temporary store and hands its classes to the tests through the
 * normal creation call. The suite setup makes one root folder, points the XDG variables into it
 * and only then runs the registration tool, so the tool and the module see the same store. Each
 * test works in a subfolder of that root, while the registration is shared by the whole suite.
 */
#include "handheld/server/tests/server_fixture.h"

#include <dlfcn.h>
#include <stdlib.h>

namespace pvfiles::testing {

std::filesystem::path ServerTest::root_;
// Optional because the overrides can be built only once the root folder's path is known.
std::optional<ScopedEnvironment> ServerTest::configHome_, ServerTest::dataHome_;

void ServerTest::SetUpTestSuite() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pvfiles-server-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer itself, so the pattern must be a writable string,
  // not a literal.
  root_ = mkdtemp(pattern.data());
  // The module keeps its own copy of the store, which reads the same variables.
  configHome_.emplace("XDG_CONFIG_HOME", root_ / "config");
  dataHome_.emplace("XDG_DATA_HOME", root_ / "data");
  ASSERT_EQ(RunTool("\"" PVFILES_MODULE "\""), 0);
}

void ServerTest::TearDownTestSuite() {
  configHome_.reset();
  dataHome_.reset();
  // The error code overload keeps a failed cleanup from throwing out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void ServerTest::SetUp() {
  scratch_ = root_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(scratch_);
}

void ServerTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

// The arguments go to the shell as they stand, so callers quote paths themselves. The result is
// the status from std::system, where 0 means the tool ran and exited with 0.
int ServerTest::RunTool(const std::string& arguments) {
  return std::system(("\"" REGSVR_TOOL "\" " + arguments + " >/dev/null 2>&1").c_str());
}

settings::RegistryTree ServerTest::Classes() {
  return *settings::RegistryStore(settings::Hive::ClassesRoot).read();
}

// The caller owns the one reference that creation returns and must Release it, or CanUnloadNow
// keeps answering S_FALSE.
IPVNFileConvert* ServerTest::NewFileConvert() {
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_PVNFileConvert, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IPVNFileConvert, &object),
            S_OK);
  return static_cast<IPVNFileConvert*>(object);
}

IPVNObjConv* ServerTest::NewObjConv() {
  void* object = nullptr;
  EXPECT_EQ(
      CoCreateInstance(CLSID_PVNObjConv, nullptr, CLSCTX_INPROC_SERVER, IID_IPVNObjConv, &object),
      S_OK);
  return static_cast<IPVNObjConv*>(object);
}

HRESULT ServerTest::CanUnloadNow() {
  // The runtime has loaded the module already; this finds the same copy.
  void* module = dlopen(PVFILES_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (!module) return E_FAIL;
  auto function = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(module, "DllCanUnloadNow"));
  const HRESULT result = function ? function() : E_PROC_NOT_FOUND;
  // Even with RTLD_NOLOAD, a successful dlopen adds a reference to the module; this gives it back
  // so that the check itself does not keep the module loaded.
  dlclose(module);
  return result;
}

std::u16string ServerTest::Wide(const std::filesystem::path& path) {
  const std::string narrow = path.string();
  return std::u16string(narrow.begin(), narrow.end());  // the scratch paths are ASCII
}

}  // namespace pvfiles::testing
