// Benchmarks that paint through windows or widgets run in a QApplication on the
// offscreen platform; the ratios their files register are printed after them.

#include <QApplication>

#include "support/benchmark_ratios.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return vorn::bench::runWithRatios(argc, argv, vorn::bench::registeredRatios());
}
