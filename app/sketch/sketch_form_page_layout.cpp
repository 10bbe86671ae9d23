// Options, Page Layout: the sketch's page form and the form captions.

#include "app/dialogs/page_layout_dialog.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"

#include <QMdiSubWindow>

namespace vorn {

void TSketchForm::PageLayout1Click() {
  TSketchForm* target = TargetForm();
  TPageLayout dialog(target->Window());
  dialog.SetSketchForm(*target);
  dialog.Services = Frame::Windows().PrintingServices();
  if (dialog.exec() != QDialog::Accepted) return;
  if (WindowInstance* instance = target->Instance(); instance && instance->Block)
    ++instance->Block->ChangeCount;
}

}  // namespace vorn
