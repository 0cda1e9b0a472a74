// The option-table engine every command line goes through, and the manual
// texts it makes.
#include "common/option_table.h"

#include <gtest/gtest.h>

namespace kalviro::common {
namespace {

// The rows differ so that each brings its own case: a value or none, an alias, help on two lines,
// bold text, a table bar, quotes, a leading dot and a name too long for the help column. Only the
// first forbids repetition; the second leaves the default, which allows it.
constexpr OptionSpec kTable[] = {
    {.name = "--tle", .valueName = "FILE", .help = "the file", .manual = "The *file*.", .repeatable = false},
    {.name = "--sat", .valueName = "SEL", .help = "a satellite\n(repeatable)", .manual = "a | b"},
    {.name = "--all", .help = "every one", .manual = "Every one, see --tle; a start-up \"word\"."},
    {.name = "--help", .alias = "-h", .help = "this text", .manual = ".txt files too"},
    {.name = "--a-long-option-name", .valueName = "VALUE", .help = "below", .manual = "x"},
};

// Options and words go into one string, so a test also sees the order in which the two handlers
// were called.
struct Seen {
  OptionParseResult result;
  std::string calls;  // "name=value;" for each option the handler got, "(word)" for each other word
};

// Naming an option in stopAt makes the handler return false at it, after the call has been
// recorded. That is how the stopped outcome is reached.
Seen Parse(const std::vector<std::string>& args, bool takeWords, const std::string& stopAt = "") {
  Seen seen;
  const auto onOption = [&](const OptionSpec& option, const std::string& value) {
    seen.calls += std::string(option.name) + "=" + value + ";";
    return option.name != stopAt;
  };
  const auto onWord = [&](const std::string& word) {
    // Refusing a word makes the parser report it as an unknown option. Without a word handler even
    // "/R" is reported that way.
    if (word.rfind("--", 0) == 0) return false;
    seen.calls += "(" + word + ")";
    return true;
  };
  seen.result = takeWords ? ParseOptions(kTable, args, onOption, onWord) : ParseOptions(kTable, args, onOption);
  return seen;
}

TEST(OptionTable, ParsesInOrderAndNamesTheWordAtFault) {
  struct Case {
    std::vector<std::string> args;
    bool takeWords;
    std::string stopAt;
    OptionParse outcome;
    std::string word;
    std::string calls;
  };
  // Handlers run while the words are parsed, so calls made before a fault remain: the repeated
  // "--tle" still leaves "--tle=a;". An alias reaches the handler under its main name, and names
  // are matched by case.
  const Case cases[] = {
      {{"--tle", "a", "--all", "--sat", "x", "--sat", "--all"}, false, "", OptionParse::done, "",
       "--tle=a;--all=;--sat=x;--sat=--all;"},  // a value may look like an option
      {{"-h"}, false, "", OptionParse::done, "", "--help=;"},
      {{"--tle", "a", "--tle", "b"}, false, "", OptionParse::repeated, "--tle", "--tle=a;"},
      {{"--all", "--tle"}, false, "", OptionParse::missingValue, "--tle", "--all=;"},
      {{"--all", "/R"}, false, "", OptionParse::unknownOption, "/R", "--all=;"},
      {{"/R", "--all", "+L"}, true, "", OptionParse::done, "", "(/R)--all=;(+L)"},
      {{"/R", "--bogus", "+L"}, true, "", OptionParse::unknownOption, "--bogus", "(/R)"},
      {{"--all", "--help", "--bogus"}, false, "--help", OptionParse::stopped, "--help", "--all=;--help=;"},
      {{"--tle"}, false, "", OptionParse::missingValue, "--tle", ""},
      {{"--TLE", "a"}, false, "", OptionParse::unknownOption, "--TLE", ""},
  };
  for (const Case& c : cases) {
    const Seen seen = Parse(c.args, c.takeWords, c.stopAt);
    EXPECT_EQ(seen.result.outcome, c.outcome) << c.args[0] << " " << c.calls;
    EXPECT_EQ(seen.result.word, c.word) << c.calls;
    EXPECT_EQ(seen.calls, c.calls);
  }
}

TEST(OptionTable, HelpLinesLineUpAndAHeadTooLongGoesAbove) {
  // Help starts after 16 characters: "  --tle FILE" is 12 long and gets four blanks, and
  // continuation lines get 16. The last head is 28 long, so its help moves to the next line.
  EXPECT_EQ(OptionHelpLines(kTable, 16),
            "  --tle FILE    the file\n"
            "  --sat SEL     a satellite\n"
            "                (repeatable)\n"
            "  --all         every one\n"
            "  --help, -h    this text\n"
            "  --a-long-option-name VALUE\n"
            "                below\n");
}

TEST(OptionTable, ManualTextsAreEscapedForTheirFormat) {
  const std::string page = OptionManualPage(kTable);
  // Options as name and value; an option's dashes are minus signs, a word's
  // hyphen stays one; quotes as the page writes them; bold; a line starting
  // with a dot would be a request.
  EXPECT_EQ(page,
            ".TP\n.BI \\-\\-tle \" FILE\"\nThe \\fBfile\\fR.\n"
            ".TP\n.BI \\-\\-sat \" SEL\"\na | b\n"
            ".TP\n.B \\-\\-all\nEvery one, see \\-\\-tle; a start-up \\(dqword\\(dq.\n"
            ".TP\n.BR \\-\\-help \", \" \\-h\n\\&.txt files too\n"
            ".TP\n.BI \\-\\-a-long-option-name \" VALUE\"\nx\n");
  // In this format the bar in "a | b" needs the escape, since it would otherwise end the cell. The
  // leading dot and the quotes stay as they are, and the starred word becomes code.
  const std::string readme = OptionMarkdownTable(kTable);
  EXPECT_EQ(readme,
            "| option | what it does |\n|---|---|\n"
            "| `--tle FILE` | The `file`. |\n"
            "| `--sat SEL` | a \\| b |\n"
            "| `--all` | Every one, see --tle; a start-up \"word\". |\n"
            "| `--help`, `-h` | .txt files too |\n"
            "| `--a-long-option-name VALUE` | x |\n");
}

TEST(OptionTable, LongManualTextsAreFilledToLinesOfTheTextsWords) {
  // The text is 131 characters long, so lines of at most 88 need two. The count of lines checked
  // below depends on this length.
  const std::string words =
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
      "seventeen eighteen nineteen twenty";
  const OptionSpec table[] = {{.name = "--x", .manual = words}};
  const std::string page = OptionManualPage(table);
  // Skips the heading: the text looked for is four characters, a backslash, "-x" and the line end.
  const std::string body = page.substr(page.find("\\-x\n") + 4);
  std::string joined;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t end = body.find('\n', at);
    EXPECT_LE(end - at, 88u);
    // Putting one blank back for each line break must give the original text, which shows that
    // lines break only between words and that nothing is lost.
    joined += (joined.empty() ? "" : " ") + body.substr(at, end - at);
    at = end + 1;
    ++lines;
  }
  EXPECT_EQ(lines, 2u);
  EXPECT_EQ(joined, words);
}

}  // namespace
}  // namespace kalviro::common
