#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A program running in an 80x25 tmux pane on a tmux server of its own, for
// driving the real programs as a user would.
struct TmuxPane {
  std::string socket_name;  // tmux -L name, unique to this pane
  std::string folder;       // holds the server's configuration
  bool started = false;
};

// Starts the command with extra environment entries (NAME, value). The pane
// stays after the program ends so that its last screen can be read.
bool start_pane(TmuxPane& pane, const std::vector<std::pair<std::string, std::string>>& environment,
                const std::vector<std::string>& command, std::string& error);
// Ends the pane's tmux server; safe to call twice.
void stop_pane(TmuxPane& pane);

// Types text as it stands (each character one key).
bool type_text(const TmuxPane& pane, const std::string& text);
// Presses a named key such as "Enter".
bool press_key(const TmuxPane& pane, const std::string& key);

// The 25 rows of the pane as plain text, one line each.
std::string capture_pane(const TmuxPane& pane);
// Polls the pane until the text shows; false on timeout, with the last
// capture in last_screen.
bool wait_for_text(const TmuxPane& pane, const std::string& text, double timeout_seconds,
                   std::string* last_screen = nullptr);
// Polls until the program in the pane has ended and gives its exit status.
std::optional<int> wait_for_exit(const TmuxPane& pane, double timeout_seconds);
