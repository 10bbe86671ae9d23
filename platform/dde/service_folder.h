#pragma once
// Where services listen: a folder of the user's runtime directory that only the user may
// enter, and the check that a peer on a socket runs as the same user.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dde {

// $XDG_RUNTIME_DIR/vornwin-dde, or /tmp/vornwin-dde-<uid> without one; tests move it.
std::filesystem::path serviceFolder();
void overrideServiceFolder(std::optional<std::filesystem::path> folder);

// Makes the folder (0700) when missing; false when it is no folder, another user owns
// it, or others may enter it.
bool prepareServiceFolder(const std::filesystem::path& folder);

// Names compare without regard to case, so sockets are named in lower case.
std::string lowerName(std::string_view name);

// True when the process at the other end of the connected socket runs as this user.
bool peerIsSameUser(long long socketDescriptor);

}  // namespace dde
