#pragma once
// The program's stay-on-top windows step down while a message box asks something, so
// that the box cannot open behind them, and stay on top again once it is answered.

#include <QPointer>
#include <QWindow>

#include <vector>

namespace vorn {

class TopMostWindowsLowered {
 public:
  TopMostWindowsLowered();
  ~TopMostWindowsLowered();
  TopMostWindowsLowered(const TopMostWindowsLowered&) = delete;
  TopMostWindowsLowered& operator=(const TopMostWindowsLowered&) = delete;

 private:
  // A window closed while the box was open is not restored.
  std::vector<QPointer<QWindow>> lowered_;
};

}  // namespace vorn
