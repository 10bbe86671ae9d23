// A digits-only entry field.

#include "app/ui/numeric_field.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "platform/win/beep.h"

namespace vorn {

// Holds an entry to digits in two ways: the validator covers text that arrives without typing, and
// keyPressEvent refuses a typed character before the line edit sees it.
TNumericField::TNumericField(QWidget* parent) : QLineEdit(parent) {
  // Pasted text is held to digits too.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void TNumericField::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool printable = !text.isEmpty() && text.front().isPrint();
  // Control combinations pass, so that copy and paste keep working.
  if (printable && !(event->modifiers() & Qt::ControlModifier)) {
    for (QChar ch : text)
      if (ch < u'0' || ch > u'9') {
        MessageBeep(0);
        return;
      }
  }
  QLineEdit::keyPressEvent(event);
}

void TNumericField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectAll();
}

}  // namespace vorn
