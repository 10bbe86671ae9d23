#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <ios>

#include "app/model/exceptions.h"
#include "app/ui/exception_notice.h"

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
  EXPECT_EQ(noticeFor(nullptr), std::make_pair(QString("Class name: "), QString("Message: An unknown error has occured.")));
  const std::ios_base::failure disk("Write error");
  EXPECT_TRUE(noticeFor(&disk).second.startsWith("Message: Write error"));
  EXPECT_TRUE(noticeFor(&disk).second.endsWith(" or drive not ready."));
  const ECoordOutOfRange range("out");
  EXPECT_EQ(noticeFor(&range).first, "Class name: ECoordOutOfRange");
}

}  // namespace
}  // namespace vorn
