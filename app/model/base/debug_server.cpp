// The debug-server client over the component runtime. Every call into the log is
// guarded: a failing server never stops the program.

#include "app/model/debug_server.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include <cxxabi.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/model/debug_server_interfaces.h"
#include "app/model/exceptions.h"
#include "platform/com/server_registration.h"
#include "platform/win/message_box.h"

namespace vorn {

namespace {

// The kernel's own thread number, which on the main thread equals the process id passed to
// OpenLog.
std::uint32_t threadId() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }

std::string lowerFileName(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 would be as plain char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// The demangler returns a malloc'ed buffer that must go back through std::free, or null on
// failure, which std::free accepts; the mangled name then stands in.
std::string className(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

std::string resultText(HRESULT result) {
  if (result == REGDB_E_CLASSNOTREG) return "Class not registered";
  char text[32];
  std::snprintf(text, sizeof text, "error %08X", static_cast<unsigned>(result));
  return text;
}

}  // namespace

bool IsDebugSwitch(const std::string& argument) {
  // The length test comes first, so argument[0] is read only when it exists. "-debug" and "/DEBUG"
  // pass; "--debug" has seven characters and fails.
  if (argument.size() != 6 || (argument[0] != '-' && argument[0] != '/')) return false;
  std::string word = argument.substr(1);
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return word == "debug";
}

bool HasDebugSwitch(const std::vector<std::string>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), IsDebugSwitch);
}

// Formats in two passes, since the first vsnprintf only measures. A va_list is used up by a pass,
// hence the copy. An encoding error gives a negative length and so an empty string.
std::string FormatText(const char* format, ...) {
  std::va_list values;
  va_start(values, format);
  std::va_list measuring;
  va_copy(measuring, values);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string text(length > 0 ? std::size_t(length) : 0, '\0');
  // The extra byte is the string's own terminator, which vsnprintf overwrites with another null.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, values);
  va_end(values);
  return text;
}

TDebugServer::TDebugServer(const std::vector<std::string>& arguments, const std::string& logName)
    : receiver_(std::make_unique<QObject>()) {
  if (!HasDebugSwitch(arguments)) return;
  HRESULT result = CoCreateInstance(CLSID_DebugServer, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IDebugServer, reinterpret_cast<void**>(&server_));
  if (SUCCEEDED(result)) {
    const std::string program = lowerFileName(std::filesystem::read_symlink("/proc/self/exe"));
    // The module is the binary that contains HasDebugSwitch, found by that function's address;
    // when no path is known the program's name serves for both.
    std::string module =
        lowerFileName(com::modulePath(reinterpret_cast<const void*>(&HasDebugSwitch)));
    if (module.empty()) module = program;
    result = server_->OpenLog(program.c_str(), module.c_str(), logName.c_str(), "",
                              static_cast<DWORD>(getpid()), &log_);
    // A null log_ is what forward and the destructor test, so a failed open must not leave a stale
    // pointer. The server itself is kept and released in the destructor.
    if (FAILED(result)) log_ = nullptr;
  }
  if (FAILED(result)) {
    const std::string text = "Error connecting to DebugServer: " + resultText(result);
    MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
  }
}

TDebugServer::~TDebugServer() {
  // The log came from the server, so it is closed and released before the server is.
  if (log_) {
    if (FAILED(log_->CloseLog(threadId())))
      std::fputs("the debug server did not close the log\n", stderr);
    log_->Release();
  }
  if (server_) server_->Release();
}

void TDebugServer::Log(const std::string& text, const std::string& category, std::int32_t level) {
  forward({category,
           text,
           level,
           threadId(),
           category.empty() ? TDebugMessage::Message : TDebugMessage::CategoryMessage,
           {}});
}

void TDebugServer::LogException(const std::exception& error, std::int32_t level) {
  // typeid on a reference to a polymorphic class gives the thrown object's own type, not
  // std::exception.
  Log("Exception " + className(typeid(error)) + ": " + error.what(), {}, level);
}

void TDebugServer::EnterMethod(const std::string& name) {
  forward({{}, name, 0, threadId(), TDebugMessage::Enter, {}});
}

// Rethrowing is the way to learn the type of the exception now being handled. One derived from
// Exception is logged with its text, another standard one by class name only, anything else as a
// bare "Exception". This goes out before the Leave message, so it appears inside the method in the
// log.
void TDebugServer::ExitMethod(const std::string& name) {
  if (Connected() && std::current_exception()) {
    try {
      std::rethrow_exception(std::current_exception());
    } catch (const Exception& error) {
      LogException(error, 2);
    } catch (const std::exception& error) {
      Log("Exception " + className(typeid(error)), {}, 2);
    } catch (...) {
      Log("Exception", {}, 2);
    }
  }
  forward({{}, name, 0, threadId(), TDebugMessage::Leave, {}});
}

// Lets a message wait for the thread receiver_ belongs to: the queued call runs in that thread's
// event loop, while ThreadId keeps whatever the poster filled in. The lock covers only the queue,
// not the call to Qt.
void TDebugServer::Post(TDebugMessage message) {
  {
    const std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(std::move(message));
  }
  QMetaObject::invokeMethod(
      receiver_.get(), [this] { DeliverPosted(); }, Qt::QueuedConnection);
}

void TDebugServer::DeliverPosted() {
  std::deque<TDebugMessage> posted;
  {
    const std::lock_guard<std::mutex> hold(queueLock_);
    // Taking the whole queue at once keeps the lock off the calls to the server. After two quick
    // posts the first delivery may send both messages, and the second then finds nothing.
    posted.swap(queue_);
  }
  for (const TDebugMessage& message : posted) forward(message);
}

// The one way to the log for both direct and posted messages; without an open log it does nothing.
void TDebugServer::forward(const TDebugMessage& message) {
  if (!log_) return;
  const DWORD thread = message.ThreadId;
  const char* text = message.Text.c_str();
  switch (message.MessageKind) {
    case TDebugMessage::Message: log_->Message(thread, message.Level, text); break;
    case TDebugMessage::CategoryMessage:
      log_->CategoryMessage(thread, message.Category.c_str(), message.Level, text);
      break;
    case TDebugMessage::Numbers:
      // A message whose Data holds another type than its kind calls for is dropped silently, as
      // with Value below.
      if (const auto* numbers = std::get_if<std::array<std::int32_t, 4>>(&message.Data))
        log_->NumbersMessage(thread, message.Level, text, (*numbers)[0], (*numbers)[1],
                             (*numbers)[2], (*numbers)[3]);
      break;
    case TDebugMessage::Value:
      if (const auto* value = std::get_if<std::string>(&message.Data))
        log_->Value(thread, message.Level, text, value->c_str());
      break;
    case TDebugMessage::Enter: log_->EnterMethod(thread, text); break;
    case TDebugMessage::Leave: log_->LeaveMethod(thread, text); break;
  }
}

}  // namespace vorn
