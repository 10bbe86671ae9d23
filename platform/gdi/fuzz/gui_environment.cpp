// Every reader's fuzz target lays out text, which needs a QGuiApplication; it runs on the
// offscreen platform from before the first input to the end.

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "gdi_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return 0;
}
