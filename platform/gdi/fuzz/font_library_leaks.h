#pragma once
// The font library keeps caches it never frees once Qt has laid out text: the fuzz
// targets that show windows or lay out text do not count them as leaks. A definition:
// include it from one source file of a target.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
