#pragma once
// When a file was made or saved: whole days since 1 January 1600 and whole seconds
// since midnight, local time. The clock is replaceable so that tests can fix it.

#include <chrono>
#include <cstdint>
#include <functional>

namespace vorn {

struct FileStamp {
  std::int32_t Date = 0;
  std::int32_t Time = 0;
  bool operator==(const FileStamp&) const = default;
};

using StampClock = std::function<std::chrono::system_clock::time_point()>;
// An empty clock restores the system clock.
void SetStampClock(StampClock clock);

FileStamp StampNow();
// Days from 1 January 1600 to the given date of the proleptic Gregorian calendar.
std::int32_t DaysSince1600(int year, unsigned month, unsigned day);

}  // namespace vorn
