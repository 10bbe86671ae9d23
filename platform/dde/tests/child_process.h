#pragma once
// A peer program run as a child while this process's event loop keeps serving.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <string>

namespace dde::testing {

class Child {
 public:
  Child(const QString& program, const QStringList& arguments) {
    process_.start(program, arguments);
    process_.waitForStarted();
  }
  // Serves until the child printed the line; false when it ended without it or took too
  // long. The wait ends on the line: a loaded machine only makes it longer.
  bool waitForLine(const std::string& line, int milliseconds = 60000) {
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
      output_ += process_.readAllStandardOutput().toStdString();
      if (("\n" + output_).find("\n" + line + "\n") != std::string::npos) return true;
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
  }
  // Ends the child's input, which tells a serving ddeclient that it is done, and serves
  // until the child ends; everything it printed.
  std::string finish(int milliseconds = 30000) {
    process_.closeWriteChannel();
    QDeadlineTimer deadline(milliseconds);
    while (process_.state() != QProcess::NotRunning && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    output_ += process_.readAllStandardOutput().toStdString();
    return output_;
  }
  int exitCode() const { return process_.exitCode(); }

 private:
  QProcess process_;
  std::string output_;
};

// Runs the program to its end; what it printed.
inline std::string runChild(const QString& program, const QStringList& arguments,
                            int* exitCode = nullptr) {
  Child child(program, arguments);
  std::string output = child.finish();
  if (exitCode) *exitCode = child.exitCode();
  return output;
}

}  // namespace dde::testing
