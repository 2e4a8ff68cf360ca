// Where the program keeps its settings: $MIVO_CONFIG_DIR when set (tests), else
// $XDG_CONFIG_HOME/mivo, else ~/.config/mivo. And where it keeps the user's own data
// (maps, and the files of maps whose folder it cannot write): $XDG_DATA_HOME/mivo,
// else ~/.local/share/mivo.
#pragma once

#include <string>

// The folder, without a trailing "/"; empty when none can be worked out (no HOME).
std::string ConfigFolder();

// The user's data folder, without a trailing "/"; empty when there is none (no HOME).
std::string UserDataFolder();
