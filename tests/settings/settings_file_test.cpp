// The settings file: what each line gives, the first bad line with its
// number, the file on disk, and the command line over the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "geomag/field_model.h"
#include "settings/settings_file.h"
#include "skyvane5/start_settings.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::literals;

// The settings are expected even when a line is bad: what the lines before it gave is kept. An
// empty optional means the file did not set that key.
struct Case {
  std::string_view text;
  std::optional<bool> today;
  std::optional<std::string> model;
  int bad_line;         // 0: no problem
  const char* message;  // the problem's text, when bad_line is not 0
};

TEST(SettingsFile, LinesAndTheirProblems) {
  // Together the rows fix the grammar: keys and yes/no words ignore case, blanks around them go,
  // and a byte order mark or carriage return does no harm. A # starts a comment only at the
  // beginning of a line, so the model path keeps its #2, while "yes # on" is refused as a value.
  // The last row needs the sv suffix, since a plain C string would end at its NUL byte.
  const Case cases[] = {
      {"", std::nullopt, std::nullopt, 0, ""},
      {"today = yes\n", true, std::nullopt, 0, ""},
      {"today=no", false, std::nullopt, 0, ""},
      {"  Today\t=\tYES  \r\n", true, std::nullopt, 0, ""},
      {"# my settings\n\n   # indented comment\ntoday = on\n", true, std::nullopt, 0, ""},
      {"\xEF\xBB\xBFtoday = yes\n", true, std::nullopt, 0, ""},
      {"model = igrf14\ntoday = false\n", false, "igrf14", 0, ""},
      {"model = /home/me/my model#2.cof\n", std::nullopt, "/home/me/my model#2.cof", 0, ""},
      {"today = maybe\n", std::nullopt, std::nullopt, 1, "today must be yes or no, not 'maybe'"},
      {"today =\n", std::nullopt, std::nullopt, 1, "today must be yes or no, not ''"},
      {"# fine\ntoday = yes\ntoday = no\n", true, std::nullopt, 3, "'today' is set twice"},
      {"\n\ncolour = blue\n", std::nullopt, std::nullopt, 3, "unknown setting 'colour' (today, model)"},
      {"today yes\n", std::nullopt, std::nullopt, 1, "expected KEY = VALUE, found 'today yes'"},
      {"= yes\n", std::nullopt, std::nullopt, 1, "no key before '='"},
      {"model =   \n", std::nullopt, std::nullopt, 1, "model needs a value"},
      {"today = yes # on\n", std::nullopt, std::nullopt, 1, "today must be yes or no, not 'yes # on'"},
      // A message stays one line whatever the file holds.
      {"\x1b]0;x\x07 = 1\n", std::nullopt, std::nullopt, 1, "unknown setting '\\x1b]0;x\\x07' (today, model)"},
      {"today = yes\nx\0y = 1\n"sv, true, std::nullopt, 2, "a NUL byte in the line"},
  };
  for (const Case& c : cases) {
    const SettingsReading reading = read_settings(c.text);
    EXPECT_EQ(reading.settings.today, c.today) << c.text;
    EXPECT_EQ(reading.settings.model, c.model) << c.text;
    if (c.bad_line == 0) {
      EXPECT_FALSE(reading.problem) << c.text;
    } else {
      // An assertion that ends the test, because the next lines read through the optional.
      ASSERT_TRUE(reading.problem) << c.text;
      EXPECT_EQ(reading.problem->line, c.bad_line) << c.text;
      EXPECT_EQ(reading.problem->message, c.message) << c.text;
    }
  }
}

TEST(SettingsFile, LongLinesAndLongEchoesAreCut) {
  // This line has no '=' either, so the expected message also shows that the length is judged
  // before the form.
  const SettingsReading long_line = read_settings(std::string(5000, 'a'));
  ASSERT_TRUE(long_line.problem);
  EXPECT_EQ(long_line.problem->message, "line longer than 4096 bytes");
  const SettingsReading long_key = read_settings(std::string(100, 'k') + " = 1");
  ASSERT_TRUE(long_key.problem);
  // Of the 100 letters the message repeats 40 and marks the cut with dots.
  EXPECT_EQ(long_key.problem->message, "unknown setting '" + std::string(40, 'k') + "...' (today, model)");
}

TEST(SettingsFile, PathUnderTheConfigurationFolder) {
  EXPECT_EQ(settings_path(std::string("/home/me/.config")), "/home/me/.config/skyvane/skyvane.conf");
  // Without a configuration folder there is no path, rather than one relative to the current
  // folder.
  EXPECT_EQ(settings_path(std::nullopt), "");
}

class SettingsOnDisk : public ::testing::Test {
 protected:
  // Stops a test before it would build paths from an empty folder name, which would lie at the
  // root of the file system.
  void SetUp() override { ASSERT_FALSE(folder.empty()); }
  // Must stay declared before folder, whose initial value is read from it.
  TempFolder temp{"skyvane-settings"};
  std::string folder = temp.path.string();
};

TEST_F(SettingsOnDisk, MissingUnreadableAndGoodFiles) {
  // A missing file is the ordinary case: default settings and no problem.
  const SettingsReading missing = load_settings(folder + "/none.conf");
  EXPECT_FALSE(missing.problem);
  EXPECT_FALSE(missing.settings.today);

  const SettingsReading a_folder = load_settings(folder);
  ASSERT_TRUE(a_folder.problem);
  // This problem concerns the path as a whole, so the text has no line number, unlike the ":3" of
  // the bad line below.
  EXPECT_EQ(settings_problem_text(folder, *a_folder.problem), folder + ": Is a directory");

  const std::string path = folder + "/skyvane.conf";
  // Each of these temporary streams closes at its semicolon, so the text is on disk before the
  // file is loaded; opening the path again empties it first.
  std::ofstream(path) << "# mine\ntoday = yes\nsound = off\n";
  const SettingsReading bad = load_settings(path);
  ASSERT_TRUE(bad.problem);
  EXPECT_EQ(settings_problem_text(path, *bad.problem), path + ":3: unknown setting 'sound' (today, model)");

  std::ofstream(path) << "today = yes\n";
  const SettingsReading good = load_settings(path);
  EXPECT_FALSE(good.problem);
  EXPECT_EQ(good.settings.today, true);

  std::ofstream(path) << std::string(70 * 1024, '#');
  const SettingsReading huge = load_settings(path);
  ASSERT_TRUE(huge.problem);
  EXPECT_EQ(huge.problem->line, 0);
}

// Run in a child as an ordinary user, so that folder permissions count even
// when the tests run as root; the child's status is 0 when what it checks held.
int status_as_user(const std::string& path, bool expect_problem) {
  // Giving up root cannot be undone, so it happens in a child and the test process keeps its
  // rights.
  const pid_t child = fork();
  if (child == 0) {
    // The group changes first, because after setuid the process may no longer change it. Status 3
    // tells a failed switch from a failed check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const bool problem = load_settings(path).problem.has_value();
    // Leaves at once, without running the exit handlers or flushing the buffers copied from the
    // test process.
    _exit(problem == expect_problem ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  // A child ended by a signal gives -1, so it cannot pass for a success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsOnDisk, AFileWeCannotSeeIsNoFileAndOneWeCannotReadIsAProblem) {
  // A configuration folder the user may not enter: no settings, no stop.
  const std::string closed = folder + "/closed";
  ASSERT_EQ(mkdir(closed.c_str(), 0700), 0);
  std::ofstream(closed + "/skyvane.conf") << "today = yes\n";
  // Closed only after the file is written, since an ordinary user could not create it afterwards.
  ASSERT_EQ(chmod(closed.c_str(), 0), 0);
  // Lets the other user pass through the outer folder. Otherwise locked.conf below would be out of
  // sight too, and count as no file instead of an unreadable one.
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(status_as_user(closed + "/skyvane.conf", false), 0);
  // A part of the path that is a file: no settings file either.
  const std::string plain = folder + "/plain";
  std::ofstream(plain) << "x\n";
  // Needs no child: a plain file in the middle of a path stops root as well.
  EXPECT_FALSE(load_settings(plain + "/skyvane.conf").problem);
  // A file that is there but may not be read is named with the reason.
  const std::string locked = folder + "/locked.conf";
  std::ofstream(locked) << "today = yes\n";
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  EXPECT_EQ(status_as_user(locked, true), 0);
  // Opens the folder again so that its contents can be removed by an ordinary user.
  chmod(closed.c_str(), 0700);
}

// The pointers lead into the words themselves, so the vector must outlive the result and stay
// unchanged. No null pointer closes the list; its size is the count.
std::vector<char*> argv_of(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return argv;
}

TEST(StartRequest, OnlyTheFullScreenOptionsOpenTheScreen) {
  struct StartCase {
    std::vector<std::string> words;
    bool full_screen;
    std::optional<bool> today;
  };
  // A word other than --today keeps the screen closed, whether a command, --help or the misspelt
  // --toda, and wherever it stands. Giving --today twice is accepted.
  const StartCase cases[] = {
      {{"skyvane5"}, true, std::nullopt},
      {{"skyvane5", "--today"}, true, true},
      {{"skyvane5", "--today", "--today"}, true, true},
      {{"skyvane5", "angles", "--today"}, false, std::nullopt},
      {{"skyvane5", "--today", "angles"}, false, true},
      {{"skyvane5", "--help"}, false, std::nullopt},
      {{"skyvane5", "--toda"}, false, std::nullopt},
  };
  // A copy, because argv_of needs words it can point into for writing and the table is const.
  for (StartCase c : cases) {
    std::vector<char*> argv = argv_of(c.words);
    const StartRequest request = read_start_request(argv);
    EXPECT_EQ(request.full_screen, c.full_screen) << c.words.size();
    // The options matter only when the screen opens; in the other rows the value of today is not
    // compared.
    if (request.full_screen) {
      EXPECT_EQ(request.options.today, c.today) << c.words.size();
    }
  }
}

TEST(StartRequest, TheCommandLineWinsOverTheFile) {
  Settings file;
  file.today = false;
  file.model = "wmm2025";
  Settings options;
  // Options that set nothing leave the file's values alone. Below, today is replaced while the
  // model still comes from the file, so each setting is decided by itself.
  EXPECT_EQ(settings_with_options(file, options).today, false);
  options.today = true;
  const Settings both = settings_with_options(file, options);
  EXPECT_EQ(both.today, true);
  EXPECT_EQ(both.model, "wmm2025");
  EXPECT_EQ(settings_with_options(Settings{}, options).today, true);
}

// The full-screen program's model, chosen at start from the settings file as
// --model chooses it; what cannot be had is the model line's problem.
TEST(StartModel, TheSettingsModelIsChosenAsTheCommandLinesModel) {
  TempFolder folder;
  // Degree 1 at 2025.0, in the COF form: its epoch and five years on.
  const std::string tiny = folder.write("tiny.cof",
                                        "2025.0 TINY-1 01/01/2025\n"
                                        "1 0 -30000.0 0.0 0.0 0.0\n"
                                        "1 1 0.0 3000.0 0.0 0.0\n"
                                        "999999999999999999999999999999\n");
  const std::string bad = folder.write("bad.cof", "2025.0 TINY-1\n1 0 -30000.0 0.0 0.0\n");
  const std::string missing = folder.path.string() + "/nowhere.cof";
  // The shared end of the messages. It begins with the bracket that each row opens before its
  // reason.
  const std::string give = "): give igrf14, wmm2025 or a model file in the SHC or COF format";
  struct ModelCase {
    std::string value;  // of "model =", on line 3; none without
    const char* name;   // the model chosen, when one is
    double first, last;
    std::string problem;  // else what is said of line 3
  };
  // Built-in names ignore case. Any other value is tried as a path, so the misspelt wmm2052 is
  // reported as a file that does not exist.
  const ModelCase cases[] = {
      {"", "IGRF-14", 1900.0, 2030.0, ""},
      {"igrf14", "IGRF-14", 1900.0, 2030.0, ""},
      {"IGRF14", "IGRF-14", 1900.0, 2030.0, ""},
      {"wmm2025", "WMM2025", 2025.0, 2030.0, ""},
      {"Wmm2025", "WMM2025", 2025.0, 2030.0, ""},
      {tiny, "TINY-1", 2025.0, 2030.0, ""},
      {"wmm2052", nullptr, 0, 0, "no model 'wmm2052' (No such file or directory" + give},
      {missing, nullptr, 0, 0, "no model '" + missing + "' (No such file or directory" + give},
      {folder.path.string(), nullptr, 0, 0, "no model '" + folder.path.string() + "' (a folder, not a file" + give},
      {bad, nullptr, 0, 0, bad + ": line 2: expected n, m, g, h and their changes a year"},
  };
  for (const ModelCase& c : cases) {
    const std::string text = "# mine\ntoday = yes\n" + (c.value.empty() ? "" : "model = " + c.value + "\n");
    const StartModel start = start_model(read_settings(text));
    if (c.name != nullptr) {
      // The message is read only when the check fails, that is, when there is a problem to read it
      // from.
      EXPECT_FALSE(start.problem) << c.value << ": " << start.problem->message;
      EXPECT_STREQ(model_name(start.model), c.name) << c.value;
      EXPECT_EQ(model_first_year(start.model), c.first) << c.value;
      EXPECT_EQ(model_last_year(start.model), c.last) << c.value;
    } else {
      ASSERT_TRUE(start.problem) << c.value;
      EXPECT_EQ(start.problem->line, 3) << c.value;
      EXPECT_EQ(start.problem->message, c.problem);
    }
  }
  // As the program says it, the settings file's place first.
  const StartModel misspelt = start_model(read_settings("model = wmm2052\n"));
  ASSERT_TRUE(misspelt.problem);
  // The model is the only line of this text, hence the ":1" after the path.
  EXPECT_EQ(settings_problem_text("/home/me/.config/skyvane/skyvane.conf", *misspelt.problem),
            "/home/me/.config/skyvane/skyvane.conf:1: no model 'wmm2052' (No such file or directory" + give);
}

}  // namespace
