#pragma once
// Where the program keeps what belongs to the user: settings under the configuration
// folder ($XDG_CONFIG_HOME), data under the data folder ($XDG_DATA_HOME), files made
// again at will under the cache folder ($XDG_CACHE_HOME). Tests move all three under one
// folder of their own.

#include <filesystem>
#include <optional>

namespace settings {

// Each ends in the program's own sub-folder; none is created here.
std::filesystem::path configFolder();
std::filesystem::path dataFolder();
std::filesystem::path cacheFolder();

// Puts the three folders at root/config, root/data and root/cache; nullopt undoes it.
void overrideLocations(std::optional<std::filesystem::path> root);

}  // namespace settings
