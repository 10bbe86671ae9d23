#pragma once
// The client of an outside debug server that collects the traces of running programs.
// It connects only when the program was started with the switch "debug" ("-" or "/" in
// front, any case); unconnected, every call does nothing.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class IDebugLog;
class IDebugServer;

namespace vorn {

struct TDebugMessage {
  enum Kind : std::uint8_t { Message, CategoryMessage, Enter, Leave };
  std::string Category, Text;
  std::int32_t Level = 0;
  std::uint32_t ThreadId = 0;
  Kind MessageKind = Message;
};

bool HasDebugSwitch(const std::vector<std::string>& arguments);

class TDebugServer {
 public:
  // With the switch, opens a log named after the program and the module, or says why
  // it could not ("Error connecting to DebugServer: ...") and goes on unconnected.
  TDebugServer(const std::vector<std::string>& arguments, const std::string& logName);
  ~TDebugServer();
  TDebugServer(const TDebugServer&) = delete;
  TDebugServer& operator=(const TDebugServer&) = delete;

  bool Connected() const { return log_ != nullptr; }
  // A category makes it a categorised message.
  void Log(const std::string& text, const std::string& category, std::int32_t level);
  void LogException(const std::exception& error, std::int32_t level);
  void EnterMethod(const std::string& name);
  // Inside an exception handler the exception is logged first.
  void ExitMethod(const std::string& name);

 private:
  void forward(const TDebugMessage& message);

  IDebugServer* server_ = nullptr;
  IDebugLog* log_ = nullptr;
};

// The program's one client, made at start-up; null in programs without one.
extern TDebugServer* DebugServer;

}  // namespace vorn
