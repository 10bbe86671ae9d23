// The program's DDE server driven by ddeclient as a child while the test's frame serves:
// house.vn2 opened bound, with its 40 x 30 ft "First Floor" of code GLA1.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/integration/dde_items.h"
#include "app/integration/dde_server.h"
#include "app/model/advise.h"
#include "app/model/dde_status.h"
#include "app/program/program.h"
#include "app/output/page_pictures.h"
#include "app/model/page_text_helpers.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/item_bytes.h"
#include "platform/dde/service_folder.h"
#include "platform/dde/tests/child_process.h"
#include "platform/gdi/metafiles.h"
#include "platform/stream/streams.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Runs the frame with its DDE server in the test's own process and lets child processes connect to
// it, then compares what the client printed or saved with the exact text and bytes expected. A
// test starts the program plain with start() or bound to the client with startBound(), and talks
// through client() for a whole conversation, saved() for one item's raw bytes, or a Child when the
// frame must act while the client waits. Server, frame and Program() share state, such as the
// readiness to open and the window integration, so tests reset it before a step that depends on
// it.
std::string slotText(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at), size);
}

class DdeServerTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    // The hook captures this, so TearDown takes it out again before the fixture goes.
    win::setBeepSound([this](UINT type) { beeps.push_back(type); });
  }
  void TearDown() override {
    win::setBeepSound({});
    FileCommandTest::TearDown();
  }

  // house.vn2 written, then the program started with it: bound to the client.
  void startBound() {
    // Two programs run one after the other: the first only produces the file, the second is
    // started with the path as its argument, which is what sets the bound flag checked at the end.
    // Tests that need the client's view of an open sketch begin here; after a plain start() the
    // window is not bound.
    start();
    drawRectangle(active(), 0, 40, 30, "GLA1", "First Floor");
    // The path is queued before the click, as the answer to the question for a name that a first
    // save asks.
    saves.push_back((root / "house.vn2").string());
    frame->mnuSaveClick();
    program.reset();
    startWith({(root / "house.vn2").string()});
    ASSERT_NE(active(), nullptr);
    ASSERT_TRUE(active()->Panel()->Instance.Block->IntegrationFlags & kBoundToDdeClient);
  }

  // Points the client at the test's own service folder, so that it finds this server and not that
  // of a program running elsewhere on the machine.
  QStringList clientArguments(const QStringList& arguments) const {
    return QStringList{"--folder", QString::fromStdString(ddeFolder.string())} + arguments;
  }
  std::string client(const QStringList& arguments, int* exitCode = nullptr) {
    return dde::testing::runChild(DDECLIENT, clientArguments(arguments), exitCode);
  }
  // Fetches one item through the client's save command and reads it back. The old file is removed
  // first, so an empty result means that this request saved nothing and not that an earlier answer
  // was read again.
  std::vector<std::uint8_t> saved(const QStringList& arguments, const char* item) {
    const fs::path file = root / (std::string(item) + ".bin");
    fs::remove(file);
    client(arguments + QStringList{"save", item, QString::fromStdString(file.string())});
    return fs::exists(file) ? vstream::loadFile(file) : std::vector<std::uint8_t>{};
  }
  // Follows the active window: a test that opens another window must take its reference beforehand
  // to keep hold of the first one's subject.
  TSubjectInformation& subject() { return sketchOf(active()).Subject; }

  std::vector<UINT> beeps;
};

// The three other flags are set together first, so a check that merely asked whether the flags are
// nonzero would fail. A null block counts as not bound.
TEST(IsBoundToDdeClient, ReadsTheFirstIntegrationFlag) {
  EXPECT_FALSE(IsBoundToDdeClient(nullptr));
  InstanceBlock block;
  block.IntegrationFlags = kBatchPrint | kLockedByClient | kBoundToWindowIntegration;
  EXPECT_FALSE(IsBoundToDdeClient(&block));
  block.IntegrationFlags = kBoundToDdeClient;
  EXPECT_TRUE(IsBoundToDdeClient(&block));
}

TEST_F(DdeServerTest, StartsWithTheFrameAndEndsWithIt) {
  start();
  EXPECT_NE(Program().DdeInstanceId, 0u);
  EXPECT_TRUE(Program().DdeOpenReady);
  // A window is open, but it is not bound to the client, so SketchFile answers NO SKETCH.
  EXPECT_EQ(client({"Vornwin", "Integrate", "request", "SketchFile", "request", "DDEStatus"}),
            "connected\nSketchFile: NO SKETCH\nDDEStatus: DMLERR_NO_ERROR\n"
            "last error: DMLERR_NO_ERROR\n");
  // The status goes out without a closing zero byte, unlike the text items further down, which end
  // in one.
  const std::vector<std::uint8_t> status = saved({"Vornwin", "Integrate"}, "DDEStatus");
  EXPECT_EQ(std::string(status.begin(), status.end()), "DMLERR_NO_ERROR");

  // Ending the program has to take its sockets along: the folder is empty, and a client that comes
  // later is told there is no conversation and exits with 1.
  program.reset();
  EXPECT_EQ(Program().DdeInstanceId, 0u);
  EXPECT_TRUE(fs::is_empty(ddeFolder));
  int exitCode = 0;
  EXPECT_EQ(client({"Vornwin", "Integrate"}, &exitCode),
            "not connected\nlast error: DMLERR_NO_CONV_ESTABLISHED\n");
  EXPECT_EQ(exitCode, 1);
}

// A runtime folder so deep that the socket's path passes the 107 bytes a local socket
// allows: the program runs without its server, and the user hears why, once.
TEST_F(DdeServerTest, AServerThatCannotStartIsToldWithItsReason) {
  fs::create_directories(ddeFolder);
  fs::permissions(ddeFolder, fs::perms::owner_all);
  // A hundred letters, two separators and "vornwin." make 110 characters before the folder above
  // and the process number are even counted, so the path is too long wherever the test runs.
  const fs::path deep = ddeFolder / std::string(100, 'd');
  dde::overrideServiceFolder(deep);
  start();
  EXPECT_FALSE(Program().DdeOpenReady);
  // Stops after "vornwin." because the process number and a running number follow in the socket's
  // name.
  const std::string told =
      "The DDE server could not start: the path of its socket " + (deep / "vornwin.").string();
  const auto notStarted = [](const std::string& box) {
    return box.starts_with("The DDE server could not start");
  };
  // Counts only the server's own message, so another box at start does not disturb the test, while
  // a second telling of the same failure does.
  ASSERT_EQ(std::count_if(boxes.begin(), boxes.end(), notStarted), 1)
      << ::testing::PrintToString(boxes);
  const std::string& box = *std::find_if(boxes.begin(), boxes.end(), notStarted);
  EXPECT_TRUE(box.starts_with(told)) << box;
  EXPECT_TRUE(
      box.ends_with(" bytes long, more than the 106 a local socket allows. Forms "
                    "programs cannot connect to this program."))
      << box;
  int exitCode = 0;
  EXPECT_EQ(
      dde::testing::runChild(
          DDECLIENT, {"--folder", QString::fromStdString(deep.string()), "Vornwin", "Integrate"},
          &exitCode),
      "not connected\nlast error: DMLERR_NO_CONV_ESTABLISHED\n");
}

// Socket paths at the local socket's edge, the program's second service one byte longer
// than its first: both are served, or neither is and the user hears why.
TEST_F(DdeServerTest, BothServicesAreServedOrNeither) {
  fs::create_directories(ddeFolder);
  fs::permissions(ddeFolder, fs::perms::owner_all);
  const std::string pid = std::to_string(::getpid());
  // The service whose socket path is of the length; the one refused, if any.
  const struct {
    // The service whose path gets exactly the length. At 106 for veruruvu, vornwin has 105 and
    // both fit; at 107 for veruruvu, vornwin's 106 would fit but must not be served alone; at 107
    // for vornwin the first service already fails.
    const char* sized;
    std::size_t length;
    const char* refused;
  } cases[] = {
      {"veruruvu", 106, nullptr}, {"veruruvu", 107, "veruruvu"}, {"vornwin", 107, "vornwin"}};
  for (const auto& [sized, length, refused] : cases) {
    SCOPED_TRACE(std::string(sized) + " " + std::to_string(length));
    // The services' sockets are numbered on in the process: the last start shows where.
    dde::overrideServiceFolder(ddeFolder);
    start();
    int last = 0;
    // The running number is the part after the last dot: a socket ending in ".12" gives 12. The
    // highest one found tells where the next start goes on.
    for (const auto& entry : fs::directory_iterator(ddeFolder))
      if (entry.is_socket())
        last = std::max(last, std::stoi(entry.path().extension().string().substr(1)));
    program.reset();
    // Foretells a socket's name at the next start: vornwin takes the next number, veruruvu the one
    // after. After 12 these are 13 and 14.
    const auto socketName = [&](const std::string& service) {
      return service + "." + pid + "." + std::to_string(last + (service == "vornwin" ? 1 : 2));
    };
    const std::string file = socketName(sized);
    // Fills the path up to the length: what is left after the folder, two separators and the
    // socket's name. With a folder of 40 characters and a name of 17, a length of 106 leaves 47
    // letters. The subtraction is unsigned, so the test's folder must be short enough to leave
    // room.
    const fs::path deep =
        ddeFolder / std::string(length - ddeFolder.string().size() - 2 - file.size(), 'd');
    ASSERT_EQ((deep / file).string().size(), length);
    dde::overrideServiceFolder(deep);
    boxes.clear();
    start();
    EXPECT_EQ(Program().DdeOpenReady, refused == nullptr);
    const std::string answer =
        dde::testing::runChild(DDECLIENT, {"--folder", QString::fromStdString(deep.string()),
                                           "Vornwin", "Integrate", "request", "SketchFile"});
    EXPECT_EQ(answer.starts_with("connected\n"), refused == nullptr) << answer;
    // Veruruvu is asked as well, because in the second case vornwin's path alone would have
    // fitted: serving just one of the two shows only when both are tried.
    const std::string partner = dde::testing::runChild(
        DDECLIENT, {"--folder", QString::fromStdString(deep.string()), "Veruruvu", "Active"});
    EXPECT_EQ(partner.starts_with("connected\n"), refused == nullptr) << partner;
    if (refused) {
      ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
      EXPECT_TRUE(boxes[0].starts_with("The DDE server could not start: the path of its socket " +
                                       (deep / socketName(refused)).string() + " is "))
          << boxes[0];
      EXPECT_TRUE(
          boxes[0].ends_with(" more than the 106 a local socket allows. Forms programs "
                             "cannot connect to this program."))
          << boxes[0];
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{});
    }
    // The program ends before its folder is removed, and the next round starts from the plain
    // folder again to read the new numbers.
    program.reset();
    fs::remove_all(deep);
  }
}

// A forms program keeps its conversation while another client connects and goes: its
// save and close are still those of a connected client.
TEST_F(DdeServerTest, AKeptConversationSavesAfterAnotherClientCameAndWent) {
  startBound();
  // The conversation is scripted in advance: start a loop on SketchFile, wait up to 20 seconds for
  // one advise, then save under another name and close. The wait keeps this client connected while
  // the second one comes and goes.
  dde::testing::Child kept(
      DDECLIENT,
      clientArguments({"Vornwin", "Integrate", "advise", "SketchFile", "wait", "1", "20000",
                       "execute",
                       QString::fromStdString("FILE;SAVEAS;" + (root / "copy.vn2").string()),
                       "execute", "FILE;CLOSE"}));
  ASSERT_TRUE(kept.waitForLine("advise SketchFile: started"));
  EXPECT_EQ(client({"Vornwin", "Integrate", "request", "SketchFile"}),
            "connected\nSketchFile: OPEN\nlast error: DMLERR_NO_ERROR\n");
  // Gives the frame turns of its event loop to notice that the second client has left; only then
  // does the check that the integration is still active mean anything.
  for (int turn = 0; turn < 20; ++turn)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_TRUE(frame->IntegrationActive());
  // The kept client goes on once it hears of the sketch.
  SetDdeStatusText("OPEN");
  const std::string output = kept.finish();
  // 32768 is 0x8000, the answer to a command that was carried out; a refused one prints 0. Both
  // the save and the close must have been taken.
  EXPECT_NE(output.find("execute: 32768\nexecute: 32768\n"), std::string::npos) << output;
  // Asked for as copy.vn2, the file is written with its name in capitals.
  EXPECT_TRUE(fs::exists(root / "COPY.VN2"));
  // A closed window is deleted through a deferred event, which plain event processing may leave
  // waiting; it is sent here so that the list of windows is up to date.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame->Windows().SketchForms().empty()) << "FILE;CLOSE closed the bound sketch";
  EXPECT_EQ(boxes, std::vector<std::string>{});
  for (int turn = 0; turn < 20 && frame->IntegrationActive(); ++turn)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_FALSE(frame->IntegrationActive()) << "the last client is gone";
}

// Tries pairs of service and topic: Vornwin serves Integrate and IntegrateText, Veruruvu serves
// Active, and a topic offered under the other service is refused. Names match whatever their case,
// as "VORNWIN" with "integratetext" shows. Only the partner's pair moves the window integration to
// 1.
TEST_F(DdeServerTest, ConnectsOnItsTopicsAndMarksTheIntegrationActive) {
  start();
  const struct {
    const char* service;
    const char* topic;
    bool accepted;
    int windowIntegrationState;
  } cases[] = {
      {"Vornwin", "Active", false, 0},       {"Veruruvu", "Integrate", false, 0},
      {"Other", "Integrate", false, 0},      {"Vornwin", "Integrate", true, 0},
      {"VORNWIN", "integratetext", true, 0}, {"Veruruvu", "Active", true, 1},
  };
  // Once a client was accepted the frame remembers it for the rest of the run: the
  // refused ones come first.
  bool anyAccepted = false;
  for (const auto& [service, topic, accepted, state] : cases) {
    SCOPED_TRACE(std::string(service) + " " + topic);
    // Set back on each round, since an accepted partner leaves it at 1 and the state expected here
    // is that of this connection alone.
    Program().WindowIntegrationState = 0;
    anyAccepted = anyAccepted || accepted;
    // The client waits 300 ms for an advise that does not come, which holds the conversation open
    // long enough to look at the frame while it is connected.
    dde::testing::Child child(DDECLIENT, clientArguments({service, topic, "wait", "1", "300"}));
    EXPECT_EQ(child.waitForLine("connected", 5000), accepted);
    EXPECT_EQ(frame->IntegrationActive(), accepted);
    child.finish();
    // Looked at after the client has finished: unlike IntegrationActive, this mark outlives the
    // conversation.
    EXPECT_EQ(frame->IntegrationWasActive(), anyAccepted);
    EXPECT_EQ(Program().WindowIntegrationState, state);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->IntegrationActive());
  }
}

// Pins the layout of the items, which forms programs read by fixed offsets; moving a slot or
// dropping a closing zero breaks them. Each item is taken twice, in the binary format on Integrate
// and as its text twin on IntegrateText.
TEST_F(DdeServerTest, ItemsByteForByte) {
  startBound();
  subject().Fields = {"Case 7",      "F-12345678901234567890123",
                      "12 Main St",  "Springfield",
                      "Greene",      "Missouri",
                      "65801",       "Zoë Smith",
                      "First Bank",  "1 Bank Rd",
                      "A. Ppraiser", "2 Office Way"};
  const QStringList integrate{"Vornwin", "Integrate", "format", "VornSoftware"};
  const QStringList text{"Vornwin", "IntegrateText"};

  const std::vector<std::uint8_t> block = saved(integrate, "SubjectInfo");
  ASSERT_EQ(block.size(), 643u);
  // The slot has 21 bytes and the number 25, so it is cut to "F-" and 19 digits and fills the slot
  // with no closing zero. The next slot starts right behind it at 21. The text twin below carries
  // the number whole.
  EXPECT_EQ(slotText(block, 0, 21), "F-1234567890123456789");  // FileNo cut to its slot
  EXPECT_EQ(slotText(block, 21, 7), std::string("Case 7\0", 7));
  // The two dots of the name arrive as one byte, EB, in the ANSI text of the items, not as the two
  // bytes of UTF-8.
  EXPECT_EQ(slotText(block, 47, 10), std::string("Zo\xEB Smith\0", 10));
  EXPECT_EQ(slotText(block, 170, 7), std::string("Greene\0", 7));  // County
  EXPECT_EQ(slotText(block, 341, 13), std::string("2 Office Way\0", 13));
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 387, block.end()),
            std::vector<std::uint8_t>(256, 0));

  // The text twin holds nine of the twelve fields, file number first, each followed by a bar, then
  // a zero byte. The lender's address and the last two fields are found in the block alone or not
  // at all here.
  const std::vector<std::uint8_t> subjectText = saved(text, "SubjectInfoText");
  EXPECT_EQ(std::string(subjectText.begin(), subjectText.end()),
            std::string("F-12345678901234567890123|Case 7|Zo\xEB Smith|12 Main St|Springfield|"
                        "Greene|Missouri|65801|First Bank|") +
                '\0');

  const std::vector<std::uint8_t> totals = saved(integrate, "AreaSummary");
  ASSERT_GE(totals.size(), 17u);
  // The totals are a row of 8-byte doubles with one zero byte behind them, hence the remainder of
  // 1. The second is the first floor's 40 * 30 = 1200; the text twin leaves out the total that is
  // zero.
  EXPECT_EQ(totals.size() % 8, 1u);
  EXPECT_EQ(totals.back(), 0);
  EXPECT_EQ(doubleAt(totals, 0), 0.0);
  EXPECT_EQ(doubleAt(totals, 8), 1200.0);
  const std::vector<std::uint8_t> totalsText = saved(text, "AreaSummaryText");
  EXPECT_EQ(std::string(totalsText.begin(), totalsText.end()), std::string("GLA1=1200.00|\0", 14));

  // A sketch without a comment still answers: four zero bytes in the binary format, a lone closing
  // zero as text.
  EXPECT_EQ(saved(integrate, "Comment"), std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(saved(text, "CommentText"), std::vector<std::uint8_t>(1, 0));

  const std::vector<std::uint8_t> image = saved(integrate, "Image");
  ASSERT_GT(image.size(), 16u);
  EXPECT_EQ(int32At(image, 0), 8);
  EXPECT_EQ(int32At(image, 4), 9672);
  EXPECT_EQ(int32At(image, 8), 7735);
  // Four 32-bit numbers come before the picture, the last being its size, so the metafile starts
  // at byte 16 and must fill the rest of the item exactly.
  ASSERT_EQ(std::size_t(int32At(image, 12)), image.size() - 16);
  // Plays the bytes into a scratch metafile to show that they form a whole one. Closing the device
  // context yields a second metafile handle, which is deleted as well.
  HMETAFILE played = SetMetaFileBitsEx(UINT(image.size() - 16), image.data() + 16);
  ASSERT_TRUE(played);
  HDC dc = CreateMetaFileA(nullptr);
  EXPECT_TRUE(PlayMetaFile(dc, played));
  DeleteMetaFile(CloseMetaFile(dc));
  DeleteMetaFile(played);
  const fs::path wmf = root / "image.wmf";
  std::ofstream(wmf, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data() + 16), std::streamsize(image.size() - 16));
  QProcess converter;
  // A reader from outside the program has to understand the picture too. Without the tool the test
  // fails instead of skipping, so a machine that lacks it is noticed.
  converter.start("wmf2svg", {QString::fromStdString(wmf.string())});
  if (converter.waitForStarted()) {
    converter.waitForFinished(30000);
    EXPECT_TRUE(converter.readAllStandardOutput().contains("Sketch by Vornay Windows"));
  } else {
    ADD_FAILURE() << "wmf2svg (libwmf-bin) is missing";
  }

  const std::vector<std::uint8_t> imageText = saved(text, "ImageText");
  EXPECT_TRUE(std::string(imageText.begin(), imageText.end()).starts_with("8|9672|7735|"));
  EXPECT_EQ(imageText.back(), 0);

  const std::vector<std::uint8_t> summary = saved(integrate, "SummaryImage");
  HDC probe = CreateMetaFileA(nullptr);
  SIZE drawn{};
  // Draws the summary once into a scratch metafile just to learn its size, which depends on the
  // fonts; the expected extents follow from it at 13 units to the pixel.
  DrawAreaSummaryBlock(probe, *active(), 25, 0, 0, true, drawn);
  DeleteMetaFile(CloseMetaFile(probe));
  ASSERT_GT(summary.size(), 16u);
  EXPECT_EQ(int32At(summary, 0), 8);
  EXPECT_EQ(int32At(summary, 4), drawn.cx * 13);
  EXPECT_EQ(int32At(summary, 8), drawn.cy * 13);
  const std::vector<std::uint8_t> both = saved(integrate, "SketchSummaryImage");
  ASSERT_GT(both.size(), 16u);
  // The joined picture is as wide as the wider part and as high as both together. The sketch is
  // 7735 / 13 = 595 high, so a summary 20 high gives 615 * 13 = 7995.
  EXPECT_EQ(int32At(both, 4), std::max(9672, drawn.cx * 13) / 13 * 13);
  EXPECT_EQ(int32At(both, 8), (7735 / 13 + drawn.cy) * 13);

  // No data in another format, on another topic, or for the pictures as text.
  EXPECT_EQ(
      client({"Vornwin", "Integrate", "request", "SubjectInfo", "request", "AreaSummaryText"}),
      "connected\nSubjectInfo: no data\nAreaSummaryText: no data\n"
      "last error: DMLERR_NOTPROCESSED\n");
  EXPECT_EQ(client({"Vornwin", "IntegrateText", "request", "SummaryImage", "request",
                    "SketchSummaryImage"}),
            "connected\nSummaryImage: no data\nSketchSummaryImage: no data\n"
            "last error: DMLERR_NOTPROCESSED\n");
}

TEST_F(DdeServerTest, ANegativeAreaLowersItsCodesTotal) {
  startBound();
  // PosNeg of 0 makes the area count against its code: 1200 less the stairs' 10 * 10 leaves 1100.
  drawRectangle(active(), 50, 10, 10, "GLA1", "Stairs")->PosNeg = 0;
  const std::vector<std::uint8_t> totals =
      saved({"Vornwin", "Integrate", "format", "VornSoftware"}, "AreaSummary");
  ASSERT_GE(totals.size(), 17u);
  EXPECT_EQ(doubleAt(totals, 8), 1100.0);
  const std::vector<std::uint8_t> text = saved({"Vornwin", "IntegrateText"}, "AreaSummaryText");
  EXPECT_EQ(std::string(text.begin(), text.end()), std::string("GLA1=1100.00|") + '\0');
}

// Peers that break the rules, or run as another user, are dropped before the server
// hears of them; the next client is served.
TEST_F(DdeServerTest, RefusedPeersChangeNothing) {
  startBound();
  const auto sockets = [this] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(ddeFolder))
      if (entry.path().filename().string().starts_with("vornwin.")) found.push_back(entry.path());
    return found;
  };
  ASSERT_EQ(sockets().size(), 1u);
  const QString socket = QString::fromStdString(sockets()[0].string());
  // A connect frame that is well formed but for its length: 01, then the service's length 7 and
  // its name, then 2C 01, which is 300, for the topic. The size of 12 is passed because the text
  // holds a zero byte.
  QByteArray longName("\x01\x07\x00Vornwin\x2c\x01", 12);
  longName += QByteArray(300, 'I');
  QByteArray longFrame(4, 0);
  // The frame starts with the body's size, low byte first: 12 + 300 = 312 is 0x138, sent as 38 01
  // 00 00. With the size right, only the long name is left to refuse.
  longFrame[0] = char(longName.size() & 0xFF);
  longFrame[1] = char(longName.size() >> 8);
  const struct {
    const char* what;
    // In "cut fields" the body of 4 bytes names a text of 255 characters but holds a single one,
    // so a reader that trusted the length would run past the end.
    QString hex;
  } cases[] = {{"garbage", "deadbeefdeadbeefdeadbeef"},
               {"over the size limit", "ffffffff01"},
               {"cut fields", "0400000001ff0041"},
               {"name of 300 characters", QString::fromLatin1((longFrame + longName).toHex())}};
  for (const auto& [what, hex] : cases)
    EXPECT_EQ(dde::testing::runChild(DDE_FRAME_SENDER, {socket, hex}), "dropped\n") << what;

  // Only root can start a child as another user, so this part is left out for an ordinary user.
  if (getuid() == 0) {
    // Opened up, so that only the check of the peer's user stands in the way.
    fs::permissions(ddeFolder, fs::perms::all);
    fs::permissions(sockets()[0], fs::perms::all);
    // A correct connect frame: 0x15 is 21, that is 1 + 2 + 7 for the service and 2 + 9 for the
    // topic.
    const QString connect =
        "15000000010700" + QByteArray("Vornwin").toHex() + "0900" + QByteArray("Integrate").toHex();
    EXPECT_EQ(
        dde::testing::runChild("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                           DDE_FRAME_SENDER, socket, connect}),
        "dropped\n");
  }
  // Peers dropped at the socket have left no trace in the frame; the mark comes only with the
  // proper client below.
  EXPECT_FALSE(frame->IntegrationWasActive());
  EXPECT_EQ(client({"Vornwin", "Integrate", "request", "SketchFile"}),
            "connected\nSketchFile: OPEN\nlast error: DMLERR_NO_ERROR\n");
  EXPECT_TRUE(frame->IntegrationWasActive());
}

TEST_F(DdeServerTest, PageListsEveryPageWithItsAreas) {
  startBound();
  active()->Add1Click();
  drawRectangle(active(), 0, 10, 10, "GAR", "Garage");
  const std::vector<std::uint8_t> list =
      saved({"Vornwin", "Integrate", "format", "VornSoftware"}, "PageList");
  ASSERT_GT(list.size(), 100u);
  std::vector<std::int32_t> tags;
  std::size_t at = 0;
  std::vector<std::string> areaNames;
  // Walks the list as a client must: a 32-bit tag, then a record whose length depends on it. Tag 5
  // is a page, with 20 bytes and then a picture of the size given last; 2 is an area of 64 bytes;
  // 3 takes 26. Tag 4, or an unknown one, ends the walk, and only a proper end leaves the position
  // at the list's size.
  while (at + 4 <= list.size()) {
    const std::int32_t tag = int32At(list, at);
    tags.push_back(tag);
    at += 4;
    if (tag == 5) {
      // The first tag of all is page 1; a page met later can only be page 2, as the sketch has
      // two.
      EXPECT_EQ(int32At(list, at), std::int32_t(tags.size() == 1 ? 1 : 2));
      EXPECT_EQ(int32At(list, at + 4), 1);
      EXPECT_EQ(int32At(list, at + 8), 746);
      EXPECT_EQ(int32At(list, at + 12), 595);
      at += 20 + std::size_t(int32At(list, at + 16));
    } else if (tag == 2) {
      // The name has a slot of 21 bytes and the code follows in the next 11; both are read up to
      // their closing zero. The doubles start at 32: the area, 1200, then the perimeter, 2 * (40 +
      // 30) = 140.
      areaNames.push_back(std::string(reinterpret_cast<const char*>(list.data() + at)) + "/" +
                          reinterpret_cast<const char*>(list.data() + at + 21));
      if (areaNames.size() == 1) {
        EXPECT_EQ(doubleAt(list, at + 32), 1200.0);
        EXPECT_EQ(doubleAt(list, at + 40), 140.0);
        EXPECT_EQ(doubleAt(list, at + 48), 0.0);
        EXPECT_EQ(doubleAt(list, at + 56), 1.0);
      }
      at += 64;
    } else if (tag == 3) {
      at += 26;
    } else {
      break;
    }
  }
  EXPECT_EQ(at, list.size());
  ASSERT_GE(tags.size(), 6u);
  EXPECT_EQ(tags.front(), 5);
  EXPECT_EQ(tags[1], 2);
  EXPECT_EQ(tags[2], 3);
  EXPECT_EQ(tags.back(), 4);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), 5), 2);
  EXPECT_EQ(areaNames, (std::vector<std::string>{"First Floor/GLA1", "Garage/GAR"}));

  const std::vector<std::uint8_t> text = saved({"Vornwin", "IntegrateText"}, "PageListText");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), 0);
  const QStringList fields =
      QString::fromLatin1(reinterpret_cast<const char*>(text.data())).split('|');
  ASSERT_EQ(fields.size(), 15);  // two pages of one area each, and the empty end
  // Each page takes seven fields, its picture file and the six of its one area, so the pages start
  // at 0 and 7, and page / 7 + 1 gives 1 and 2. The text twin names a file on disk where the
  // binary list carries the picture itself.
  for (int page : {0, 7}) {
    ASSERT_TRUE(fields[page].startsWith(QString("Pg%1=").arg(page / 7 + 1)));
    EXPECT_EQ(fields[page].mid(4).toStdString(), WmfFileName(page / 7 + 1));
    const std::vector<std::uint8_t> file = vstream::loadFile(fields[page].mid(4).toStdString());
    ASSERT_GE(file.size(), 22u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 4),
              (std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}));
  }
  EXPECT_EQ(fields.mid(1, 6),
            (QStringList{"First Floor", "GLA1", "1200.00", "140.00", "0.00", "1.00"}));
  EXPECT_EQ(fields.mid(8, 6), (QStringList{"Garage", "GAR", "100.00", "40.00", "0.00", "1.00"}));
}

// Whatever a name or field holds (a handheld import keeps line breaks), it reaches the
// client as one value: no control character ends it or starts another.
TEST_F(DdeServerTest, ControlCharactersStayInsideTheirValue) {
  startBound();
  drawRectangle(active(), 50, 10, 10, "GAR", "\r\n[Subject]\r\nOwner=X");
  // The octal escape takes three digits, so this is F, a zero byte, 7, a return and a line feed:
  // five characters, the length given. Each control character becomes one blank, which makes "F 7
  // ".
  subject().Fields[TSubjectInformation::FileNo] = std::string("F\0007\r\n", 5);
  sketchOf(active()).SketchComments.CommentLines = {"one\ntwo"};
  const QStringList text{"Vornwin", "IntegrateText"};
  const auto asText = [](const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string pageList = asText(saved(text, "PageListText"));
  EXPECT_NE(pageList.find("|  [Subject]  Owner=X|GAR|100.00|40.00|0.00|1.00|"), std::string::npos)
      << pageList;
  EXPECT_TRUE(asText(saved(text, "SubjectInfoText")).starts_with("F 7  |"));
  EXPECT_TRUE(asText(saved(text, "CommentText")).starts_with(std::string("one two\0", 8)));
  const std::vector<std::uint8_t> list =
      saved({"Vornwin", "Integrate", "format", "VornSoftware"}, "PageList");
  // The cleaned name has 20 characters and with its zero fills the slot of 21 exactly, so the code
  // follows at once: 21 + 3 + 1 = 25 bytes to find.
  EXPECT_NE(asText(list).find(std::string("  [Subject]  Owner=X\0GAR\0", 25)), std::string::npos);

  // No client is connected at this point, so the integration is marked active by hand before the
  // message is put into the status.
  frame->SetIntegrationActive(true);
  AdviseMessage("Data transfer utility could not be located\n\r/opt/vorn16.exe");
  EXPECT_EQ(client({"Vornwin", "Integrate", "request", "SketchFile"}),
            "connected\nSketchFile: ADVISE:15001 Data transfer utility could not be located  "
            "/opt/vorn16.exe\nlast error: DMLERR_NO_ERROR\n");
}

TEST_F(DdeServerTest, PokesSetTheSubjectAndAnnounceThePartner) {
  startBound();
  std::vector<std::uint8_t> block(643, 0);
  // 21 of the 22 characters are copied, so no zero separates them from "CASE" in the next slot.
  // The reader has to stop at the slot's end, which gives a number ending in P.
  std::memcpy(block.data() + 0, "FILE-ABCDEFGHIJKLMNOPQ", 21);  // fills its slot
  std::memcpy(block.data() + 21, "CASE", 4);
  std::memcpy(block.data() + 186, "Caf\xE9 State", 10);
  const fs::path full = root / "subject.bin";
  std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(block.data()), 643);
  const fs::path shortBlock = root / "short.bin";
  std::ofstream(shortBlock, std::ios::binary)
      .write(reinterpret_cast<const char*>(block.data()), 386);

  // The block cut to 386 bytes is refused as a whole: the answer is 0 and the file number, which
  // such a block does contain, stays empty.
  EXPECT_EQ(client({"Vornwin", "Integrate", "format", "VornSoftware", "poke-file", "SubjectInfo",
                    QString::fromStdString(shortBlock.string())}),
            "connected\npoke SubjectInfo: 0\nlast error: DMLERR_NOTPROCESSED\n");
  EXPECT_EQ(subject().Fields[TSubjectInformation::FileNo], "");
  EXPECT_EQ(client({"Vornwin", "Integrate", "format", "VornSoftware", "poke-file", "SubjectInfo",
                    QString::fromStdString(full.string())}),
            "connected\npoke SubjectInfo: 32768\nlast error: DMLERR_NO_ERROR\n");
  EXPECT_EQ(subject().Fields[TSubjectInformation::FileNo], "FILE-ABCDEFGHIJKLMNOP");
  EXPECT_EQ(subject().Fields[TSubjectInformation::CaseNo], "CASE");
  EXPECT_EQ(subject().Fields[TSubjectInformation::State], "Café State");

  // The bound window's subject, even while another window is active.
  TSubjectInformation& bound = subject();
  TSketchForm* other = frame->FormNewClick();
  ASSERT_EQ(active(), other);
  EXPECT_EQ(client({"Vornwin", "IntegrateText", "poke", "SubjectInfoText", "A|B|"}),
            "connected\npoke SubjectInfoText: 32768\nlast error: DMLERR_NO_ERROR\n");
  // A text poke starts with the case number, whereas the text request gives the file number first.
  // It replaces the whole subject: the ten fields it does not mention are emptied, among them the
  // state set by the block above.
  EXPECT_EQ(bound.Fields[TSubjectInformation::CaseNo], "A");
  EXPECT_EQ(bound.Fields[TSubjectInformation::FileNo], "B");
  for (std::size_t field = 2; field < 12; ++field) EXPECT_EQ(bound.Fields[field], "") << field;
  EXPECT_EQ(subject().Fields[TSubjectInformation::CaseNo], "");

  // The poke's file opens bound to the client and to the partner's window integration.
  const std::string path = (root / "other.vn2").string();
  Program().WindowIntegrationState = 0;
  Program().DdeOpenReady = true;
  EXPECT_EQ(client({"Vornwin", "Integrate", "poke", "Active",
                    QString::fromStdString("4711 " + path), "poke", "Active", "4712 again"}),
            "connected\npoke Active: 32768\npoke Active: 0\nlast error: DMLERR_NOTPROCESSED\n");
  // The text is the partner's window number, a blank and a path. The second poke of the
  // conversation is refused, so 4711 stays and not 4712.
  EXPECT_EQ(frame->Partner().IntegrationPartnerWindow, 4711u);
  EXPECT_EQ(Program().WindowIntegrationState, 2);
  EXPECT_EQ(active()->FileName(), (root / "OTHER.VN2").string());
  // Compared for equality, so the opened file carries these two flags and no other.
  EXPECT_EQ(active()->Instance()->Block->IntegrationFlags,
            kBoundToDdeClient | kBoundToWindowIntegration);

  // A longer text than a command may be is not cut and run.
  Program().WindowIntegrationState = 0;
  Program().DdeOpenReady = true;
  // Counted beforehand, so that a command cut to a length that still fits and then run would show
  // as one window more.
  const std::size_t windows = frame->Windows().SketchForms().size();
  const QString longName = "4711 " + QString(300, 'x');
  EXPECT_EQ(client({"Vornwin", "Integrate", "poke", "Active", longName, "execute",
                    "FILE;OPEN;" + QString(300, 'y')}),
            "connected\npoke Active: 0\nexecute: 0\nlast error: DMLERR_NOTPROCESSED\n");
  EXPECT_EQ(Program().WindowIntegrationState, 0);
  EXPECT_EQ(frame->Windows().SketchForms().size(), windows);
}

// IMAGE;3 is a macro command and sets the page the image items draw; a word that is none answers
// 0.
TEST_F(DdeServerTest, ExecuteRunsMacroCommandsOnly) {
  start();
  EXPECT_EQ(client({"Vornwin", "IntegrateText", "execute", "IMAGE;3", "execute", "PLAIN"}),
            "connected\nexecute: 32768\nexecute: 0\nlast error: DMLERR_NOTPROCESSED\n");
  EXPECT_EQ(frame->Dde().Items().ImagePage, 3);
}

TEST_F(DdeServerTest, TheSketchFileLoopFollowsTheBoundWindow) {
  startBound();
  // The client ends by itself after three advises, so the steps below must cause exactly those
  // three, in this order.
  dde::testing::Child child(DDECLIENT, clientArguments({"Vornwin", "Integrate", "advise",
                                                        "SketchFile", "wait", "3", "10000"}));
  ASSERT_TRUE(child.waitForLine("advise SketchFile: started"));
  EXPECT_TRUE(frame->Dde().DdeAdviseRunning(kSketchFileSlot));
  frame->SetIntegrationActive(true);
  AdviseMessage("Area is not closed.");
  // Leaves no line of its own in the client's output; the next advise is the ERROR of the call
  // after it.
  SetDdeStatusRequestClose();
  PostDdeStatusError();
  // An unmodified sketch closes without the question whether to save it, which would hold up the
  // test.
  active()->SetModified(false);
  active()->Window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(child.finish(),
            "connected\nadvise SketchFile: started\n"
            "advise SketchFile: ADVISE:15001 Area is not closed.\n"
            "advise SketchFile: ERROR\nadvise SketchFile: CLOSE\n"
            "last error: DMLERR_NO_ERROR\n");
  // The client was sent CLOSE as its last word, while the status itself has already gone on to NO
  // SKETCH, ready for another file.
  EXPECT_EQ(DdeStatusText(), "NO SKETCH");
  EXPECT_TRUE(Program().DdeOpenReady);
}

// Posting names no format: a client that talks on the text topic gets the text twins. Of all the
// items posted only the two with a running loop arrive, and in the server's order of posting,
// SketchFileText first, although the client asked for AreaSummaryText first.
TEST_F(DdeServerTest, PostsGoOutAsTextTwinsOnceAClientUsesTheTextTopic) {
  startBound();
  dde::testing::Child child(
      DDECLIENT, clientArguments({"Vornwin", "IntegrateText", "advise", "AreaSummaryText", "advise",
                                  "SketchFileText", "wait", "2", "10000"}));
  ASSERT_TRUE(child.waitForLine("advise SketchFileText: started"));
  frame->Dde().PostAllDdeAdvises(*active());
  EXPECT_EQ(child.finish(),
            "connected\nadvise AreaSummaryText: started\nadvise SketchFileText: started\n"
            "advise SketchFileText: OPEN\nadvise AreaSummaryText: GLA1=1200.00|\n"
            "last error: DMLERR_NO_ERROR\n");
}

TEST_F(DdeServerTest, TheTestMenusUpdateItemsAdviseOnlyTheLoopsThatRun) {
  startBound();
  const auto testItem = [this](const QString& caption) -> QAction* {
    for (QAction* entry : frame->menuBar()->actions())
      if (entry->menu() && entry->menu()->title() == "Te&st")
        for (QAction* action : entry->menu()->actions())
          if (action->text() == caption) return action;
    return nullptr;
  };
  dde::testing::Child child(
      DDECLIENT, clientArguments({"Vornwin", "IntegrateText", "advise", "AreaSummaryText", "advise",
                                  "CommentText", "wait", "2", "10000"}));
  ASSERT_TRUE(child.waitForLine("advise CommentText: started"));
  // Six updates are triggered but only two items have a loop, and the client's wait for two
  // advises would end early if another item were sent. They arrive in the order of the clicks, so
  // the comment, empty in this sketch, comes before the area summary.
  for (const char* caption : {"Update Page List", "Update Subject Info", "Update Image",
                              "Update Comment Table", "Update Comment", "Update Area Summary"}) {
    QAction* item = testItem(QString::fromLatin1(caption));
    ASSERT_NE(item, nullptr) << caption;
    item->trigger();
  }
  EXPECT_EQ(child.finish(),
            "connected\nadvise AreaSummaryText: started\nadvise CommentText: started\n"
            "advise CommentText: \nadvise AreaSummaryText: GLA1=1200.00|\n"
            "last error: DMLERR_NO_ERROR\n");
}

// The connection itself still works without a window; only the item that needs a sketch fails,
// with one beep of type 1 on the program's side.
TEST_F(DdeServerTest, WithoutASketchWindowTheRequestFailsWithABeep) {
  start();
  active()->Window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(GetActiveSketchForm(), nullptr);
  EXPECT_EQ(client({"Vornwin", "Integrate", "format", "VornSoftware", "request", "SubjectInfo"}),
            "connected\nSubjectInfo: no data\nlast error: DMLERR_NOTPROCESSED\n");
  EXPECT_EQ(beeps, std::vector<UINT>{1});
}

TEST_F(DdeServerTest, TheStatusTextNamesTheLastError) {
  start();
  EXPECT_EQ(frame->Dde().DdeStatusName(), "DMLERR_NO_ERROR");
  const char* const names[] = {"DMLERR_ADVACKTIMEOUT",       "DMLERR_BUSY",
                               "DMLERR_DATAACKTIMEOUT",      "DMLERR_DLL_NOT_INITIALIZED",
                               "DMLERR_DLL_USAGE",           "DMLERR_EXECACKTIMEOUT",
                               "DMLERR_INVALIDPARAMETER",    "DMLERR_LOW_MEMORY",
                               "DMLERR_MEMORY_ERROR",        "DMLERR_NOTPROCESSED",
                               "DMLERR_NO_CONV_ESTABLISHED", "DMLERR_POKEACKTIMEOUT",
                               "DMLERR_POSTMSG_FAILED",      "DMLERR_REENTRANCY",
                               "DMLERR_SERVER_DIED",         "DMLERR_SYS_ERROR",
                               "DMLERR_UNADVACKTIMEOUT",     "DMLERR_UNFOUND_QUEUE_ID"};
  // The codes run on without a gap from 0x4000 to 0x4011, one for each of the 18 names, so the
  // offset is the index: 0x4009 is names[9], DMLERR_NOTPROCESSED. The name changes when
  // UpdateDdeStatusText reads the last error, so it is called after each code is set.
  for (UINT code = 0x4000; code <= 0x4011; ++code) {
    dde::setLastError(Program().DdeInstanceId, code);
    frame->Dde().UpdateDdeStatusText();
    EXPECT_EQ(frame->Dde().DdeStatusName(), names[code - 0x4000]);
  }
  // A code beyond the table still reads as the last name in it, the one the loop ended on; 0 then
  // brings back DMLERR_NO_ERROR.
  dde::setLastError(Program().DdeInstanceId, 0x5000);
  frame->Dde().UpdateDdeStatusText();
  EXPECT_EQ(frame->Dde().DdeStatusName(), "DMLERR_UNFOUND_QUEUE_ID");
  dde::setLastError(Program().DdeInstanceId, 0);
  frame->Dde().UpdateDdeStatusText();
  EXPECT_EQ(frame->Dde().DdeStatusName(), "DMLERR_NO_ERROR");
}

}  // namespace
}  // namespace vorn
