// Every editable box of every dialog of the program keeps what the user typed: confirming
// it (Enter) or leaving it never puts in its place an item that differs from it only in
// the case of its letters.

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ui/tests/every_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

using DialogTypedText = EveryDialogTest;

TEST_P(DialogTypedText, AnEditableBoxKeepsTheCaseTyped) {
  const std::unique_ptr<QWidget> dialog(GetParam().open(*frame, *form));
  ASSERT_NE(dialog, nullptr);
  for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
    // A font family is the same font whatever the case it is typed in.
    if (!box->isEditable() || qobject_cast<QFontComboBox*>(box)) continue;
    SCOPED_TRACE(box->objectName().toStdString());
    box->addItem(QStringLiteral("porch two"));
    QLineEdit* edit = box->lineEdit();
    edit->setText(QStringLiteral("Porch Two"));
    // What Enter and the focus leaving the box tell it.
    for (const char* signal : {"returnPressed", "editingFinished"}) {
      QMetaObject::invokeMethod(edit, signal);
      EXPECT_EQ(box->currentText().toStdString(), "Porch Two") << "after " << signal;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogTypedText, ::testing::ValuesIn(EveryDialog()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
