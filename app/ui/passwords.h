#pragma once
// The administrative and the form-prompts passwords, held for the whole run. Each is
// kept in a 256-byte file of its own in the program directory: its length, then its
// characters scrambled, then zeros.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

enum class PasswordKind { Administrative, FormPrompts };

inline constexpr std::size_t kMaxPasswordLength = 20;
using PasswordRecord = std::array<std::uint8_t, 256>;

PasswordRecord EncodePassword(const std::string& password);
std::string DecodePassword(const PasswordRecord& record);

// "VORNWIN.BIN" or "VORNWIN2.BIN" in the setting "Program Directory".
std::string PasswordFileName(PasswordKind kind);

// Both passwords become the setting "Default Password", then each is read from its file
// when there is one; a file that cannot be read is reported and its default stays.
void LoadPasswords();
void LoadAdministrativePassword();
void LoadFormPromptsPassword();
const std::string& HeldPassword(PasswordKind kind);

// Writes the password's file and only then holds the new password (at most 20
// characters); false after reporting a file that could not be written.
bool SaveAdministrativePassword(const std::string& password);
bool SaveFormPromptsPassword(const std::string& password);

}  // namespace vorn
