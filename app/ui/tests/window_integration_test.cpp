// The window-message integration with ddeclient acting as the partner's window: the
// test starts its frame with house.vn2 and the partner's handle, as the partner would
// start the program.

#include <QAction>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/integration/window_integration.h"
#include "app/program/program.h"
#include "app/ui/macro_commands.h"
#include "app/ui/tests/handheld_program_fixture.h"
#include "platform/dde/tests/child_process.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Each record of vorn16.bin as "tag size: fields", the pictures by their mapping mode
// and window extent, as a reader of the file written in another language sees them.
std::string transferRecords(const fs::path& file) {
  QProcess python;
  python.start("python3", {"-c", R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 0
while at < len(data):
    tag, size = struct.unpack_from('<HI', data, at)
    at += 6
    if tag == 34873:
        print(tag, size)
        continue
    body = data[at:at + size]
    at += size
    if tag == 34874:
        print(tag, size, *struct.unpack('<HII', body))
    elif tag == 34875:
        print(tag, size, *struct.unpack('<ii4d', body))
    elif size == 0:
        print(tag, 0)
    else:
        mode, extent, record = None, None, 18
        while record < len(body):
            words, function = struct.unpack_from('<IH', body, record)
            if function == 0x0103:
                mode = struct.unpack_from('<h', body, record + 6)[0]
            if function == 0x020C:
                y, x = struct.unpack_from('<hh', body, record + 6)
                extent = (x, y)
            if words == 0 or function == 0:
                break
            record += 2 * words
        print(tag, 'picture', mode, extent)
)",
                           QString::fromStdString(file.string())});
  if (!python.waitForFinished(30000)) return "python3 did not finish";
  return (python.readAllStandardOutput() + python.readAllStandardError()).toStdString();
}

// The handheld converter is registered: a partner's window may open a handheld file.
class WindowIntegrationTest : public HandheldProgramTest {
 protected:
  void SetUp() override {
    HandheldProgramTest::SetUp();
    house = root / "house.vn2";
    second = root / "second.vn2";
    handle = 40000 + std::uintptr_t(getpid() % 20000);
  }
  void TearDown() override {
    partner.reset();
    HandheldProgramTest::TearDown();
  }

  // house.vn2 (a 40 x 30 ft area of code GLA1 and a 20 x 10 ft one of GLA2) and
  // second.vn2 written; the program ended again.
  void writeFiles() {
    start();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    drawRectangle(active(), 50, 20, 10, "GLA2", "Second Floor");
    saves.push_back(house.string());
    frame->mnuSaveClick();
    frame->FormNewClick();
    saves.push_back(second.string());
    frame->mnuSaveClick();
    program.reset();
  }
  // The partner's sends wait for a reply for the time given.
  void startPartner(const char* className, const QStringList& sends = {},
                    const char* sendTimeoutMs = "10000") {
    partner = std::make_unique<dde::testing::Child>(
        DDECLIENT,
        QStringList{"--folder", QString::fromStdString(ddeFolder.string()), "--timeout",
                    sendTimeoutMs, "--window", QString::number(handle), className, "30000"} +
            sends);
    ASSERT_TRUE(partner->waitForLine("window"));
  }
  void startWithPartner(const char* className, const QStringList& sends = {},
                        const char* sendTimeoutMs = "10000") {
    writeFiles();
    startPartner(className, sends, sendTimeoutMs);
    startWith({house.string(), std::to_string(handle)});
    ASSERT_NE(active(), nullptr);
  }
  std::uint32_t flagsOf(TSketchForm* form) { return form->Instance()->Block->IntegrationFlags; }
  // What ddeclient printed as a client of the program's service.
  std::string client(const QStringList& arguments) {
    return dde::testing::runChild(
        DDECLIENT, QStringList{"--folder", QString::fromStdString(ddeFolder.string())} + arguments);
  }

  fs::path house;
  fs::path second;
  std::uintptr_t handle = 0;
  std::unique_ptr<dde::testing::Child> partner;
};

TEST_F(WindowIntegrationTest, ThePartnerHearsOfTheFrameAndSendsSubjectFields) {
  const QString fileNo = "F-12345678901234567890123456789";
  startWithPartner("Static",
                   {"send", "1125", "0", "0",      fileNo,       // FileNo
                    "send", "1125", "0", "65536",  "Jane Doe",   // Borrower
                    "send", "1125", "0", "524288", "9 Bank Rd",  // LenderAddress
                    "send", "1125", "0", "589824", "Nowhere",    // no field 9
                    "send", "1126", "0", "0",      "",          "send", "1129", "0", "0", "",
                    "send", "1131", "0", "0",      "",          "send", "1134", "0", "0", ""});
  EXPECT_EQ(Program().WindowIntegrationState, 2);
  EXPECT_EQ(frame->Partner().Rendering.IntegrationPartnerClassName, "Static");
  TSketchForm* bound = active();
  EXPECT_EQ(flagsOf(bound), kBoundToDdeClient | kBoundToWindowIntegration);
  for (const char* caption :
       {"&New", "&Open...", "&Save...", "S&ave As...", "C&lose", "&Close All"}) {
    QAction* item = FindMenuItemByCaption(*frame, caption);
    ASSERT_NE(item, nullptr) << caption;
    EXPECT_FALSE(item->isVisible()) << caption;
  }

  ASSERT_TRUE(partner->waitForLine("sent 1134: 1"));
  const std::string low16 =
      std::to_string(reinterpret_cast<std::uintptr_t>(frame->Handle()) & 0xFFFF);
  const std::string heard = partner->finish(0);
  EXPECT_NE(heard.find("message 1124 " + low16 + " 0\n"), std::string::npos) << heard;
  for (const char* reply : {"sent 1125: 1", "sent 1126: 1", "sent 1129: 0", "sent 1131: 0"})
    EXPECT_NE(heard.find(reply), std::string::npos) << reply;
  const TSubjectInformation& subject = sketchOf(bound).Subject;
  EXPECT_EQ(subject.Fields[TSubjectInformation::FileNo], fileNo.left(25).toStdString());
  EXPECT_EQ(subject.Fields[TSubjectInformation::Borrower], "Jane Doe");
  EXPECT_EQ(subject.Fields[TSubjectInformation::LenderAddress], "9 Bank Rd");
  EXPECT_EQ(boxes, std::vector<std::string>{"Header index out of range."});
}

// A box raised by one of the partner's messages runs the event loop: the partner's next
// message is handled and answered meanwhile, as a window answers while a box is open.
TEST_F(WindowIntegrationTest, APartnersMessageIsAnsweredWhileABoxOfAnEarlierOneIsOpen) {
  bool answeredMeanwhile = false;
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    boxes.push_back(request.text);
    answeredMeanwhile = partner->waitForLine("sent 1126: 1", 5000);
    return IDOK;
  });
  startWithPartner("Static",
                   {"send", "1125", "0", "589824", "Nowhere",  // no field 9: a box
                    "send", "1126", "0", "0", ""},
                   "1000");
  ASSERT_TRUE(partner->waitForLine("sent 1125: no reply"));
  EXPECT_EQ(boxes, std::vector<std::string>{"Header index out of range."});
  EXPECT_TRUE(answeredMeanwhile) << partner->finish(0);
}

// While the box of a partner's message is open, a client's commands make the program
// turn to the partner, which has stopped answering or has ended: its link is dropped
// meanwhile. The box closes on a program that answered the client and still serves it.
TEST_F(WindowIntegrationTest, APartnerThatGoesWhileItsMessagesBoxIsOpenLeavesTheProgramServing) {
  const struct {
    const char* what;
    QStringList after;  // the partner's actions once its message went unanswered
    const char* last;   // the partner's line before it goes
  } partners[] = {{"hangs", {"hang", "30000"}, "hanging"}, {"exits", {"exit"}, "exit"}};
  fs::create_directories(root / "program");
  for (const auto& [what, after, last] : partners) {
    SCOPED_TRACE(what);
    std::string answered;
    // A structured binding is captured by copy: clang 14 captures none by reference.
    win::setMessagePresenter([&, last = last](const win::MessageBoxRequest& request) {
      boxes.push_back(request.text);
      if (request.text != "Header index out of range." || !partner->waitForLine(last)) return IDOK;
      answered = dde::testing::runChild(
          DDECLIENT, {"--folder", QString::fromStdString(ddeFolder.string()), "--timeout", "30000",
                      "Vornwin", "Integrate", "execute", "FILE;SENDDATA", "execute",
                      QString::fromStdString("FILE;IMPORT;" + second.string())});
      return IDOK;
    });
    Program().WindowIntegrationState = 0;
    // The message comes once the sketch is open and bound, told twice of the frame.
    startWithPartner(
        "Static",
        QStringList{"await", "1124", "2", "send", "1125", "0", "589824", "Nowhere"} + after, "500");
    Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory,
                                       (root / "program").string() + "/");
    QDeadlineTimer deadline(60000);
    while (answered.empty() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(answered, "connected\nexecute: 32768\nexecute: 32768\nlast error: DMLERR_NO_ERROR\n");
    EXPECT_EQ(client({"Vornwin", "IntegrateText", "request", "SketchFileText"}),
              "connected\nSketchFileText: OPEN\nlast error: DMLERR_NO_ERROR\n");
    program.reset();
    partner.reset();
  }
}

TEST_F(WindowIntegrationTest, OnlyTheFirstSketchIsBoundAndEveryCloseIsSignalled) {
  startWithPartner("Button");
  TSketchForm* bound = active();
  frame->OpenFileByType(second.string());
  TSketchForm* other = active();
  ASSERT_NE(other, bound);
  EXPECT_FALSE(flagsOf(other) & kBoundToWindowIntegration);

  bound->SetModified(false);
  bound->Window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(partner->waitForLine("message 1133 0 0"));
  EXPECT_EQ(Program().WindowIntegrationState, 2);
}

TEST_F(WindowIntegrationTest, SendDataWritesTheTransferFileForTheUtility) {
  const fs::path folder = root / "program";
  fs::create_directories(folder);
  for (const char* className : {"Static", "Button"}) {
    SCOPED_TRACE(className);
    Program().WindowIntegrationState = 0;
    startWithPartner(className);
    Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory,
                                       folder.string() + "/");
    active()->Add1Click();
    boxes.clear();

    fs::remove(folder / "vorn16.exe");
    EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SENDDATA"), 0x8000);
    EXPECT_EQ(boxes, std::vector<std::string>{"Data transfer utility could not be located\n\r" +
                                              (folder / "vorn16.exe").string()});

    // The double writes its arguments beside itself, one a line.
    std::ofstream(folder / "vorn16.exe") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > "
                                            "\"$(dirname \"$0\")/arguments.txt\"\n";
    fs::permissions(folder / "vorn16.exe", fs::perms::owner_all);
    fs::remove(folder / "arguments.txt");
    EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SENDDATA"), 0x8000);
    const std::string picture = className == std::string("Static") ? "(724, 938)" : "(890, 1350)";
    const std::string h = std::to_string(handle);
    EXPECT_EQ(transferRecords(folder / "vorn16.bin"),
              "34873 16\n34874 10 7734 " + h + " " + h + "\n34875 40 0 0 1200.0 200.0 0.0 0.0\n" +
                  "34876 picture 8 " + picture + "\n34876 picture 8 " + picture +
                  "\n34876 0\n34876 0\n34876 0\n");
    EXPECT_FALSE(frame->Partner().Rendering.IntegrationSending);
    for (int wait = 0; wait < 100 && !fs::exists(folder / "arguments.txt"); ++wait)
      QThread::msleep(50);
    std::ifstream arguments(folder / "arguments.txt");
    std::string line;
    std::getline(arguments, line);
    EXPECT_EQ(line, (folder / "vorn16.bin").string());

    // A partner that is gone gets nothing.
    partner->finish(0);
    partner.reset();
    fs::remove(folder / "vorn16.bin");
    EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SENDDATA"), 0x8000);
    EXPECT_FALSE(fs::exists(folder / "vorn16.bin"));
    program.reset();
  }
}

// Areas of exact halves of the last decimal shown: the totals record carries the figure
// every other output shows, not the noise a recalculation leaves under it.
TEST_F(WindowIntegrationTest, TheTotalsRecordHoldsEachHalfAsItIs) {
  const struct {
    const char* code;
    std::vector<pnt_2d> corners;
  } halves[] = {
      {"GLA1", {{0, 0}, {44.5, 0}, {44.5, 2.25}, {0, 2.25}}},
      {"GLA2", {{0, 0}, {11.5, 0}, {5.5, 8.75}, {0.5, 5.6}}},
      {"GLA3", {{0, 0}, {15, 0}, {8.8, 5.5}, {0.5, 7}}},
  };
  start();
  for (const auto& [code, corners] : halves) {
    TSketchPage& page = *sketchOf(active()).CurrentPage;
    CurrentPageScope::MakeCurrent(&page);
    page.AreaList.AddArea(code, code, 1, "", nullptr, 1.0);
    for (const pnt_2d& corner : corners) page.AreaList.CurrentArea->AddVertex(corner);
    page.AreaList.CurrentArea->CloseArea(page);
  }
  active()->SetModified(true);
  saves.push_back(house.string());
  frame->mnuSaveClick();
  program.reset();
  startPartner("Static");
  startWith({house.string(), std::to_string(handle)});
  ASSERT_NE(active(), nullptr);
  const fs::path folder = root / "program";
  fs::create_directories(folder);
  std::ofstream(folder / "vorn16.exe") << "#!/bin/sh\n";
  fs::permissions(folder / "vorn16.exe", fs::perms::owner_all);
  Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory, folder.string() + "/");
  EXPECT_EQ(ExecuteMacroCommand(*frame, "FILE;SENDDATA"), 0x8000);
  const std::string records = transferRecords(folder / "vorn16.bin");
  EXPECT_NE(records.find("\n34875 40 0 0 100.125 63.525 70.675 0.0\n"), std::string::npos)
      << records;
}

// A handheld file that a partner's window opened is bound to the client but not to the
// window: sending its data has nothing to send and says so.
TEST_F(WindowIntegrationTest, SendDataForAHandheldFileOfThePartnerSendsNothingAndFails) {
  const fs::path handheld = root / "house.pvn";
  start();
  drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
  saves.push_back(handheld.string());
  frame->mnuSaveAsClick();
  program.reset();
  ASSERT_TRUE(fs::exists(handheld));
  startPartner("Static");
  startWith({handheld.string(), std::to_string(handle)});
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(flagsOf(active()), kBoundToDdeClient);
  Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory, root.string() + "/");
  EXPECT_EQ(client({"Vornwin", "Integrate", "execute", "FILE;SENDDATA"}),
            "connected\nexecute: 0\nlast error: DMLERR_NOTPROCESSED\n");
  EXPECT_FALSE(fs::exists(root / "vorn16.bin"));
}

TEST_F(WindowIntegrationTest, AStartHandleThatIsNoWindowIsReported) {
  writeFiles();
  startWith({house.string(), std::to_string(handle)});
  EXPECT_EQ(Program().WindowIntegrationState, 0);
  EXPECT_EQ(boxes,
            std::vector<std::string>{
                "Destination window handle is not valid, integration can not be supported."});
  EXPECT_FALSE(flagsOf(active()) & kBoundToWindowIntegration);
}

}  // namespace
}  // namespace vorn
