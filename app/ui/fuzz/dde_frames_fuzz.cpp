// Sends any bytes to the program's DDE service "Vornwin" as a client would, on a
// connection of its own, and serves until every frame the program takes has been
// answered or the program has ended the conversation. The texts of pokes and executes
// are kept as fuzz_program.h says. Window messages among the frames before the first bad
// one are the partner's: its window sends them to the program meanwhile.

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/ui/fuzz/fuzz_program.h"
#include "platform/dde/frames.h"

namespace {

std::filesystem::path serviceSocket() {
  for (const auto& entry : std::filesystem::directory_iterator(vfuzz::programFolder() / "dde"))
    if (entry.path().filename().string().starts_with("vornwin.")) return entry.path();
  return {};
}

// The frames the program answers: a connect first, then transactions; it ends the
// conversation at the first other frame, and after a refused connect.
bool answered(const dde::Frame& frame, bool first) {
  if (first) return frame.kind == dde::FrameKind::Connect;
  switch (frame.kind) {
    case dde::FrameKind::Request:
    case dde::FrameKind::Poke:
    case dde::FrameKind::Execute:
    case dde::FrameKind::AdviseStart:
    case dde::FrameKind::AdviseStop: return true;
    default: return false;
  }
}

vfuzz::PartnerMessage partnerMessage(const dde::Frame& frame) {
  const auto u32At = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value |= std::uint32_t(at + i < frame.data.size() ? frame.data[at + i] : 0) << (8 * i);
    return value;
  };
  const std::size_t textStart = std::min<std::size_t>(8, frame.data.size());
  return {frame.result, u32At(0), LPARAM(std::int32_t(u32At(4))),
          std::string(frame.data.begin() + std::ptrdiff_t(textStart), frame.data.end())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vfuzz::program();
  vfuzz::resetProgram();

  // The input's frames, their texts kept inside the folder; from a bad or cut frame on,
  // the bytes go out as they are.
  dde::FrameReader input;
  input.append(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> sent;
  std::size_t expected = 0;
  bool open = true;
  std::size_t consumed = 0;
  std::vector<vfuzz::PartnerMessage> partnerMessages;
  while (std::optional<dde::Frame> frame = input.next()) {
    consumed += dde::encodeFrame(*frame).size();
    if (frame->kind == dde::FrameKind::WindowMessage) {
      partnerMessages.push_back(partnerMessage(*frame));
      continue;
    }
    if (frame->kind == dde::FrameKind::Poke || frame->kind == dde::FrameKind::Execute) {
      const std::string text = vfuzz::confined(std::string(frame->data.begin(), frame->data.end()));
      frame->data.assign(text.begin(), text.end());
    }
    open = open && answered(*frame, expected == 0);
    if (open) ++expected;
    const std::vector<std::uint8_t> bytes = dde::encodeFrame(*frame);
    sent.insert(sent.end(), bytes.begin(), bytes.end());
  }
  sent.insert(sent.end(), data + consumed, data + size);

  QLocalSocket client;
  client.connectToServer(QString::fromStdString(serviceSocket().string()));
  if (!client.waitForConnected(5000)) __builtin_trap();
  client.write(reinterpret_cast<const char*>(sent.data()), qint64(sent.size()));
  client.flush();
  vfuzz::partner().startSending(std::move(partnerMessages));
  dde::FrameReader replies;
  std::size_t answers = 0;
  QDeadlineTimer deadline(30000);
  while ((vfuzz::partner().sending() ||
          (answers < expected && client.state() == QLocalSocket::ConnectedState)) &&
         !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const QByteArray bytes = client.readAll();
    replies.append(bytes.constData(), std::size_t(bytes.size()));
    while (std::optional<dde::Frame> reply = replies.next())
      if (reply->kind == dde::FrameKind::Reply) ++answers;
  }
  client.abort();
  QCoreApplication::processEvents();
  return 0;
}
