// The program reaches pvfiles only through the four entry points of an in-process
// server: the list names them and nothing else (the build checks the library
// against the list).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(PvfilesExports, TheFourServerEntryPoints) {
  std::ifstream in(VORN_SOURCE_DIR "/handheld/pvfiles.exports");
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) names.push_back(name);
  const std::vector<std::string> expected = {"DllCanUnloadNow", "DllGetClassObject",
                                             "DllRegisterServer", "DllUnregisterServer"};
  EXPECT_EQ(names, expected);
}

}  // namespace
