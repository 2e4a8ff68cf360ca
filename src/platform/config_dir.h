// Where the program keeps its settings: $MIVO_CONFIG_DIR when set (tests), else
// $XDG_CONFIG_HOME/mivo, else ~/.config/mivo.
#pragma once

#include <string>

// The folder, without a trailing "/"; empty when none can be worked out (no HOME).
std::string ConfigFolder();
