// Instances, the services they serve and the conversations on either side. Frames are
// handled as the event loop delivers them; a callback that lets events run may be
// entered again, so a conversation handles its frames one at a time and is only
// dropped once no frame of it is being handled.

#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/dde/ddeml.h"
#include "platform/dde/frames.h"
#include "platform/dde/handles.h"
#include "platform/dde/service_folder.h"

namespace dde {
namespace {

// Applies to connecting the socket and again to waiting for the answer, so one unresponsive server
// can hold DdeConnect for about ten seconds before the next is tried.
constexpr int kConnectTimeoutMs = 5000;

// One side of a conversation. Its address serves as the HCONV, so it is held by pointer and does
// not move when the instance's list grows. The two names are its own and go back through
// releaseNames.
struct Conversation {
  DWORD instance = 0;
  bool server = false;
  QLocalSocket* socket = nullptr;
  FrameReader reader;
  HSZ service = nullptr;
  HSZ topic = nullptr;
  // Set once the server has accepted. Until then an ending is not reported to the callback, since
  // the application has not been given a conversation.
  bool connected = false;
  bool closed = false;
  // How many calls are working on this conversation. While it is above zero, pump takes up no
  // further frame and close leaves the removal to the one that counted.
  int busy = 0;
  std::set<std::pair<std::string, UINT>> advises;  // lower-case item, format
  // The answer to the transaction being waited for; late answers to abandoned ones do not get
  // here.
  std::optional<Frame> reply;
  bool awaiting = false;     // a synchronous transaction waits for its reply
  int abandonedReplies = 0;  // of transactions that timed out
};

struct Service {
  HSZ name = nullptr;
  std::unique_ptr<QLocalServer> listener;
};

struct Instance {
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  // A process that ends without DdeUninitialize frees its conversations before its
  // listeners, whose sockets then end and would report to the freed conversations.
  ~Instance() {
    for (const auto& conversation : conversations) conversation->socket->disconnect();
  }

  PFNCALLBACK callback = nullptr;
  UINT lastError = DMLERR_NO_ERROR;
  // Why the last service could not be registered.
  std::string failure;
  std::vector<Service> services;
  std::vector<std::unique_ptr<Conversation>> conversations;
};

// A map keeps its entries in place when others come or go, so a pointer to one instance survives
// another DdeInitialize.
std::map<DWORD, Instance>& instances() {
  static std::map<DWORD, Instance> table;
  return table;
}

Instance* findInstance(DWORD id) {
  auto found = instances().find(id);
  return found == instances().end() ? nullptr : &found->second;
}

// The handle is compared with the living conversations and not followed, so one that has already
// been dropped gives null instead of an access to freed memory.
Conversation* findConversation(HCONV handle) {
  for (auto& [id, instance] : instances())
    for (auto& conversation : instance.conversations)
      if (reinterpret_cast<HCONV>(conversation.get()) == handle) return conversation.get();
  return nullptr;
}

HCONV handleOf(Conversation& conversation) { return reinterpret_cast<HCONV>(&conversation); }

// Some callbacks answer with a number in the handle's type; this reads it back as a number.
std::uintptr_t resultOf(HDDEDATA result) { return reinterpret_cast<std::uintptr_t>(result); }

void fail(DWORD id, UINT error) {
  if (Instance* instance = findInstance(id)) instance->lastError = error;
}

// The instance is looked up by number for each call, since an earlier callback may have
// uninitialized it. The null returned then reads as a refusal or as no data.
HDDEDATA call(Conversation& conversation, UINT type, UINT format, HSZ name1, HSZ name2,
              HDDEDATA data) {
  Instance* instance = findInstance(conversation.instance);
  if (!instance || !instance->callback) return nullptr;
  return instance->callback(type, format, handleOf(conversation), name1, name2, data, 0, 0);
}

// Frames for a closed conversation are dropped, so callers need not check after a callback. The
// flush pushes the bytes out now instead of at the next turn of the event loop.
void send(Conversation& conversation, const Frame& frame) {
  if (conversation.closed) return;
  const std::vector<std::uint8_t> bytes = encodeFrame(frame);
  conversation.socket->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  conversation.socket->flush();
}

// Hands the data of a callback's result to the peer and frees it.
std::vector<std::uint8_t> takeData(HDDEDATA data, bool& present) {
  std::vector<std::uint8_t>* bytes = dataBytes(data);
  // Tells no data at all from a block of zero bytes, which is still an answer.
  present = bytes != nullptr;
  std::vector<std::uint8_t> taken = bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
  if (bytes) DdeFreeDataHandle(data);
  return taken;
}

// The names are set to null afterwards, so a second call releases nothing twice.
void releaseNames(Conversation& conversation) {
  if (conversation.topic) releaseName(conversation.topic);
  if (conversation.service) releaseName(conversation.service);
  conversation.topic = conversation.service = nullptr;
}

// Frees the conversation, so the caller must not touch the pointer afterwards.
void forget(Conversation* conversation) {
  Instance* instance = findInstance(conversation->instance);
  if (!instance) return;
  releaseNames(*conversation);
  // The signals are cut first, because abort would report the disconnection to a conversation that
  // is being taken down. The socket goes by deleteLater, as this may be running inside one of its
  // own signals.
  conversation->socket->disconnect();
  conversation->socket->abort();
  conversation->socket->deleteLater();
  std::erase_if(instance->conversations,
                [conversation](const auto& held) { return held.get() == conversation; });
}

// The peer is gone or broke the rules: the callback of either side hears of it once. A
// server's conversation then goes when no frame of it is being handled; a client's stays
// until DdeDisconnect, since its owner holds the handle.
void close(Conversation* conversation) {
  if (conversation->closed) return;
  // Set before abort, whose disconnected signal leads back here; the second call then returns at
  // the top and the callback hears of the end once.
  conversation->closed = true;
  conversation->socket->abort();
  if (conversation->connected) call(*conversation, XTYP_DISCONNECT, 0, nullptr, nullptr, nullptr);
  // While a frame is being handled, pump still uses the conversation and removes it on its way
  // out.
  if (conversation->server && conversation->busy == 0) forget(conversation);
}

// The first frame must ask for the service this listener stands for, in any letter case. That also
// turns away a client whose file search matched a longer name: "quotes." is a prefix of the file
// of a service "quotes.eu" too.
void serveConnect(Conversation& conversation, const Frame& frame) {
  if (frame.kind != FrameKind::Connect ||
      lowerName(frame.name1) != lowerName(nameText(conversation.service))) {
    close(&conversation);
    return;
  }
  HSZ topic = acquireName(frame.name2);
  const bool accepted =
      call(conversation, XTYP_CONNECT, 0, topic, conversation.service, nullptr) != nullptr;
  // A refused client gets result 0, which lets it go on to the next server without waiting for its
  // time-out.
  send(conversation, Frame{FrameKind::Reply, {}, {}, accepted ? 1u : 0u, {}});
  if (!accepted) {
    releaseName(topic);
    close(&conversation);
    return;
  }
  // The conversation now owns the topic name acquired above, and releaseNames gives it back.
  conversation.topic = topic;
  conversation.connected = true;
  call(conversation, XTYP_CONNECT_CONFIRM, 0, topic, conversation.service, nullptr);
}

// Answers each valid transaction with one reply, whose result 0 the client reports as not
// processed. Item and format travel as text and become this process's own handle and number here.
void serveTransaction(Conversation& conversation, const Frame& frame) {
  HSZ item = frame.kind == FrameKind::Execute ? nullptr : acquireName(frame.name1);
  const UINT format =
      frame.kind == FrameKind::Execute ? 0 : RegisterClipboardFormat(frame.name2.c_str());
  Frame reply{FrameKind::Reply, {}, {}, 0, {}};
  switch (frame.kind) {
    case FrameKind::Request: {
      bool present = false;
      reply.data = takeData(
          call(conversation, XTYP_REQUEST, format, conversation.topic, item, nullptr), present);
      // Tells the client whether there was data, so an empty block counts as success and a null
      // result as a refusal.
      reply.result = present ? 1 : 0;
      break;
    }
    case FrameKind::Poke:
    case FrameKind::Execute: {
      HDDEDATA data = makeData(frame.data, item, format);
      const UINT type = frame.kind == FrameKind::Poke ? XTYP_POKE : XTYP_EXECUTE;
      // The callback's number passes through unchanged: DDE_FACK, 0x8000, arrives at the client as
      // 32768 and counts as success because it is not zero.
      reply.result =
          UINT(resultOf(call(conversation, type, format, conversation.topic, item, data)));
      // The data belongs to this function and ends with the callback, which must copy what it
      // wants to keep.
      DdeFreeDataHandle(data);
      break;
    }
    case FrameKind::AdviseStart:
      if (call(conversation, XTYP_ADVSTART, format, conversation.topic, item, nullptr)) {
        // Being a set, it holds an item and format once: starting "Price" and then "PRICE" in the
        // same format leaves one entry, and one stop ends it.
        conversation.advises.insert({lowerName(frame.name1), format});
        reply.result = 1;
      }
      break;
    case FrameKind::AdviseStop:
      // Removed before the callback runs, so a DdePostAdvise made from inside it no longer serves
      // this advise. Stopping one that was not started succeeds as well.
      conversation.advises.erase({lowerName(frame.name1), format});
      call(conversation, XTYP_ADVSTOP, format, conversation.topic, item, nullptr);
      reply.result = 1;
      break;
    // A second Connect, or a frame only a server sends, breaks the order of the conversation and
    // ends it.
    default:
      if (item) releaseName(item);
      close(&conversation);
      return;
  }
  if (item) releaseName(item);
  send(conversation, reply);
}

void receive(Conversation& conversation, const Frame& frame) {
  if (conversation.server) {
    if (conversation.connected)
      serveTransaction(conversation, frame);
    else
      serveConnect(conversation, frame);
    return;
  }
  if (frame.kind == FrameKind::Reply) {
    // Replies carry no number and are matched by order. If request A timed out and B was sent, the
    // count is 1: the first reply is A's and is dropped, the next is B's and is kept.
    if (conversation.abandonedReplies > 0)
      --conversation.abandonedReplies;
    else
      conversation.reply = frame;
  } else if (frame.kind == FrameKind::AdviseData) {
    HSZ item = acquireName(frame.name1);
    const UINT format = RegisterClipboardFormat(frame.name2.c_str());
    HDDEDATA data = makeData(frame.data, item, format);
    // Advise data may come at any time, also while a transaction waits, and no reply to it is
    // sent.
    call(conversation, XTYP_ADVDATA, format, conversation.topic, item, data);
    DdeFreeDataHandle(data);
    releaseName(item);
  } else {
    close(&conversation);
  }
}

// True when the conversation was closed on the way and is gone.
bool pump(Conversation* conversation) {
  // A nested call returns at once. What it would have read is not lost, because the outer loop
  // reads the socket again before it looks for its next frame.
  if (conversation->busy > 0 || conversation->closed) return false;
  ++conversation->busy;
  // Frames behind an awaited reply came after it, so they wait until the transaction has
  // returned, as they would have had they arrived later.
  while (!conversation->closed && !(conversation->awaiting && conversation->reply)) {
    // Bytes of an unfinished frame stay in the reader until the rest arrives. When next gives
    // nothing, broken tells data that cannot be a frame from data that is merely incomplete.
    const QByteArray bytes = conversation->socket->readAll();
    conversation->reader.append(bytes.constData(), std::size_t(bytes.size()));
    std::optional<Frame> frame = conversation->reader.next();
    if (!frame) {
      if (conversation->reader.broken()) close(conversation);
      break;
    }
    receive(*conversation, *frame);
  }
  --conversation->busy;
  // Carries out the removal that close put off while the count was above zero. After a true result
  // the caller must not use the pointer.
  if (!conversation->closed || !conversation->server || conversation->busy > 0) return false;
  forget(conversation);
  return true;
}

// The signal handlers hold a plain pointer. It stays valid when the owner moves into the list, and
// forget cuts the signals before it frees the conversation.
Conversation& adopt(Instance& instance, DWORD id, QLocalSocket* socket, bool server) {
  auto conversation = std::make_unique<Conversation>();
  conversation->instance = id;
  conversation->server = server;
  conversation->socket = socket;
  Conversation* held = conversation.get();
  QObject::connect(socket, &QLocalSocket::readyRead, [held] { pump(held); });
  QObject::connect(socket, &QLocalSocket::disconnected, [held] {
    // The frames that came before the end are taken up first; one that breaks the rules
    // closes the conversation, which is then gone.
    if (held->busy == 0 && pump(held)) return;
    close(held);
  });
  instance.conversations.push_back(std::move(conversation));
  return *held;
}

void acceptPeers(DWORD id, Service& service) {
  // One newConnection signal may stand for several waiting peers, so the queue is emptied.
  while (QLocalSocket* socket = service.listener->nextPendingConnection()) {
    Instance* instance = findInstance(id);
    // A peer run by another user is dropped before any of its bytes are read.
    if (!instance || !peerIsSameUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Conversation& conversation = adopt(*instance, id, socket, true);
    // The conversation acquires the name for itself, as releaseNames will give back one use of it.
    conversation.service = acquireName(nameText(service.name));
    // Bytes may have arrived before readyRead was connected and would not be signalled again, so
    // they are taken up here.
    pump(&conversation);
  }
}

// A local socket's path as Qt's local sockets take it: they keep room for a zero before
// and after the path, as an abstract name needs, whatever the name.
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un{}.sun_path) - 2;

// Makes a socket file that serverSockets can find by the service's name. Each refusal leaves its
// reason in failure, where dde::lastFailure reads it.
bool registerService(DWORD id, Instance& instance, HSZ name) {
  const std::filesystem::path folder = serviceFolder();
  if (nameText(name).empty()) {
    instance.failure = "the service has no name";
    return false;
  }
  if (!prepareServiceFolder(folder)) {
    instance.failure = "the folder " + folder.string() +
                       " could not be made, is not the user's, or others may enter it";
    return false;
  }
  static int next = 0;
  // The first registration of "Quotes" in process 4242 gives "quotes.4242.1". The process number
  // and the counter let several servers offer one service side by side.
  const std::string file =
      lowerName(nameText(name)) + "." + std::to_string(getpid()) + "." + std::to_string(++next);
  const std::string socketPath = (folder / file).string();
  // On Linux the system's field has 108 bytes, so a path of 106 still fits and one of 107 is
  // refused here with a reason.
  if (socketPath.size() > kMaxSocketPath) {
    instance.failure = "the path of its socket " + socketPath + " is " +
                       std::to_string(socketPath.size()) + " bytes long, more than the " +
                       std::to_string(kMaxSocketPath) + " a local socket allows";
    return false;
  }
  const QString path = QString::fromStdString(socketPath);
  // A file left by an ended process that had the same number would make listen fail.
  QLocalServer::removeServer(path);
  auto listener = std::make_unique<QLocalServer>();
  if (!listener->listen(path)) {
    instance.failure =
        "its socket " + socketPath + " could not be made: " + listener->errorString().toStdString();
    return false;
  }
  std::filesystem::permissions(
      folder / file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The service acquires the name anew, so it does not depend on the caller keeping its handle.
  instance.services.push_back(Service{acquireName(nameText(name)), std::move(listener)});
  QLocalServer* server = instance.services.back().listener.get();
  // The handler keeps the listener's address, not the Service's: services sit in a vector and move
  // when it grows or shrinks, while the listener stays where it is.
  QObject::connect(server, &QLocalServer::newConnection, [id, server] {
    Instance* owner = findInstance(id);
    if (!owner) return;
    for (Service& service : owner->services)
      if (service.listener.get() == server) acceptPeers(id, service);
  });
  return true;
}

// A null name matches every service, which DdeUninitialize uses to end them all.
void unregisterService(Instance& instance, HSZ name) {
  std::erase_if(instance.services, [name](Service& service) {
    if (name && DdeCmpStringHandles(service.name, name) != 0) return false;
    releaseName(service.name);
    return true;
  });
}

// Waits for the answer to the frame just sent; false after the time-out or the peer's end.
bool awaitReply(Conversation& conversation, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // Without this the answer to the previous transaction would be taken for this one's.
  conversation.reply.reset();
  conversation.awaiting = true;
  while (!conversation.reply && !conversation.closed) {
    // Bytes already buffered would not end a wait for new ones, so they are looked for first. The
    // deadline covers all rounds: with 5000 ms and advise data after 3000, the next wait gets
    // 2000. The lower bound of 0 keeps out -1, which would mean waiting without end.
    if (conversation.socket->bytesAvailable() == 0 &&
        !conversation.socket->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
      break;
    pump(&conversation);
  }
  conversation.awaiting = false;
  // What was read behind the reply is taken up once the caller is back in its event loop;
  // the signal dies with the socket.
  if (conversation.reply && !conversation.closed)
    QMetaObject::invokeMethod(conversation.socket, "readyRead", Qt::QueuedConnection);
  // A reply that arrived just before the peer's end still counts.
  return conversation.reply.has_value();
}

// Connects and checks that the other end belongs to the same user. On false the socket is left for
// the caller to end and delete.
bool sameUserServer(QLocalSocket& socket, const QString& path) {
  socket.connectToServer(path);
  return socket.waitForConnected(kConnectTimeoutMs) && peerIsSameUser(socket.socketDescriptor());
}

// A folder that does not exist gives an empty list through the error code, not an exception. The
// sorting makes the order of attempts independent of how the file system lists its files.
std::vector<std::filesystem::path> serverSockets(const std::string& service) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // The dot keeps "quotes" from matching "quotes2.4242.1".
  const std::string prefix = lowerName(service) + ".";
  for (const auto& entry : std::filesystem::directory_iterator(serviceFolder(), error))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// The default stands for XTYP_ADVSTOP, as DdeClientTransaction lets just these five types through;
// frameKind relies on the same check.
UINT timeoutError(UINT type) {
  switch (type) {
    case XTYP_REQUEST: return DMLERR_DATAACKTIMEOUT;
    case XTYP_POKE: return DMLERR_POKEACKTIMEOUT;
    case XTYP_EXECUTE: return DMLERR_EXECACKTIMEOUT;
    case XTYP_ADVSTART: return DMLERR_ADVACKTIMEOUT;
    default: return DMLERR_UNADVACKTIMEOUT;
  }
}

FrameKind frameKind(UINT type) {
  switch (type) {
    case XTYP_REQUEST: return FrameKind::Request;
    case XTYP_POKE: return FrameKind::Poke;
    case XTYP_EXECUTE: return FrameKind::Execute;
    case XTYP_ADVSTART: return FrameKind::AdviseStart;
    default: return FrameKind::AdviseStop;
  }
}

}  // namespace
}  // namespace dde

void dde::setLastError(DWORD instance, UINT code) { fail(instance, code); }

using namespace dde;

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD, DWORD) {
  if (!instance || !callback) return DMLERR_INVALIDPARAMETER;
  // The sockets report through Qt's event loop, which needs the application object to exist first.
  if (!QCoreApplication::instance()) return DMLERR_DLL_USAGE;
  static DWORD next = 0;
  *instance = ++next;
  // The entry is built in place in the table, since an Instance cannot be copied.
  instances()[*instance].callback = callback;
  return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD id) {
  Instance* instance = findInstance(id);
  if (!instance) return FALSE;
  unregisterService(*instance, nullptr);
  // Each round takes the last conversation because forget shortens the list. The callback is not
  // told of these endings, as its own side asked for them.
  while (!instance->conversations.empty()) {
    Conversation* conversation = instance->conversations.back().get();
    conversation->closed = true;
    forget(conversation);
  }
  instances().erase(id);
  return TRUE;
}

UINT DdeGetLastError(DWORD id) {
  Instance* instance = findInstance(id);
  return instance ? instance->lastError : DMLERR_DLL_NOT_INITIALIZED;
}

std::string dde::lastFailure(DWORD id) {
  Instance* instance = findInstance(id);
  return instance ? instance->failure : std::string();
}

HDDEDATA DdeNameService(DWORD id, HSZ service, HSZ, UINT command) {
  Instance* instance = findInstance(id);
  if (!instance) return nullptr;
  // Unregistering succeeds even when no service matched; an unknown command counts as a failure.
  const bool done = command == DNS_REGISTER     ? registerService(id, *instance, service)
                    : command == DNS_UNREGISTER ? (unregisterService(*instance, service), true)
                                                : false;
  if (!done) instance->lastError = DMLERR_SYS_ERROR;
  return reinterpret_cast<HDDEDATA>(done ? 1 : 0);
}

// Asks the callback for fresh data once per matching advise, so an item advised in two formats
// gives two XTYP_ADVREQ calls, and sends the peer what it returns.
BOOL DdePostAdvise(DWORD id, HSZ topic, HSZ item) {
  Instance* instance = findInstance(id);
  if (!instance) return FALSE;
  const std::string lowerItem = lowerName(nameText(item));
  // The conversations are collected first, because a callback may add or remove some and upset a
  // loop over the instance's own list.
  std::vector<Conversation*> loops;
  for (auto& conversation : instance->conversations)
    if (conversation->server && conversation->connected && !conversation->closed &&
        DdeCmpStringHandles(conversation->topic, topic) == 0)
      loops.push_back(conversation.get());
  for (Conversation* conversation : loops) {
    // A callback before may have let events run and ended this conversation.
    if (!findConversation(handleOf(*conversation)) || conversation->closed) continue;
    // A copy, so the loop does not depend on the set staying as it is while callbacks run.
    const auto advises = conversation->advises;
    for (const auto& [name, format] : advises) {
      if (name != lowerItem || conversation->closed) continue;
      bool present = false;
      // A peer that went takes its conversation with it as the frame goes out: the
      // conversation stays until it is handled here.
      ++conversation->busy;
      Frame frame{
          FrameKind::AdviseData, nameText(item), formatName(format), 0,
          takeData(call(*conversation, XTYP_ADVREQ, format, topic, item, nullptr), present)};
      if (present) send(*conversation, frame);
      --conversation->busy;
    }
    // Still above zero when this was called from a callback of the same conversation. The pump
    // further out then takes up the waiting frames or removes it.
    if (conversation->busy > 0) continue;
    // Frames that came while a callback let events run were left for now: take them up.
    if (conversation->closed)
      forget(conversation);
    else
      pump(conversation);
  }
  return TRUE;
}

// Tries the sockets of the service in turn until one server accepts the topic. Each failed attempt
// is taken down entirely before the next, and the error is set after the last.
HCONV DdeConnect(DWORD id, HSZ service, HSZ topic, CONVCONTEXT*) {
  Instance* instance = findInstance(id);
  if (!instance) return nullptr;
  for (const auto& path : serverSockets(nameText(service))) {
    auto* socket = new QLocalSocket;
    if (!sameUserServer(*socket, QString::fromStdString(path.string()))) {
      socket->abort();
      delete socket;
      continue;
    }
    Conversation& conversation = adopt(*instance, id, socket, false);
    send(conversation, Frame{FrameKind::Connect, nameText(service), nameText(topic), 0, {}});
    if (awaitReply(conversation, kConnectTimeoutMs) && conversation.reply->result != 0) {
      // From here on the peer's end is reported to the callback with XTYP_DISCONNECT.
      conversation.connected = true;
      conversation.service = acquireName(nameText(service));
      conversation.topic = acquireName(nameText(topic));
      return handleOf(conversation);
    }
    conversation.closed = true;
    forget(&conversation);
  }
  instance->lastError = DMLERR_NO_CONV_ESTABLISHED;
  return nullptr;
}

// Ends a client's conversation and frees it, so the handle is no longer found afterwards. The own
// callback is not called; the peer notices the end of the socket.
BOOL DdeDisconnect(HCONV handle) {
  Conversation* conversation = findConversation(handle);
  if (!conversation || conversation->server) return FALSE;
  conversation->closed = true;
  forget(conversation);
  return TRUE;
}

HDDEDATA DdeClientTransaction(const BYTE* data, DWORD size, HCONV handle, HSZ item, UINT format,
                              UINT type, DWORD timeout, DWORD* result) {
  Conversation* conversation = findConversation(handle);
  if (!conversation || conversation->server) return nullptr;
  const DWORD id = conversation->instance;
  // A client's conversation outlives its peer, so the handle is still found here and the caller
  // learns why nothing can be sent.
  if (conversation->closed) {
    fail(id, DMLERR_SERVER_DIED);
    return nullptr;
  }
  if (type != XTYP_REQUEST && type != XTYP_POKE && type != XTYP_EXECUTE && type != XTYP_ADVSTART &&
      type != XTYP_ADVSTOP) {
    fail(id, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  Frame frame{frameKind(type), nameText(item), formatName(format), 0, {}};
  // Data given with the other types is not sent.
  if (data && (type == XTYP_POKE || type == XTYP_EXECUTE)) frame.data.assign(data, data + size);
  send(*conversation, frame);
  if (!awaitReply(*conversation, int(timeout))) {
    if (conversation->closed) {
      fail(id, DMLERR_SERVER_DIED);
    } else {
      // The server may still answer, so receive must drop one reply before it accepts the next
      // transaction's.
      ++conversation->abandonedReplies;
      fail(id, timeoutError(type));
    }
    return nullptr;
  }
  const Frame reply = *conversation->reply;
  // Filled in before the check, so the caller sees the server's number even when it is 0.
  if (result) *result = reply.result;
  if (reply.result == 0) {
    fail(id, DMLERR_NOTPROCESSED);
    return nullptr;
  }
  // A request gives a new data handle that the caller must free. The other types give the number
  // 1, a mark of success with no data behind it.
  if (type == XTYP_REQUEST) return makeData(reply.data, item, format);
  return reinterpret_cast<HDDEDATA>(1);
}
