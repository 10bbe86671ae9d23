// Password files and the passwords held.

#include "app/ui/passwords.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Added to every character byte on the way into the file, with 8-bit wrap-around.
constexpr std::uint8_t kScramble = 0x5A;

std::string& held(PasswordKind kind) {
  // Made on the first call and kept for the whole run. Loading and saving assign through the
  // returned reference, and HeldPassword hands out the same strings.
  static std::string administrative, formPrompts;
  return kind == PasswordKind::Administrative ? administrative : formPrompts;
}

void reportError(PasswordKind kind, const std::string& message) {
  MessageBoxA(nullptr, message.c_str(),
              kind == PasswordKind::Administrative ? "Password Error" : "Password2 Error",
              MB_OK | MB_ICONERROR);
}

// The password read from its file when there is one; a file that cannot be read is
// reported and the password held stays.
void loadPassword(PasswordKind kind) {
  const std::string fileName = PasswordFileName(kind);
  // A missing file is no error: the password already held, such as the default, stays.
  if (!std::filesystem::exists(fileName)) return;
  try {
    const std::vector<std::uint8_t> bytes = vstream::loadFile(fileName);
    PasswordRecord record{};
    // A short file is turned into an exception to share the report below: 100 bytes give "holds
    // 100 of 256 bytes." A longer file passes, and its first 256 bytes are used.
    if (bytes.size() < record.size())
      throw std::runtime_error(fileName + " holds " + std::to_string(bytes.size()) + " of " +
                               std::to_string(record.size()) + " bytes.");
    std::copy_n(bytes.begin(), record.size(), record.begin());
    // Assigned last, so a failure in any step before it leaves the held password alone.
    held(kind) = DecodePassword(record);
  } catch (const std::exception& error) {
    reportError(kind, error.what());
  }
}

bool savePassword(PasswordKind kind, const std::string& password) {
  const PasswordRecord record = EncodePassword(password);
  try {
    vstream::saveAtomically(PasswordFileName(kind), record);
  } catch (const std::exception& error) {
    reportError(kind, error.what());
    return false;
  }
  // Cut as the record is, so that memory matches what a later load returns: of 25 characters the
  // first 20 are held.
  held(kind) = password.substr(0, kMaxPasswordLength);
  return true;
}

}  // namespace

PasswordRecord EncodePassword(const std::string& password) {
  // Starts as all zeros, which leaves the bytes after the password zero in the file.
  PasswordRecord record{};
  const std::size_t length = std::min(password.size(), kMaxPasswordLength);
  record[0] = static_cast<std::uint8_t>(length);
  // 'A' is 65 and becomes 65 + 90 = 155; a byte of 200 gives 290, which wraps to 34.
  for (std::size_t i = 0; i < length; ++i)
    record[i + 1] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(password[i]) + kScramble);
  return record;
}

std::string DecodePassword(const PasswordRecord& record) {
  std::string password;
  // The length byte comes from a file and may exceed the limit, so it is capped at 20. Subtracting
  // undoes the wrap: 34 - 90 = -56, which as a byte is 200 again.
  for (std::size_t i = 0; i < std::min<std::size_t>(record[0], kMaxPasswordLength); ++i)
    password += static_cast<char>(static_cast<std::uint8_t>(record[i + 1] - kScramble));
  return password;
}

std::string PasswordFileName(PasswordKind kind) {
  std::string folder = Program().VornwinRegistry->Text(setting::directories::ProgramDirectory);
  // "C:/Apps" gets its slash and "C:/Apps/" stays as it is. An empty setting leaves a bare file
  // name, which is relative to the working directory.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + (kind == PasswordKind::Administrative ? "VORNWIN.BIN" : "VORNWIN2.BIN");
}

void LoadPasswords() {
  // The defaults must come first: loading overwrites them where a file can be read, and the other
  // order would discard the passwords read.
  for (PasswordKind kind : {PasswordKind::Administrative, PasswordKind::FormPrompts})
    held(kind) = Program().VornwinRegistry->Text(setting::cad::DefaultPassword);
  LoadAdministrativePassword();
  LoadFormPromptsPassword();
}

void LoadAdministrativePassword() { loadPassword(PasswordKind::Administrative); }

void LoadFormPromptsPassword() { loadPassword(PasswordKind::FormPrompts); }

// The reference is to the live string, so a later save or load changes what the caller sees
// through it.
const std::string& HeldPassword(PasswordKind kind) { return held(kind); }

bool SaveAdministrativePassword(const std::string& password) {
  return savePassword(PasswordKind::Administrative, password);
}

bool SaveFormPromptsPassword(const std::string& password) {
  return savePassword(PasswordKind::FormPrompts, password);
}

}  // namespace vorn
