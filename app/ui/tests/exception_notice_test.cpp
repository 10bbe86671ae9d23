// The exception notice's texts, and an escaping exception shown while the program goes on.

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <ios>

#include "app/model/exceptions.h"
#include "app/ui/exception_notice.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// Shows the notice and reads its two labels before closing it.
std::pair<QString, QString> noticeFor(const std::exception* error) {
  std::pair<QString, QString> labels;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TExceptionDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    labels = {dialog->Label1->text(), dialog->Label2->text()};
    dialog->accept();
  });
  ShowExceptionNotice(error);
  return labels;
}

TEST(ExceptionNoticeTest, TextsWithoutAnExceptionAndForAnInputOutputError) {
  EXPECT_EQ(noticeFor(nullptr), std::make_pair(QString("Class name: "),
                                               QString("Message: An unknown error has occured.")));
  const std::ios_base::failure disk("Write error");
  EXPECT_TRUE(noticeFor(&disk).second.startsWith("Message: Write error"));
  EXPECT_TRUE(noticeFor(&disk).second.endsWith(" or drive not ready."));
  const ECoordOutOfRange range("out");
  EXPECT_EQ(noticeFor(&range).first, "Class name: ECoordOutOfRange");
}

// An object whose first kind of user event fails and whose second is counted.
class FailingHandler : public QObject {
 public:
  static constexpr QEvent::Type kFailing = QEvent::User;
  static constexpr QEvent::Type kCounted = static_cast<QEvent::Type>(QEvent::User + 1);
  int Counted = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == kFailing) throw Exception("The handler failed");
    if (event->type() != kCounted) return QObject::event(event);
    ++Counted;
    return true;
  }
};

using EscapingException = ProgramFixture;

TEST_F(EscapingException, IsShownAndTheProgramGoesOn) {
  start();
  FailingHandler handler;
  std::pair<QString, QString> shown;
  // The notice is looked for until it shows.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = dynamic_cast<TExceptionDialog*>(QApplication::activeModalWidget())) {
      shown = {dialog->Label1->text(), dialog->Label2->text()};
      dialog->accept();
    }
  });
  closer.start(10);
  QCoreApplication::postEvent(&handler, new QEvent(FailingHandler::kFailing));
  QCoreApplication::postEvent(&handler, new QEvent(FailingHandler::kCounted));
  QApplication::processEvents();
  EXPECT_EQ(shown, std::make_pair(QString("Class name: Exception"),
                                  QString("Message: The handler failed")));
  // The event after the failing one is delivered, and the frame keeps its sketch window.
  EXPECT_EQ(handler.Counted, 1);
  EXPECT_EQ(program->MainWindow().Windows().SketchForms().size(), 1u);
}

}  // namespace
}  // namespace vorn
