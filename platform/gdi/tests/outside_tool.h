#pragma once
// Runs a program that checks our output independently (a converter or an inspector);
// setup installs them, so one that cannot be started fails the test.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace gdi::testing {

struct ToolRun {
  bool started;
  int exitCode;
  std::string out;
  std::string err;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  const bool finished = process.waitForStarted() && process.waitForFinished(60000);
  return {finished, process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

}  // namespace gdi::testing
