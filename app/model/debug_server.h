#pragma once
// The client of an outside debug server that collects the traces of running programs.
// It connects only when the program was started with the switch "debug" ("-" or "/" in
// front, any case); unconnected, every call does nothing.

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

class IDebugLog;
class IDebugServer;
class QObject;

namespace vorn {

struct TDebugMessage {
  enum Kind : std::uint8_t { Message, CategoryMessage, Numbers, Value, Enter, Leave };
  std::string Category, Text;
  std::int32_t Level = 0;
  std::uint32_t ThreadId = 0;
  Kind MessageKind = Message;
  std::variant<std::monostate, std::string, std::array<std::int32_t, 4>> Data;
};

// "debug" after "-" or "/", in any case: a switch of the program, never a file name.
bool IsDebugSwitch(const std::string& argument);
bool HasDebugSwitch(const std::vector<std::string>& arguments);

// What printf makes of the format and the values, however long.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

template <typename Value>
auto printfArgument(const Value& value) {
  if constexpr (std::is_same_v<Value, std::string>)
    return value.c_str();
  else
    return value;
}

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
  // The values written into the format as printf writes them (a std::string as its
  // text), logged without a category.
  template <typename... Values>
  void LogFmt(const char* format, const std::tuple<Values...>& values, std::int32_t level) {
    if (!Connected()) return;
    if constexpr (sizeof...(Values) == 0)
      Log(format, {}, level);
    else
      Log(std::apply(
              [format](const auto&... value) {
                return FormatText(format, printfArgument(value)...);
              },
              values),
          {}, level);
  }
  void LogException(const std::exception& error, std::int32_t level);
  void EnterMethod(const std::string& name);
  // Inside an exception handler the exception is logged first.
  void ExitMethod(const std::string& name);

  // Records sent from any thread wait in the client's own queue, by value, until the
  // client's thread forwards them.
  void Post(TDebugMessage message);
  // Forwards what is queued; an empty queue sends nothing.
  void DeliverPosted();

 private:
  void forward(const TDebugMessage& message);

  IDebugServer* server_ = nullptr;
  IDebugLog* log_ = nullptr;
  // Queued deliveries go to it, so that none outlives the client.
  std::unique_ptr<QObject> receiver_;
  std::mutex queueLock_;
  std::deque<TDebugMessage> queue_;
};

}  // namespace vorn
