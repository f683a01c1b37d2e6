#pragma once

#include <string_view>

// The author and his bulletin board: every screen of every program that
// names them takes them from here, so that both programs send the user to
// the same board, number and network.
namespace board {

struct Board {
  std::string_view name;
  std::string_view town;
  std::string_view state;
};

inline constexpr std::string_view author = "Sam Skyvane";
inline constexpr Board home = {.name = "The Skyvane Board", .town = "Skyvane Falls", .state = "Anystate"};
inline constexpr std::string_view telephone = "(555) 555-0147";

// The network for the cable and satellite trade that the author's board and
// a second board in another town started together.
inline constexpr std::string_view network = "Skyvane Relay Net";
inline constexpr Board second = {.name = "Skyvane Downlink BBS", .town = "Skyvane Harbor", .state = "Anystate"};

}  // namespace board
