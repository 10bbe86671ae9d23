/*
 * Asks for a number of sides and closes on OK with either an empty field or a count in range. The
 * OK button leads to the overridden accept(), which reads the field through SideCount() and then
 * beeps or hands over to QDialog. The same SideCount() gives the caller the result, so a caller
 * has to be ready for none after OK.
 */
#include "app/ui/custom_polygon_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/sketch/typed_entry.h"
#include "app/ui/help.h"
#include "app/ui/numeric_field.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

constexpr int kCustomPolygonHelp = 1013;

}  // namespace

TCustomPolygonDialog::TCustomPolygonDialog(QWidget* parent)
    : QDialog(parent), Sides(new TNumericField(this)) {
  setObjectName(QStringLiteral("TCustomPolygonDialog"));
  setWindowTitle(QStringLiteral("Custom Polygon Dialog"));
  Sides->setObjectName(QStringLiteral("Sides"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [] { ShowHelpContext(kCustomPolygonHelp); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter the number of sides:"), this));
  layout->addWidget(Sides);
  layout->addWidget(buttons);
}

std::optional<int> TCustomPolygonDialog::SideCount() const {
  const QString text = Sides->text().trimmed();
  if (text.isEmpty()) return std::nullopt;
  bool number = false;
  const int count = text.toInt(&number);
  // Too many digits for an int is as out of range as any count above the largest.
  return number ? count : TCommandLine::kMaxCount + 1;
}

void TCustomPolygonDialog::accept() {
  const std::optional<int> count = SideCount();
  // An empty field passes, since there is no count to test. With three as the fewest, 2 beeps and
  // 3 closes the dialog; text toInt cannot read arrives as one above the largest and beeps too.
  if (count && (*count < kFewestSides || *count > TCommandLine::kMaxCount)) {
    MessageBeep(0);
    return;
  }
  QDialog::accept();
}

}  // namespace vorn
