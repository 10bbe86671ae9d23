#pragma once
// The oracle of the display's geometry tests: ezdxf, run by the system's Python, both of
// which scripts/setup installs.

#include <cstdlib>
#include <filesystem>
#include <string>

inline constexpr const char* kPython = "/usr/bin/python3";

// Whether the oracle can run here. A machine without it skips the comparisons; where it
// can run, a script of the tests that fails is the test's failure, never a skip.
inline bool ezdxfInstalled() {
  static const bool installed =
      std::filesystem::exists(kPython) &&
      std::system((std::string(kPython) + " -c 'import ezdxf' 2>/dev/null").c_str()) == 0;
  return installed;
}
