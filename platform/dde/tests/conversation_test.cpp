// A service of this test's process, driven by ddeclient as a child while the test's event
// loop serves; and ddeclient serving while this process is the client.

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/dde/ddeml.h"
#include "platform/dde/service_folder.h"
#include "platform/dde/tests/child_process.h"

namespace {

namespace fs = std::filesystem;

// Keeps one application object alive for all tests, since sockets, timers and child processes need
// it. It is made in SetUp, once the test run starts, not during static initialization.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  // QCoreApplication keeps referring to argc and argv for as long as it lives, so both are members
  // and not locals of SetUp.
  int argc_ = 1;
  char name_[16] = "dde_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};
// The initializer registers the environment before the tests run. GoogleTest owns the object from
// then on, so it must not be deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Shared by the callback and the tests, as the callback is a plain function without a fixture.
// SetUp fills them anew for each test.
DWORD server = 0;
HSZ serviceName = nullptr;
HSZ topicName = nullptr;
HSZ itemName = nullptr;
// Entries stand in the order the callback ran, and tests compare the whole list. SetUp empties it.
std::vector<std::string> seen;  // the transactions the callback saw
// Run inside the callback while it answers an advise, as a callback that lets events run.
std::function<void()> whileAnswering;

// The zeroed buffer makes a name that could not be read come out as an empty text.
std::string text(HSZ name) {
  char buffer[256] = {};
  DdeQueryString(server, name, buffer, sizeof buffer, CP_WINANSI);
  return buffer;
}

// Going through c_str() cuts the data at its first zero, so the six bytes of "hello" with its
// terminator compare equal to "hello".
std::string text(HDDEDATA data) {
  DWORD size = 0;
  const BYTE* bytes = DdeAccessData(data, &size);
  return std::string(reinterpret_cast<const char*>(bytes), size).c_str();
}

// The callback can return only a data handle, yet some transactions are answered with a truth
// value or flags; this packs the number into the handle itself.
HDDEDATA number(std::uintptr_t value) { return reinterpret_cast<HDDEDATA>(value); }

// The terminator is part of the data: "hello" is sent as 6 bytes.
HDDEDATA textData(HSZ item, const char* value) {
  return DdeCreateDataHandle(server, reinterpret_cast<const BYTE*>(value),
                             DWORD(std::strlen(value) + 1), 0, item, CF_TEXT, 0);
}

// The server's callback, also installed when this process is the client. It logs what it is asked
// and picks its answer by the item's or command's text. Requests for advise data are not logged,
// so no expected list holds them.
HDDEDATA serve(UINT type, UINT format, HCONV, HSZ topic, HSZ item, HDDEDATA data, ULONG_PTR,
               ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT:
      // On a connect the item parameter carries the service name, hence entries such as "connect
      // Topic Service".
      seen.push_back("connect " + text(topic) + " " + text(item));
      // Only the topic decides here; a connect to "Other" gets 0 and is refused.
      return number(DdeCmpStringHandles(topic, topicName) == 0);
    case XTYP_REQUEST:
      seen.push_back("request " + text(item));
      if (format != CF_TEXT) return nullptr;
      // Blocks longer than the 200 ms that the time-out test grants its client.
      if (text(item) == "Slow") QThread::msleep(800);
      return text(item) == "Missing" ? nullptr : textData(item, "hello");
    case XTYP_POKE:
      seen.push_back("poke " + text(item) + " " + text(data));
      return number(DDE_FACK);
    case XTYP_EXECUTE:
      seen.push_back("execute " + text(data));
      // The semicolon gives a test both outcomes: "FILE;OPEN" is acknowledged, "plain" gets 0.
      return number(text(data).find(';') != std::string::npos ? DDE_FACK : 0);
    case XTYP_ADVSTART:
      seen.push_back("advstart " + text(item));
      // The callback's names live only as long as the call; a handle of our own stays.
      QTimer::singleShot(0, [] { DdePostAdvise(server, topicName, itemName); });
      // The timer can fire only when the event loop runs again, so the advise has been accepted by
      // this return before the first data is posted.
      return number(1);
    case XTYP_ADVREQ:
      // The hook may run the event loop, so other transactions can arrive while this one is still
      // unanswered.
      if (whileAnswering) whileAnswering();
      return textData(item, "tick");
    case XTYP_ADVSTOP: seen.push_back("advstop " + text(item)); return nullptr;
    case XTYP_DISCONNECT: seen.push_back("disconnect"); return nullptr;
    default: return nullptr;
  }
}

// The exit code starts at -1, so a run that never filled it in cannot pass for success.
struct ChildRun {
  int exitCode = -1;
  std::string output;
};

ChildRun runChild(const QString& program, const QStringList& arguments) {
  ChildRun run;
  run.output = dde::testing::runChild(program, arguments, &run.exitCode);
  return run;
}

// Gives each test a fresh instance and a folder of its own. The process id in the folder's name
// keeps test programs running side by side apart.
class DdeConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("dde-test-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    // Must come before a service is registered, or its socket would land in the user's real
    // service folder.
    dde::overrideServiceFolder(folder_);
    seen.clear();
    ASSERT_EQ(DdeInitialize(&server, serve, APPCLASS_STANDARD, 0), DMLERR_NO_ERROR);
    serviceName = DdeCreateStringHandle(server, "Service", CP_WINANSI);
    topicName = DdeCreateStringHandle(server, "Topic", CP_WINANSI);
    itemName = DdeCreateStringHandle(server, "Item", CP_WINANSI);
  }
  void TearDown() override {
    // The hook may hold a pointer to the fixture, so it goes before the instance ends and the
    // fixture is destroyed.
    whileAnswering = nullptr;
    DdeUninitialize(server);
    dde::overrideServiceFolder(std::nullopt);
    fs::remove_all(folder_);
  }

  bool registerService() { return DdeNameService(server, serviceName, nullptr, DNS_REGISTER); }

  // Each prepend goes to the front, so the path is added first and the option second, giving
  // "--folder <path>" ahead of the caller's words.
  ChildRun client(QStringList arguments) {
    arguments.prepend(QString::fromStdString(folder_.string()));
    arguments.prepend("--folder");
    return runChild(DDECLIENT, arguments);
  }

  // The folder must exist, since directory_iterator throws on a missing one; tests call this after
  // registering or after making the folder themselves.
  std::vector<fs::path> sockets() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path());
    return found;
  }

  fs::path folder_;
};

// Names take the spelling they were first made with, here by the server.
TEST_F(DdeConversation, AClientRunsEveryTransactionWhateverTheCaseOfItsNames) {
  ASSERT_TRUE(registerService());
  const ChildRun run =
      client({"SERVICE", "topic",     "request",  "Item",  "poke",    "Item",   "abc",
              "execute", "FILE;OPEN", "execute",  "plain", "advise",  "Item",   "wait",
              "1",       "5000",      "unadvise", "Item",  "request", "Missing"});
  EXPECT_EQ(run.exitCode, 0);
  // 32768 is DDE_FACK as a number, returned by the callback for the poke and the first execute.
  // The run exits with 0 although its last request got no data.
  EXPECT_EQ(run.output,
            "connected\n"
            "Item: hello\n"
            "poke Item: 32768\n"
            "execute: 32768\n"
            "execute: 0\n"
            "advise Item: started\n"
            "advise Item: tick\n"
            "unadvise Item: started\n"
            "Missing: no data\n"
            "last error: DMLERR_NOTPROCESSED\n");
  const std::vector<std::string> expected{
      "connect Topic Service", "request Item",    "poke Item abc",
      "execute FILE;OPEN",     "execute plain",   "advstart Item",
      "advstop Item",          "request Missing", "disconnect"};
  // The client has already ended, but its disconnect may still be waiting in this process's event
  // queue, so events are served until all nine entries are there.
  QDeadlineTimer deadline(2000);
  while (seen.size() < expected.size() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_EQ(seen, expected);
}

TEST_F(DdeConversation, NoServerThatAcceptsMeansNoConversation) {
  ASSERT_TRUE(registerService());
  const struct {
    const char* service;
    const char* topic;
  } cases[] = {{"Service", "Other"}, {"Other", "Topic"}};
  // The first pair reaches the service and is refused by the callback; the second names a service
  // nobody registered. The client reports both alike.
  for (const auto& [service, topic] : cases) {
    const ChildRun run = client({service, topic, "request", "Item"});
    EXPECT_EQ(run.exitCode, 1) << service << topic;
    EXPECT_EQ(run.output, "not connected\nlast error: DMLERR_NO_CONV_ESTABLISHED\n");
  }
}

// The callback sleeps 800 ms on "Slow" while the client waits 200 ms. The conversation itself is
// made, so only the request fails.
TEST_F(DdeConversation, AnAnswerPastTheTimeOutIsAnError) {
  ASSERT_TRUE(registerService());
  const ChildRun run = client({"--timeout", "200", "Service", "Topic", "request", "Slow"});
  EXPECT_EQ(run.output, "connected\nSlow: no data\nlast error: DMLERR_DATAACKTIMEOUT\n");
}

TEST_F(DdeConversation, OnlyTheUserMayEnterAndTheSocketsGoWithTheInstance) {
  ASSERT_TRUE(registerService());
  struct stat info {};
  ASSERT_EQ(stat(folder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(sockets().size(), 1u);
  ASSERT_EQ(stat(sockets()[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Ends the instance early to see its socket go while the folder stays.
  DdeUninitialize(server);
  EXPECT_TRUE(sockets().empty());
  EXPECT_EQ(client({"Service", "Topic"}).output,
            "not connected\nlast error: DMLERR_NO_CONV_ESTABLISHED\n");
}

TEST_F(DdeConversation, AFolderOthersMayEnterOrOwnIsNotUsed) {
  const struct {
    const char* what;
    mode_t mode;
    bool otherOwner;
  } cases[] = {{"open to the group", 0750, false},
               {"open to all", 0777, false},
               {"owned by another user", 0700, true}};
  for (const auto& [what, mode, otherOwner] : cases) {
    // Each case starts from a new folder, so no mode or owner carries over from the one before.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    // A separate chmod sets the exact bits, which the process's umask could otherwise narrow at
    // creation.
    chmod(folder_.c_str(), mode);
    // The mode is 0700 in this case, so nothing but the owner can be the reason for refusal.
    if (otherOwner && (getuid() != 0 || chown(folder_.c_str(), 65534, 65534) != 0))
      continue;  // only root can hand a folder to someone else
    EXPECT_FALSE(registerService()) << what;
    EXPECT_EQ(DdeGetLastError(server), DMLERR_SYS_ERROR) << what;
    EXPECT_TRUE(sockets().empty()) << what;
  }
}

// Builds one frame as hex: a four-byte payload length, the kind, then both names, each behind a
// two-byte length, all lengths low byte first. For kind 2, "Item" and "CF_TEXT" the payload is 1 +
// 2 + 4 + 2 + 7 = 16 bytes, so the frame starts with 10000000 02 0400. In these tests kind 1
// connects, 2 requests and 5 starts an advise.
std::string hexFrame(std::uint8_t kind, const std::string& name1, const std::string& name2) {
  QByteArray payload(1, char(kind));
  for (const std::string& name : {name1, name2}) {
    // A 300-character name has length 0x012C and is written as 2C 01.
    payload.append(char(name.size() & 0xFF)).append(char(name.size() >> 8));
    payload.append(name.data(), qsizetype(name.size()));
  }
  QByteArray frame;
  const auto size = std::uint32_t(payload.size());
  for (int shift = 0; shift < 32; shift += 8) frame.append(char(size >> shift));
  return (frame + payload).toHex().toStdString();
}

TEST_F(DdeConversation, MalformedPeersAreDroppedAndTheNextIsServed) {
  ASSERT_TRUE(registerService());
  const QString socket = QString::fromStdString(sockets()[0].string());
  // "ffffffff01" announces 4294967295 bytes. "0400000001ff0041" holds a complete payload of 4
  // bytes, but its first name claims 255 characters with one byte left. The last case is well
  // formed and wrong only in coming before a connect.
  const struct {
    const char* what;
    std::string hex;
  } cases[] = {
      {"garbage", "deadbeefdeadbeefdeadbeef"},
      {"over the size limit", "ffffffff01"},
      {"fields cut by the frame's end", "0400000001ff0041"},
      {"name of 300 characters", hexFrame(1, "Service", std::string(300, 't'))},
      {"transaction before connecting", hexFrame(2, "Item", "CF_TEXT")},
  };
  for (const auto& [what, hex] : cases) {
    const ChildRun run = runChild(DDE_FRAME_SENDER, {socket, QString::fromStdString(hex)});
    EXPECT_EQ(run.output, "dropped\n") << what;
  }
  // None of the frames got as far as the callback, not even as a connect.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(client({"Service", "Topic", "request", "Item"}).output,
            "connected\nItem: hello\nlast error: DMLERR_NO_ERROR\n");
}

// A peer that has asked for advises; the hex bytes it sends while the server's callback
// answers the first advise and lets events run.
class DdeWhileAnswering : public DdeConversation {
 protected:
  // Returns once the hook has run inside the first advise answer. The hook is installed before the
  // peer sends its frames, so that the first answer cannot miss it. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void startAdvising(const std::string& hex) {
    ASSERT_TRUE(registerService());
    peer_.connectToServer(QString::fromStdString(sockets()[0].string()));
    ASSERT_TRUE(peer_.waitForConnected(2000));
    whileAnswering = [this, bytes = QByteArray::fromHex(QByteArray::fromStdString(hex))] {
      if (sent_) return;
      // Set before events run, because a nested or later advise answer calls the hook again and
      // must not send the bytes twice.
      sent_ = true;
      peer_.write(bytes);
      peer_.flush();
      // Events run for the full 200 ms with the callback still on the stack, which gives the
      // server time to read the bytes in the middle of its answer.
      QDeadlineTimer deadline(200);
      while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // The connect and the advise go out in one write, so the server has to take two frames from
    // what may arrive as one piece.
    peer_.write(QByteArray::fromHex(QByteArray::fromStdString(hexFrame(1, "Service", "Topic") +
                                                              hexFrame(5, "Item", "CF_TEXT"))));
    peer_.flush();
    QDeadlineTimer answered(5000);
    while (!sent_ && !answered.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ASSERT_TRUE(sent_) << "the advise was not answered";
  }
  // Serves until the callback has seen the transaction, or two seconds have passed.
  void serveUntilSeen(const std::string& transaction) {
    QDeadlineTimer deadline(2000);
    // Compares the last entry only, and needs a list that is not empty; after startAdvising it
    // holds at least the connect and the advise start.
    while (seen.back() != transaction && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }

  // The peer lives in the test's own process, so one event loop serves both ends of the socket.
  QLocalSocket peer_;
  bool sent_ = false;
};

TEST_F(DdeWhileAnswering, APeerThatBreaksTheRulesMeanwhileAndLeavesIsDroppedOnce) {
  startAdvising("deadbeefdeadbeefdeadbeef");
  // The server now has two reasons to drop the peer, the malformed bytes and the closed socket,
  // and the list must still show a single disconnect.
  peer_.abort();
  serveUntilSeen("disconnect");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"connect Topic Service", "advstart Item", "disconnect"}));
  EXPECT_EQ(client({"Service", "Topic", "request", "Item"}).output,
            "connected\nItem: hello\nlast error: DMLERR_NO_ERROR\n");
}

TEST_F(DdeWhileAnswering, ATransactionSentMeanwhileIsServed) {
  startAdvising(hexFrame(2, "Item", "CF_TEXT"));
  serveUntilSeen("request Item");
  // No disconnect follows, as the peer is still connected here.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"connect Topic Service", "advstart Item", "request Item"}));
}

TEST_F(DdeConversation, APeerOfAnotherUserIsDroppedBeforeTheCallback) {
  if (getuid() != 0) GTEST_SKIP() << "only root can run a peer as another user";
  ASSERT_TRUE(registerService());
  // Opened up after registering, so that only the peer check stands in the way.
  chmod(folder_.c_str(), 0777);
  chmod(sockets()[0].c_str(), 0666);
  const QStringList asNobody{"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
  const QString socket = QString::fromStdString(sockets()[0].string());
  // The frame is a valid connect that the callback would accept from the same user, so the user is
  // the only ground for dropping it.
  EXPECT_EQ(
      runChild("setpriv",
               asNobody + QStringList{DDE_FRAME_SENDER, socket,
                                      QString::fromStdString(hexFrame(1, "Service", "Topic"))})
          .output,
      "dropped\n");
  EXPECT_EQ(runChild("setpriv", asNobody + QStringList{DDECLIENT, "--folder",
                                                       QString::fromStdString(folder_.string()),
                                                       "Service", "Topic"})
                .output,
            "not connected\nlast error: DMLERR_NO_CONV_ESTABLISHED\n");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(client({"Service", "Topic", "request", "Item"}).output,
            "connected\nItem: hello\nlast error: DMLERR_NO_ERROR\n");
}

TEST_F(DdeConversation, ThisProcessAsClientOfAServingDdeclient) {
  QProcess partner;
  partner.start(DDECLIENT, {"--folder", QString::fromStdString(folder_.string()), "--serve",
                            "Partner", "Active", "3000"});
  // Waiting for the first output keeps the connect below from running before the partner listens.
  ASSERT_TRUE(partner.waitForReadyRead(5000));
  ASSERT_EQ(partner.readLine().toStdString(), "serving\n");

  // The partner serves "Partner" and "Active"; the different case here shows that names match
  // without regard to it.
  HSZ service = DdeCreateStringHandle(server, "partner", CP_WINANSI);
  HSZ topic = DdeCreateStringHandle(server, "ACTIVE", CP_WINANSI);
  HSZ item = DdeCreateStringHandle(server, "Order", CP_WINANSI);
  HSZ missing = DdeCreateStringHandle(server, "Missing", CP_WINANSI);
  HCONV conversation = DdeConnect(server, service, topic, nullptr);
  ASSERT_TRUE(conversation);
  // The array's size counts the terminator, so it travels with the poke.
  const BYTE poked[] = "4711 house.vn2";
  DWORD result = 0;
  EXPECT_TRUE(DdeClientTransaction(poked, sizeof poked, conversation, item, CF_TEXT, XTYP_POKE,
                                   2000, &result));
  EXPECT_EQ(result, DDE_FACK);
  HDDEDATA data =
      DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 2000, &result);
  // The partner hands back what was poked into the item just before.
  EXPECT_EQ(text(data), "4711 house.vn2");
  // The client owns the data a request returns and has to free it.
  DdeFreeDataHandle(data);
  EXPECT_FALSE(DdeClientTransaction(nullptr, 0, conversation, missing, CF_TEXT, XTYP_REQUEST, 2000,
                                    &result));
  EXPECT_EQ(DdeGetLastError(server), DMLERR_NOTPROCESSED);
  // Ending the instance closes the conversation, which the partner prints as "disconnect"; its
  // output is therefore read only after this.
  DdeUninitialize(server);
  partner.waitForFinished(10000);
  EXPECT_EQ(partner.readAllStandardOutput().toStdString(),
            "connect ACTIVE\npoke Order: 4711 house.vn2\nrequest Order\nrequest Missing\n"
            "disconnect\nlast error: DMLERR_NO_ERROR\n");
}

// A server that ends its instance under a connected client: the client's callback hears
// of it, and a transaction afterwards fails as one whose server died.
TEST_F(DdeConversation, AClientHearsThatItsServerHasGone) {
  dde::testing::Child partner(DDECLIENT, {"--folder", QString::fromStdString(folder_.string()),
                                          "--serve", "Partner", "Active", "500"});
  ASSERT_TRUE(partner.waitForLine("serving"));
  HSZ service = DdeCreateStringHandle(server, "Partner", CP_WINANSI);
  HSZ topic = DdeCreateStringHandle(server, "Active", CP_WINANSI);
  HCONV conversation = DdeConnect(server, service, topic, nullptr);
  ASSERT_TRUE(conversation);
  // Closes the partner's input and keeps this process's events running until the partner has
  // ended.
  partner.finish();
  QDeadlineTimer deadline(5000);
  // This process's own callback fills the list here, as the client's side of the lost
  // conversation.
  while (seen.empty() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  EXPECT_EQ(seen, std::vector<std::string>{"disconnect"});
  DWORD result = 0;
  // The handle still names the conversation after the server has gone, so the failure is reported
  // as a dead server.
  EXPECT_FALSE(DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT, XTYP_REQUEST, 1000,
                                    &result));
  EXPECT_EQ(DdeGetLastError(server), DMLERR_SERVER_DIED);
  EXPECT_EQ(seen, std::vector<std::string>{"disconnect"}) << "heard once";
  // The dead conversation's handle remains the client's to give back, and doing so succeeds.
  EXPECT_TRUE(DdeDisconnect(conversation));
}

// The process ends with its instance, its listener and the conversation's socket still
// there; their end must not report to the conversation that went before them.
TEST_F(DdeConversation, AServerThatEndsWithoutUninitializingExitsCleanly) {
  dde::testing::Child partner(DDE_UNENDED_SERVER,
                              {QString::fromStdString(folder_.string()), "Partner"});
  ASSERT_TRUE(partner.waitForLine("serving"));
  HSZ service = DdeCreateStringHandle(server, "Partner", CP_WINANSI);
  // The conversation is left open on purpose, so that the partner still holds its socket when it
  // ends.
  ASSERT_TRUE(DdeConnect(server, service, topicName, nullptr));
  partner.finish();
  // A crash while the partner tears down its remaining objects would show as another exit code.
  EXPECT_EQ(partner.exitCode(), 0);
}

}  // namespace
