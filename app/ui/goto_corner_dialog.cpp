// Goto Corner and its numeric pad.

#include "app/ui/goto_corner_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/help.h"
#include "app/ui/numeric_field.h"

namespace vorn {
namespace {

// Builds two dialogs from Qt widgets and turns what the user enters into a corner number.
// RunGotoCorner takes the corner count in through `corner`, runs the main dialog modally and, once
// it is accepted, overwrites `corner` with what cornerOf makes of the entry. The "..." button runs
// the keypad as a second modal dialog on top, and its text comes back only when it is accepted.
// The keypad's digit and Backspace buttons never change the text themselves: they post key events,
// so the edit line treats them as typing.
constexpr int kGotoCornerHelp = 1027;
constexpr int kBelowFrameTop = 50;
constexpr int kBackspaceKey = 8;
constexpr int kNumpad0 = 96;

QFont dialogFont(bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  font.setBold(bold);
  return font;
}

// A context of 0 leaves the Help button in place but without effect, which is how the keypad uses
// it. The context is captured by value because the handler runs long after this function has
// returned.
QDialogButtonBox* dialogButtons(QDialog* dialog, const QString& ok, int helpContext) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->setObjectName(QStringLiteral("RzDialogButtons1"));
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog, [helpContext] {
    if (helpContext) ShowHelpContext(helpContext);
  });
  return buttons;
}

// The corner an entry names among `count`: an empty entry the last, one that is no
// number the first, any other number held to 1 .. count (digits too many to convert
// are a number beyond the last).
std::uint16_t cornerOf(const QString& entry, std::uint16_t count) {
  // `count` must be at least 1, since std::clamp below needs its lower bound not to exceed the
  // upper.
  if (entry.isEmpty()) return count;
  bool converted = false;
  const long long value = entry.toLongLong(&converted);
  if (!converted) {
    // toLongLong fails both for text and for overflow, so the digits tell them apart. With a count
    // of 12, "99999999999999999999" gives 12, while "abc", "2.5" or a negative number too long to
    // convert gives 1.
    const bool digits =
        std::all_of(entry.begin(), entry.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    return digits ? count : 1;
  }
  // Clamped before the narrowing: with 12 corners, 65537 gives 12, where a cast made first would
  // wrap it to 1. "0" and "-3" give 1.
  return static_cast<std::uint16_t>(std::clamp<long long>(value, 1, count));
}

}  // namespace

TNumericPadDialog::TNumericPadDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Numeric Pad"));
  setFont(dialogFont(false));
  Edit = new QLineEdit(this);
  Edit->setObjectName(QStringLiteral("Edit"));
  auto* pad = new QGridLayout;
  // Makes one button, stores its key in the Tag property and wires it to ZeroClick. A negative tag
  // means that no key is typed and the caller connects the button itself, as for Clear.
  auto button = [this, pad](const char* name, const char* caption, int tag, int row, int column) {
    auto* made = new QToolButton(this);
    made->setObjectName(QString::fromLatin1(name));
    made->setText(QString::fromLatin1(caption));
    made->setProperty("Tag", tag);
    // A click leaves the keyboard focus in Edit, so typing and clicking can be mixed.
    made->setFocusPolicy(Qt::NoFocus);
    made->setMinimumSize(32, 28);
    pad->addWidget(made, row, column);
    if (tag >= 0) connect(made, &QToolButton::clicked, this, [this, made] { ZeroClick(made); });
    return made;
  };
  Seven = button("Seven", "7", kNumpad0 + 7, 0, 0);
  Eight = button("Eight", "8", kNumpad0 + 8, 0, 1);
  Nine = button("Nine", "9", kNumpad0 + 9, 0, 2);
  Four = button("Four", "4", kNumpad0 + 4, 1, 0);
  Five = button("Five", "5", kNumpad0 + 5, 1, 1);
  Six = button("Six", "6", kNumpad0 + 6, 1, 2);
  One = button("One", "1", kNumpad0 + 1, 2, 0);
  Two = button("Two", "2", kNumpad0 + 2, 2, 1);
  Three = button("Three", "3", kNumpad0 + 3, 2, 2);
  Zero = button("Zero", "0", kNumpad0, 3, 0);
  Backspace = button("Backspace", "Bk", kBackspaceKey, 0, 3);
  Clear = button("Clear", "C", -1, 1, 3);
  connect(Clear, &QToolButton::clicked, this, &TNumericPadDialog::ClearClick);
  RzDialogButtons1 = dialogButtons(this, QStringLiteral("&Ok"), 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit);
  layout->addLayout(pad);
  layout->addWidget(RzDialogButtons1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Edit->setFocus();
}

// The key goes to the edit line's queue, as a typed keypad key would.
void TNumericPadDialog::ZeroClick(QToolButton* sender) {
  // The tag gives both the key and its text: 103 is 96 + 7, so it becomes Key_7 with the text "7".
  // The text is needed because a line edit inserts an event's text, not its key code; Backspace
  // acts by its key and carries none.
  const int tag = sender->property("Tag").toInt();
  QKeyEvent* key = tag == kBackspaceKey
                       ? new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier)
                       : new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + (tag - kNumpad0),
                                       Qt::KeypadModifier, QString(QChar(u'0' + (tag - kNumpad0))));
  // The event must be on the heap: postEvent takes ownership, and Qt deletes it after delivery.
  QApplication::postEvent(Edit, key);
}

void TNumericPadDialog::ClearClick() { Edit->clear(); }

TGotoCornerDialog::TGotoCornerDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Goto Corner"));
  setFont(dialogFont(true));
  Label1 = new QLabel(QStringLiteral("Goto corner :"), this);
  OvcNumericField1 = new TNumericField(this);
  OvcNumericField1->setObjectName(QStringLiteral("OvcNumericField1"));
  OvcNumericField1->setText(QStringLiteral("1"));
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("..."));
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  connect(SpeedButton1, &QToolButton::clicked, this, &TGotoCornerDialog::SpeedButton1Click);
  RzDialogButtons1 = dialogButtons(this, QStringLiteral("&OK"), kGotoCornerHelp);
  auto* entry = new QHBoxLayout;
  entry->addWidget(Label1);
  entry->addWidget(OvcNumericField1);
  entry->addWidget(SpeedButton1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(entry);
  layout->addWidget(RzDialogButtons1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  OvcNumericField1->setFocus();
}

void TGotoCornerDialog::SpeedButton1Click() {
  // The keypad starts empty rather than with the current entry. Accepting it empty passes on empty
  // text, which cornerOf reads as the last corner.
  TNumericPadDialog pad;
  pad.move(frameGeometry().left(), frameGeometry().top() + frameGeometry().height());
  if (pad.exec() == QDialog::Accepted) OvcNumericField1->setText(pad.Edit->text());
}

bool RunGotoCorner(const QWidget& frame, std::uint16_t& corner) {
  TGotoCornerDialog dialog;
  // Made on the screen first, so that its frame counts in its width.
  dialog.winId();
  // The size must be settled before the move below, which subtracts the dialog's width.
  dialog.adjustSize();
  const QRect frameRect = frame.frameGeometry();
  // Lines up the two right edges: a frame at 100 that is 800 wide and a dialog 250 wide put the
  // dialog at 650.
  dialog.move(frameRect.left() + frameRect.width() - dialog.frameGeometry().width(),
              frameRect.top() + kBelowFrameTop);
  // After a cancel `corner` still holds the count, so callers must test the result before using
  // it.
  if (dialog.exec() != QDialog::Accepted) return false;
  corner = cornerOf(dialog.OvcNumericField1->text().trimmed(), corner);
  return true;
}

}  // namespace vorn
