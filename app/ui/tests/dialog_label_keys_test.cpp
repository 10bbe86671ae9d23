// Every label of every dialog of the program whose caption holds an "&" shows it as the
// underlined key of the control it names, never as a character: the label has that
// control for its buddy, on every page of a notebook.

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ui/tests/every_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// Whether the text holds an "&" that marks a key: "&&" stands for one "&" shown.
bool marksAKey(const QString& text) {
  for (qsizetype at = 0; at + 1 < text.size(); ++at) {
    if (text[at] != '&') continue;
    if (text[at + 1] != '&') return true;
    ++at;
  }
  return false;
}

using DialogLabelKeys = EveryDialogTest;

TEST_P(DialogLabelKeys, ALabelsKeyNamesTheControlItFocuses) {
  const std::unique_ptr<QWidget> dialog(GetParam().open(*frame, *form));
  ASSERT_NE(dialog, nullptr);
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!marksAKey(label->text())) continue;
    EXPECT_NE(label->buddy(), nullptr) << "\"" << label->text().toStdString() << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogLabelKeys, ::testing::ValuesIn(EveryDialog()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
