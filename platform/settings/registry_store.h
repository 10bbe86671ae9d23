#pragma once
// The registry of this system: hives of keys holding typed values (32-bit numbers,
// binary blocks, strings), kept in one file per hive under the configuration folder.
// Key paths are backslash-separated; key and value names match without regard to
// case. Every change rereads the file under a lock and replaces it atomically, so two
// stores that change different keys keep both changes. A file is parsed once for as
// long as its bytes stay: every read compares them with those last parsed. A damaged
// file gives what can be read of it; the first read keeps it as it was beside the
// store and tells the user.
// The program uses the store from one thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace settings {

enum class Hive { ClassesRoot, CurrentUser, LocalMachine };

using RegistryValue = std::variant<std::uint32_t, std::string, std::vector<std::uint8_t>>;

class RegistryTree {
 public:
  bool keyExists(std::string_view path) const;
  // Creates the key and every key above it.
  void createKey(std::string_view path);
  // Removes the key with its values and every key below it.
  void deleteKey(std::string_view path);
  std::vector<std::string> subKeyNames(std::string_view path) const;

  // The value, or none when the key or the value is missing.
  const RegistryValue* value(std::string_view path, std::string_view name) const;
  // Creates the key when needed; a value of the same name in any case is replaced.
  void setValue(std::string_view path, std::string_view name, RegistryValue value);
  std::vector<std::string> valueNames(std::string_view path) const;

  // The value when it is there with that type, else the fallback.
  std::uint32_t dword(std::string_view path, std::string_view name, std::uint32_t fallback) const;
  std::string text(std::string_view path, std::string_view name, std::string_view fallback) const;
  std::vector<std::uint8_t> binary(std::string_view path, std::string_view name,
                                   std::vector<std::uint8_t> fallback) const;

  std::string serialise() const;
  // Every key and value that can be read; a damaged line costs only itself (a damaged
  // key line its values too), and `damaged` tells whether any line was left out.
  static RegistryTree parse(std::string_view text, bool* damaged = nullptr);

 private:
  struct Key {
    std::string path;  // as first created
    std::vector<std::pair<std::string, RegistryValue>> values;
  };
  const Key* find(std::string_view path) const;

  std::map<std::string, Key> keys_;  // by case-folded path
};

class RegistryStore {
 public:
  explicit RegistryStore(Hive hive);

  // The hive as it is stored now, shared by every read until the hive changes: a read
  // makes no copy of the tree.
  std::shared_ptr<const RegistryTree> read() const;
  // Applies the change to the hive as it is stored now and stores the result. When the
  // file cannot be written the user is told once, and the hive is kept in memory for
  // every store of the program until a later change can be written.
  void update(const std::function<void(RegistryTree&)>& change);

 private:
  Hive hive_;
};

}  // namespace settings
