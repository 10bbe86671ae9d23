// ddeclient: talks to a DDE service from the command line, or serves one, for partner
// programs and tests. Every result is printed on its own line; text data is printed as
// it is (without its closing zero), other data by its size.
//
//   ddeclient [--folder DIR] [--timeout MS] SERVICE TOPIC ACTION...
//     format NAME         format of the actions after it (CF_TEXT at first)
//     request ITEM        prints "ITEM: <data>" or "ITEM: no data"
//     save ITEM FILE      requests ITEM and writes its bytes to FILE
//     poke ITEM TEXT      prints "poke ITEM: <result>"
//     poke-file ITEM FILE pokes the bytes of FILE
//     execute TEXT        prints "execute: <result>"
//     advise ITEM         starts an advise loop; data prints "advise ITEM: <data>"
//     unadvise ITEM       ends it
//     wait COUNT MS       lets advise data arrive until COUNT came or MS passed
//   ddeclient [--folder DIR] --serve SERVICE TOPIC MS [ITEM TEXT]...
//     serves TOPIC for MS milliseconds, or until its standard input ends, as a test
//     that runs it ends it once done: prints each transaction, acknowledges pokes
//     and executes, answers a request with the item's last poked data, at first with
//     the TEXT given for the ITEM (followed by a zero).
//   ddeclient [--folder DIR] [--timeout MS] --window HANDLE CLASS MS
//             [send MESSAGE WPARAM LPARAM TEXT | await MESSAGE COUNT | hang MS | exit]...
//     makes a partner window of that handle and class for MS milliseconds: prints
//     "message MESSAGE WPARAM LPARAM" for each message it gets and answers 0; once the
//     program has sent it a message, runs the actions in order: a send waits for its
//     reply for the time-out, printing "sent MESSAGE: <reply>" or "sent MESSAGE: no reply";
//     await goes on only once the program has sent MESSAGE COUNT times in all; hang
//     prints "hanging" and then answers nothing for MS milliseconds, as a partner that
//     stopped responding; exit prints "exit" and ends the partner at once.
// The last line is "last error: <name>"; the exit status is 1 when no server accepted.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "platform/dde/ddeml.h"
#include "platform/dde/partner_windows.h"
#include "platform/dde/service_folder.h"

namespace {

DWORD instance = 0;
int adviseCount = 0;
std::string servedTopic;
std::map<std::string, std::vector<BYTE>> pokedItems;

std::string name(HSZ handle) {
  char text[256] = {};
  DdeQueryString(instance, handle, text, sizeof text, CP_WINANSI);
  return text;
}

std::string shown(const BYTE* bytes, DWORD size, UINT format) {
  if (format != CF_TEXT) return std::to_string(size) + " bytes";
  std::string text(reinterpret_cast<const char*>(bytes), size);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::string shown(HDDEDATA data, UINT format) {
  DWORD size = 0;
  const BYTE* bytes = DdeAccessData(data, &size);
  return shown(bytes, size, format);
}

void print(const std::string& line) { std::cout << line << std::endl; }

std::vector<BYTE> fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

HDDEDATA clientCallback(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA data, ULONG_PTR,
                        ULONG_PTR) {
  if (type == XTYP_ADVDATA) {
    print("advise " + name(item) + ": " + shown(data, format));
    ++adviseCount;
    return reinterpret_cast<HDDEDATA>(std::uintptr_t(DDE_FACK));
  }
  return nullptr;
}

HDDEDATA serverCallback(UINT type, UINT format, HCONV, HSZ topic, HSZ item, HDDEDATA data,
                        ULONG_PTR, ULONG_PTR) {
  const auto number = [](std::uintptr_t value) { return reinterpret_cast<HDDEDATA>(value); };
  switch (type) {
    case XTYP_CONNECT:
      print("connect " + name(topic));
      return number(dde::lowerName(name(topic)) == dde::lowerName(servedTopic) ? 1 : 0);
    case XTYP_POKE: {
      DWORD size = 0;
      const BYTE* bytes = DdeAccessData(data, &size);
      print("poke " + name(item) + ": " + shown(bytes, size, format));
      pokedItems[dde::lowerName(name(item))].assign(bytes, bytes + size);
      return number(DDE_FACK);
    }
    case XTYP_EXECUTE: print("execute: " + shown(data, CF_TEXT)); return number(DDE_FACK);
    case XTYP_REQUEST: {
      print("request " + name(item));
      auto found = pokedItems.find(dde::lowerName(name(item)));
      if (found == pokedItems.end()) return nullptr;
      return DdeCreateDataHandle(instance, found->second.data(), DWORD(found->second.size()), 0,
                                 item, format, 0);
    }
    case XTYP_DISCONNECT: print("disconnect"); return nullptr;
    default: return nullptr;
  }
}

// Whether the standard input has ended: read at its end, or closed by the other side.
bool inputEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  char bytes[256];
  return read(STDIN_FILENO, bytes, sizeof bytes) <= 0;
}

void runFor(int milliseconds, int count, bool untilInputEnds = false) {
  QElapsedTimer timer;
  timer.start();
  while (adviseCount < count && timer.elapsed() < milliseconds && !(untilInputEnds && inputEnded()))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

int usage() {
  std::cerr << "usage: ddeclient [--folder DIR] [--timeout MS] SERVICE TOPIC ACTION...\n"
               "       ddeclient [--folder DIR] --serve SERVICE TOPIC MS [ITEM TEXT]...\n"
               "       ddeclient [--folder DIR] [--timeout MS] --window HANDLE CLASS MS "
               "[send M W L TEXT | await M COUNT | hang MS | exit]...\n";
  return 2;
}

int serve(const std::vector<std::string>& arguments) {
  if (arguments.size() < 3 || arguments.size() % 2 == 0) return usage();
  for (std::size_t at = 3; at < arguments.size(); at += 2) {
    std::vector<BYTE>& item = pokedItems[dde::lowerName(arguments[at])];
    item.assign(arguments[at + 1].begin(), arguments[at + 1].end());
    item.push_back(0);
  }
  DdeInitialize(&instance, serverCallback, APPCLASS_STANDARD, 0);
  servedTopic = arguments[1];
  HSZ service = DdeCreateStringHandle(instance, arguments[0].c_str(), CP_WINANSI);
  const bool registered = service && DdeNameService(instance, service, nullptr, DNS_REGISTER);
  print(registered ? "serving" : "not serving");
  if (registered) runFor(std::stoi(arguments[2]), 1 << 30, true);
  print(std::string("last error: ") + dde::errorName(DdeGetLastError(instance)));
  DdeUninitialize(instance);
  return registered ? 0 : 1;
}

// The number of words of the partner's action at the front of the words; 0 when none fits.
std::size_t partnerActionWords(const std::vector<std::string>& words, std::size_t at) {
  const std::size_t count = words[at] == "send"    ? 5
                            : words[at] == "await" ? 3
                            : words[at] == "hang"  ? 2
                            : words[at] == "exit"  ? 1
                                                   : 0;
  return at + count <= words.size() ? count : 0;
}

int window(const std::vector<std::string>& arguments, DWORD timeout) {
  if (arguments.size() < 3) return usage();
  for (std::size_t at = 3, count = 0; at < arguments.size(); at += count)
    if ((count = partnerActionWords(arguments, at)) == 0) return usage();
  std::map<UINT, int> heard;
  dde::PartnerWindow partner(std::stoull(arguments[0]), arguments[1],
                             [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                               print("message " + std::to_string(message) + " " +
                                     std::to_string(wParam) + " " + std::to_string(lParam));
                               ++heard[message];
                               return 0;
                             });
  print(partner.listening() ? "window" : "no window");
  if (!partner.listening()) return 1;
  QElapsedTimer timer;
  timer.start();
  const int milliseconds = std::stoi(arguments[2]);
  std::size_t next = 3;
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (; !heard.empty() && partner.connected() && next < arguments.size();
         next += partnerActionWords(arguments, next)) {
      if (arguments[next] == "await" &&
          heard[UINT(std::stoul(arguments[next + 1]))] < std::stoi(arguments[next + 2]))
        break;
      if (arguments[next] == "await") continue;
      if (arguments[next] == "exit") {
        print("exit");
        return 0;
      }
      if (arguments[next] == "hang") {
        print("hanging");
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(arguments[next + 1])));
        continue;
      }
      const UINT message = UINT(std::stoul(arguments[next + 1]));
      const std::optional<LRESULT> reply =
          partner.send(message, WPARAM(std::stoull(arguments[next + 2])),
                       LPARAM(std::stoll(arguments[next + 3])), arguments[next + 4], int(timeout));
      print("sent " + std::to_string(message) + ": " +
            (reply ? std::to_string(*reply) : std::string("no reply")));
    }
  }
  return 0;
}

// Runs the actions in order; false when one is malformed.
bool act(HCONV conversation, const std::vector<std::string>& actions, DWORD timeout) {
  UINT format = CF_TEXT;
  for (std::size_t at = 0; at < actions.size();) {
    const std::string& verb = actions[at];
    const std::size_t count =
        verb == "poke" || verb == "poke-file" || verb == "save" || verb == "wait" ? 2 : 1;
    if (at + count >= actions.size()) return false;
    const std::string& first = actions[at + 1];
    const std::string second = count == 2 ? actions[at + 2] : std::string();
    at += count + 1;
    HSZ item = verb == "execute" || verb == "format" || verb == "wait"
                   ? nullptr
                   : DdeCreateStringHandle(instance, first.c_str(), CP_WINANSI);
    DWORD result = 0;
    if (verb == "format") {
      format = RegisterClipboardFormat(first.c_str());
    } else if (verb == "request" || verb == "save") {
      HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, item, format, XTYP_REQUEST,
                                           timeout, &result);
      if (!data) {
        print(first + ": no data");
      } else if (verb == "save") {
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        std::ofstream(second, std::ios::binary).write(reinterpret_cast<const char*>(bytes), size);
        print(first + ": " + std::to_string(size) + " bytes saved");
      } else {
        print(first + ": " + shown(data, format));
      }
      DdeFreeDataHandle(data);
    } else if (verb == "poke" || verb == "poke-file" || verb == "execute") {
      std::vector<BYTE> bytes = verb == "poke-file" ? fileBytes(second)
                                : verb == "poke" ? std::vector<BYTE>(second.begin(), second.end())
                                                 : std::vector<BYTE>(first.begin(), first.end());
      if (format == CF_TEXT || verb == "execute") bytes.push_back(0);
      DdeClientTransaction(bytes.data(), DWORD(bytes.size()), conversation, item, format,
                           verb == "execute" ? XTYP_EXECUTE : XTYP_POKE, timeout, &result);
      print((verb == "execute" ? std::string("execute") : "poke " + first) + ": " +
            std::to_string(result));
    } else if (verb == "advise" || verb == "unadvise") {
      const bool done = DdeClientTransaction(nullptr, 0, conversation, item, format,
                                             verb == "advise" ? XTYP_ADVSTART : XTYP_ADVSTOP,
                                             timeout, &result) != nullptr;
      print(verb + " " + first + ": " + (done ? "started" : "refused"));
    } else if (verb == "wait") {
      runFor(std::stoi(second), adviseCount + std::stoi(first));
    } else {
      return false;
    }
    if (item) DdeFreeStringHandle(instance, item);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  DWORD timeout = 10000;
  while (arguments.size() >= 2 && (arguments[0] == "--folder" || arguments[0] == "--timeout")) {
    if (arguments[0] == "--folder")
      dde::overrideServiceFolder(arguments[1]);
    else
      timeout = DWORD(std::stoul(arguments[1]));
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  if (!arguments.empty() && arguments[0] == "--serve")
    return serve({arguments.begin() + 1, arguments.end()});
  if (!arguments.empty() && arguments[0] == "--window")
    return window({arguments.begin() + 1, arguments.end()}, timeout);
  if (arguments.size() < 2) return usage();

  DdeInitialize(&instance, clientCallback, APPCLASS_STANDARD, 0);
  HSZ service = DdeCreateStringHandle(instance, arguments[0].c_str(), CP_WINANSI);
  HSZ topic = DdeCreateStringHandle(instance, arguments[1].c_str(), CP_WINANSI);
  HCONV conversation = service && topic ? DdeConnect(instance, service, topic, nullptr) : nullptr;
  if (!service || !topic) print("name too long");
  print(conversation ? "connected" : "not connected");
  const bool wellFormed =
      !conversation || act(conversation, {arguments.begin() + 2, arguments.end()}, timeout);
  const char* error = dde::errorName(DdeGetLastError(instance));
  print(std::string("last error: ") + (error ? error : "unknown"));
  DdeUninitialize(instance);
  if (!wellFormed) return usage();
  return conversation ? 0 : 1;
}
