/*
 * Shows a warning box with an OK button; the stream form passes the file's mapped path, in
 * Windows-1252, to the plain form as its text.
 */
#include "handheld/definitions/file_messages.h"

#include <string>

#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace pvfiles {

void ShowFileMessage(const char* caption, const char* text) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
}

void ShowFileMessage(const char* caption, const HandheldFileStream& file) {
  const char* name = file.FileName().Text();
  ShowFileMessage(caption, win::utf8ToCp1252(win::mapPath(name ? name : "")).c_str());
}

}  // namespace pvfiles
