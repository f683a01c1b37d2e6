/*
 * Both variables are read afresh on each call; only the leading slash is tested, not whether the
 * folder exists.
 */
#include "host/config_home.h"

#include <cstdlib>

std::optional<std::string> config_home() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config != nullptr && config[0] == '/') return std::string(config);
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  return std::nullopt;
}
