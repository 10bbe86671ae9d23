/*
 * Keeps the handheld's settings as one opaque 256-byte block in the user's store and starts the
 * help viewer. Loading falls back to the defaults, which are written field by field at fixed byte
 * offsets, so a caller gets a full block either way. Saving writes the block back whole, and only
 * beneath an existing key.
 */
#include "handheld/settings/handheld_settings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "handheld/geometry/handheld_numbers.h"
#include "handheld/records/field_records.h"
#include "platform/settings/registry_store.h"

namespace pvfiles {
namespace {

constexpr const char* kKey = "Software\\PocketVorn";
constexpr const char* kSettingsValue = "Settings";
constexpr const char* kHelpFileValue = "HelpFile";
constexpr const char* kHelpViewer = "peghelp";

settings::RegistryStore UserStore() { return settings::RegistryStore(settings::Hive::CurrentUser); }

// Runs the viewer detached: a middle process starts it and ends at once, so the
// viewer is never left for this process to reap.
void StartDetached(const char* program, const std::string& argument) {
  const pid_t middle = fork();
  if (middle < 0) return;
  if (middle == 0) {
    // The inner child becomes the viewer. If execvp fails it returns, and the child falls through
    // to _exit, so it never runs on into the caller's code; _exit also skips exit handlers and
    // buffered output inherited from the parent.
    if (fork() == 0) {
      char* const arguments[] = {const_cast<char*>(program), const_cast<char*>(argument.c_str()),
                                 nullptr};
      execvp(program, arguments);
    }
    _exit(0);
  }
  int status = 0;
  // This wait is short, because the middle process ends right after its own fork without waiting
  // for the viewer.
  waitpid(middle, &status, 0);
}

}  // namespace

// Offsets not written here come out as zero, so the whole previous block is overwritten, not just
// the listed fields.
int32_t DefaultHandheldSettings(HandheldSettings& settings) {
  RecordWriter out(kHandheldSettingsSize);
  out.U8(0, 1);
  out.I32(4, 3);
  out.I32(12, 0x83);
  out.U8(16, 1);
  out.F64(24, 1.0);
  out.F64(32, 1.0);
  out.F64(40, DegToRad(45));
  out.F64(48, 4.0);
  out.F64(64, 7.0);
  out.I32(72, -1);
  out.F64(80, DegToRad(90));
  out.I32(88, 1);
  out.I32(92, 2);
  out.I32(96, 1);
  out.I32(120, 1);
  // Starting from a zeroed font leaves the characters after the six of the face name at zero,
  // which ends the string.
  _COM_OUTPUT_FONT font{};
  font.Height = -12;
  const std::u16string_view face = u"Tahoma";
  for (std::size_t i = 0; i < face.size(); ++i) font.FaceName[i] = face[i];
  PutFont(out, 136, font);
  out.U8(248, 1);
  for (std::size_t at = 251; at <= 254; ++at) out.U8(at, 1);
  const auto bytes = out.Take();
  std::copy(bytes.begin(), bytes.end(), settings.Block.begin());
  return 0;
}

int32_t LoadHandheldSettings(HandheldSettings& settings) {
  const auto tree = UserStore().read();
  const auto* value = tree->value(kKey, kSettingsValue);
  // get_if yields null when the value has another type, so a text value leads to the defaults just
  // as a missing one does.
  const auto* block = value ? std::get_if<std::vector<uint8_t>>(value) : nullptr;
  if (block && block->size() == kHandheldSettingsSize)
    std::copy(block->begin(), block->end(), settings.Block.begin());
  else
    DefaultHandheldSettings(settings);
  return 0;
}

int32_t SaveHandheldSettings(const HandheldSettings& settings) {
  UserStore().update([&](settings::RegistryTree& tree) {
    // The check runs inside the update, on the same tree that is then changed.
    if (tree.keyExists(kKey))
      tree.setValue(kKey, kSettingsValue,
                    std::vector<uint8_t>(settings.Block.begin(), settings.Block.end()));
  });
  return 0;
}

int32_t ShowHandheldHelp() {
  const std::string name = UserStore().read()->text(kKey, kHelpFileValue, "");
  // The name reaches the viewer as a single argument without a shell, so spaces and shell
  // characters in it have no effect.
  if (!name.empty()) StartDetached(kHelpViewer, "file:" + name);
  return 0;
}

}  // namespace pvfiles
