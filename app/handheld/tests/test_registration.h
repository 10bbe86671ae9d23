#pragma once
// Registers an in-process server as an installer would, with the registration tool in
// a scratch configuration folder, and copies the classes it wrote into the test's own
// settings store, where this process creates them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/settings/locations.h"

inline void RegisterInTestStore(const std::filesystem::path& scratch, const std::string& module) {
  const std::string command = "XDG_CONFIG_HOME=\"" + scratch.string() +
                              "\" \"" REGSVR_TOOL "\" \"" + module + "\" >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << module;
  const std::filesystem::path classes = "registry/HKEY_CLASSES_ROOT.reg";
  std::filesystem::create_directories((settings::configFolder() / classes).parent_path());
  std::filesystem::copy_file(scratch / "vornwin" / classes, settings::configFolder() / classes,
                             std::filesystem::copy_options::overwrite_existing);
}
