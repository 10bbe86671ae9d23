#pragma once
// Windows of partner programs, the stand-in for sending window messages between
// programs. A partner makes a window under a handle and a class name: it listens on
// "window.<handle>" in the service folder. The program reaches the window there, only
// when the partner runs as the same user; messages the partner sends back on that
// connection reach the handler the program installed. Every send waits a limited
// time for its reply.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/types.h"

namespace dde {

// Texts travel with a message up to their first zero, at most this long.
constexpr std::size_t kMaxMessageText = 255;

// The program's side.
using PartnerMessageHandler =
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam, const std::string& text)>;
void setPartnerMessageHandler(PartnerMessageHandler handler);
// Connects to the window when not yet connected; false when no partner has it.
bool isPartnerWindow(std::uintptr_t handle);
// Empty when the handle is no partner's window.
std::string partnerClassName(std::uintptr_t handle);
// The partner's reply; nullopt when it is no window or did not reply in time, and a
// partner that did not reply counts as gone.
std::optional<LRESULT> sendPartnerMessage(std::uintptr_t handle, UINT message, WPARAM wParam,
                                          LPARAM lParam, int timeoutMs);
// Answers the partner message being handled at once; a message left unanswered gets
// no reply.
void replyPartnerMessage(LRESULT result);

// The partner's side: a window whose procedure answers what the program sends.
class PartnerWindow {
 public:
  using WindowProc = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;
  PartnerWindow(std::uintptr_t handle, std::string className, WindowProc procedure);
  ~PartnerWindow();
  PartnerWindow(const PartnerWindow&) = delete;
  PartnerWindow& operator=(const PartnerWindow&) = delete;

  bool listening() const;
  // A program has connected to the window.
  bool connected() const;
  // Sends to the connected program; its reply, nullopt when none came in time.
  std::optional<LRESULT> send(UINT message, WPARAM wParam, LPARAM lParam, const std::string& text,
                              int timeoutMs);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace dde
