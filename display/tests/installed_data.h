#pragma once
// The build's installation data (fonts, shape files, the engine settings
// file) as the current drive while a test runs.

#include "platform/win/path_map.h"

class InstalledData {
 public:
  InstalledData() { win::setCurrentDriveRoot(VORN_BINARY_DIR "/data"); }
  ~InstalledData() { win::setCurrentDriveRoot(""); }
  InstalledData(const InstalledData&) = delete;
  InstalledData& operator=(const InstalledData&) = delete;
};
