// File stamps: whole days since 1 January 1600 and seconds since midnight, from a clock
// that tests can fix.

#include "app/model/file_stamp.h"

#include <ctime>

namespace vorn {
namespace {

// Held inside a function so that it is constructed at first use, whatever the order of static
// initialization.
StampClock& clock() {
  static StampClock held;
  return held;
}

}  // namespace

// An empty clock brings the system's time back, as StampNow tests for it.
void SetStampClock(StampClock clock_) { clock() = std::move(clock_); }

// 1 January 1600 gives 0 and 1 January 1601 gives 366, 1600 being a leap year.
std::int32_t DaysSince1600(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  auto days =
      sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)) -
      sys_days(std::chrono::year(1600) / January / 1);
  return static_cast<std::int32_t>(days.count());
}

FileStamp StampNow() {
  auto now = clock() ? clock()() : std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0. The seconds are local time: 13:05:10 gives 46800
  // + 300 + 10 = 47110.
  return FileStamp{DaysSince1600(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                 static_cast<unsigned>(local.tm_mday)),
                   local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

}  // namespace vorn
