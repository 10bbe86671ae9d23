#pragma once
// Where the program keeps what belongs to the user: settings under the configuration
// folder ($XDG_CONFIG_HOME), data under the data folder ($XDG_DATA_HOME). Tests move
// both under one folder of their own.

#include <filesystem>
#include <optional>

namespace settings {

// Both end in the program's own sub-folder; neither is created here.
std::filesystem::path configFolder();
std::filesystem::path dataFolder();

// Puts configFolder() at root/config and dataFolder() at root/data; nullopt undoes it.
void overrideLocations(std::optional<std::filesystem::path> root);

}  // namespace settings
