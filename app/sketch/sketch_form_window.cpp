// The frame's child window of a sketch: the window's events handed to its form.

#include "app/sketch/sketch_form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWheelEvent>
#include <string>

#include "app/sketch/sketch_panel.h"
#include "app/sketch/virtual_keys.h"
#include "platform/win/cp1252.h"

namespace vorn {

TSketchFormWindow::TSketchFormWindow(ProgramState& state)
    : form_(std::make_unique<TSketchForm>(*this, state)) {
  form_->FormClose();
}

TSketchFormWindow::~TSketchFormWindow() { form_->FormDestroy(); }

bool TSketchFormWindow::eventFilter(QObject* watched, QEvent* event) {
  // The window hears its frame's events too, as its base class watches them.
  if (watched != this && watched != widget() && watched != form_->Panel())
    return QMdiSubWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // While an outline is drawn Ctrl+Delete clears it, ahead of the menu item it
      // otherwise calls.
      auto* key = static_cast<QKeyEvent*>(event);
      if (!form_->OutlineTakesKey(key->keyCombination()))
        return QMdiSubWindow::eventFilter(watched, event);
      event->accept();
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      WORD code = static_cast<WORD>(VirtualKeyOf(key->key(), key->modifiers()));
      const std::string text = win::utf8ToCp1252(key->text().toStdString());
      const char character = text.empty() ? 0 : text.front();
      if (code || character) form_->FormKeyDown(code, key->modifiers(), character);
      // Every key stays with the window: Tab and the arrows never move the focus, and
      // nothing scrolls.
      return true;
    }
    case QEvent::Wheel: {
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      bool handled = form_->FormMouseWheel(delta);
      if (!handled) {
        if (delta < 0)
          form_->FormMouseWheelDown(handled);
        else
          form_->FormMouseWheelUp(handled);
      }
      return handled;
    }
    case QEvent::Paint:
      if (watched == widget())
        owePanelPaint();
      else if (watched == form_->Panel())
        panelPaintOwed_ = false;
      return false;
    case QEvent::MouseButtonPress:
      if (watched == widget()) form_->FormMouseDown(static_cast<QMouseEvent*>(event)->button());
      return false;
    default: return QMdiSubWindow::eventFilter(watched, event);
  }
}

// Every paint of the window has the form ask for the panel's. A paint that covers the
// panel paints it in the same pass, from the sketch its surface holds; asked for again,
// the panel would paint twice and draw the whole sketch anew. So the form is asked only
// for a panel the pass left out, once the pass is over.
void TSketchFormWindow::owePanelPaint() {
  if (panelPaintOwed_) return;
  panelPaintOwed_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!panelPaintOwed_) return;
        panelPaintOwed_ = false;
        form_->FormPaint();
      },
      Qt::QueuedConnection);
}

void TSketchFormWindow::closeEvent(QCloseEvent* event) {
  if (form_->FormCloseQuery())
    QMdiSubWindow::closeEvent(event);
  else
    event->ignore();
}

void TSketchFormWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  form_->FormResize();
}

}  // namespace vorn
