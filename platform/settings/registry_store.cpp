#include "platform/settings/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <span>

#include "platform/settings/locations.h"
#include "platform/settings/text_escapes.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace settings {
namespace {

constexpr std::string_view kFileHeader = "VORN REGISTRY 1";

std::vector<std::string> pathParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string joinParts(const std::vector<std::string>& parts, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) joined += (i ? "\\" : "") + parts[i];
  return joined;
}

std::string cleanPath(std::string_view path) {
  auto parts = pathParts(path);
  return joinParts(parts, parts.size());
}

bool isBelow(const std::string& folded, const std::string& parent) {
  return folded.size() > parent.size() + 1 && folded.compare(0, parent.size(), parent) == 0 &&
         folded[parent.size()] == '\\';
}

// Letter by letter, without folded copies: every value of a store read is compared
// with the names its key already holds, and a store is read for each setting asked.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return foldCase(x) == foldCase(y); });
}

using KeyValues = std::vector<std::pair<std::string, RegistryValue>>;

// A value of the same name in any case is replaced.
void putValue(KeyValues& values, std::string_view name, RegistryValue value) {
  for (auto& [valueName, held] : values) {
    if (sameName(valueName, name)) {
      held = std::move(value);
      return;
    }
  }
  values.emplace_back(std::string(name), std::move(value));
}

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> bytesOf(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> bytes(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    if (error != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return bytes;
}

std::string valueLine(const std::string& name, const RegistryValue& value) {
  std::string line;
  if (auto* number = std::get_if<std::uint32_t>(&value))
    line = "dword " + escapeText(name) + "=" + std::to_string(*number);
  else if (auto* text = std::get_if<std::string>(&value))
    line = "string " + escapeText(name) + "=" + escapeText(*text);
  else
    line = "binary " + escapeText(name) + "=" + hexOf(std::get<std::vector<std::uint8_t>>(value));
  return line + "\n";
}

std::optional<RegistryValue> parseValue(std::string_view type, std::string_view data) {
  if (type == "string") {
    auto text = unescapeText(data);
    if (text) return *text;
  } else if (type == "dword") {
    std::uint32_t number = 0;
    auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), number);
    if (error == std::errc() && end == data.data() + data.size()) return number;
  } else if (type == "binary") {
    auto bytes = bytesOf(data);
    if (bytes) return *bytes;
  }
  return std::nullopt;
}

const char* hiveName(Hive hive) {
  switch (hive) {
    case Hive::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case Hive::CurrentUser: return "HKEY_CURRENT_USER";
    case Hive::LocalMachine: return "HKEY_LOCAL_MACHINE";
  }
  return "";
}

std::filesystem::path hiveFile(Hive hive) {
  return configFolder() / "registry" / (std::string(hiveName(hive)) + ".reg");
}

// Holds the hive's lock file locked while it lives, when the lock file can be made.
class HiveLock {
 public:
  explicit HiveLock(const std::filesystem::path& file) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

using SharedTree = std::shared_ptr<const RegistryTree>;

// Hives whose file could not be written, as the program has changed them since. They
// stand in for the file until a change can be written again.
std::map<Hive, SharedTree>& unsavedHives() {
  static std::map<Hive, SharedTree> hives;
  return hives;
}

// A hive's file as this program last read or wrote it, and the tree its bytes make.
// Other programs write the file too: the bytes on disk decide whether the tree holds.
struct ParsedFile {
  std::filesystem::path file;
  std::vector<std::uint8_t> bytes;
  SharedTree tree;
};

std::map<Hive, ParsedFile>& parsedFiles() {
  static std::map<Hive, ParsedFile> files;
  return files;
}

// Whether the bytes went to the file; when not, the reason is in `failure`.
bool written(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
             std::string& failure) {
  try {
    vstream::saveAtomically(file, bytes);
    return true;
  } catch (const vstream::StreamError& error) {
    failure = error.what();
    return false;
  }
}

// The next change writes what could be read of a damaged hive over its file: the file
// as it was is kept beside it first, and the user is told once.
void keepDamagedFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  static std::set<std::filesystem::path> kept;
  if (!kept.insert(file).second) return;
  std::filesystem::path copy = file;
  copy += ".damaged";
  std::string message = "The settings file \"" + file.string() +
                        "\" is damaged. The settings that could be read are kept";
  try {
    vstream::saveAtomically(copy, bytes);
    message += ", and the damaged file is kept as \"" + copy.string() + "\".";
  } catch (const vstream::StreamError& error) {
    message += "; the damaged file could not be kept: " + std::string(error.what());
  }
  MessageBoxA(nullptr, message.c_str(), "Settings", MB_OK | MB_ICONWARNING);
}

}  // namespace

const RegistryTree::Key* RegistryTree::find(std::string_view path) const {
  auto found = keys_.find(foldCase(cleanPath(path)));
  return found == keys_.end() ? nullptr : &found->second;
}

bool RegistryTree::keyExists(std::string_view path) const { return find(path) != nullptr; }

void RegistryTree::createKey(std::string_view path) {
  auto parts = pathParts(path);
  for (std::size_t count = 1; count <= parts.size(); ++count) {
    std::string joined = joinParts(parts, count);
    keys_.try_emplace(foldCase(joined), Key{joined, {}});
  }
}

void RegistryTree::deleteKey(std::string_view path) {
  std::string folded = foldCase(cleanPath(path));
  std::erase_if(keys_, [&](const auto& entry) {
    return entry.first == folded || isBelow(entry.first, folded);
  });
}

std::vector<std::string> RegistryTree::subKeyNames(std::string_view path) const {
  std::string folded = foldCase(cleanPath(path));
  std::vector<std::string> names;
  for (const auto& [key, entry] : keys_) {
    bool child = folded.empty() ? key.find('\\') == std::string::npos
                                : isBelow(key, folded) &&
                                      key.find('\\', folded.size() + 1) == std::string::npos;
    if (child) names.push_back(entry.path.substr(entry.path.rfind('\\') + 1));
  }
  return names;
}

const RegistryValue* RegistryTree::value(std::string_view path, std::string_view name) const {
  const Key* key = find(path);
  if (!key) return nullptr;
  for (const auto& [valueName, value] : key->values)
    if (sameName(valueName, name)) return &value;
  return nullptr;
}

void RegistryTree::setValue(std::string_view path, std::string_view name, RegistryValue value) {
  // Parents are made with a key and go only with it, so a key held has them all: the
  // settings saved at every end write hundreds of values into keys that exist.
  const std::string folded = foldCase(cleanPath(path));
  if (!keys_.contains(folded)) createKey(path);
  putValue(keys_.at(folded).values, name, std::move(value));
}

std::vector<std::string> RegistryTree::valueNames(std::string_view path) const {
  std::vector<std::string> names;
  if (const Key* key = find(path))
    for (const auto& entry : key->values) names.push_back(entry.first);
  return names;
}

std::uint32_t RegistryTree::dword(std::string_view path, std::string_view name,
                                  std::uint32_t fallback) const {
  const RegistryValue* held = value(path, name);
  auto* number = held ? std::get_if<std::uint32_t>(held) : nullptr;
  return number ? *number : fallback;
}

std::string RegistryTree::text(std::string_view path, std::string_view name,
                               std::string_view fallback) const {
  const RegistryValue* held = value(path, name);
  auto* text = held ? std::get_if<std::string>(held) : nullptr;
  return text ? *text : std::string(fallback);
}

std::vector<std::uint8_t> RegistryTree::binary(std::string_view path, std::string_view name,
                                               std::vector<std::uint8_t> fallback) const {
  const RegistryValue* held = value(path, name);
  auto* bytes = held ? std::get_if<std::vector<std::uint8_t>>(held) : nullptr;
  return bytes ? *bytes : fallback;
}

std::string RegistryTree::serialise() const {
  std::string text = std::string(kFileHeader) + "\n";
  for (const auto& [folded, key] : keys_) {
    text += "[" + escapeText(key.path) + "]\n";
    for (const auto& [name, value] : key.values) text += valueLine(name, value);
  }
  return text;
}

RegistryTree RegistryTree::parse(std::string_view text, bool* damaged) {
  RegistryTree tree;
  bool skipped = false;
  // Found once for all the values that follow the key's line; none after a key line
  // that cannot be read, so that its values go with it.
  KeyValues* currentValues = nullptr;
  std::size_t start = 0;
  for (bool first = true; start < text.size(); first = false) {
    const std::size_t end = text.find('\n', start);
    // A line cut off by the file's end may be a value cut short: it is left out.
    if (end == std::string_view::npos) {
      skipped = true;
      break;
    }
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (first) {
      skipped |= line != kFileHeader;
      if (line == kFileHeader) continue;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      auto path = unescapeText(line.substr(1, line.size() - 2));
      currentValues = nullptr;
      if (!path || cleanPath(*path).empty()) {
        skipped = true;
        continue;
      }
      tree.createKey(*path);
      currentValues = &tree.keys_.at(foldCase(cleanPath(*path))).values;
      continue;
    }
    std::size_t blank = line.find(' ');
    std::size_t equals = line.find('=');
    std::optional<std::string> name;
    std::optional<RegistryValue> value;
    if (currentValues && blank != std::string_view::npos && equals != std::string_view::npos &&
        equals > blank) {
      name = unescapeText(line.substr(blank + 1, equals - blank - 1));
      value = parseValue(line.substr(0, blank), line.substr(equals + 1));
    }
    if (!name || !value) {
      skipped = true;
      continue;
    }
    putValue(*currentValues, *name, std::move(*value));
  }
  if (damaged) *damaged = skipped;
  return tree;
}

RegistryStore::RegistryStore(Hive hive) : hive_(hive) {}

std::shared_ptr<const RegistryTree> RegistryStore::read() const {
  const auto& unsaved = unsavedHives();
  if (auto kept = unsaved.find(hive_); kept != unsaved.end()) return kept->second;
  const std::filesystem::path file = hiveFile(hive_);
  std::vector<std::uint8_t> bytes;
  try {
    bytes = vstream::loadFile(file);
  } catch (const vstream::StreamError&) {
    return std::make_shared<const RegistryTree>();
  }
  ParsedFile& parsed = parsedFiles()[hive_];
  if (parsed.tree && parsed.file == file && parsed.bytes == bytes) return parsed.tree;
  bool damaged = false;
  SharedTree tree = std::make_shared<const RegistryTree>(RegistryTree::parse(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &damaged));
  if (damaged) keepDamagedFile(file, bytes);
  parsed = {file, std::move(bytes), tree};
  return tree;
}

void RegistryStore::update(const std::function<void(RegistryTree&)>& change) {
  const std::filesystem::path file = hiveFile(hive_);
  HiveLock lock(file);
  const SharedTree stored = read();
  auto tree = std::make_shared<RegistryTree>(*stored);
  change(*tree);
  std::string failure = "Cannot create file \"" + file.string() + "\".";
  auto& unsaved = unsavedHives();
  if (lock.held()) {
    const std::string text = tree->serialise();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // A change that leaves the file's bytes as they were is not written: each write
    // waits for the disk, and the program's start makes such a change every time.
    const ParsedFile& parsed = parsedFiles()[hive_];
    if (parsed.tree == stored && parsed.bytes == bytes) return;
    if (written(file, bytes, failure)) {
      unsaved.erase(hive_);
      parsedFiles()[hive_] = {file, std::move(bytes), std::move(tree)};
      return;
    }
  }
  if (!unsaved.contains(hive_))
    MessageBoxA(
        nullptr,
        ("Settings cannot be saved; they are kept until the program ends. " + failure).c_str(),
        "Settings", MB_OK | MB_ICONWARNING);
  unsaved.insert_or_assign(hive_, std::move(tree));
}

}  // namespace settings
