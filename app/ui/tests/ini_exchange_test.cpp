// The program started with an INI exchange file, as a forms program starts it: the
// sketch opens with the partner's subject, and closing it with Yes writes the answer,
// which Python's configparser reads as the partner's INI functions would.

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/resource.h>

#include "app/integration/ini_exchange.h"
#include "app/model/page_text_helpers.h"
#include "app/dialogs/print_dialog.h"
#include "app/program/program.h"
#include "app/model/storage/tests/version23_reader.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/item_bytes.h"
#include "platform/dde/tests/child_process.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Each test saves a two-page sketch, writes an INI script that names it, and restarts the program
// on that script. The test then closes the sketch with a queued answer to the save question and
// compares the exchange file, parsed by a separate Python process, with the expected text. The
// fixture holds the two paths, and the script text comes from one function, so a test can also
// check that the file is byte for byte unchanged. A program must be reset before the next start in
// the same test, and the modified flag set before closing wherever a question is wanted.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every section as "[name]" and its keys as "key=value", in the file's order.
std::string parsedByConfigParser(const fs::path& file, const char* encoding = "cp1252") {
  // Interpolation is off so that a percent sign stays literal, and optionxform is str because the
  // parser would otherwise lower-case the keys. The parser is strict by default: a section or key
  // that occurs twice raises an error instead of being merged.
  QProcess python;
  python.start("python3", {"-c",
                           "import configparser, sys\n"
                           "ini = configparser.ConfigParser(interpolation=None)\n"
                           "ini.optionxform = str\n"
                           "ini.read(sys.argv[1], encoding=sys.argv[2])\n"
                           "for name in ini.sections():\n"
                           "  print('[' + name + ']')\n"
                           "  for key, value in ini.items(name): print(key + '=' + value)\n",
                           QString::fromStdString(file.string()), encoding});
  if (!python.waitForFinished(30000)) return "python3 did not finish";
  // Standard error is appended so that a Python traceback lands in the compared text and shows in
  // the failure message. A file that cannot be opened gives an empty string, since read skips it
  // silently.
  return (python.readAllStandardOutput() + python.readAllStandardError()).toStdString();
}

// The value a client reads from a number field: nullopt unless the field is a number
// with two decimals and nothing else.
std::optional<double> twoDecimalNumber(const std::string& field) {
  // The point must have something before it and exactly two characters after it: "1200.00" has its
  // point at 4 and a size of 7. An exponent such as "1e+70" or a decimal comma gives nullopt.
  const std::size_t point = field.find('.');
  if (point == std::string::npos || point == 0 || field.size() != point + 3 ||
      field.find_first_not_of("-0123456789.") != std::string::npos)
    return std::nullopt;
  // strtod follows the C locale, so this must run while the decimal mark is a point.
  return std::strtod(field.c_str(), nullptr);
}

// Holds the sketch and script paths and the steps the tests share: save the sketch, write the
// script, start on it, close with an answer.
class IniExchangeTest : public FileCommandTest {
 protected:
  void SetUp() override {
    // The base class goes first because both paths are built on its root folder.
    FileCommandTest::SetUp();
    exchange = root / "exchange.ini";
    house = root / "house.vn2";
  }
  // house.vn2 with a 40 x 30 ft area on page 1 and a 10 x 10 ft one on page 2.
  void writeHouse() {
    // A first program draws and saves the sketch, then is destroyed, so the test proper reads
    // everything back from the disk. The path is queued in saves before Save is clicked. Add1Click
    // moves to the new page, which is why the second rectangle lands on page 2.
    start();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    active()->Add1Click();
    drawRectangle(active(), 0, 10, 10, "GAR", "Garage");
    saves.push_back(house.string());
    frame->mnuSaveClick();
    program.reset();
  }
  void writeExchangeFile(const std::string& deleteScriptFile) {
    std::ofstream(exchange) << exchangeText(deleteScriptFile);
  }
  // The parcel number has 29 digits and the state is longer than 15 characters on purpose, to show
  // both being cut on reading. The same text serves to write the file and to check later that
  // nothing touched it.
  std::string exchangeText(const std::string& deleteScriptFile) const {
    return "[ImportData]\nSketchfileName=" + house.string() +
           "\nDeleteScriptFile=" + deleteScriptFile +
           "\nParcelType=Residential\nParcelNumber=12345678901234567890123456789\n"
           "Owner=Jane Doe\nAddress=12 Main St\nCity=Springfield\n"
           "State=Missouri and a good deal more\nZip=65801\nCounty=Greene\nLender=First Bank\n";
  }
  // The sketch must exist before the start, as the script only names it. The assertion leaves this
  // helper alone, not the calling test.
  void startWithExchangeFile(const std::string& deleteScriptFile) {
    writeHouse();
    writeExchangeFile(deleteScriptFile);
    startWith({exchange.string(), "x"});
    ASSERT_NE(active(), nullptr);
  }
  // Closes the sketch window with the answer; the please-wait windows seen meanwhile.
  std::vector<std::string> closeAnswering(int answer) {
    std::vector<std::string> seen;
    // A timer of zero fires whenever events are processed, so it looks at the windows while close
    // is still at work. A window that stays up for several ticks is recorded several times;
    // callers look at the first entry or at whether there is one.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* wait = dynamic_cast<TFrmPrintAdvise*>(window); wait && wait->isVisible())
          seen.push_back(wait->windowTitle().toStdString() + "|" +
                         wait->Label1->text().toStdString());
    });
    watch.start(0);
    answers = {answer};
    active()->Window()->close();
    // Objects marked with deleteLater wait for an event loop the test does not return to, so their
    // deletion is forced here and the state after closing can be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
  }

  fs::path exchange;
  fs::path house;
};

TEST_F(IniExchangeTest, TheSketchOpensBoundWithThePartnersSubject) {
  startWithExchangeFile("0");
  EXPECT_EQ(active()->FileName(), house.string());
  const std::uint32_t flags = active()->Instance()->Block->IntegrationFlags;
  EXPECT_TRUE(flags & kBoundToDdeClient);
  EXPECT_TRUE(flags & kOpenedByIniIntegration);
  // The fields have their own order, not that of the script: county comes before state, and the
  // owner follows the zip. The parcel number is cut to 25 characters and the state to 15, its
  // trailing blank included.
  EXPECT_EQ(sketchOf(active()).Subject.Fields,
            (std::array<std::string, 12>{"Residential", "1234567890123456789012345", "12 Main St",
                                         "Springfield", "Greene", "Missouri and a ", "65801",
                                         "Jane Doe", "First Bank", "", "", ""}));
  EXPECT_FALSE(frame->IniFiles().DeleteScriptFile());
}

TEST_F(IniExchangeTest, DeleteScriptFileTakesNumbersAndWords) {
  // One saved sketch serves all cases, since only the script changes.
  writeHouse();
  const struct {
    const char* value;
    bool deletes;
  } cases[] = {{"1", true},  {"-2", true},  {"TRUE", true}, {"Yes", true},
               {"0", false}, {"no", false}, {"", false},    {"maybe", false}};
  // The reader is called on a bare instance without a program. Any number but zero counts as yes,
  // the words count in either case, and an empty or unknown value means no.
  for (const auto& [value, deletes] : cases) {
    SCOPED_TRACE(value);
    writeExchangeFile(value);
    WindowInstance instance{Program()};
    instance.Block = std::make_unique<InstanceBlock>();
    IniExchange files;
    files.ReadIniImportSubject(instance, exchange.string());
    EXPECT_EQ(files.DeleteScriptFile(), deletes);
    // Compared as a whole, not as one bit: reading the subject alone does not mark the instance as
    // bound to a client.
    EXPECT_EQ(instance.Block->IntegrationFlags, kOpenedByIniIntegration);
  }
}

TEST_F(IniExchangeTest, ClosingWithYesWritesTheAnswerInPlaceOfTheScript) {
  startWithExchangeFile("1");
  TSketchFile& sketch = sketchOf(active());
  sketch.Subject.Fields[TSubjectInformation::State] = "";  // no State key
  sketch.SketchComments.CommentLines = {"Measured on site.", ""};
  // The table is three blocks of 11 lines, whose headers stand at 0, 11 and 22. Lines keep their
  // index in the whole table as their number, so index 12 becomes Line12 under Comment2_Header2.
  // That block has no Header key because index 11 is empty. Empty table lines are left out,
  // whereas an empty line of the sketch comments is written as "Line2=".
  sketch.CommentTable.CommentLines.assign(33, "");
  sketch.CommentTable.CommentLines[0] = "Rooms";
  sketch.CommentTable.CommentLines[3] = "Kitchen";
  sketch.CommentTable.CommentLines[12] = "Bath";
  sketch.CommentTable.CommentLines[22] = "Notes";
  active()->SetModified(true);

  // The answer's numbers do not follow the user's locale.
  std::setlocale(LC_ALL, "de_DE.utf8");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::vector<std::string> waits = closeAnswering(IDYES);
  // Both locales go back before the first assertion, because a failing ASSERT returns at once and
  // would leave German settings to the tests that follow.
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());

  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits.front(), "Exporting Data|Saving export data to disk file.");
  const std::string picture1 = BmpFileName(1);
  // ImportData is gone because the script asked for its deletion. Areas are numbered across pages,
  // so the garage on page 2 is Area2. The 40 x 30 rectangle gives 40 * 30 = 1200.00 and 2 * (40 +
  // 30) = 140.00, with a decimal point despite the German locale.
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
  // ImageMagick's identify prints the format and the depth, here a version 3 bitmap with 8 bits
  // per channel.
  QProcess identify;
  identify.start("identify", {"-format", "%m %z", QString::fromStdString(picture1)});
  ASSERT_TRUE(identify.waitForFinished(30000));
  EXPECT_EQ(identify.readAllStandardOutput().toStdString(), "BMP3 8");
  // The sketch handed back holds nothing version 23 loses, and is of that version.
  const std::string read = ReadAsVersion23(house);
  EXPECT_TRUE(read.starts_with("version 23\n") && read.ends_with("areas: GLA1 GAR\n")) << read;
}

TEST_F(IniExchangeTest, WithoutDeleteScriptFileTheAnswerJoinsThePartnersSections) {
  startWithExchangeFile("0");
  // Without a change there would be no question for the queued Yes to answer.
  active()->SetModified(true);
  closeAnswering(IDYES);
  const std::string parsed = parsedByConfigParser(exchange);
  EXPECT_TRUE(parsed.starts_with("[ImportData]\nSketchfileName=" + house.string())) << parsed;
  EXPECT_NE(parsed.find("\n[Area1]\nPage=1\nName=First Floor\n"), std::string::npos) << parsed;
}

// The disk fills while the answer is written: the partner's file stays as it was, script
// and all, and the user is told why the answer is missing.
TEST_F(IniExchangeTest, AnAnswerThatCannotBeWrittenLeavesThePartnersFile) {
  // Both modes are tried, as one replaces the script and the other adds to it.
  for (const char* deleteScriptFile : {"1", "0"}) {
    SCOPED_TRACE(deleteScriptFile);
    startWithExchangeFile(deleteScriptFile);
    active()->SetModified(true);
    // Once the sketch is saved and the answer begins, no file may grow past 64 bytes.
    struct ::sigaction ignore {};
    // A write past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error the program can report.
    ignore.sa_handler = SIG_IGN;
    struct ::sigaction before {};
    ::sigaction(SIGXFSZ, &ignore, &before);
    // The old limits are read first, to be put back later and to supply the hard limit.
    struct ::rlimit unlimited {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // The please-wait window marks the moment the answer begins. Lowering the limit any earlier
    // would make the save of the sketch fail instead.
    QTimer fill;
    QObject::connect(&fill, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<TFrmPrintAdvise*>(window) && window->isVisible()) {
          // Only the soft limit drops. A hard limit, once lowered, could not be raised again
          // without privileges.
          const struct ::rlimit small = {64, unlimited.rlim_max};
          ::setrlimit(RLIMIT_FSIZE, &small);
        }
    });
    fill.start(0);
    boxes.clear();
    closeAnswering(IDYES);
    // The timer stops before the limit is restored, so no later tick can lower it again.
    fill.stop();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(contents(exchange), exchangeText(deleteScriptFile));
    const std::string told = "The answer to the forms program could not be written; its file \"" +
                             exchange.string() + "\" is left as it was.";
    // The user is told once, not once for each failed write. Only the start of the message is
    // compared.
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [&](const std::string& box) { return box.starts_with(told); }),
              1)
        << ::testing::PrintToString(boxes);
    program.reset();
  }
}

// A name that holds line breaks (a handheld import keeps them) stays the one value of
// its key: it never forges a section of the answer.
TEST_F(IniExchangeTest, ALineBreakInANameForgesNoSection) {
  startWithExchangeFile("1");
  // The value is set in the model directly because an INI script could not carry a line break
  // inside a value.
  sketchOf(active()).Pages().front()->AreaList.Areas().front()->AreaName =
      "\r\n[Subject]\r\nOwner=X";
  sketchOf(active()).SketchComments.CommentLines = {"Line one\nLine2=forged"};
  active()->SetModified(true);
  closeAnswering(IDYES);
  const std::string parsed = parsedByConfigParser(exchange);
  // The line break became a blank, and Area1 follows at once, so no second Line2 key was made.
  EXPECT_NE(parsed.find("\n[Comment1]\nLine1=Line one Line2=forged\n[Area1]\n"), std::string::npos)
      << parsed;
  // Each carriage return and line feed turns into a blank of its own, hence two before "Owner".
  // The two at the front are gone once the value is parsed.
  EXPECT_NE(parsed.find("\n[Area1]\nPage=1\nName=[Subject]  Owner=X\nCode=GLA1\n"),
            std::string::npos)
      << parsed;
  EXPECT_TRUE(parsed.starts_with("[Subject]\nParcelType=Residential\n")) << parsed;
  EXPECT_NE(parsed.find("\nOwner=Jane Doe\n"), std::string::npos) << parsed;
}

// The partner's file as Windows' profile functions read it, whatever its line ends, or
// in UTF-16 after its byte-order mark; the answer joins it in the same encoding.
TEST_F(IniExchangeTest, ExchangeFilesOfEveryLineEndAndInUtf16) {
  writeHouse();
  // Replaces each line feed by the given line end, so the same text can be had with CR or CRLF.
  const auto withEnds = [](const std::string& text, const std::string& end) {
    std::string ended;
    for (char c : text) ended += c == '\n' ? end : std::string(1, c);
    return ended;
  };
  // Puts the byte-order mark first, then each 16-bit unit in the order asked for: the Greek
  // capital omega, U+03A9, becomes A9 03 in little-endian and 03 A9 in big-endian.
  const auto utf16 = [](const std::string& text, bool little) {
    const QString wide = QString::fromStdString(text);
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (QChar unit : wide) {
      const char low = char(unit.unicode() & 0xFF), high = char(unit.unicode() >> 8);
      bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  const char* const owner = "Zo\xC3\xAB \xCE\xA9lafsd\xC3\xB3ttir";  // beyond Windows-1252
  std::string owned = exchangeText("0");
  // The 8 is the length of "Jane Doe".
  owned.replace(owned.find("Jane Doe"), 8, owner);
  const struct {
    const char* what;
    std::string file;
    const char* encoding;
    const char* expectedOwner;
  } cases[] = {
      {"CR", withEnds(exchangeText("0"), "\r"), "cp1252", "Jane Doe"},
      {"UTF-16 LE", utf16(withEnds(owned, "\r\n"), true), "utf-16", owner},
      {"UTF-16 BE", utf16(owned, false), "utf-16", owner},
  };
  for (const auto& [what, file, encoding, expectedOwner] : cases) {
    SCOPED_TRACE(what);
    // Binary mode keeps the bytes as built; the UTF-16 cases hold zero bytes and their own line
    // ends.
    std::ofstream(exchange, std::ios::binary) << file;
    boxes.clear();
    startWith({exchange.string(), "x"});
    ASSERT_NE(active(), nullptr);
    // The streamed text is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(active()->FileName(), house.string());
    EXPECT_EQ(sketchOf(active()).Subject.Fields[TSubjectInformation::Borrower], expectedOwner);
    active()->SetModified(true);
    closeAnswering(IDYES);
    // Python's utf-16 codec takes the byte order from the mark at the start. An answer added in
    // the other order or in a one-byte encoding would come out garbled and miss the texts below.
    const std::string parsed = parsedByConfigParser(exchange, encoding);
    EXPECT_TRUE(parsed.starts_with("[ImportData]\nSketchfileName=" + house.string())) << parsed;
    EXPECT_NE(parsed.find(std::string("\n[Subject]\nParcelType=Residential\n"
                                      "ParcelNum=1234567890123456789012345\nOwner=") +
                          expectedOwner + "\n"),
              std::string::npos)
        << parsed;
    EXPECT_NE(parsed.find("\n[Area1]\nPage=1\nName=First Floor\n"), std::string::npos) << parsed;
    program.reset();
  }
}

// Names and subject fields holding "|" or control characters, and numbers far beyond any
// building, reach the client's text items as one field each, every digit written, and the
// answer as one value each: no value forges a field, a record or a key.
TEST_F(IniExchangeTest, EveryValueStaysOneFieldOfTheItemsAndOneValueOfTheAnswer) {
  writeHouse();
  std::ofstream(exchange) << "[ImportData]\nSketchfileName=" + house.string() +
                                 "\nParcelNumber=F|7\nOwner=Smith|Jones\nAddress=1|2 Main St\n";
  startWith({exchange.string(), "x"});
  ASSERT_NE(active(), nullptr);
  const struct {
    const char* code;
    std::string name;
    double number;  // the area's size and multiplier
    std::string fieldName;
    std::string answerName;
  } areas[] = {
      {"GLA2", "Den|GLA1|9999.00|1|", 250, "Den GLA1 9999.00 1 ", "Den|GLA1|9999.00|1|"},
      {"GLA3", "Hall\r\n|\x7F", 1e15, "Hall    ", "Hall  |"},
      {"GBA1", "Loft", 1e70, "Loft", "Loft"},
      {"GBA2", "Attic", 1e308, "Attic", "Attic"},
  };
  double x = 100;
  for (const auto& area : areas) {
    // The step of 20 puts the 10 ft squares at 120, 140, 160 and 180, clear of each other. Size
    // and multiplier are overwritten after drawing, while the perimeter stays 40.
    TDrawableArea* drawn = drawRectangle(active(), x += 20, 10, 10, area.code, area.name);
    drawn->SqFt = drawn->Multiplier = area.number;
  }
  std::size_t areaCount = 0;
  for (const TSketchPage* page : sketchOf(active()).Pages())
    areaCount += page->AreaList.Areas().size();
  frame->SetIntegrationActive(true);

  // Has a separate client process save the item to a file named after it, then returns that file's
  // bytes.
  const auto item = [&](const char* name) {
    dde::testing::runChild(
        DDECLIENT, {"--folder", QString::fromStdString(ddeFolder.string()), "Vornwin",
                    "IntegrateText", "save", name, QString::fromStdString((root / name).string())});
    return contents(root / name);
  };
  // Each page's picture file "PgN=<file>", then six fields for each of its areas: name,
  // code, size, perimeter, wall area and multiplier.
  const std::vector<std::string> pageList = itemFields(item("PageListText"));
  const std::size_t pages = sketchOf(active()).Pages().size();
  // Two pages and six areas, two from the saved sketch and four drawn here, make 2 + 6 * 6 = 38
  // fields. A bar let through in a name would raise the count.
  ASSERT_EQ(pageList.size(), pages + areaCount * 6) << contents(root / "PageListText");
  std::map<std::string, std::vector<std::string>> records;
  std::size_t pageNumber = 0;
  // A page entry moves on by one field, an area by six. Records are filed under their second
  // field, the code, which differs for each area.
  for (std::size_t at = 0; at < pageList.size();) {
    if (pageList[at].starts_with("Pg" + std::to_string(pageNumber + 1) + "=")) {
      ++pageNumber;
      ++at;
      continue;
    }
    // Keeps the iterators below within the list when the last record is short.
    ASSERT_LE(at + 6, pageList.size());
    records[pageList[at + 1]].assign(pageList.begin() + std::ptrdiff_t(at),
                                     pageList.begin() + std::ptrdiff_t(at + 6));
    at += 6;
  }
  EXPECT_EQ(pageNumber, pages);
  std::map<std::string, std::string> totals;
  for (const std::string& field : itemFields(item("AreaSummaryText")))
    totals[field.substr(0, field.find('='))] = field.substr(field.find('=') + 1);
  for (const auto& area : areas) {
    SCOPED_TRACE(area.code);
    // A missing code yields an empty record here, which the size check then reports.
    const std::vector<std::string>& record = records[area.code];
    ASSERT_EQ(record.size(), 6u);
    EXPECT_EQ(record[0], area.fieldName);
    // Exact comparison works because all digits are written out: even 1e308, with 309 digits
    // before the point, reads back as the same double.
    EXPECT_EQ(twoDecimalNumber(record[2]), area.number) << record[2];
    EXPECT_EQ(twoDecimalNumber(record[3]), 40.0) << record[3];
    EXPECT_EQ(record[4], "0.00");
    EXPECT_EQ(twoDecimalNumber(record[5]), area.number) << record[5];
    // The summary gives the size without the multiplier: 250, not 250 * 250.
    EXPECT_EQ(twoDecimalNumber(totals[area.code]), area.number) << totals[area.code];
  }
  EXPECT_EQ(
      itemFields(item("SubjectInfoText")),
      (std::vector<std::string>{"F 7", "", "Smith Jones", "1 2 Main St", "", "", "", "", ""}));

  active()->SetModified(true);
  closeAnswering(IDYES);
  // Section, then key, then value. Each line is split at its first equals sign, so a later one
  // stays in the value.
  std::map<std::string, std::map<std::string, std::string>> answer;
  std::istringstream parsed(parsedByConfigParser(exchange));
  std::string section;
  for (std::string line; std::getline(parsed, line);)
    if (line.starts_with('['))
      section = line.substr(1, line.size() - 2);
    else if (const std::size_t equals = line.find('='); equals != std::string::npos)
      answer[section][line.substr(0, equals)] = line.substr(equals + 1);
  EXPECT_EQ(answer["Subject"]["Owner"], "Smith|Jones");
  EXPECT_EQ(answer["Subject"]["Address"], "1|2 Main St");
  for (const auto& area : areas) {
    SCOPED_TRACE(area.answerName);
    // Areas are looked up by name, so the test does not depend on their section numbers. Sections
    // without a Name key are passed over first, since at would throw on them.
    const auto found = std::find_if(answer.begin(), answer.end(), [&](const auto& keys) {
      return keys.second.contains("Name") && keys.second.at("Name") == area.answerName;
    });
    ASSERT_NE(found, answer.end());
    EXPECT_EQ(found->second.at("Code"), area.code);
    EXPECT_EQ(twoDecimalNumber(found->second.at("Floor_area")), area.number);
    EXPECT_EQ(twoDecimalNumber(found->second.at("Multiplier")), area.number);
  }
}

TEST_F(IniExchangeTest, NoOrCancelWritesNothing) {
  startWithExchangeFile("1");
  const std::string before = contents(exchange);
  // Cancel comes first because it leaves the window open for the second round; No closes it, and
  // then no sketch is active. An empty list from closeAnswering means that no please-wait window
  // appeared.
  for (int answer : {IDCANCEL, IDNO}) {
    active()->SetModified(true);
    EXPECT_TRUE(closeAnswering(answer).empty());
    EXPECT_EQ(contents(exchange), before);
  }
  EXPECT_EQ(active(), nullptr);
}

}  // namespace
}  // namespace vorn
