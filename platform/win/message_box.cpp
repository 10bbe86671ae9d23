/*
 * Converts a message box request to UTF-8 and passes it to the installed presenter, whose answer
 * is returned unchanged. With no presenter, the request is answered from its style bits, logged
 * and kept in a bounded queue that callers can copy or clear. Boxes shown by a presenter never
 * enter that queue.
 */
#include "platform/win/message_box.h"

#include "platform/win/cp1252.h"

#include <cstdio>
#include <deque>
#include <iterator>
#include <utility>

namespace win {
namespace {

constexpr std::size_t kMaxRecorded = 256;

MessagePresenter& presenter() {
  static MessagePresenter instance;
  return instance;
}

std::deque<MessageBoxRequest>& recorded() {
  static std::deque<MessageBoxRequest> boxes;
  return boxes;
}

int answerHeadless(const MessageBoxRequest& box) {
  int answer = defaultButton(box.style);
  std::fprintf(stderr, "[message box] %s: %s (answered %d)\n", box.caption.c_str(),
               box.text.c_str(), answer);
  auto& boxes = recorded();
  // Dropping the oldest box first keeps the queue at 256 entries at most.
  if (boxes.size() == kMaxRecorded) boxes.pop_front();
  boxes.push_back(box);
  return answer;
}

}  // namespace

void setMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

int defaultButton(UINT style) {
  static const std::vector<int> buttons[] = {
      {IDOK},            // MB_OK
      {IDOK, IDCANCEL},  // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO},
      {IDRETRY, IDCANCEL},
  };
  UINT type = style & MB_TYPEMASK;
  if (type >= std::size(buttons)) return IDOK;
  const auto& set = buttons[type];
  // The default-button bits count from zero in steps of 0x100. MB_YESNO | MB_DEFBUTTON2 is 0x104:
  // type 4 selects {IDYES, IDNO}, and index 1 answers IDNO. An index past the set falls back to
  // its first button.
  std::size_t index = (style & MB_DEFMASK) >> 8;
  return index < set.size() ? set[index] : set.front();
}

std::vector<MessageBoxRequest> recordedMessageBoxes() {
  return {recorded().begin(), recorded().end()};
}

void clearRecordedMessageBoxes() { recorded().clear(); }

}  // namespace win

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  win::MessageBoxRequest box{owner, win::cp1252ToUtf8(text ? text : ""),
                             win::cp1252ToUtf8(caption ? caption : "Error"), style};
  if (auto& p = win::presenter()) return p(box);
  return win::answerHeadless(box);
}
