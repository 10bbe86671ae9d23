#pragma once
// The program from its start to its end: the settings, the area code table, the
// built-in area definitions and the frame, made in this order and freed in the
// reverse order, and the application that hands escaping exceptions to the frame.

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

namespace vorn {

class TDDAList;
class TDebugServer;
class TMainForm;
class TVornwinRegistry;

class TVornApplication : public QApplication {
 public:
  using QApplication::QApplication;
  // An exception that leaves an event handler is shown; the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};

class ProgramStart {
 public:
  // The program's arguments without its name.
  explicit ProgramStart(const std::vector<std::string>& arguments);
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  TMainForm& MainWindow() { return *frame_; }

 private:
  void loadAreaCodeTable();

  std::unique_ptr<TVornwinRegistry> settings_;
  std::unique_ptr<TDebugServer> debugServer_;
  std::unique_ptr<TDDAList> table_;
  std::unique_ptr<TMainForm> frame_;
};

}  // namespace vorn
