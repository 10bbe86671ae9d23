/*
 * Turns a Win32-style message box request into a modal Qt box and hands the pressed button back as
 * the matching ID code, so callers can compare against IDYES and the like.
 */
#include "app/ui/message_box_presenter.h"

#include <QApplication>
#include <QMessageBox>

namespace vorn {

int PresentMessageBox(const win::MessageBoxRequest& request) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(request.caption));
  box.setText(QString::fromStdString(request.text));
  switch (request.style & MB_TYPEMASK) {
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    // MB_OK | MB_ICONERROR loses its icon bit to the mask and lands here.
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
  }
}

}  // namespace vorn
