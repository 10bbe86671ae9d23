// Every reader's fuzz target lays out text, which needs a QGuiApplication; it runs on the
// offscreen platform from before the first input to the end.

#include "platform/gdi/fuzz/font_library_leaks.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "gdi_fuzz";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit, after the fuzzer's last input, Qt's thread storage and fonts
  // may already be gone beneath an application destroyed with the other statics.
  new QGuiApplication(argc, argv);
  return 0;
}
