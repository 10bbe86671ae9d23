// Each side keeps one connection per window and reads its frames as the event loop
// delivers them. A side waiting for a reply reads only that connection and handles the
// messages arriving meanwhile, as a window answers messages sent to it while its own
// send waits.

#include "platform/dde/partner_windows.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/dde/frames.h"
#include "platform/dde/service_folder.h"

namespace dde {

// One connection to or from a partner window. Outside the anonymous namespace, since a
// window's State holds one. Nothing is written to a link whose peer is gone; a link
// that was dropped is not read either, since its socket goes.
struct PartnerLink {
  QLocalSocket* socket = nullptr;
  FrameReader reader;
  std::optional<std::string> className;
  std::optional<LRESULT> reply;
  bool gone = false;
  bool dropped = false;
};

namespace {

constexpr int kWindowConnectTimeoutMs = 2000;

struct Message {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::string text;
};

std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + std::size_t(i)];
  return value;
}

Frame messageFrame(UINT message, WPARAM wParam, LPARAM lParam, const std::string& text) {
  Frame frame{FrameKind::WindowMessage, {}, {}, message, {}};
  putU32(frame.data, std::uint32_t(wParam));
  putU32(frame.data, std::uint32_t(lParam));
  const std::string sent = text.substr(0, std::min(text.find('\0'), kMaxMessageText));
  frame.data.insert(frame.data.end(), sent.begin(), sent.end());
  return frame;
}

// nullopt for a message whose fields are cut or whose text is too long.
std::optional<Message> readMessage(const Frame& frame) {
  if (frame.data.size() < 8 || frame.data.size() - 8 > kMaxMessageText) return std::nullopt;
  std::string text(frame.data.begin() + 8, frame.data.end());
  text = text.substr(0, text.find('\0'));
  return Message{UINT(frame.result), WPARAM(u32At(frame.data, 0)),
                 LPARAM(std::int32_t(u32At(frame.data, 4))), text};
}

void write(PartnerLink& link, const Frame& frame) {
  if (link.gone) return;
  const std::vector<std::uint8_t> bytes = encodeFrame(frame);
  link.socket->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  link.socket->flush();
}

using MessageSink = std::function<void(PartnerLink&, const Message&)>;

void pumpLink(PartnerLink& link, const MessageSink& sink) {
  if (link.dropped) return;
  const QByteArray bytes = link.socket->readAll();
  link.reader.append(bytes.constData(), std::size_t(bytes.size()));
  while (!link.dropped) {
    std::optional<Frame> frame = link.reader.next();
    if (!frame) break;
    if (frame->kind == FrameKind::Reply)
      link.reply = LRESULT(std::int32_t(frame->result));
    else if (frame->kind == FrameKind::WindowClass)
      link.className = std::string(frame->data.begin(), frame->data.end());
    else if (frame->kind == FrameKind::WindowMessage)
      if (std::optional<Message> message = readMessage(*frame)) sink(link, *message);
  }
  if (link.reader.broken()) link.gone = true;
}

// Reads the link until the condition holds, it ends or the time is up.
template <typename Done>
bool awaitOn(PartnerLink& link, int timeoutMs, const MessageSink& sink, Done done) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !link.gone) {
    if (link.socket->bytesAvailable() == 0 &&
        !link.socket->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
      break;
    pumpLink(link, sink);
  }
  return done();
}

std::optional<LRESULT> sendOn(PartnerLink& link, UINT message, WPARAM wParam, LPARAM lParam,
                              const std::string& text, int timeoutMs, const MessageSink& sink) {
  link.reply.reset();
  write(link, messageFrame(message, wParam, lParam, text));
  if (!awaitOn(link, timeoutMs, sink, [&] { return link.reply.has_value(); })) return std::nullopt;
  return link.reply;
}

std::filesystem::path windowSocket(std::uintptr_t handle) {
  return serviceFolder() / ("window." + std::to_string(handle));
}

// The program's side: one link per partner window, kept for the run. A handler may let
// events run, and a send meanwhile may drop the link it was called on; whoever reads or
// writes a link holds it, so a dropped link lives on, gone, until the last lets go.
struct ProgramSide {
  PartnerMessageHandler handler;
  std::map<std::uintptr_t, std::shared_ptr<PartnerLink>> links;
  PartnerLink* replying = nullptr;
  bool replied = false;
};

ProgramSide& programSide() {
  static auto* side = new ProgramSide;
  return *side;
}

// A message of the partner: the handler may answer at once; otherwise the answer is 0
// once it is done, as the default window procedure gives.
void receivePartnerMessage(PartnerLink& link, const Message& message) {
  ProgramSide& side = programSide();
  PartnerLink* outerLink = side.replying;
  const bool outerReplied = side.replied;
  side.replying = &link;
  side.replied = false;
  if (side.handler) side.handler(message.message, message.wParam, message.lParam, message.text);
  if (!side.replied) write(link, Frame{FrameKind::Reply, {}, {}, 0, {}});
  side.replying = outerLink;
  side.replied = outerReplied;
}

// Only the link given: one made for the handle since is left alone.
void drop(std::uintptr_t handle, const PartnerLink& link) {
  auto& links = programSide().links;
  auto found = links.find(handle);
  if (found == links.end() || found->second.get() != &link) return;
  found->second->gone = found->second->dropped = true;
  found->second->socket->disconnect();
  found->second->socket->abort();
  found->second->socket->deleteLater();
  links.erase(found);
}

// A handler may open a box whose loop must hear the partner's next message, but the
// socket tells of new bytes only once its signal has returned: its messages are handled
// after the signal, in the order they came.
void pumpLater(QLocalSocket* socket, const std::weak_ptr<PartnerLink>& link) {
  QMetaObject::invokeMethod(
      socket,
      [link] {
        if (const std::shared_ptr<PartnerLink> held = link.lock())
          pumpLink(*held, receivePartnerMessage);
      },
      Qt::QueuedConnection);
}

std::shared_ptr<PartnerLink> partnerLink(std::uintptr_t handle) {
  auto& links = programSide().links;
  if (auto found = links.find(handle); found != links.end()) {
    if (!found->second->gone) return found->second;
    drop(handle, *found->second);
  }
  std::error_code error;
  if (handle == 0 || !std::filesystem::exists(windowSocket(handle), error)) return nullptr;
  auto link = std::make_shared<PartnerLink>();
  link->socket = new QLocalSocket;
  link->socket->connectToServer(QString::fromStdString(windowSocket(handle).string()));
  const bool reached = link->socket->waitForConnected(kWindowConnectTimeoutMs) &&
                       peerIsSameUser(link->socket->socketDescriptor()) &&
                       awaitOn(*link, kWindowConnectTimeoutMs, receivePartnerMessage,
                               [&] { return link->className.has_value(); });
  if (!reached) {
    link->socket->abort();
    delete link->socket;
    return nullptr;
  }
  PartnerLink* held = link.get();
  QObject::connect(held->socket, &QLocalSocket::readyRead,
                   [socket = held->socket, watched = std::weak_ptr<PartnerLink>(link)] {
                     pumpLater(socket, watched);
                   });
  QObject::connect(held->socket, &QLocalSocket::disconnected, [held] { held->gone = true; });
  links[handle] = link;
  return link;
}

}  // namespace

void setPartnerMessageHandler(PartnerMessageHandler handler) {
  programSide().handler = std::move(handler);
}

bool isPartnerWindow(std::uintptr_t handle) { return partnerLink(handle) != nullptr; }

std::string partnerClassName(std::uintptr_t handle) {
  const std::shared_ptr<PartnerLink> link = partnerLink(handle);
  return link ? *link->className : std::string();
}

std::optional<LRESULT> sendPartnerMessage(std::uintptr_t handle, UINT message, WPARAM wParam,
                                          LPARAM lParam, int timeoutMs) {
  const std::shared_ptr<PartnerLink> link = partnerLink(handle);
  if (!link) return std::nullopt;
  std::optional<LRESULT> reply =
      sendOn(*link, message, wParam, lParam, {}, timeoutMs, receivePartnerMessage);
  if (!reply) drop(handle, *link);
  return reply;
}

void replyPartnerMessage(LRESULT result) {
  ProgramSide& side = programSide();
  if (!side.replying || side.replied) return;
  side.replied = true;
  write(*side.replying, Frame{FrameKind::Reply, {}, {}, std::uint32_t(result), {}});
}

struct PartnerWindow::State {
  std::uintptr_t handle = 0;
  std::string className;
  WindowProc procedure;
  std::unique_ptr<QLocalServer> server;
  std::unique_ptr<PartnerLink> link;

  void answer(PartnerLink& on, const Message& message) {
    const LRESULT result =
        procedure ? procedure(message.message, message.wParam, message.lParam) : 0;
    write(on, Frame{FrameKind::Reply, {}, {}, std::uint32_t(result), {}});
  }
  MessageSink sink() {
    return [this](PartnerLink& on, const Message& message) { answer(on, message); };
  }
  void accept() {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      if (!peerIsSameUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      if (link) link->socket->deleteLater();
      link = std::make_unique<PartnerLink>();
      link->socket = socket;
      PartnerLink* held = link.get();
      QObject::connect(socket, &QLocalSocket::readyRead, [this, held] { pumpLink(*held, sink()); });
      QObject::connect(socket, &QLocalSocket::disconnected, [held] { held->gone = true; });
      write(*held, Frame{FrameKind::WindowClass,
                         {},
                         {},
                         0,
                         std::vector<std::uint8_t>(className.begin(), className.end())});
    }
  }
};

PartnerWindow::PartnerWindow(std::uintptr_t handle, std::string className, WindowProc procedure)
    : state_(std::make_unique<State>()) {
  state_->handle = handle;
  state_->className = std::move(className);
  state_->procedure = std::move(procedure);
  const std::filesystem::path folder = serviceFolder();
  if (!prepareServiceFolder(folder)) return;
  const QString path = QString::fromStdString(windowSocket(handle).string());
  QLocalServer::removeServer(path);
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) return;
  state_->server = std::move(server);
  State* state = state_.get();
  QObject::connect(state->server.get(), &QLocalServer::newConnection, [state] { state->accept(); });
}

PartnerWindow::~PartnerWindow() {
  if (state_->link) state_->link->socket->deleteLater();
  if (state_->server) state_->server->close();
}

bool PartnerWindow::listening() const { return state_->server != nullptr; }

bool PartnerWindow::connected() const { return state_->link && !state_->link->gone; }

std::optional<LRESULT> PartnerWindow::send(UINT message, WPARAM wParam, LPARAM lParam,
                                           const std::string& text, int timeoutMs) {
  if (!connected()) return std::nullopt;
  return sendOn(*state_->link, message, wParam, lParam, text, timeoutMs, state_->sink());
}

}  // namespace dde
