#pragma once

#include <array>
#include <string_view>

namespace locfind {

// One row of the state list: the state as the list shows it and the viewer
// command that opens its file. The number typed is the row's place, 1..52.
struct ViewerChoice {
  std::string_view state;
  std::string_view command;  // "LIST LL-" + two-letter code
};

constexpr int state_count = 52;
constexpr int exit_choice = 53;

extern const std::array<ViewerChoice, state_count> viewer_command;

// The viewer command of choice 1..52 ("LIST LL-AL" for 1); empty otherwise.
std::string_view state_list_command(int number);

// The state file a viewer command names: "LL-AL" for "LIST LL-AL".
std::string_view state_file_name(std::string_view command);

}  // namespace locfind
