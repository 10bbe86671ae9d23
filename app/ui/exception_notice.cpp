// The notice of an exception no handler stopped, after which the program goes on.

#include "app/ui/exception_notice.h"

#include <cxxabi.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <memory>
#include <typeinfo>

#include "app/ui/help.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

constexpr int kExceptionHelp = 999000;

// The pointer form of dynamic_cast gives null on a mismatch, so the tests can be chained without a
// throw. The three types are tested separately because a filesystem_error is not an
// ios_base::failure.
bool isInputOutputError(const std::exception& error) {
  return dynamic_cast<const std::ios_base::failure*>(&error) ||
         dynamic_cast<const std::filesystem::filesystem_error*>(&error) ||
         dynamic_cast<const vstream::StreamError*>(&error);
}

}  // namespace

// No layout is used: the labels get their heights on the window here, and FormShow sets the rest
// once the texts are known. SetClassName and SetMessage must therefore come before the dialog is
// shown.
TExceptionDialog::TExceptionDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("EXCEPTION NOTICE"));
  Label1 = new QLabel(this);
  Label2 = new QLabel(this);
  Label3 = new QLabel(QStringLiteral("Shutdown of Vornay Windows is recommended."), this);
  OkBtn = new QPushButton(QStringLiteral("&OK"), this);
  OkBtn->setDefault(true);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  Label1->move(10, 12);
  Label2->move(10, 36);
  Label3->move(10, 64);
}

void TExceptionDialog::SetClassName(const std::string& text) {
  Label1->setText(QString::fromStdString("Class name: " + text));
  // Without a layout a label keeps its old size when its text changes, and FormShow measures that
  // width.
  Label1->adjustSize();
}

void TExceptionDialog::SetMessage(const std::string& text) {
  Label2->setText(QString::fromStdString("Message: " + text));
  Label2->adjustSize();
}

void TExceptionDialog::HelpBtnClick() { ShowHelpContext(kExceptionHelp); }

void TExceptionDialog::showEvent(QShowEvent* event) {
  // The geometry is settled before the base class handles the event.
  FormShow();
  QDialog::showEvent(event);
}

// The window is sized around the widest label with 10 pixels on either side: a widest label of 300
// gives a width of 320. With an OK button 80 wide, OK then starts at 160 - 80 - 10 = 70 and Help
// at 70 + 80 + 20 = 170, leaving a 20 pixel gap centred in the window.
void TExceptionDialog::FormShow() {
  Label3->adjustSize();
  const int widest = std::max({Label1->width(), Label2->width(), Label3->width()});
  const int buttonsTop = Label3->y() + Label3->height() + 16;
  setFixedSize(widest + 20, buttonsTop + OkBtn->height() + 12);
  Label1->move(10, Label1->y());
  Label2->move(10, Label2->y());
  Label3->move((width() - Label3->width()) / 2, Label3->y());
  // Only the horizontal position is centred; y stays as it was. Without a screen the window is not
  // moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move((screen->geometry().width() - width()) / 2, y());
  OkBtn->move(width() / 2 - OkBtn->width() - 10, buttonsTop);
  HelpBtn->move(OkBtn->x() + OkBtn->width() + 20, buttonsTop);
}

// typeid on the reference gives the type actually thrown, not std::exception. The scope is cut at
// the last "::", so "std::runtime_error" becomes "runtime_error"; a name without a scope is
// returned whole.
std::string ExceptionClassName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free. If it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

// A null pointer stands for something thrown that is not a std::exception: the general message is
// shown with an empty class name. For input and output errors the suffix is appended directly, so
// "read failed" reads "read failed or drive not ready."
void ShowExceptionNotice(const std::exception* error) {
  TExceptionDialog dialog;
  std::string message = "An unknown error has occured.";
  std::string className;
  if (error) {
    className = ExceptionClassName(*error);
    message = error->what();
    if (isInputOutputError(*error)) message += " or drive not ready.";
  }
  dialog.SetClassName(className);
  dialog.SetMessage(message);
  // The call blocks until the notice is closed, and its result is ignored because either way the
  // program goes on.
  dialog.exec();
}

}  // namespace vorn
