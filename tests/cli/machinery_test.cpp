// The command machinery on tables of its own: the number grammar, escaped
// text, the option parser, the help made from a table and the completion.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "cli/command.h"
#include "text/number_grammar.h"
#include "text/shown_text.h"

namespace {

// The whole text must be a number: one optional sign, then digits with at most one point and at
// least one digit on either side of it. Spaces, exponents, hex and the words inf and nan give no
// value, though common library parsers take several of them.
TEST(NumberGrammar, SignedDecimalsWithoutExponent) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12", 12.0},
      {"-0.5", -0.5},
      {"+.5", 0.5},
      {"3.", 3.0},
      {"007", 7.0},
      {"-0", -0.0},
      {"", std::nullopt},
      {"+", std::nullopt},
      {".", std::nullopt},
      {"-.", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"1e4", std::nullopt},
      {"1E4", std::nullopt},
      {"2e03", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
      {std::string(400, '9'), std::nullopt},  // beyond a double
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_signed_decimal(c.text), c.value) << "'" << c.text << "'";
  }
}

// Overflow gives no value instead of a wrapped or clamped one. The limits are those of a 32-bit
// int: 2147483647 passes and 2147483648 does not. The lowest value is written as -2147483647 - 1
// because 2147483648 does not fit an int before the minus is applied.
TEST(NumberGrammar, WholeNumbersAreCheckedForOverflow) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"2026", 2026},
      {"+2026", 2026},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"-99999999999", std::nullopt},
      {"2026.0", std::nullopt},
      {"2e03", std::nullopt},
      {"20x6", std::nullopt},
      {"", std::nullopt},
      {"+-1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_whole_number(c.text), c.value) << "'" << c.text << "'";
  }
}

// Well-formed UTF-8 passes unchanged, while control characters and bytes that form no valid
// character become \x and two hex digits, byte by byte. Being valid UTF-8 is not enough: c2 9b
// encodes the control U+009B, so both of its bytes are escaped.
TEST(ShownText, ControlsAndStrayBytesAreEscaped) {
  struct Case {
    std::string text, shown;
  };
  // The text with a zero byte needs an explicit length, or the string would end at "a". Literals
  // split before "31m" keep the digits out of the preceding hex escape. The surrogate row decodes
  // to U+D800 and the last row to U+110000, one past the end of Unicode.
  const Case cases[] = {
      {"Galaxy 19", "Galaxy 19"},
      {"S\u00e3o Paulo \u00b0 \u2026 \U0001F4E1", "S\u00e3o Paulo \u00b0 \u2026 \U0001F4E1"},  // UTF-8 kept
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},                                              // OSC, BEL
      {"\x1b[2J", "\\x1b[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\nline\r", "tab\\x09here\\x0aline\\x0d"},
      {"del\x7f", "del\\x7f"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},  // C1 CSI as UTF-8
      {"\x9b"
       "31m",
       "\\x9b31m"},                                  // C1 CSI as a lone byte
      {"\xff\xfe", "\\xff\\xfe"},                    // not UTF-8
      {"\xc3", "\\xc3"},                             // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(shown_text(c.text), c.shown) << c.shown;
  // The second argument lists controls to leave as they are: tab and newline stay, while the
  // escape character, not listed, is still escaped.
  EXPECT_EQ(shown_text("a\tb\nc\x1b", "\t\n"), "a\tb\nc\\x1b");
}

TEST(ShownText, EchoedValuesAreCutAfterSixtyCharacters) {
  // Exactly sixty characters fit and get no ellipsis; the sixty-first brings the cut.
  EXPECT_EQ(echoed(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(echoed(std::string(61, 'x')), std::string(60, 'x') + "\u2026");
  // Characters, not bytes: sixty degree signs are 120 bytes.
  std::string degrees;
  for (int i = 0; i < 61; ++i) degrees += "\u00b0";
  EXPECT_EQ(echoed(degrees), degrees.substr(0, 120) + "\u2026");
  // An escape counts as the four characters it shows.
  EXPECT_EQ(echoed(std::string(16, '\n')), [] {
    // Sixteen newlines would show as 64 characters. Fifteen escapes of four fill the sixty, and
    // the ellipsis stands for the last one.
    std::string s;
    for (int i = 0; i < 15; ++i) s += "\\x0a";
    return s + "\u2026";
  }());
}

// A command of the test's own.
constexpr std::string_view mode_words[] = {"fast", "slow"};
// A word the file option takes besides a path; completion offers it after the ":files" entry.
constexpr std::string_view file_words[] = {"none"};
// The range and unit reappear in the error text as "(metres, 0.5 to 30)" and the fallback in the
// help as "(default 1.2)". The help text is long on purpose, to make the help wrap.
const OptionSpec length_option{
    .name = "length",
    .kind = ValueKind::number,
    .value_name = "M",
    .low = 0.5,
    .high = 30,
    .unit = "metres",
    .fallback = "1.2",
    .help = "how long it is, which is a thing worth saying in more words than fit on one line"};
// Shares its first two letters with length, which makes "--l" ambiguous while "--len" is not. It
// has no fallback, so its help line shows no default.
const OptionSpec level_option{
    .name = "level", .kind = ValueKind::whole, .value_name = "N", .low = 1, .high = 9, .help = "the level"};
// With no value_name, the help shows the choices themselves, as "fast|slow".
const OptionSpec mode_option{
    .name = "mode", .kind = ValueKind::choice, .choices = mode_words, .fallback = "fast", .help = "how"};
// Too long for the help's left column, so its description has to start on a line of its own.
const OptionSpec input_option{.name = "input-file-of-some-length",
                              .kind = ValueKind::file,
                              .value_name = "FILE",
                              .choices = file_words,
                              .help = "where from"};
// No kind is given, and the option takes no value: "--quiet=yes" is an error.
const OptionSpec quiet_option{.name = "quiet", .short_name = 'q', .help = "say nothing"};
// Kept out of the help, the completion and the matching of prefixes.
const OptionSpec secret_option{.name = "secret", .kind = ValueKind::text, .hidden = true};
// The order here is the order of the help lines and of the completion's offers, so moving an entry
// changes the expected texts below.
constexpr const OptionSpec* test_options[] = {&length_option, &level_option, &mode_option,
                                              &input_option,  &quiet_option, &secret_option};

// Prints what the option readers return, so that a test can see parsed values, fallbacks and flags
// in one line of output. It refuses operands although paint's synopsis names one.
int run_test(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const double length = number_option(parsed, length_option);
  // The choice comes back as an index into the option's own list, so this array must be the one
  // given in .choices. Typing "SLOW" gives index 1 and prints the table's spelling, "slow".
  const std::string_view mode = mode_words[choice_option(parsed, mode_option)];
  io.out << length << " " << mode << " " << (has_option(parsed, quiet_option) ? "quiet" : "loud") << "\n";
  return status_ok;
}

// Operands count from 0, and just the first has words to offer. The capital in "Grey" is there to
// show that completion ignores case.
std::vector<std::string> colour_words(std::size_t operand) {
  if (operand == 0) return {"red", "green", "Grey"};
  return {};
}

const Command paint_command{.name = "paint",
                            .synopsis = "[OPTION]... COLOUR",
                            .summary = "paints",
                            .description = "Paints a thing.",
                            .options = test_options,
                            .notes = "Dry in an hour.\n",
                            .operand_words = colour_words,
                            .run = run_test};
// Leaves out the option table, the notes and the operand words, to show that a command works
// without them in the program's help.
const Command wash_command{.name = "wash", .synopsis = "", .summary = "washes it off", .run = run_test};
constexpr const Command* test_commands[] = {&paint_command, &wash_command};
const Program test_program{
    .name = "tool", .version = "1.5", .commands = test_commands, .description = "Does things:", .notes = "The end.\n"};

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the whole program on string streams, with "tool" put in front as the program name.
Outcome run_tool(std::vector<std::string> words) {
  std::ostringstream out, err;
  CommandIo io{.out = out, .err = err, .program = "tool", .data_folder = {}, .config_home = {}, .today = {}};
  words.insert(words.begin(), "tool");
  // The pointers refer to the strings inside words, so they are taken after the insertion, which
  // moves those strings. The vector must then stay unchanged until run_program returns.
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  const int status = run_program(test_program, args, io);
  return {status, out.str(), err.str()};
}

TEST(CommandMachinery, HelpIsMadeFromTheTables) {
  // Descriptions start at column 26. The first line of --length ends at 26 + 53 = 79 characters,
  // and adding " words" would make 85, so it wraps with the same indent. The hidden option is
  // absent.
  EXPECT_EQ(run_tool({"paint", "--help"}).out,
            "Usage: tool paint [OPTION]... COLOUR\n"
            "Paints a thing.\n"
            "\n"
            "  --length M              how long it is, which is a thing worth saying in more\n"
            "                          words than fit on one line (default 1.2)\n"
            "  --level N               the level\n"
            "  --mode fast|slow        how (default fast)\n"
            "  --input-file-of-some-length FILE\n"
            "                          where from\n"
            "  -q, --quiet             say nothing\n"
            "  -h, --help              show this help\n"
            "\n"
            "Dry in an hour.\n");
  EXPECT_EQ(run_tool({"-h"}).out,
            "Usage: tool [COMMAND [OPTION]...]\n"
            "Does things:\n"
            "\n"
            "  paint  paints\n"
            "  wash   washes it off\n"
            "\n"
            "  -h, --help              show this help\n"
            "  --version               show the version\n"
            "\n"
            "The end.\n");
  // Sixteen characters reach just the first digit of the version, so the rest of the version text
  // is left open here.
  EXPECT_EQ(run_tool({"--version"}).out.substr(0, 16), "tool (Skyvane) 1");
}

// Errors found once a command is known begin with "tool paint:", those before that with "tool:",
// and all of them give status 2 with no output.
TEST(CommandMachinery, OptionsAreReadThroughTheirRows) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out, err;
  };
  // The word after an option that needs a value is taken even if it begins with a dash: "-0.5" is
  // read as the length and then fails the range. After "--" the same kind of word is an operand,
  // so "-q" is refused as an argument instead of turning quiet on.
  const Case cases[] = {
      {{"paint"}, 0, "1.2 fast loud\n", ""},
      {{"paint", "--length", "3", "--mode=SLOW", "-q"}, 0, "3 slow quiet\n", ""},
      {{"paint", "--len", "3", "--length=4"}, 0, "4 fast loud\n", ""},  // a prefix; the last one wins
      {{"paint", "--length", "-0.5"}, 2, "", "tool paint: bad value for --length: '-0.5' (metres, 0.5 to 30)\n"},
      {{"paint", "--l", "3"}, 2, "", "tool paint: ambiguous option '--l' (--length, --level)\n"},
      {{"paint", "--secr", "x"}, 2, "", "tool paint: unknown option '--secr'\n"},  // hidden: whole name only
      {{"paint", "--quiet=yes"}, 2, "", "tool paint: option '--quiet' takes no value\n"},
      {{"paint", "--length"}, 2, "", "tool paint: option '--length' needs a value\n"},
      {{"paint", "-x"}, 2, "", "tool paint: unknown option '-x'\n"},
      {{"paint", "--", "-q"}, 2, "", "tool paint: unexpected argument '-q'\n"},
      {{"paint", "--mode", "medium"}, 2, "", "tool paint: bad value for --mode: 'medium' (fast or slow)\n"},
      {{"paint", "--help", "--length", "x"}, 0, "", ""},  // help wins; checked by its prefix below
      {{"rinse"}, 2, "", "tool: unknown command 'rinse' (see tool --help)\n"},
      {{"--frob"}, 2, "", "tool: unknown option '--frob' (see tool --help)\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_tool(c.words);
    const std::string what = c.words.back();
    EXPECT_EQ(run.status, c.status) << what;
    // The size check comes first because some rows hold a single word. The help row's empty out is
    // not compared; its invalid length shows that --help prevails over a later bad value.
    if (c.words.size() > 1 && c.words[1] == "--help") {
      EXPECT_EQ(run.out.rfind("Usage: tool paint", 0), 0u);
    } else {
      EXPECT_EQ(run.out, c.out) << what;
    }
    EXPECT_EQ(run.err, c.err) << what;
  }
}

// Offers depend on what precedes the word being typed: a command name, an option waiting for a
// value, or an operand. When the operand has no words, as after "red", the command's visible
// options are offered instead.
TEST(CommandMachinery, CompletionFromTheTables) {
  struct Case {
    std::vector<std::string> words;  // as bash splits them; the last is being typed
    std::vector<std::string> offered;
  };
  // Bash splits "--mode=f" into three words, so the "=" has to be skipped to find the option, and
  // a final "=" counts as an empty value. In the row ending in "G", "fast" is used up as the value
  // of --mode, which leaves "G" as operand 0.
  const Case cases[] = {
      {{"tool", ""}, {"paint", "wash", "--help", "--version"}},
      {{"tool", "p"}, {"paint"}},
      {{"tool", "paint", "--l"}, {"--length", "--level"}},
      {{"tool", "paint", "--s"}, {}},  // hidden
      {{"tool", "paint", "--mode", ""}, {"fast", "slow"}},
      {{"tool", "paint", "--mode", "S"}, {"slow"}},
      {{"tool", "paint", "--mode", "=", "f"}, {"fast"}},
      {{"tool", "paint", "--mode", "="}, {"fast", "slow"}},
      {{"tool", "paint", "--input", ""}, {":files", "none"}},
      {{"tool", "paint", "--length", ""}, {}},
      {{"tool", "paint", "g"}, {"green", "Grey"}},
      {{"tool", "paint", "--mode", "fast", "G"}, {"green", "Grey"}},
      {{"tool", "paint", "red", ""},
       {"--length", "--level", "--mode", "--input-file-of-some-length", "--quiet", "--help"}},
      {{"tool", "nothing", "--"}, {}},
  };
  for (const Case& c : cases) {
    // The vectors are compared whole, so the order of the offers counts too.
    EXPECT_EQ(completion_words(test_program, c.words, c.words.size() - 1), c.offered) << c.words.back();
  }
  // The number is the index of the word being typed, counted from "tool" as 0, so 2 points at
  // "--q". An index that is not a number is a usage error, status 2.
  const Outcome run = run_tool({"--complete", "2", "tool", "paint", "--q"});
  EXPECT_EQ(run.out, "--quiet\n");
  EXPECT_EQ(run_tool({"--complete", "x"}).status, 2);
}

}  // namespace
