/*
 * Settles which folder holds the service sockets and checks that the folder, and the peer on a
 * connected socket, belong to the current user. A set override wins over the environment; both are
 * read anew on every call.
 */
#include "platform/dde/service_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace dde {
namespace {

std::optional<std::filesystem::path>& overridden() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path serviceFolder() {
  if (overridden()) return *overridden();
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / "vornwin-dde";
  return std::filesystem::path("/tmp") / ("vornwin-dde-" + std::to_string(getuid()));
}

void overrideServiceFolder(std::optional<std::filesystem::path> folder) {
  overridden() = std::move(folder);
}

bool prepareServiceFolder(const std::filesystem::path& folder) {
  // A folder that exists already goes on to the checks below. Only the last level is made, so a
  // missing parent fails.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // lstat: a link planted in place of the folder is not followed.
  if (lstat(folder.c_str(), &info) != 0) return false;
  // Mode 0750 leaves 050 under the mask and is refused; 0700 leaves 0.
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

std::string lowerName(std::string_view name) {
  std::string lower(name);
  // Only ASCII letters change.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool peerIsSameUser(long long socketDescriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                 &size) != 0)
    return false;
  return credentials.uid == getuid();
}

}  // namespace dde
