/*
 * Checks how the command line is split into long options, the program's own words such as /R, and
 * mistyped commands, and which clock texts are accepted. The parser is called in process with
 * string streams, so its outcome, options and messages can be compared directly; one test runs the
 * built program through the shell to see the same error from outside. Help and version end with
 * status 0, bad input with status 2. The last test ties the years accepted for the clock to those
 * for which the calendar arithmetic is exact.
 */
#include "shell/command_line_options.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/calendar.h"

namespace kalviro::shell {
namespace {

struct Parsed {
  CommandLineOutcome outcome;
  CommandLineOptions options;
  std::string out, err;
};

Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  std::ostringstream out, err;
  // Help and errors go to the streams passed in, so they are caught here and kept as strings for
  // the checks.
  p.outcome = ParseCommandLine(args, p.options, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLineOptions, LongOptionsAreTakenOutAndTheRestIsTheProgramLine) {
  // The program's own words stand between the long options on purpose: /r, +l and /ss must be
  // picked out in their order, put in upper case and joined by single blanks.
  const auto p = Parse({"/r", "--headless", "--script", "a.script", "+l", "--dir", "/tmp/x", "--scale", "3",
                        "--clock", "2024-02-29 23:59:59.5", "/ss"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_EQ(p.options.frontend, FrontendChoice::Headless);
  EXPECT_EQ(p.options.script, "a.script");
  EXPECT_EQ(p.options.directory, "/tmp/x");
  EXPECT_EQ(p.options.scale, 3);
  ASSERT_TRUE(p.options.clock.has_value());
  // The extra parentheses keep the macro from splitting the braced date at its commas.
  EXPECT_EQ(p.options.clock->date, (platform::CalendarDay{2024, 2, 29}));
  // 23:59:59.5 is 82800 + 3540 + 59.5 seconds since midnight.
  EXPECT_DOUBLE_EQ(p.options.clock->seconds, 86399.5);
  EXPECT_EQ(p.options.programCommandLine, "/R +L /SS");
  EXPECT_TRUE(p.err.empty());
}

TEST(CommandLineOptions, DefaultsWithoutOptions) {
  const auto p = Parse({});
  ASSERT_TRUE(p.outcome.run);
  EXPECT_EQ(p.options.frontend, FrontendChoice::Default);
  EXPECT_EQ(p.options.directory, "");  // the data home decides
  EXPECT_EQ(p.options.scale, 2);
  EXPECT_FALSE(p.options.clock.has_value());
  EXPECT_EQ(p.options.programCommandLine, "");
}

TEST(CommandLineOptions, HelpAndVersionFinishWithStatusZero) {
  for (const char* word : {"--help", "-h"}) {
    // A valid option in front shows that the help word still stops the run when it is not the
    // first argument.
    const auto p = Parse({"--headless", word});
    EXPECT_FALSE(p.outcome.run);
    EXPECT_EQ(p.outcome.exitStatus, 0);
    // Every option of the table is in the help, with its value.
    for (const char* line : {"--window", "--terminal", "--headless", "--script FILE", "--clock \"YYYY-MM-DD HH:MM:SS\"",
                             "--dir DIR", "--scale N", "--version", "/SS", "kalviro ephemeris"}) {
      EXPECT_NE(p.out.find(line), std::string::npos) << line;
    }
  }
  const auto v = Parse({"--version"});
  EXPECT_FALSE(v.outcome.run);
  EXPECT_EQ(v.outcome.exitStatus, 0);
  // The whole output is compared, so a new version number has to be entered here as well.
  EXPECT_EQ(v.out, "kalviro 9415\n");
}

TEST(CommandLineOptions, BadOptionsExitTwoWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // An option that ends the line lacks its value, while an empty string counts as a value and
  // fails the range of 1 to 8 instead. 2x fails because the whole word must be a number, not just
  // its beginning.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--script"}, "--script needs a value"},
      {{"--clock"}, "--clock needs a value"},
      {{"--scale", "0"}, "--scale takes 1 to 8"},
      {{"--scale", "9"}, "--scale takes 1 to 8"},
      {{"--scale", "2x"}, "--scale takes 1 to 8"},
      {{"--scale", ""}, "--scale takes 1 to 8"},
      {{"--clock", "2022-02-30 00:00:00"}, "--clock wants a real date"},
  };
  for (const auto& c : cases) {
    const auto p = Parse(c.args);
    EXPECT_FALSE(p.outcome.run) << c.args[0];
    EXPECT_EQ(p.outcome.exitStatus, 2) << c.args[0];
    EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
  }
}

TEST(CommandLineOptions, AMistypedCommandIsNamedWithTheNearestKnownOne) {
  struct Case {
    std::vector<std::string> args;
    const char* nearest;
  };
  // The suggestion must cope with a dropped letter (ephemris), a longer form (ephemerides), a bare
  // beginning (upd) and other capitals (EPH). A capital alone makes a command unknown: Passes is
  // refused, though passes is suggested. foo resembles no command closely enough, so the list of
  // commands is shown instead.
  const Case cases[] = {
      {{"ephemris", "--tle", "x"}, "ephemeris"},
      {{"ephemerides"}, "ephemeris"},
      {{"Passes", "--all"}, "passes"},
      {{"pass"}, "passes"},
      {{"updte", "--force"}, "update"},
      {{"upgrade"}, "update"},
      {{"upd"}, "update"},
      {{"EPH"}, "ephemeris"},
      {{"headless"}, nullptr},  // an option without its dashes is not ignored
      {{"foo"}, nullptr},
  };
  for (const Case& c : cases) {
    const auto p = Parse(c.args);
    EXPECT_FALSE(p.outcome.run) << c.args[0];
    EXPECT_EQ(p.outcome.exitStatus, 2) << c.args[0];
    // The word is quoted as it was typed, capitals included, even where the suggestion is in lower
    // case.
    EXPECT_NE(p.err.find("unknown command \"" + c.args[0] + "\""), std::string::npos) << p.err;
    if (c.nearest) {
      EXPECT_NE(p.err.find(std::string("did you mean \"kalviro ") + c.nearest + "\"?"), std::string::npos) << p.err;
    } else {
      EXPECT_NE(p.err.find("the commands are ephemeris passes update"), std::string::npos) << p.err;
    }
  }
  // Program options are no commands, wherever they stand.
  for (const char* word : {"/R", "+L", "-V", "/ss"}) EXPECT_TRUE(Parse({word, "--headless"}).outcome.run) << word;
  // Each command named here is one the help lists.
  for (const char* name : kCommandNames) EXPECT_NE(CommandLineUsage().find(std::string("kalviro ") + name + " "), std::string::npos);
}

TEST(CommandLineOptions, TheProgramNamesAMistypedCommand) {
  const std::string err = ::testing::TempDir() + "mistyped_command.err";
  // The quotes keep paths with blanks whole in the shell, and standard error goes to a file
  // because system() hands back nothing but the status.
  const std::string command = std::string("'") + KALVIRO_BINARY + "' ephemris --tle x 2>'" + err + "'";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code; WEXITSTATUS means something only after a
  // normal exit, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::string line;
  std::getline(in, line);
  // The first line is compared in full, including the program name in front, which the in-process
  // checks above do not look at.
  EXPECT_EQ(line, "kalviro: unknown command \"ephemris\"; did you mean \"kalviro ephemeris\"? (see --help)");
}

TEST(ClockText, OnlyRealDatesAndTimesOfTheExactCalendarYears) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The seconds are the delicate part: a general number reader would take nan, inf and 1e1, and
  // nan passes range checks written as rejections because its comparisons are false. A fraction
  // needs digits after its point, so "00." fails while "59.999" is accepted, and a trailing blank
  // is refused.
  const Case cases[] = {
      {"2026-12-23 12:00:00", true},
      {"2024-02-29 00:00:00", true},
      {"2000-02-29 23:59:59", true},
      {"1583-01-01 00:00:00", true},
      {"9999-12-31 23:59:59.999", true},
      {"2022-02-30 00:00:00", false},  // no such day
      {"2023-02-29 00:00:00", false},  // not a leap year
      {"1900-02-29 00:00:00", false},  // century, not a leap year
      {"2022-04-31 00:00:00", false},
      {"2022-13-01 00:00:00", false},
      {"2022-00-10 00:00:00", false},
      {"2022-01-00 00:00:00", false},
      {"2022-01-01 24:00:00", false},
      {"2022-01-01 12:60:00", false},
      {"2022-01-01 12:00:60", false},
      {"2022-01-01 12:00:nan", false},
      {"2022-01-01 12:00:inf", false},
      {"2022-01-01 12:00:-1", false},
      {"2022-01-01 12:00:1e1", false},
      {"2022-01-01 12:00:00.", false},
      {"2022-01-01 12:00:00 ", false},
      {"2022-01-01", false},
      {"5000000-01-01 00:00:00", false},  // where a clock step is lost to rounding
      {"1582-12-31 00:00:00", false},     // before the calendar arithmetic holds
      {"-2022-01-01 00:00:00", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClockText(c.text).has_value(), c.valid) << c.text;
  const auto t = ParseClockText("2026-12-23 01:02:03.25");
  ASSERT_TRUE(t.has_value());
  // 01:02:03.25 is 3600 + 120 + 3.25 seconds.
  EXPECT_DOUBLE_EQ(t->seconds, 3723.25);
}

TEST(ClockText, TheAcceptedYearsAreThoseTheCalendarArithmeticIsExactFor) {
  // Every day of the first and last accepted years, and around each century, round-trips.
  for (const int year : {1583, 1600, 1700, 2000, 2100, 4000, 9998, 9999}) {
    const double first = common::JulianDateOfDay(1, 1, year);
    // 366 steps cover a leap year in full; in a common year the last step is 1 January of the
    // next, so 9999 is followed into 10000. Whoever widens the years ParseClockText accepts should
    // move the end years in this list along with them.
    for (double jd = first; jd < first + 366.0; jd += 1.0) {
      const auto d = common::CalendarDate(jd);
      ASSERT_DOUBLE_EQ(common::JulianDateOfDay(d.day, d.month, d.year), jd) << year;
    }
  }
}

}  // namespace
}  // namespace kalviro::shell
