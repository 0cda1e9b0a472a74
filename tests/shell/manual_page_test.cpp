// The manual page and the help texts are written apart: every option, program
// option and command that a help text lists must be in the page too.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "elements/element_update_command.h"
#include "shell/command_line_options.h"

namespace kalviro::shell {
namespace {

// The page's source as words: "\-" is a minus, "\(dq" a double quote, font
// changes drop out.
std::string ManualPageText() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/packaging/kalviro.1");
  std::stringstream source;
  source << in.rdbuf();
  std::string text = std::regex_replace(source.str(), std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\\(dq)"), "\"");
  return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// "--dir", "-h", "/SS", "+L": what a help text offers to type.
std::set<std::string> OptionsIn(const std::string& help) {
  static const std::regex option(R"((?:^|[\s\[(|,])(--?[a-z][a-z-]*|/[A-Z]+|[+-][A-Z])(?=[\s\]),.]|$))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// The word stands in the page on its own, not as the start of a longer one.
bool PageHas(const std::string& page, const std::string& word) {
  for (std::size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1)) {
    const char after = at + word.size() < page.size() ? page[at + word.size()] : ' ';
    const char before = at > 0 ? page[at - 1] : ' ';
    if (!std::isalnum(static_cast<unsigned char>(after)) && after != '-' && before != '-' &&
        !std::isalnum(static_cast<unsigned char>(before)))
      return true;
  }
  return false;
}

TEST(ManualPage, ListsEveryOptionAndCommandOfTheHelpTexts) {
  const std::string page = ManualPageText();
  ASSERT_NE(page.find(".TH KALVIRO 1"), std::string::npos) << "the manual page was not found";
  const std::set<std::string> programHelp = OptionsIn(CommandLineUsage());
  const std::set<std::string> updateHelp = OptionsIn(elements::UpdateUsage());
  // The patterns see what they must: a table that went unread would pass.
  for (const char* sure : {"--window", "--rig", "--graphics", "-h", "/SS", "+L", "-V", "--tle", "--all", "--jobs"})
    EXPECT_EQ(programHelp.count(sure), 1u) << sure;
  EXPECT_EQ(updateHelp.count("--timeout"), 1u);
  for (const std::set<std::string>* help : {&programHelp, &updateHelp}) {
    for (const std::string& option : *help) EXPECT_TRUE(PageHas(page, option)) << option << " is not in the manual page";
  }
  for (const char* command : kCommandNames) {
    EXPECT_NE(page.find(std::string(".B kalviro ") + command), std::string::npos) << command << " has no synopsis";
    EXPECT_NE(page.find(std::string(".B ") + command + "\n"), std::string::npos) << command << " is not described";
  }
}

}  // namespace
}  // namespace kalviro::shell
