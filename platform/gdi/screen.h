#pragma once
// The screen as window, screen and memory device contexts report it. The program sets
// it from the real screen; until then it is 1920 x 1080 pixels at 96 dots per inch.

namespace gdi {

struct ScreenMetrics {
  int widthPixels = 1920;
  int heightPixels = 1080;
  int dotsPerInch = 96;
};

// Values below 1 count as 1.
void setScreenMetrics(const ScreenMetrics& metrics);
ScreenMetrics screenMetrics();

}  // namespace gdi
