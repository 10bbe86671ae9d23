#pragma once
// Counts the paint events of the widgets it watches.

#include <QEvent>
#include <QObject>

namespace vorn {

struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint;
    return false;
  }
  int count = 0;
};

}  // namespace vorn
