#pragma once
// INI files as Windows reads and writes them: sections and keys match without regard
// to case, a missing file, section or key reads as the default, and a write changes
// only the line of its key (adding the key or section when missing) and keeps every
// other line. A line ends at CR LF, LF or a lone CR. The file holds Windows-1252 text,
// or UTF-16 after its byte-order mark, and a write keeps its encoding; the interface
// speaks UTF-8. A value written is one value: no control character ends it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace settings {

class IniFile {
 public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The leading decimal number of the value (optionally signed, or 0x hexadecimal),
  // the default when the key is missing or holds no number.
  std::int32_t readInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;

  // Raise vstream::StreamError when the file cannot be written.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, std::int32_t value);

  // The writes from here on are held, read back by this object, and go to the file
  // together at commitWrites: until then the file stays as it was, and a commit that
  // fails leaves it so. With `fromEmpty` the held file starts with no lines, and the
  // commit replaces the file whole.
  void holdWrites(bool fromEmpty);
  // Raises vstream::StreamError when the file cannot be written.
  void commitWrites();

  // The file's lines and encoding.
  struct Contents;

 private:
  Contents contents() const;
  void store(const Contents& contents);

  std::filesystem::path path_;
  std::shared_ptr<Contents> held_;
};

}  // namespace settings
