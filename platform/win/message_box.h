#pragma once
// Message boxes go through one sink. A program with a GUI installs a presenter;
// without one the sink records the box, writes it to stderr and answers with the
// box's default button at once, so tests and batch runs never wait for a user.

#include "platform/win/types.h"

#include <functional>
#include <string>
#include <vector>

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;

constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;

constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;

constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a box and returns the button the user chose. Text and caption are
// Windows-1252 bytes, as the engine and the files carry them.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

namespace win {

struct MessageBoxRequest {
  HWND owner;
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  UINT style;
};

// Returns the chosen button (IDOK, IDYES, ...).
using MessagePresenter = std::function<int(const MessageBoxRequest&)>;

// Installs the presenter; an empty one restores the headless sink.
void setMessagePresenter(MessagePresenter presenter);

// The button that a box of this style answers when nobody is there to choose.
int defaultButton(UINT style);

// Boxes the headless sink has answered, oldest first (the most recent few hundred).
std::vector<MessageBoxRequest> recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace win
