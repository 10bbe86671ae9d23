#pragma once
// Fixes the clock of the file stamps at 29 February 2024, 13:45:30.9 local time.

#include <chrono>
#include <ctime>

#include "app/model/file_stamp.h"

inline void FixStampClock() {
  std::tm local{};
  local.tm_year = 124;
  local.tm_mon = 1;
  local.tm_mday = 29;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 30;
  local.tm_isdst = -1;
  auto fixed =
      std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(900);
  vorn::SetStampClock([fixed] { return fixed; });
}
