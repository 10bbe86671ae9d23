// The program started with an INI exchange file, as a forms program starts it: the
// sketch opens with the partner's subject, and closing it with Yes writes the answer,
// which Python's configparser reads as the partner's INI functions would.

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/integration/ini_exchange.h"
#include "app/output/page_text_helpers.h"
#include "app/output/print_dialog.h"
#include "app/ui/tests/file_fixture.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Read as binary, so that a comparison of two readings covers every byte, line ends included.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every section as "[name]" and its keys as "key=value", in the file's order.
std::string parsedByConfigParser(const fs::path& file) {
  // Interpolation is off so that a percent sign stays plain text, and optionxform keeps the case
  // of the keys, which configparser would otherwise lower. A section or key written twice raises
  // an error; its trace comes through standard error into the result and spoils the comparison.
  QProcess python;
  python.start("python3", {"-c",
                           "import configparser, sys\n"
                           "ini = configparser.ConfigParser(interpolation=None)\n"
                           "ini.optionxform = str\n"
                           "ini.read(sys.argv[1], encoding='cp1252')\n"
                           "for name in ini.sections():\n"
                           "  print('[' + name + ']')\n"
                           "  for key, value in ini.items(name): print(key + '=' + value)\n",
                           QString::fromStdString(file.string())});
  if (!python.waitForFinished(30000)) return "python3 did not finish";
  return (python.readAllStandardOutput() + python.readAllStandardError()).toStdString();
}

// A test first saves house.vn2 in one run of the program, then writes the exchange file that names
// it, and then starts a second run with that file. closeAnswering ends the run and lets the test
// look at what was written.
class IniExchangeTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    exchange = root / "exchange.ini";
    house = root / "house.vn2";
  }
  void TearDown() override {
    DeleteScriptFile = false;
    FileCommandTest::TearDown();
  }

  // house.vn2 with a 40 x 30 ft area on page 1 and a 10 x 10 ft one on page 2.
  void writeHouse() {
    start();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    active()->Add1Click();
    drawRectangle(active(), 0, 10, 10, "GAR", "Garage");
    saves.push_back(house.string());
    frame->mnuSaveClick();
    // The first run ends here, so the sketch is later opened from its file and not found still
    // open.
    program.reset();
  }
  // The parcel number has 29 digits and the state 29 characters, both more than their fields hold.
  // The stream is a temporary, so the file is complete and closed when the statement ends; a
  // second call replaces the file.
  void writeExchangeFile(const std::string& deleteScriptFile) {
    std::ofstream(exchange) << "[ImportData]\n"
                            << "SketchfileName=" << house.string() << "\n"
                            << "DeleteScriptFile=" << deleteScriptFile << "\n"
                            << "ParcelType=Residential\n"
                            << "ParcelNumber=12345678901234567890123456789\n"
                            << "Owner=Jane Doe\n"
                            << "Address=12 Main St\n"
                            << "City=Springfield\n"
                            << "State=Missouri and a good deal more\n"
                            << "Zip=65801\n"
                            << "County=Greene\n"
                            << "Lender=First Bank\n";
  }
  void startWithExchangeFile(const std::string& deleteScriptFile) {
    writeHouse();
    writeExchangeFile(deleteScriptFile);
    startWith({exchange.string(), "x"});
    ASSERT_NE(active(), nullptr);
  }
  // Closes the sketch window with the answer; the please-wait windows seen meanwhile.
  std::vector<std::string> closeAnswering(int answer) {
    std::vector<std::string> seen;
    QTimer watch;
    // The please-wait window exists only while close() is at work, so a timer has to look for it
    // from inside. It may see the same window several times, so only the first entry and emptiness
    // mean anything.
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* wait = dynamic_cast<TFrmPrintAdvise*>(window); wait && wait->isVisible())
          seen.push_back(wait->windowTitle().toStdString() + "|" +
                         wait->Label1->text().toStdString());
    });
    watch.start(0);
    answers = {answer};
    active()->Window->close();
    // Objects given to deleteLater wait for an event loop that the test doesn't run; sending the
    // events here removes the closed form before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
  }

  fs::path exchange;
  fs::path house;
};

TEST_F(IniExchangeTest, TheSketchOpensBoundWithThePartnersSubject) {
  startWithExchangeFile("0");
  EXPECT_EQ(active()->FFileName, house.string());
  const std::uint32_t flags = active()->Instance()->Block->IntegrationFlags;
  EXPECT_TRUE(flags & kBoundToDdeClient);
  EXPECT_TRUE(flags & kOpenedByIniIntegration);
  // The fields have an order of their own, with the county before the state and the owner after
  // the zip. The parcel number is cut to 25 characters and the state to 15, its last one a space;
  // the three fields without a key stay empty.
  EXPECT_EQ(sketchOf(active()).Subject.Fields,
            (std::array<std::string, 12>{"Residential", "1234567890123456789012345", "12 Main St",
                                         "Springfield", "Greene", "Missouri and a ", "65801",
                                         "Jane Doe", "First Bank", "", "", ""}));
  EXPECT_FALSE(DeleteScriptFile);
}

TEST_F(IniExchangeTest, DeleteScriptFileTakesNumbersAndWords) {
  writeHouse();
  // Any number but zero counts as yes, as do the words in whatever case they are shown here; an
  // empty or unknown word counts as no. The no cases come after the yes cases, so "0" also shows
  // that reading clears the flag left by "Yes".
  const struct {
    const char* value;
    bool deletes;
  } cases[] = {{"1", true},  {"-2", true},  {"TRUE", true}, {"Yes", true},
               {"0", false}, {"no", false}, {"", false},    {"maybe", false}};
  for (const auto& [value, deletes] : cases) {
    SCOPED_TRACE(value);
    writeExchangeFile(value);
    WindowInstance instance;
    instance.Block = std::make_unique<InstanceBlock>();
    ReadIniImportSubject(instance, exchange.string());
    EXPECT_EQ(DeleteScriptFile, deletes);
    // Reading the subject sets this one flag only; the binding seen in the test above comes from
    // the program's start.
    EXPECT_EQ(instance.Block->IntegrationFlags, kOpenedByIniIntegration);
  }
}

TEST_F(IniExchangeTest, ClosingWithYesWritesTheAnswerInPlaceOfTheScript) {
  startWithExchangeFile("1");
  TSketchFile& sketch = sketchOf(active());
  // An emptied subject field leaves its key out, while an empty line of the sketch comments is
  // still written, as "Line2=".
  sketch.Subject.Fields[5] = "";  // no State key
  sketch.SketchComments.CommentLines = {"Measured on site.", ""};
  // The table is three blocks of 11 lines, each led by its header: indexes 0, 11 and 22. Keys take
  // the index in the whole table, so 12 becomes Line12 under the second header. Empty entries are
  // left out, so that block has no Header key.
  sketch.CommentTable.CommentLines.assign(33, "");
  sketch.CommentTable.CommentLines[0] = "Rooms";
  sketch.CommentTable.CommentLines[3] = "Kitchen";
  sketch.CommentTable.CommentLines[12] = "Bath";
  sketch.CommentTable.CommentLines[22] = "Notes";
  // Without a change, closing would have nothing to ask about.
  active()->SetModified(true);

  // The answer's numbers do not follow the user's locale.
  std::setlocale(LC_ALL, "de_DE.utf8");
  // German writes a decimal comma, so a number formatted by either locale would read 1200,00. Both
  // are set back before the first assertion, since a failed ASSERT leaves the test at once.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::vector<std::string> waits = closeAnswering(IDYES);
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());

  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits.front(), "Exporting Data|Saving export data to disk file.");
  const std::string picture1 = BmpFileName(1);
  // No [ImportData] is left, as the answer replaced the file. Areas are numbered through the whole
  // sketch and name their page: 40 x 30 ft gives 1200.00 and a perimeter of 140.00.
  EXPECT_EQ(parsedByConfigParser(exchange),
            "[Subject]\nParcelType=Residential\nParcelNum=1234567890123456789012345\n"
            "Owner=Jane Doe\nAddress=12 Main St\nCity=Springfield\nZip=65801\nCounty=Greene\n"
            "Lender=First Bank\n"
            "[Comment1]\nLine1=Measured on site.\nLine2=\n"
            "[Comment2_Header1]\nHeader=Rooms\nLine3=Kitchen\n"
            "[Comment2_Header2]\nLine12=Bath\n"
            "[Comment2_Header3]\nHeader=Notes\n"
            "[Area1]\nPage=1\nName=First Floor\nCode=GLA1\nFloor_area=1200.00\nPerimeter=140.00\n"
            "Wall_area=0.00\nMultiplier=1.00\n"
            "[Area2]\nPage=2\nName=Garage\nCode=GAR\nFloor_area=100.00\nPerimeter=40.00\n"
            "Wall_area=0.00\nMultiplier=1.00\n"
            "[Images]\nPage1=" +
                picture1 + "\nPage2=" + BmpFileName(2) + "\n");
  // ImageMagick names the format and depth of the picture, which shows that a real bitmap file
  // stands behind the name in the answer.
  QProcess identify;
  identify.start("identify", {"-format", "%m %z", QString::fromStdString(picture1)});
  ASSERT_TRUE(identify.waitForFinished(30000));
  EXPECT_EQ(identify.readAllStandardOutput().toStdString(), "BMP3 8");
}

TEST_F(IniExchangeTest, WithoutDeleteScriptFileTheAnswerJoinsThePartnersSections) {
  startWithExchangeFile("0");
  active()->SetModified(true);
  closeAnswering(IDYES);
  const std::string parsed = parsedByConfigParser(exchange);
  EXPECT_TRUE(parsed.starts_with("[ImportData]\nSketchfileName=" + house.string())) << parsed;
  // The leading line break makes sure that the section starts on its own line behind the partner's
  // keys.
  EXPECT_NE(parsed.find("\n[Area1]\nPage=1\nName=First Floor\n"), std::string::npos) << parsed;
}

TEST_F(IniExchangeTest, NoOrCancelWritesNothing) {
  startWithExchangeFile("1");
  const std::string before = contents(exchange);
  // Cancel has to come first because it leaves the window open for the second pass; No then closes
  // it. The file asks for replacement, so any writing would change its contents.
  for (int answer : {IDCANCEL, IDNO}) {
    active()->SetModified(true);
    EXPECT_TRUE(closeAnswering(answer).empty());
    EXPECT_EQ(contents(exchange), before);
  }
  EXPECT_EQ(active(), nullptr);
}

}  // namespace
}  // namespace vorn
