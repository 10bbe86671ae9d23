#include "app/ui/main_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/sketch/dial_panel.h"
#include "platform/ui/window.h"

namespace vorn {

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() {
  auto* bar = new QWidget(this);
  auto* layout = new QHBoxLayout(bar);
  auto label = [&](const char* name, const char* text) {
    auto* item = new QLabel(QString::fromLatin1(text), bar);
    item->setObjectName(QString::fromLatin1(name));
    item->setAutoFillBackground(true);
    layout->addWidget(item);
    return item;
  };
  lStatus = label("lStatus", "Command");
  lCommandLine = label("lCommandLine", "");
  AreaComboBox = new QComboBox(bar);
  layout->addWidget(AreaComboBox);
  DrawnCaption = label("DrawnCaption", "Drawn");
  NorthSouthP = label("NorthSouthP", "");
  RiseP = label("RiseP", "");
  EastWestP = label("EastWestP", "");
  RunP = label("RunP", "");
  DistanceP = label("DistanceP", "");
  AngleP = label("AngleP", "");
  SurveyCallPanel = label("SurveyCallPanel", "");
  Rosette = new TDialPanel(bar);
  layout->addWidget(Rosette);
  setCentralWidget(bar);
  CurrentAreaDefinition = FreeFormAreaType;

  auto* window = new ui::Window(this);
  handle_ = window->handle();
  window->setMessageHandler([this](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_VNWAREADONE) EnableLineTools();
    return 0;
  });
  MainForm = this;
}

TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::SetIndicatorsActive(bool active) {
  for (QLabel* panel : {AngleP, EastWestP, NorthSouthP, RunP, RiseP, DistanceP}) {
    QPalette colours = palette();
    if (active) {
      colours.setColor(QPalette::Window, Qt::red);
      colours.setColor(QPalette::WindowText, Qt::white);
    }
    panel->setPalette(colours);
  }
}

void FillAreaComboBox(QComboBox* box, const TDrawableAreaList* areas) {
  box->clear();
  if (!areas) return;
  for (const TDrawableArea* area : areas->Areas())
    box->addItem(QString::fromStdString(area->AreaType + " " + area->AreaName));
}

}  // namespace vorn
