// What a user types and picks in the sketch window's dialogs, by the keys and the menu,
// reaches the printed page and what forms programs read from the program: the subject
// typed field by field with Tab, and areas renamed through Area Properties.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/area_list_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/subject_dialog.h"
#include "app/ui/tests/item_bytes.h"
#include "app/ui/tests/served_sketch_fixture.h"

namespace vorn {
namespace {

using Subject = TSubjectInformation;

class DialogEntriesServed : public ServedSketchTest {
 protected:
  // The item of the sketch window's Edit menu, run while `answer` handles each modal
  // dialog it opens, the dialog's own loop running.
  void runWithDialogs(const char* name, std::function<void(QWidget&)> answer) {
    answer_ = std::move(answer);
    QTimer::singleShot(0, &timers_, [this] { watch(); });
    active()->Menus().Item(name)->trigger();
    answer_ = {};
  }
  void watch() {
    if (!answer_) return;
    if (QWidget* dialog = QApplication::activeModalWidget()) answer_(*dialog);
    QTimer::singleShot(10, &timers_, [this] { watch(); });
  }
  // The focus once the dialog has it.
  static QWidget* focusIn(QWidget& dialog) {
    for (int wait = 0; wait < 500; ++wait) {
      QWidget* focused = QApplication::focusWidget();
      if (focused && dialog.isAncestorOf(focused)) return focused;
      QTest::qWait(10);
    }
    return QApplication::focusWidget();
  }
  static QPushButton* okButton(QWidget& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }
  // The lines of the printed page holding the text.
  static std::vector<std::string> linesWith(const std::string& page, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);)
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }
  std::function<void(QWidget&)> answer_;
  QObject timers_;  // the watch ends with the test
};

TEST_F(DialogEntriesServed, SubjectTypedWithTabKeepsEveryFieldOnThePageAndTheItem) {
  start();
  frame->FormNewClick();
  ASSERT_NE(active(), nullptr);
  // One word per field, in the order the fields read.
  const std::vector<std::pair<Subject::Field, std::string>> typed = {
      {Subject::CaseNo, "Kcase"},
      {Subject::FileNo, "Kfile"},
      {Subject::PropertyAddress, "Kstreet"},
      {Subject::City, "Kcity"},
      {Subject::State, "Kstate"},
      {Subject::Zip, "Kzip"},
      {Subject::County, "Kcounty"},
      {Subject::Borrower, "Kborrower"},
      {Subject::LenderClient, "Klender"},
      {Subject::LenderAddress, "Klendaddr"},
      {Subject::AppraiserName, "Kappraiser"},
      {Subject::AppraiserAddress, "Kappraddr"}};
  runWithDialogs("ChangeSubjectInfo1", [&](QWidget& dialog) {
    for (std::size_t field = 0; field < typed.size(); ++field) {
      if (field > 0) QTest::keyClick(focusIn(dialog), Qt::Key_Tab);
      QTest::keyClicks(focusIn(dialog), QString::fromStdString(typed[field].second));
    }
    static_cast<QDialog&>(dialog).accept();
  });
  const Subject& subject = sketchOf(active()).Subject;
  for (const auto& [field, word] : typed) EXPECT_EQ(subject.Fields[field], word);

  const std::string page = printed();
  for (const auto& [field, word] : typed) EXPECT_EQ(linesWith(page, word).size(), 1u) << word;

  const std::vector<std::uint8_t> bytes = item("IntegrateText", "SubjectInfoText");
  const std::vector<std::string> served = itemFields(std::string(bytes.begin(), bytes.end()));
  ASSERT_GE(served.size(), 4u) << ::testing::PrintToString(served);
  EXPECT_EQ(served[0], "Kfile");
  EXPECT_EQ(served[1], "Kcase");
  EXPECT_EQ(served[2], "Kborrower");
  EXPECT_EQ(served[3], "Kstreet");
}

// Renamed through Edit > Area Properties as a user does it: the area picked in "Select
// Area", OK on the Define tab, the new name typed on the Name tab, OK.
TEST_F(DialogEntriesServed, AreasRenamedByTheirPropertiesKeepTheirCodesOnThePageAndTheItems) {
  start();
  frame->FormNewClick();
  ASSERT_NE(active(), nullptr);
  drawRectangle(active(), 0, 20, 10, "GLA1", "Living");
  TDrawableArea* den = drawRectangle(active(), 30, 10, 10, "GLA2", "Den");
  TDrawableArea* garage = drawRectangle(active(), 50, 20, 20, "GAR", "Garage");
  // Drawn and closed: none is being drawn.
  sketchOf(active()).CurrentPage->AreaList.CurrentArea = nullptr;
  for (const auto& rename : {std::pair{den, "Den upstairs"}, std::pair{garage, "Garage double"}}) {
    TDrawableArea* area = rename.first;
    const char* renamed = rename.second;
    const std::string name = area->AreaName;
    runWithDialogs("AreaProperties1", [&](QWidget& shown) {
      if (auto* areas = dynamic_cast<TAreaListDialog*>(&shown)) {
        const QList<QTableWidgetItem*> rows =
            areas->AreaListBox->findItems(QString::fromStdString(name), Qt::MatchExactly);
        if (rows.isEmpty()) {
          ADD_FAILURE() << name << " is not listed";
          return areas->reject();
        }
        areas->AreaListBox->setCurrentCell(rows.front()->row(), 0);
        return areas->accept();
      }
      auto& dialog = dynamic_cast<TNewDefineAreaDialog&>(shown);
      QTest::mouseClick(okButton(dialog), Qt::LeftButton);  // on to the Name tab
      dialog.cbAreaName->lineEdit()->selectAll();
      QTest::keyClicks(dialog.cbAreaName->lineEdit(), QString::fromLatin1(renamed));
      QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(area->AreaName, renamed);
  }
  EXPECT_EQ(den->AreaType, "GLA2");
  EXPECT_EQ(garage->AreaType, "GAR");

  // The printed summary, its columns' spaces closed up.
  const std::string page = std::regex_replace(printed(), std::regex(" +"), " ");
  for (const char* line : {"GLA1 Living 200.00 200.00", "GLA2 Den upstairs 100.00 100.00",
                           "GAR Garage double 400.00 400.00", "TOTAL LIVABLE (rounded) 300 "})
    EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
  const std::vector<std::uint8_t> bytes = item("IntegrateText", "AreaSummaryText");
  std::map<std::string, std::string> totals;
  for (const std::string& field : itemFields(std::string(bytes.begin(), bytes.end())))
    totals[field.substr(0, field.find('='))] = field.substr(field.find('=') + 1);
  EXPECT_EQ(totals, (std::map<std::string, std::string>{{"GLA1", "200.00"}, {"GLA2", "100.00"}}));
}

}  // namespace
}  // namespace vorn
