#pragma once

#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>
#include <variant>

#include "console/headless.h"

// How a run on the headless platform ended: the program returned (with its
// value, for a feature its hand-over), ended the program with an exit status,
// or was still waiting for a key when the scripted keys ran out (its screen
// then shows what it waits on).
template <class Value>
struct RunEnd {
  std::optional<Value> returned;
  std::optional<int> exit_status;

  bool waiting() const { return !returned && !exit_status; }
  friend bool operator==(const RunEnd&, const RunEnd&) = default;
};

// Runs the program (anything callable with no arguments) until it returns,
// ends or waits for a key the script has not got. Any other exception goes on
// to the test.
template <class Program>
auto run_until_keys_run_out(Program&& program) {
  using Result = std::invoke_result_t<Program&>;
  using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
  RunEnd<Value> end;
  try {
    if constexpr (std::is_void_v<Result>) {
      program();
      end.returned = std::monostate{};
    } else {
      end.returned = program();
    }
  } catch (const headless::ProgramExit& exit) {
    end.exit_status = exit.status;
  } catch (const headless::KeysExhausted&) {
  }
  return end;
}

// For test failures: "waiting for a key", "exit status 0", "returned 1".
template <class Value>
void PrintTo(const RunEnd<Value>& end, std::ostream* out) {
  if (end.exit_status) {
    *out << "exit status " << *end.exit_status;
  } else if (!end.returned) {
    *out << "waiting for a key";
  } else if constexpr (std::is_enum_v<Value>) {
    *out << "returned " << static_cast<long long>(*end.returned);
  } else if constexpr (std::is_same_v<Value, std::monostate>) {
    *out << "returned";
  } else {
    *out << "returned " << *end.returned;
  }
}
