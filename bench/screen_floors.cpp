// The headless twin of the terminal benchmark: types the same key steps into
// the same program on the headless platform and prints, for each step, how
// many cells of the screen the step changed. No renderer can send less than
// those cells, whatever the terminal.
//   screen_floors [SCREEN]   one line per step: INDEX CELLS WORD
// WORD is a word the step's new screen shows where every cell changed: the
// terminal run looks for it in its output to know it went the same road
// ("-" when the step has no such word). SCREEN, when given, receives the
// first screen's cells for the floor program (bench/floor_screen.cpp): one
// line per row, each cell as four hex digits, character then attribute.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/key_script.h"
#include "console/console.h"
#include "console/headless.h"
#include "shell/screens.h"
#include "skyvane5/main_menu.h"

namespace {

struct Observation {
  std::size_t keys_taken;  // keys of the script read so far
  Console con;             // as shown while the program waits
};

// The observer is a plain function; what it sees goes here.
std::vector<Observation> observations;
std::size_t keys_typed = 0;

void observe(const Console& con, std::string_view) {
  observations.push_back({keys_typed - headless::keys_left(), con});
}

bool blank_glyph(unsigned char character) { return character == ' ' || character == 0 || character == 255; }

// A blank shows only its background: a change of its foreground or blinking
// is invisible and need not be sent.
bool cell_changed(const Cell& before, const Cell& after) {
  const int before_background = (before.attribute >> 4) & 7;
  const int after_background = (after.attribute >> 4) & 7;
  if (blank_glyph(before.character) && blank_glyph(after.character)) return before_background != after_background;
  return before.character != after.character || before.attribute != after.attribute;
}

int changed_cells(const Screen& before, const Screen& after) {
  int count = 0;
  for (std::size_t i = 0; i < before.cells.size(); ++i) count += cell_changed(before.cells[i], after.cells[i]);
  return count;
}

bool word_character(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The longest run of letters and digits in one colour whose every cell
// changed: a renderer has to send it as it stands.
std::string changed_word(const Screen& before, const Screen& after) {
  std::string best;
  for (int row = 1; row <= screen_rows; ++row) {
    std::string run;
    unsigned char attribute = 0;
    for (int column = 1; column <= screen_columns + 1; ++column) {
      const bool inside = column <= screen_columns;
      const Cell* cell = inside ? &cell_at(after, row, column) : nullptr;
      const bool part = inside && word_character(cell->character) &&
                        cell->character != cell_at(before, row, column).character &&
                        (run.empty() || cell->attribute == attribute);
      if (part) {
        if (run.empty()) attribute = cell->attribute;
        run += static_cast<char>(cell->character);
        continue;
      }
      if (run.size() > best.size()) best = run;
      run.clear();
      // This cell may start the next run.
      if (inside && word_character(cell->character) && cell->character != cell_at(before, row, column).character) {
        attribute = cell->attribute;
        run += static_cast<char>(cell->character);
      }
    }
  }
  return best;
}

const Observation* observation_after(std::size_t keys_taken) {
  for (const Observation& observation : observations)
    if (observation.keys_taken == keys_taken) return &observation;
  return nullptr;
}

void write_screen(const Screen& screen, const char* path) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const Cell& cell = cell_at(screen, row, column);
      std::fprintf(file, "%02x%02x", cell.character, cell.attribute);
    }
    std::fputc('\n', file);
  }
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  headless::reset();
  for (const BenchStep& step : bench_steps) {
    for (char key : step.keys) headless::push_key(std::string(1, key));
    keys_typed += step.keys.size();
  }
  headless::set_key_observer(observe);

  // As the program's main does.
  Console con;
  try {
    clear_screen(con);
    show_start_screen(con);
    run_main_menu(con);
  } catch (const headless::KeysExhausted&) {
    // The listing waits for a key the script does not have: the road is done.
  } catch (const headless::ProgramExit& exit) {
    std::fprintf(stderr, "screen_floors: the program ended (status %d) before the last step\n", exit.status);
    return 1;
  }
  headless::set_key_observer(nullptr);

  Console before;  // a fresh console: blank cells in the start colours
  std::size_t keys_taken = 0;
  for (std::size_t index = 0; index < bench_step_count; ++index) {
    const BenchStep& step = bench_steps[index];
    keys_taken += step.keys.size();
    const Observation* waiting = observation_after(keys_taken - step.keys.size());
    Console after;
    if (step.end == StepEnd::pause) {
      // The pause waits on the clock, not on a key: draw the screen from the
      // console the key arrived at.
      if (waiting == nullptr) return 1;
      after = waiting->con;
      show_wrong_response(after);
    } else {
      const Observation* found = observation_after(keys_taken);
      if (found == nullptr) {
        std::fprintf(stderr, "screen_floors: step %zu never reached a key wait\n", index);
        return 1;
      }
      after = found->con;
    }
    const std::string word = changed_word(before.screen, after.screen);
    std::printf("%zu %d %s\n", index, changed_cells(before.screen, after.screen), word.empty() ? "-" : word.c_str());
    if (index == first_screen_step && argc > 1) write_screen(after.screen, argv[1]);
    before = after;
  }
  return 0;
}
