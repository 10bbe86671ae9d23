#pragma once
// The frame's child window of a sketch: it owns its form and hands the window's
// events to it.

#include <QMdiSubWindow>
#include <memory>

#include "app/sketch/sketch_form.h"

namespace vorn {

class TSketchFormWindow : public QMdiSubWindow {
 public:
  explicit TSketchFormWindow(ProgramState& state);
  ~TSketchFormWindow() override;

  TSketchForm& Form() { return *form_; }
  // The window previews the keys and wheel of its panel, and the presses beside it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void owePanelPaint();

  std::unique_ptr<TSketchForm> form_;
  bool panelPaintOwed_ = false;
};

}  // namespace vorn
