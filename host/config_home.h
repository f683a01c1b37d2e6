#pragma once

#include <optional>
#include <string>

// The folder of the user's configuration: $XDG_CONFIG_HOME, else
// $HOME/.config; an empty or relative value counts as unset, so nothing when
// neither gives an absolute path.
std::optional<std::string> config_home();
