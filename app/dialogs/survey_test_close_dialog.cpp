// The test close of a site-plan tract.

#include "app/dialogs/survey_test_close_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/model/area.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/call_template.h"
#include "app/dialogs/survey_dialog_widgets.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {

// Builds a modal dialog that shows the call closing an open tract and lets the user accept it,
// close with the error or cancel. The constructor lays out the widgets and loads the check box
// from the stored setting, which picks the default button. ShowForArea then fills the two labels,
// which hold only their initial text until it runs. The buttons and Esc all end in done, which
// stores the check box before the dialog ends, except on Cancel.
TSurveyTestCloseDialog::TSurveyTestCloseDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TSurveyTestCloseDialog"));
  setWindowTitle(QStringLiteral("Survey Test Close"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Call To Close:"), this), 0, 0);
  CallString = new QLabel(this);
  CallString->setFrameShape(QFrame::Panel);
  CallString->setFrameShadow(QFrame::Sunken);
  grid->addWidget(CallString, 0, 1, 1, 2);
  ClosureError = new QLabel(QStringLiteral("ClosureError"), this);
  ClosureError->setAlignment(Qt::AlignCenter);
  grid->addWidget(ClosureError, 1, 0, 1, 3);
  OKBtn = new QPushButton(QStringLiteral("&Accept"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  CloseWithErrorBtn = new QPushButton(QStringLiteral("C&lose With Error"), this);
  CloseWithErrorBtn->setObjectName(QStringLiteral("CloseWithErrorBtn"));
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  grid->addWidget(OKBtn, 2, 0);
  grid->addWidget(CloseWithErrorBtn, 2, 1);
  grid->addWidget(CancelBtn, 2, 2);
  TestCloseDefault = new QCheckBox(QStringLiteral(" Make 'Close With Error' default button"), this);
  grid->addWidget(TestCloseDefault, 3, 0, 1, 3);
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(IDOK); });
  connect(CloseWithErrorBtn, &QPushButton::clicked, this, [this] { done(IDYES); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(IDCANCEL); });

  TestCloseDefault->setChecked(state_.VornwinRegistry->Boolean(setting::survey::SurveyTestCloseOn));
  // The default is chosen once, so ticking the box while the dialog is open affects only a later
  // one. The focus goes to the same button because a focused push button in a QDialog takes Enter
  // for itself.
  QPushButton* active = TestCloseDefault->isChecked() ? CloseWithErrorBtn : OKBtn;
  active->setDefault(true);
  active->setFocus();
}

void TSurveyTestCloseDialog::ShowForArea(TArea& area) {
  const list_hdr* vertices = area.Outline ? PolylineVertices(area.Outline) : nullptr;
  // The call is measured with the help of the vertex before the last, so an outline with fewer
  // than two has nothing to show.
  if (ItemCount(vertices) < 2) return;
  const list_item* last = LastItem(vertices);
  const entity* lastVertex = ItemEntity(last);
  // The last vertex as if it lay on the point of beginning, for measuring only.
  const MovedVertex pob(lastVertex, VertexPoint(ItemEntity(FirstItem(vertices))));
  SurveyCall call = ComputeCall(ItemEntity(ItemBefore(vertices, last)), lastVertex, pob.Entity());
  const double percent = area.ClosureErrorPercent();

  // A distance of exactly zero means the last vertex already lies on the first, which leaves no
  // bearing to print.
  CallString->setText(call.Distance == 0 ? QStringLiteral("N/A")
                                         : fromWindows(ExpandCallTemplate(
                                               "line.l.bearing   line.distance total.d_unit", call,
                                               0, area.SqFt, ActiveSketchTerms(state_))));
  if (percent == 0) {
    ClosureError->setText(QStringLiteral("No significant error of closure."));
    return;
  }
  const int decimals = state_.VornwinRegistry->Integer(setting::cad::SurveyDecimalPrecision);
  // The star takes its precision from the int before the double, so the order of the arguments
  // matters: ratio 5000, two decimals and 0.02 percent give "Error of closure 1 : 5000, (0.02%)".
  ClosureError->setText(QString::asprintf("Error of closure %d : %d, (%1.*f%%)", 1,
                                          area.ClosureRatio(), decimals, percent));
}

void TSurveyTestCloseDialog::done(int result) {
  if (result == IDOK || result == IDYES)
    state_.VornwinRegistry->SetBoolean(setting::survey::SurveyTestCloseOn,
                                       TestCloseDefault->isChecked());
  QDialog::done(result);
}

}  // namespace vorn
