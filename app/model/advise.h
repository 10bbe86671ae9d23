#pragma once
// The advise routine, the program's messages to the user or to a bound DDE client, and
// the string-list look-up.

#include <string>
#include <vector>

namespace vorn {

// To the bound DDE client when there is one, else in a message box. While a forms
// program's command runs with a window bound to it, its messages are the client's even
// when the user's own window is the active one.
void AdviseMessage(const std::string& text);

// To the client alone, as the SketchFile item's text: a message longer than the item
// holds keeps its whole sentences that fit, or else its whole words.
void AdviseClient(const std::string& text);

// The forms program's command under way while it lives, when a window is bound to the
// client: the messages of the command go to the client.
class ClientCommandScope {
 public:
  explicit ClientCommandScope(bool windowBound);
  ~ClientCommandScope();
  ClientCommandScope(const ClientCommandScope&) = delete;
  ClientCommandScope& operator=(const ClientCommandScope&) = delete;

 private:
  bool counted_;
};

// Exact, case and all.
bool StringListContains(const std::string& text, const std::vector<std::string>& list);

}  // namespace vorn
