/*
 * Builds a program's help texts and completion words from its command and option tables, and runs
 * what the command line asks for. run_program is the way in: run_words picks the command,
 * run_command parses its options and answers --help or --version or calls the command's run, and
 * run_program turns what they throw into a one-line message and a status. Parsing, help and
 * completion of a command all take their rows from with_help, so a row added to the command's
 * table reaches all three. While a command runs, io.program carries its name too, and run_words
 * and run_program share the duty of putting it back.
 */
#include "cli/command.h"

#include <algorithm>
#include <new>

#include "text/number_grammar.h"
#include "text/shown_text.h"

const OptionSpec help_option{.name = "help", .short_name = 'h', .help = "show this help"};
const OptionSpec version_option{.name = "version", .help = "show the version"};
// No table built here holds this row: run_words compares its name before any options are parsed,
// so --complete works as the first argument only.
const OptionSpec complete_option{.name = "complete", .kind = ValueKind::text, .hidden = true};

namespace {

constexpr std::size_t help_column = 26;  // where an option's help begins
constexpr std::size_t line_width = 79;

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx): "°" is two bytes but one
// column.
std::size_t width_of(std::string_view text) {
  return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The words of text on lines of at most line_width, each after indent blanks;
// the first line goes on from `used` columns already written.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t used) {
  std::string out;
  std::size_t column = used;
  bool first = true;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // Two blanks in a row give an empty word; dropping it leaves one blank between words.
    if (word.empty()) continue;
    // The 1 is the blank before the word: at column 70 a word of 8 ends at 79 and stays, one of 9
    // moves down. The first word is never moved and no word is split, so a very long one overruns
    // the line.
    if (!first && column + 1 + width_of(word) > line_width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += width_of(word);
    first = false;
  }
  return out;
}

// What stands for the value in the help: the row's own value_name, else its choices joined as
// "a|b|c".
std::string value_words(const OptionSpec& option) {
  if (!option.value_name.empty()) return std::string(option.value_name);
  std::string words;
  for (const std::string_view choice : option.choices) words += (words.empty() ? "" : "|") + std::string(choice);
  return words;
}

// The command's rows followed by the shared ones, as pointers to the rows, not copies. version is
// true only for a program's own command.
std::vector<const OptionSpec*> with_help(OptionTable options, bool version) {
  std::vector<const OptionSpec*> table(options.begin(), options.end());
  table.push_back(&help_option);
  if (version) table.push_back(&version_option);
  return table;
}

// The newline in front makes a blank line, as the option lines before it end in one already.
std::string paragraph(std::string_view text) { return text.empty() ? "" : "\n" + std::string(text); }

}  // namespace

std::string options_help(OptionTable options) {
  std::string out;
  for (const OptionSpec* option : options) {
    if (option->hidden) continue;
    std::string left = "  ";
    if (option->short_name != '\0') left += std::string("-") + option->short_name + ", ";
    left += "--" + std::string(option->name);
    if (option->kind != ValueKind::flag) left += " " + value_words(*option);
    std::string help(option->help);
    if (!option->fallback.empty()) help += " (default " + std::string(option->fallback) + ")";
    // At least two blanks part the option from its help. "  -h, --help" takes 12 columns and gets
    // 14 blanks; from 25 columns on, the help starts on the next line instead.
    if (width_of(left) + 2 > help_column) {
      out += left + "\n" + std::string(help_column, ' ');
    } else {
      out += left + std::string(help_column - width_of(left), ' ');
    }
    // Both branches above leave the line at help_column, so wrapping starts counting there.
    out += wrapped(help, help_column, help_column) + "\n";
  }
  return out;
}

std::string command_help(const Program& program, const Command& command) {
  const std::string name =
      command.name.empty() ? std::string(program.name) : std::string(program.name) + " " + std::string(command.name);
  return "Usage: " + name + " " + std::string(command.synopsis) + "\n" + std::string(command.description) + "\n\n" +
         options_help(with_help(command.options, program.own == &command)) + paragraph(command.notes);
}

std::string program_help(const Program& program) {
  // A program with one command line of its own has no command list to show; its help is that
  // command's.
  if (program.own != nullptr) return command_help(program, *program.own);
  std::string out =
      "Usage: " + std::string(program.name) + " [COMMAND [OPTION]...]\n" + std::string(program.description) + "\n\n";
  std::size_t width = 0;
  for (const Command* command : program.commands) width = std::max(width, command->name.size());
  for (const Command* command : program.commands) {
    // Names are padded to the longest plus two: beside "declination" (11), "catalogue" (9) gets 4
    // blanks.
    out += "  " + std::string(command->name) + std::string(width + 2 - command->name.size(), ' ') +
           std::string(command->summary) + "\n";
  }
  std::vector<const OptionSpec*> own(program.options.begin(), program.options.end());
  own.insert(own.end(), {&help_option, &version_option});
  return out + "\n" + options_help(own) + paragraph(program.notes);
}

std::string version_text(const Program& program) {
  return std::string(program.name) + " (Skyvane) " + std::string(program.version) +
         "\n"
         "Copyright (C) 2026 The Skyvane developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

void write_message(const CommandIo& io, std::string_view message) {
  io.err << shown_text(io.program) << ": " << shown_text(message) << "\n";
}

namespace {

bool begins(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Folds A to Z alone, whatever the locale; other bytes must match exactly.
bool begins_in_any_case(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (fold(text[i]) != fold(prefix[i])) return false;
  }
  return true;
}

// The row of a long option as the completion reads it: the name, or the one name it begins.
const OptionSpec* completed_option(std::string_view name, OptionTable table) {
  const OptionSpec* found = nullptr;
  for (const OptionSpec* option : table) {
    if (option->name == name) return option;
    // A hidden row is found by its full name only. Two visible names beginning with the typed one
    // make it ambiguous, and the answer is nullptr.
    if (!option->hidden && begins(option->name, name)) {
      if (found != nullptr) return nullptr;
      found = option;
    }
  }
  return found;
}

// Kinds other than choice and file offer nothing. The words keep the table's spelling, whatever
// case was typed.
std::vector<std::string> value_words_for(const OptionSpec& option, std::string_view typed) {
  std::vector<std::string> words;
  if (option.kind == ValueKind::file) words.emplace_back(":files");
  if (option.kind == ValueKind::choice || option.kind == ValueKind::file) {
    for (const std::string_view choice : option.choices) {
      if (begins_in_any_case(choice, typed)) words.emplace_back(choice);
    }
  }
  return words;
}

// typed includes its dashes, so "" and "-" both offer every visible long option.
std::vector<std::string> option_names(OptionTable table, std::string_view typed) {
  std::vector<std::string> words;
  for (const OptionSpec* option : table) {
    const std::string word = "--" + std::string(option->name);
    if (!option->hidden && begins(word, typed)) words.push_back(word);
  }
  return words;
}

// Words after the program (or after the command), "=" glued back to its option.
std::vector<std::string> glued(std::span<const std::string> words) {
  std::vector<std::string> out;
  bool after_equals = false;
  for (const std::string& word : words) {
    // Only an "=" right after a long option without one is joined; elsewhere it stays a word.
    // "--format", "=", "c" becomes "--format=c", and with nothing after the "=" the result is
    // "--format=", an empty value being typed.
    if (word == "=" && !out.empty() && begins(out.back(), "--") && out.back().find('=') == std::string::npos) {
      out.back() += "=";
      after_equals = true;
    } else if (after_equals) {
      out.back() += word;
      after_equals = false;
    } else {
      out.push_back(word);
    }
  }
  return out;
}

// Walks the words before the typed one to learn whether it is an option's value, an option or the
// operand at some index. tokens must not be empty.
std::vector<std::string> command_words(const Command& command, OptionTable table, std::span<const std::string> tokens) {
  // tokens: the words after the command, the last one being typed.
  const std::string& typed = tokens.back();
  if (begins(typed, "--") && typed.find('=') != std::string::npos) {
    const std::size_t equals = typed.find('=');
    // In "--format=c" the "=" is at 8, so the name is the 6 characters from 2 and the value starts
    // at 9.
    const OptionSpec* option = completed_option(std::string_view(typed).substr(2, equals - 2), table);
    return option != nullptr ? value_words_for(*option, std::string_view(typed).substr(equals + 1))
                             : std::vector<std::string>();
  }
  std::size_t operands = 0;
  bool only_operands = false;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const std::string& word = tokens[i];
    const bool last = i + 2 == tokens.size();
    // A lone "-" counts as an operand, as does everything after "--".
    if (only_operands || word.size() < 2 || word.front() != '-') {
      ++operands;
      continue;
    }
    if (word == "--") {
      only_operands = true;
      continue;
    }
    const OptionSpec* option = nullptr;
    if (begins(word, "--")) {
      // The value is in the word itself, so the next word is not taken for it.
      if (word.find('=') != std::string::npos) continue;
      option = completed_option(std::string_view(word).substr(2), table);
    } else {
      // In a group of short options the last letter is looked up, since a value in the next word
      // would be its own.
      for (const OptionSpec* row : table) {
        if (row->short_name == word.back()) option = row;
      }
    }
    if (option == nullptr || option->kind == ValueKind::flag) continue;
    if (last) return value_words_for(*option, typed);
    // Skipped so that a value such as -33 is neither read as an option nor counted as an operand.
    ++i;  // its value
  }
  if (!only_operands && begins(typed, "-")) return option_names(table, typed);
  if (command.operand_words != nullptr) {
    std::vector<std::string> words;
    for (std::string& word : command.operand_words(operands)) {
      if (begins_in_any_case(word, typed)) words.push_back(std::move(word));
    }
    // With nothing typed and no operand to offer, the option names follow below; a typed word that
    // fits no operand gets an empty answer.
    if (!words.empty() || !typed.empty()) return words;
  }
  return option_names(table, typed);
}

}  // namespace

std::vector<std::string> completion_words(const Program& program, std::span<const std::string> words,
                                          std::size_t current) {
  if (current == 0 || current >= words.size()) return {};
  // Words after the one being typed are dropped, so the last token is the one to complete.
  const std::vector<std::string> tokens = glued(words.subspan(1, current));
  if (tokens.empty()) return {};
  if (program.own != nullptr) {
    return command_words(*program.own, with_help(program.own->options, true), tokens);
  }
  if (tokens.size() == 1) {
    std::vector<std::string> found;
    for (const Command* command : program.commands) {
      if (begins(command->name, tokens.front())) found.emplace_back(command->name);
    }
    std::vector<const OptionSpec*> own(program.options.begin(), program.options.end());
    own.insert(own.end(), {&help_option, &version_option});
    for (std::string& option : option_names(own, tokens.front())) found.push_back(std::move(option));
    return found;
  }
  for (const Command* command : program.commands) {
    if (command->name == tokens.front()) {
      // There are at least two tokens here, so the rest after the command's name is not empty, as
      // command_words needs.
      return command_words(*command, with_help(command->options, false), std::span(tokens).subspan(1));
    }
  }
  return {};
}

namespace {

int answer_completion(const Program& program, std::span<char* const> args, CommandIo& io) {
  const std::optional<int> current = args.size() > 2 ? parse_whole_number(args[2]) : std::nullopt;
  // Also leaves before args.begin() + 3 when there are fewer than three arguments.
  if (!current || *current < 0) throw UsageError("--complete wants CWORD WORD...");
  const std::vector<std::string> words(args.begin() + 3, args.end());
  for (const std::string& word : completion_words(program, words, std::size_t(*current))) io.out << word << "\n";
  return status_ok;
}

// args[0] is the program, or the command's name when run_words has cut the program off. Parsing
// comes before --help is looked for, so an error it throws wins over the help.
int run_command(const Program& program, const Command& command, std::span<char* const> args, CommandIo& io) {
  const bool own = program.own == &command;
  const std::vector<const OptionSpec*> table = with_help(command.options, own);
  const ParsedOptions parsed = parse_options(args, table);
  if (has_option(parsed, help_option)) {
    io.out << command_help(program, command);
    return status_ok;
  }
  if (own && has_option(parsed, version_option)) {
    io.out << version_text(program);
    return status_ok;
  }
  return command.run(parsed, io);
}

int run_words(const Program& program, std::span<char* const> args, CommandIo& io) {
  const std::string_view word = args.size() > 1 ? std::string_view(args[1]) : std::string_view();
  if (begins(word, "--") && word.substr(2) == complete_option.name) return answer_completion(program, args, io);
  if (program.own != nullptr) return run_command(program, *program.own, args, io);
  if (word == "--help" || word == "-h") {
    io.out << program_help(program);
    return status_ok;
  }
  if (word == "--version") {
    io.out << version_text(program);
    return status_ok;
  }
  for (const Command* command : program.commands) {
    if (word == command->name) {
      // Messages of the command begin "skyvane5 declination: ". A throw skips the restoring line
      // below, which run_program then makes up for.
      const std::string name = io.program;
      io.program += " " + std::string(word);
      const int status = run_command(program, *command, args.subspan(1), io);
      io.program = name;
      return status;
    }
  }
  const char* what = begins(word, "-") ? "option" : "command";
  throw UsageError(std::string("unknown ") + what + " '" + echoed(word) + "' (see " + std::string(program.name) +
                   " --help)");
}

}  // namespace

int run_program(const Program& program, std::span<char* const> args, CommandIo& io) {
  // Kept because a throw can leave the command's name in io.program. Each handler writes its
  // message first, so that it names the command, and restores after.
  const std::string name = io.program;
  try {
    return run_words(program, args, io);
  } catch (const UsageError& error) {
    write_message(io, error.what());
    io.program = name;
    return status_bad_usage;
  } catch (const RunFailure& error) {
    write_message(io, error.what());
    io.program = name;
    return status_failed;
  } catch (const std::bad_alloc&) {
    // Reported like a failed run; exceptions of other types go on to the caller.
    write_message(io, "out of memory");
    io.program = name;
    return status_failed;
  }
}
