// Modal dialogs of the entry controls, run by the dialog's own loop or by a test's script.

#include "app/ui/modal_runner.h"

#include <QDialog>

#include <utility>

namespace vorn {
namespace {

ModalScript& script() {
  static ModalScript instance;
  return instance;
}

}  // namespace

void SetModalScript(ModalScript value) { script() = std::move(value); }

int RunModal(QDialog& dialog) {
  if (const ModalScript& current = script()) return current(dialog);
  return dialog.exec();
}

}  // namespace vorn
