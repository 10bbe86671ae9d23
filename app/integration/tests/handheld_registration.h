#pragma once
// The handheld converter registered by its registration tool, whose classes then join
// this process's own store. The tool finds its store through XDG_CONFIG_HOME and
// XDG_DATA_HOME, which the test points into its own folder first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/settings/locations.h"

inline void RegisterHandheldConverter(const std::filesystem::path& root) {
  ASSERT_EQ(std::system("\"" REGSVR_TOOL "\" \"" PVFILES_MODULE "\" >/dev/null 2>&1"), 0);
  const std::filesystem::path classes = "registry/HKEY_CLASSES_ROOT.reg";
  std::filesystem::create_directories((settings::configFolder() / classes).parent_path());
  std::filesystem::copy_file(root / "xdg_config/vornwin" / classes,
                             settings::configFolder() / classes,
                             std::filesystem::copy_options::overwrite_existing);
}
